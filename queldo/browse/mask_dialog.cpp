#include "browse/mask_dialog.h"

#include <cstring>

#include "browse/file_lists.h"
#include "browse/selection.h"
#include "controls/title_font.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/main_messages.h"
#include "shell/mask_match.h"
#include "shell/messages.h"

namespace {

constexpr ULONG kMaskChosen = 1;
constexpr ULONG kMaskDismissed = 0;
constexpr SHORT kMaskLimit = sizeof(MaskSettings::maskText) - 1;

// The dialog's own record, in its window word: its masks block and whether
// Store or Delete changed the list.
struct MaskDialogState {
    MaskSettings *masks;
    BOOL listChanged;
};

MaskDialogState &stateOf(HWND hwndDlg) { return *static_cast<MaskDialogState *>(WinQueryWindowPtr(hwndDlg, QWL_USER)); }

HWND maskCombo(HWND hwndDlg) { return WinWindowFromID(hwndDlg, ID_MASK_COMBO); }

// Where a text that findListItem did not find would go.
SHORT insertionPoint(SHORT notFound) { return static_cast<SHORT>(-(notFound + 1)); }

SHORT insertMask(HWND hwndDlg, PCSZ mask) {
    const SHORT found = findListItem(hwndDlg, mask, ID_MASK_COMBO);
    const SHORT at = found >= 0 ? found : insertionPoint(found);
    return SHORT1FROMMR(WinSendMsg(maskCombo(hwndDlg), LM_INSERTITEM, MPFROMSHORT(at), MPFROMP(mask)));
}

// The stored masks up to the empty one, never reading past maskListLen:
// a block that lacks its empty string ends there.
void insertStoredMasks(HWND hwndDlg, const MaskSettings *masks) {
    PCSZ list = masks->maskList;
    for (ULONG at = 0; at < masks->maskListLen && list[at];) {
        const void *end = std::memchr(list + at, '\0', masks->maskListLen - at);
        if (!end) break;
        insertMask(hwndDlg, list + at);
        at = static_cast<ULONG>(static_cast<PCSZ>(end) - list) + 1;
    }
}

// maskText := the entry field's text; TRUE when it is not empty.
bool readTypedMask(HWND hwndDlg) {
    MaskSettings *masks = stateOf(hwndDlg).masks;
    WinQueryDlgItemText(hwndDlg, ID_MASK_COMBO, sizeof masks->maskText, masks->maskText);
    return masks->maskText[0] != '\0';
}

// The typed mask's index in the list, letter case aside (an item in the
// same case is preferred), or where it would go (findListItem).
SHORT searchTypedMask(HWND hwndDlg) {
    readTypedMask(hwndDlg);
    return findListItem(hwndDlg, stateOf(hwndDlg).masks->maskText, ID_MASK_COMBO);
}

void typedMaskChanged(HWND hwndDlg) {
    const SHORT found = searchTypedMask(hwndDlg);
    const bool typed = stateOf(hwndDlg).masks->maskText[0] != '\0';
    WinEnableControl(hwndDlg, ID_MASK_OK, typed);
    WinEnableControl(hwndDlg, ID_MASK_STORE, typed && found < 0);
    WinEnableControl(hwndDlg, ID_MASK_DELETE, found >= 0);
}

// Store and Delete disable themselves, and a disabled button takes no
// keys: the keyboard goes back to the entry field.
void focusEntryField(HWND hwndDlg) { WinSetFocus(HWND_DESKTOP, maskCombo(hwndDlg)); }

// A mask that is stored already, in any letter case, is not stored again.
void storeTypedMask(HWND hwndDlg) {
    if (searchTypedMask(hwndDlg) >= 0 || stateOf(hwndDlg).masks->maskText[0] == '\0') return;
    const SHORT at = insertMask(hwndDlg, stateOf(hwndDlg).masks->maskText);
    if (at < 0) return;
    stateOf(hwndDlg).listChanged = TRUE;
    WinSendMsg(maskCombo(hwndDlg), LM_SELECTITEM, MPFROMSHORT(at), MPFROMSHORT(TRUE));
    focusEntryField(hwndDlg);
    WinEnableControl(hwndDlg, ID_MASK_STORE, FALSE);
}

// The typed mask goes, whichever item is selected in the list.
void deleteTypedMask(HWND hwndDlg) {
    const SHORT found = searchTypedMask(hwndDlg);
    if (found < 0) return;
    WinSendMsg(maskCombo(hwndDlg), LM_DELETEITEM, MPFROMSHORT(found), 0);
    stateOf(hwndDlg).listChanged = TRUE;
    focusEntryField(hwndDlg);
    WinSetDlgItemText(hwndDlg, ID_MASK_COMBO, "");  // its change notice sets the buttons
}

// Store and Delete take effect however the dialog ends.
void endMaskDialog(HWND hwndDlg, ULONG result) {
    if (stateOf(hwndDlg).listChanged) storeMaskList(hwndDlg, stateOf(hwndDlg).masks);
    storeMaskDialogPos(hwndDlg, stateOf(hwndDlg).masks);
    WinDismissDlg(hwndDlg, result);
}

void runMaskCommand(HWND hwndDlg, USHORT id) {
    switch (id) {
    case ID_MASK_STORE:
        storeTypedMask(hwndDlg);
        break;
    case ID_MASK_DELETE:
        deleteTypedMask(hwndDlg);
        break;
    case ID_MASK_OK:
        if (readTypedMask(hwndDlg)) endMaskDialog(hwndDlg, kMaskChosen);
        break;
    default:  // Cancel and Esc
        endMaskDialog(hwndDlg, kMaskDismissed);
        break;
    }
}

USHORT itemLength(HWND list, SHORT index) {
    return SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(index), 0));
}

// The first entry from index `from` on that the mask matches, the folder
// entry aside (at a drive root there is none and item 0 is a file), or
// LIT_NONE.
SHORT nextMatch(HWND list, PCSZ mask, SHORT from) {
    const SHORT count = listItemCount(list);
    CHAR name[kTextSize];
    for (SHORT index = from; index < count; ++index) {
        listItemText(list, index, name);
        if (!isFolderEntry(name) && matchMask(mask, name)) return index;
    }
    return LIT_NONE;
}

void selectMatchingFiles(HWND hwndMain, AppData *app, PCSZ mask) {
    HWND list = WinWindowFromID(hwndMain, ID_FILE_LIST);
    const SHORT firstMatch = nextMatch(list, mask, 0);
    // A mask that matches nothing shows the folder itself, as the fill does.
    const bool folderChosen = firstMatch == LIT_NONE && folderEntryLeads(list);
    const SHORT chosen = folderChosen ? 0 : firstMatch;
    if (app->browsing.selArray[0] >= 0 && chosen != app->browsing.selArray[1]) {
        if (!mayLeaveShownFile(hwndMain)) return;
        markListsRefilled(app);  // answered: the file-selection step loads without asking again
    }
    clearSelection(hwndMain, app);
    for (SHORT index = firstMatch; index != LIT_NONE; index = nextMatch(list, mask, static_cast<SHORT>(index + 1)))
        selectListItem(app, list, index, TRUE);
    if (folderChosen) selectListItem(app, list, 0, TRUE);
    std::strcpy(app->shown.curPath.name, mask);
    selectFile(hwndMain, app);
}

}  // namespace

void maskCommand(HWND hwndMain, AppData *app) {
    MaskSettings *masks = &app->settings.masks;
    if (WinDlgBox(HWND_DESKTOP, hwndMain, maskDialogProc, NULLHANDLE, DLG_MASK, masks) != kMaskChosen) return;
    selectMatchingFiles(hwndMain, app, masks->maskText);
}

MRESULT EXPENTRY maskDialogProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: {
        WinSetWindowPtr(hwndDlg, QWL_USER, new MaskDialogState{static_cast<MaskSettings *>(PVOIDFROMMP(mp2)), FALSE});
        setSystemTitleFont(hwndDlg, "9.WarpSans");
        const POINTL &at = stateOf(hwndDlg).masks->ptlMask;
        WinSetWindowPos(hwndDlg, HWND_BOTTOM, at.x, at.y, 0, 0, SWP_MOVE | SWP_ZORDER | SWP_SHOW);
        WinSendDlgItemMsg(hwndDlg, ID_MASK_COMBO, EM_SETTEXTLIMIT, MPFROMSHORT(kMaskLimit), 0);
        insertStoredMasks(hwndDlg, stateOf(hwndDlg).masks);
        break;
    }
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) != ID_MASK_COMBO) return 0;
        if (SHORT2FROMMP(mp1) == CBN_EFCHANGE)
            typedMaskChanged(hwndDlg);
        else if (SHORT2FROMMP(mp1) == CBN_LBSELECT)
            WinEnableControl(hwndDlg, ID_MASK_DELETE, searchTypedMask(hwndDlg) >= 0);
        return 0;
    case WM_COMMAND:
        runMaskCommand(hwndDlg, SHORT1FROMMP(mp1));
        return 0;
    case WM_CLOSE:
        endMaskDialog(hwndDlg, kMaskDismissed);
        return 0;
    case WM_DESTROY:
        delete static_cast<MaskDialogState *>(WinQueryWindowPtr(hwndDlg, QWL_USER));
        WinSetWindowPtr(hwndDlg, QWL_USER, nullptr);
        break;
    default:
        break;
    }
    return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
}

void storeMaskList(HWND hwndDlg, MaskSettings *masks) {
    HWND combo = maskCombo(hwndDlg);
    const SHORT count = listItemCount(combo);
    ULONG total = 1;
    for (SHORT index = 0; index < count; ++index) total += itemLength(combo, index) + 1;
    PCHAR list = static_cast<PCHAR>(queldoAlloc(total));
    if (!list) {
        showError(hwndDlg,
                  "Allocation for mask selection data failed! The mask selection list has not been updated.");
        return;
    }
    PCHAR next = list;
    for (SHORT index = 0; index < count; ++index) {
        const USHORT length = itemLength(combo, index);
        WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(index, length + 1), MPFROMP(next));
        next[length] = '\0';
        next += length + 1;
    }
    *next = '\0';
    queldoFree(masks->maskList);
    masks->maskList = list;
    masks->maskListLen = total;
}

void storeMaskDialogPos(HWND hwndDlg, MaskSettings *masks) {
    SWP swp;
    if (!WinQueryWindowPos(hwndDlg, &swp)) return;
    masks->ptlMask = POINTL{swp.x, swp.y};
}
