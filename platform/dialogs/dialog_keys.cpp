// WinDefDlgProc: the dialog's default processing, with the keyboard
// interface (Tab, group arrows, Enter, Esc, mnemonics) and the default
// push button that follows the focus.
#include <vector>

#include "controls/control_classes.h"
#include "controls/frame.h"
#include "dialogs/dialog.h"

using namespace os2;
using namespace os2::dialogs;

namespace {

// Handles the dialog's keyboard and focus messages by walking one list: the dialog's direct
// children without its frame controls, in enumeration order. WM_CHAR reaches dialogChar, which
// picks a target through WinEnumDlgItem or mnemonic and moves the focus or clicks. WM_FOCUSCHANGE
// reaches followFocus, which moves the default mark that Enter later looks up. Styles and dialog
// codes are asked of the windows afresh, while the template's default button comes from the dialog
// record, so attachDialog must have run for it to be known.
bool isFrameControl(HWND h) {
    const USHORT id = WinQueryWindowUShort(h, QWS_ID);
    return id >= FID_SYSMENU && id <= FID_CLIENT;
}

// Copies the handles out and closes the enumeration first, so callers can send messages and move
// the focus while they walk the result.
std::vector<HWND> itemsOf(HWND dialog) {
    std::vector<HWND> items;
    HENUM e = WinBeginEnumWindows(dialog);
    while (HWND h = WinGetNextWindow(e))
        if (!isFrameControl(h)) items.push_back(h);
    WinEndEnumWindows(e);
    return items;
}

ULONG styleOf(HWND h) { return WinQueryWindowULong(h, QWL_STYLE); }
bool usable(HWND h) { return (styleOf(h) & WS_VISIBLE) && !(styleOf(h) & WS_DISABLED); }
ULONG dlgCode(HWND h) { return h ? LONGFROMMR(WinSendMsg(h, WM_QUERYDLGCODE, nullptr, nullptr)) : 0; }

// The control of `dialog` that `hwnd` is in (itself, or the child of the
// dialog that holds it).
HWND itemOf(HWND dialog, HWND hwnd) {
    // Climbs until the parent is the dialog: the entry field inside a spin button yields the spin
    // button. Reaching the desktop or the object window means `hwnd` is outside the dialog, or is
    // the dialog itself, and gives 0.
    while (hwnd && WinQueryWindow(hwnd, QW_PARENT) != dialog) {
        hwnd = WinQueryWindow(hwnd, QW_PARENT);
        if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) return 0;
    }
    return hwnd;
}

void focusItem(HWND dialog, HWND item) {
    if (!item) return;
    // Tabbing into a radio group lands on its checked button.
    if (dlgCode(item) & DLGC_RADIOBUTTON) {
        HWND first = WinEnumDlgItem(dialog, item, EDI_FIRSTGROUPITEM), h = first;
        do {
            // The order of the tests matters: BM_QUERYCHECK goes only to usable radio buttons, not
            // to other controls that share the group.
            if (usable(h) && (dlgCode(h) & DLGC_RADIOBUTTON) && WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)) {
                item = h;
                break;
            }
            h = WinEnumDlgItem(dialog, h, EDI_NEXTGROUPITEM);
        } while (h && h != first);
    }
    WinSetFocus(HWND_DESKTOP, item);
}

HWND currentDefault(HWND dialog) {
    for (HWND h : itemsOf(dialog))
        if (dlgCode(h) & DLGC_DEFAULT) return h;
    return 0;
}

// Push buttons become the default while they have the focus; elsewhere the
// template's default button is.
void followFocus(HWND dialog) {
    DialogRecord *rec = dialogRecord(dialog);
    HWND focus = itemOf(dialog, WinQueryFocus(HWND_DESKTOP));
    // Without a record, or with the focus outside the dialog's items, the default button stays as
    // it is.
    if (!rec || !focus) return;
    HWND want = (dlgCode(focus) & DLGC_PUSHBUTTON) ? focus : rec->templateDefault;
    HWND now = currentDefault(dialog);
    if (now == want) return;
    // The old default is cleared before the new one is set, so two buttons do not answer
    // DLGC_DEFAULT at once; currentDefault would report just the first. If OK is the template's
    // default, focus on Cancel makes Cancel the default, and focus on an entry field gives it back
    // to OK.
    if (now) WinSendMsg(now, BM_SETDEFAULT, MPFROMSHORT(FALSE), nullptr);
    if (want) WinSendMsg(want, BM_SETDEFAULT, MPFROMSHORT(TRUE), nullptr);
    WinSetWindowULong(dialog, QWL_DEFBUTTON, want);
}

// The search starts after the focused item and tries that item last, so pressing a letter shared
// by several controls steps through them. With 5 items and the focus on index 3, the order is 4,
// 0, 1, 2, 3. Without a focused item it starts at 0.
bool mnemonic(HWND dialog, HWND focus, ULONG character) {
    std::vector<HWND> items = itemsOf(dialog);
    const size_t n = items.size();
    size_t start = 0;
    for (size_t i = 0; i < n; ++i)
        if (items[i] == focus) start = i + 1;
    for (size_t k = 0; k < n; ++k) {
        HWND h = items[(start + k) % n];
        if (!usable(h) || !WinSendMsg(h, WM_MATCHMNEMONIC, MPFROMSHORT(character), nullptr)) continue;
        const ULONG code = dlgCode(h);
        if (code & DLGC_STATIC) {
            // A label's mnemonic moves the focus to the control it labels:
            // the next one after it that can take the focus, tab stop or not
            // (multi-line fields often are not); with none, the focus stays.
            for (size_t j = 1; j < n; ++j) {
                HWND next = items[(start + k + j) % n];
                if (usable(next) && !(dlgCode(next) & DLGC_STATIC)) {
                    focusItem(dialog, next);
                    break;
                }
            }
        } else {
            focusItem(dialog, h);
            // The focus moves before the click. Controls that are not buttons only get the focus.
            if (code & (DLGC_PUSHBUTTON | DLGC_CHECKBOX | DLGC_RADIOBUTTON)) WinSendMsg(h, BM_CLICK, nullptr, nullptr);
        }
        // The first match ends the search, and the key counts as used even when a label found no
        // control to pass the focus to.
        return true;
    }
    return false;
}

// TRUE tells WinDefDlgProc that the key is used up; FALSE lets it go on to the frame. Releases are
// refused first, so a key acts on its press only.
MRESULT dialogChar(HWND dialog, MPARAM mp1, MPARAM mp2) {
    const USHORT fl = SHORT1FROMMP(mp1);
    if (fl & KC_KEYUP) return MRFROMLONG(FALSE);
    HWND focus = itemOf(dialog, WinQueryFocus(HWND_DESKTOP));
    const ULONG code = dlgCode(focus);
    if (fl & KC_VIRTUALKEY) {
        switch (SHORT2FROMMP(mp2)) {
            case VK_TAB:
                if (!(fl & KC_SHIFT)) {
                    focusItem(dialog, WinEnumDlgItem(dialog, focus, EDI_NEXTTABITEM));
                    return MRFROMLONG(TRUE);
                }
                // Shift+Tab shares the backward step with VK_BACKTAB.
                [[fallthrough]];
            case VK_BACKTAB: focusItem(dialog, WinEnumDlgItem(dialog, focus, EDI_PREVTABITEM)); return MRFROMLONG(TRUE);
            case VK_UP:
            case VK_LEFT:
            case VK_DOWN:
            case VK_RIGHT: {
                const USHORT vk = SHORT2FROMMP(mp2);
                HWND next = WinEnumDlgItem(dialog, focus, (vk == VK_UP || vk == VK_LEFT) ? EDI_PREVGROUPITEM : EDI_NEXTGROUPITEM);
                if (!next) return MRFROMLONG(FALSE);
                // Sets the focus directly: focusItem would send it back to the group's checked
                // radio button, and the arrow could not leave that button.
                WinSetFocus(HWND_DESKTOP, next);
                // The cursor selects an auto radio button it moves to,
                // unless the button asks otherwise.
                if ((dlgCode(next) & DLGC_RADIOBUTTON) && (styleOf(next) & 0xF) == BS_AUTORADIOBUTTON &&
                    !(styleOf(next) & BS_NOCURSORSELECT))
                    WinSendMsg(next, BM_CLICK, nullptr, nullptr);
                return MRFROMLONG(TRUE);
            }
            case VK_ENTER:
            case VK_NEWLINE: {
                // A focused push button takes Enter itself; from elsewhere the current default
                // does. The key is used up even when there is no usable target.
                HWND target = (code & DLGC_PUSHBUTTON) ? focus : currentDefault(dialog);
                if (target && usable(target)) WinSendMsg(target, BM_CLICK, nullptr, nullptr);
                return MRFROMLONG(TRUE);
            }
            case VK_ESC:
                // Posted, not sent, so the cancel is handled after this key message, and the
                // dialog's own procedure sees it before WinDefDlgProc dismisses the dialog.
                WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
                return MRFROMLONG(TRUE);
            default: break;
        }
    }
    if (fl & KC_CHAR) {
        const ULONG character = SHORT1FROMMP(mp2);
        // Without Alt, letters belong to controls that take typing, also to
        // the entry field inside a compound control such as a spin button.
        const ULONG typing = (code | dlgCode(WinQueryFocus(HWND_DESKTOP))) & (DLGC_ENTRYFIELD | DLGC_MLE);
        if ((fl & KC_ALT) || !typing)
            if (mnemonic(dialog, focus, character)) return MRFROMLONG(TRUE);
    }
    return MRFROMLONG(FALSE);
}

}  // namespace

extern "C" {

// `hwnd` may be a window nested inside an item; itemOf maps it to that item first. Tab codes also
// work with 0 or a foreign window, while group codes then return 0.
HWND APIENTRY WinEnumDlgItem(HWND hwndDlg, HWND hwnd, ULONG code) {
    std::vector<HWND> items = itemsOf(hwndDlg);
    const long n = static_cast<long>(items.size());
    if (n == 0) return 0;
    long at = -1;
    HWND item = itemOf(hwndDlg, hwnd);
    for (long i = 0; i < n; ++i)
        if (items[i] == item) at = i;
    auto tabStop = [&](long i) { return usable(items[i]) && (styleOf(items[i]) & WS_TABSTOP); };
    switch (code) {
        case EDI_FIRSTTABITEM:
            for (long i = 0; i < n; ++i)
                if (tabStop(i)) return items[i];
            return 0;
        case EDI_LASTTABITEM:
            for (long i = n - 1; i >= 0; --i)
                if (tabStop(i)) return items[i];
            return 0;
        case EDI_NEXTTABITEM:
        case EDI_PREVTABITEM: {
            const long step = code == EDI_NEXTTABITEM ? 1 : -1;
            // Without a current item the walk starts just outside the list: -1 steps forward to 0,
            // and n steps back to n - 1. The n steps wrap round and try the current item last, and
            // with no tab stop at all that item is returned unchanged.
            long i = at < 0 ? (step > 0 ? -1 : n) : at;
            for (long k = 0; k < n; ++k) {
                i = (i + step + n) % n;
                if (tabStop(i)) return items[i];
            }
            return item;
        }
        default: break;
    }
    if (at < 0) return 0;
    // A group runs from the nearest WS_GROUP item at or before this one up to the next WS_GROUP
    // item. With WS_GROUP on indexes 0, 3 and 6, index 4 gives first 3 and last 5.
    long first = at;
    while (first > 0 && !(styleOf(items[first]) & WS_GROUP)) --first;
    long last = at + 1;
    while (last < n && !(styleOf(items[last]) & WS_GROUP)) ++last;
    --last;
    switch (code) {
        // The ends of the group are returned even if hidden or disabled; only the next and
        // previous steps skip such items.
        case EDI_FIRSTGROUPITEM: return items[first];
        case EDI_LASTGROUPITEM: return items[last];
        case EDI_NEXTGROUPITEM:
        case EDI_PREVGROUPITEM: {
            const long size = last - first + 1, step = code == EDI_NEXTGROUPITEM ? 1 : -1;
            long i = at;
            for (long k = 0; k < size; ++k) {
                // Adding size keeps the remainder from going negative. In the group 3 to 5, a step
                // back from 3 gives (-1 % 3 + 3) % 3 = 2, which is index 5.
                i = first + ((i - first + step) % size + size) % size;
                if (usable(items[i])) return items[i];
            }
            return item;
        }
        default: return 0;
    }
}

MRESULT APIENTRY WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: return MRFROMLONG(FALSE);
        case WM_COMMAND: WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1)); return nullptr;
        case WM_CLOSE:
            // Closing becomes the same cancel command that Esc posts, so a dialog procedure can
            // handle both in one place.
            WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return nullptr;
        case WM_CHAR:
            if (dialogChar(hwndDlg, mp1, mp2)) return MRFROMLONG(TRUE);
            break;
        case WM_FOCUSCHANGE:
            // Only gaining the focus moves the default mark; losing it leaves the mark where it
            // was.
            if (SHORT1FROMMP(mp2)) followFocus(hwndDlg);
            break;
        case WM_DESTROY: releaseDialogRecord(hwndDlg); break;
        default: break;
    }
    return controls::frameProc(hwndDlg, msg, mp1, mp2);
}

}  // extern "C"
