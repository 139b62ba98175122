// Placeholder bodies: the layout is being written on its own branch.
#include "mainwin/layout.h"

void applyFont(HWND, AppData *, GeneralSettings *, BOOL) {}
MRESULT presParamChanged(HWND, AppData *, ULONG) { return 0; }
void applyBrowseMode(HWND, AppData *, BOOL) {}
MRESULT adjustWindowPos(HWND hwndMain, AppData *, MPARAM mp1, MPARAM mp2) {
    return WinDefDlgProc(hwndMain, WM_ADJUSTWINDOWPOS, mp1, mp2);
}
MRESULT minMaxFrame(HWND, AppData *, PSWP) { return 0; }
MRESULT splitterMessage(HWND hwndMain, AppData *, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefDlgProc(hwndMain, msg, mp1, mp2);
}
