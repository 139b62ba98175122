// Modal dialogs: WinProcessDlg runs the dialog's own loop over the ordinary
// queue with its owner disabled; WinDismissDlg ends only that dialog's loop.
#include <algorithm>

#include "dialogs/dialog.h"

using namespace os2;
using namespace os2::dialogs;

namespace {

bool dismissed(HWND dialog) {
    return !WinIsWindow(0, dialog) || (WinQueryWindowUShort(dialog, QWS_FLAGS) & FF_DLGDISMISSED);
}

// The owner and its frame stay disabled while the dialog runs.
void disableOwners(HWND dialog, DialogRecord &rec) {
    HWND owner = WinQueryWindow(dialog, QW_OWNER);
    if (!owner || owner == HWND_DESKTOP || owner == HWND_OBJECT) return;
    for (HWND w : {owner, topLevelWindowOf(owner)})
        if (w && w != dialog && WinIsWindowEnabled(w) &&
            std::find(rec.disabledOwners.begin(), rec.disabledOwners.end(), w) == rec.disabledOwners.end()) {
            WinEnableWindow(w, FALSE);
            rec.disabledOwners.push_back(w);
        }
    WinSetWindowUShort(dialog, QWS_FLAGS, WinQueryWindowUShort(dialog, QWS_FLAGS) | FF_OWNERDISABLED);
}

void enableOwners(HWND dialog, DialogRecord &rec) {
    for (HWND w : rec.disabledOwners)
        if (WinIsWindow(0, w)) WinEnableWindow(w, TRUE);
    rec.disabledOwners.clear();
    WinSetWindowUShort(dialog, QWS_FLAGS, WinQueryWindowUShort(dialog, QWS_FLAGS) & ~FF_OWNERDISABLED);
}

}  // namespace

extern "C" {

ULONG APIENTRY WinProcessDlg(HWND hwndDlg) {
    DialogRecord *rec = dialogRecord(hwndDlg);
    if (!rec) return DID_ERROR;
    // A dialog may already be dismissed by its WM_INITDLG.
    if (dismissed(hwndDlg)) return WinQueryWindowUShort(hwndDlg, QWS_RESULT);
    disableOwners(hwndDlg, *rec);
    WinSetWindowPos(hwndDlg, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    HAB hab = WinQueryAnchorBlock(hwndDlg);
    QMSG q;
    while (!dismissed(hwndDlg)) {
        if (!WinGetMsg(hab, &q, 0, 0, 0)) {
            // The program is ending: the quit is left for its own loop.
            WinPostMsg(q.hwnd, WM_QUIT, q.mp1, q.mp2);
            if (WinIsWindow(0, hwndDlg)) WinDismissDlg(hwndDlg, DID_ERROR);
            break;
        }
        WinDispatchMsg(hab, &q);
    }
    if (!WinIsWindow(0, hwndDlg)) return DID_ERROR;
    if (DialogRecord *r = dialogRecord(hwndDlg)) enableOwners(hwndDlg, *r);
    return WinQueryWindowUShort(hwndDlg, QWS_RESULT);
}

BOOL APIENTRY WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    DialogRecord *rec = dialogRecord(hwndDlg);
    if (!rec) return FALSE;
    WinSetWindowUShort(hwndDlg, QWS_RESULT, static_cast<USHORT>(usResult));
    WinSetWindowUShort(hwndDlg, QWS_FLAGS, WinQueryWindowUShort(hwndDlg, QWS_FLAGS) | FF_DLGDISMISSED);
    HWND owner = WinQueryWindow(hwndDlg, QW_OWNER);
    const bool wasActive = WinQueryActiveWindow(HWND_DESKTOP) == hwndDlg;
    enableOwners(hwndDlg, *rec);
    if (wasActive && owner && owner != HWND_DESKTOP && WinIsWindowVisible(owner))
        WinSetActiveWindow(HWND_DESKTOP, topLevelWindowOf(owner));
    WinShowWindow(hwndDlg, FALSE);
    // Wakes the dialog's loop when it waits for a message.
    WinPostMsg(hwndDlg, WM_NULL, nullptr, nullptr);
    return TRUE;
}

ULONG APIENTRY WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                         PVOID pCreateParams) {
    HWND dialog = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (!dialog) return DID_ERROR;
    ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    return result;
}

}  // extern "C"
