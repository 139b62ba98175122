/*
 * Drives the form pages through the function table in each page's state and offers them helpers
 * for their controls. At WM_INITDLG the window procedure stores the state and fills the page;
 * later messages find the state through the window and go to the table's functions. Nothing here
 * writes a setting by itself: readFormPage has the form do it.
 */
#include "prefs/page_form.h"

#include <vector>

#include "res/resource_ids.h"

namespace {

// The low four style bits hold the button's type; the other bits are left out of the comparison.
bool isRadioButton(HWND control) { return (WinQueryWindowULong(control, QWL_STYLE) & 0x0F) == BS_AUTORADIOBUTTON; }

// The controls of the group that holds `member`, disabled ones too: from
// the control marked WS_GROUP at or before it up to the next one so marked.
std::vector<HWND> groupOf(HWND page, HWND member) {
    std::vector<HWND> group;
    bool memberSeen = false;
    HENUM walk = WinBeginEnumWindows(page);
    while (HWND control = WinGetNextWindow(walk)) {
        if (WinQueryWindowULong(control, QWL_STYLE) & WS_GROUP) {
            if (memberSeen) break;
            // A new group starts before the member was met, so what was gathered belongs to
            // another one. With A and C marked in A B C D, member D yields C D, and member B
            // yields A B.
            group.clear();
        }
        group.push_back(control);
        memberSeen = memberSeen || control == member;
    }
    WinEndEnumWindows(walk);
    return group;
}

}  // namespace

BOOL isChecked(HWND page, USHORT id) {
    // The third state of a three-state button counts as not checked.
    return SHORT1FROMMR(WinSendDlgItemMsg(page, id, BM_QUERYCHECK, 0, 0)) == 1;
}

void setChecked(HWND page, USHORT id, BOOL checked) {
    HWND button = WinWindowFromID(page, id);
    // Unchecking touches no other button, so a group can be left with none checked.
    if (checked && isRadioButton(button))
        for (HWND other : groupOf(page, button))
            if (other != button && isRadioButton(other)) WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(0), 0);
    WinSendMsg(button, BM_SETCHECK, MPFROMSHORT(checked ? 1 : 0), 0);
}

void enableItem(HWND page, USHORT id, BOOL enabled) { WinEnableWindow(WinWindowFromID(page, id), enabled); }

void enableWhileChecked(HWND page, USHORT box, std::initializer_list<USHORT> governed) {
    const BOOL on = isChecked(page, box);
    for (USHORT id : governed) enableItem(page, id, on);
}

BOOL hasText(HWND page, USHORT id) { return WinQueryDlgItemTextLength(page, id) > 0; }

// The array reference lets sizeof give the whole buffer; a longer text is cut to fit with its NUL.
void readText(HWND page, USHORT id, CHAR (&text)[kTextSize]) { WinQueryDlgItemText(page, id, sizeof text, text); }

LONG checkedOf(HWND page, std::initializer_list<USHORT> ids) {
    for (USHORT id : ids)
        if (isChecked(page, id)) return id;
    // The list must not be empty.
    return *(ids.end() - 1);
}

namespace {

PageState *stateOf(HWND page) { return static_cast<PageState *>(WinQueryWindowPtr(page, QWL_USER)); }

const PageForm &formOf(const PageState &state) { return *static_cast<const PageForm *>(state.form); }

}  // namespace

void readFormPage(HWND page) {
    if (PageState *state = stateOf(page)) formOf(*state).read(page, *state);
}

MRESULT EXPENTRY formPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        auto *state = static_cast<PageState *>(PVOIDFROMMP(mp2));
        // Stored before the fill, because setting texts can send WM_CONTROL back to this
        // procedure.
        WinSetWindowPtr(page, QWL_USER, state);
        formOf(*state).fill(page, *state);
        return 0;
    }
    PageState *state = stateOf(page);
    if (!state) return WinDefDlgProc(page, msg, mp1, mp2);
    const PageForm &form = formOf(*state);
    switch (msg) {
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        // Fills again from the block, dropping edits that were not yet read into it.
        case ID_PAGE_UNDO: form.fill(page, *state); break;
        case ID_PAGE_DEFAULT: form.defaults(page, *state); break;
        default:
            if (form.command) form.command(page, SHORT1FROMMP(mp1));
            break;
        }
        // Commands stop here, as the default procedure would dismiss the page.
        return 0;
    case WM_CONTROL:
        if (form.control) form.control(page, *state, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    default: break;
    }
    return WinDefDlgProc(page, msg, mp1, mp2);
}
