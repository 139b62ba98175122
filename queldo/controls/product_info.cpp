/*
 * Shows a small modal dialog whose procedure supplies the layout itself: WM_INITDLG places the
 * three controls, then sizes, centres and shows the window. A command or a close dismisses it with
 * result 0, which showProductInfo does not use.
 */
#include "controls/product_info.h"

#include "res/resource_ids.h"

namespace {

constexpr LONG kWindowWidth = 320;
constexpr LONG kWindowHeight = 200;

// The controls in pixels, the template leaving them all at 0.
void placeControls(HWND hwnd) {
    auto place = [hwnd](USHORT id, LONG x, LONG y, LONG cx, LONG cy) {
        return SWP{.fl = SWP_MOVE | SWP_SIZE, .cy = cy, .cx = cx, .y = y, .x = x, .hwndInsertBehind = HWND_TOP,
                   .hwnd = WinWindowFromID(hwnd, id), .ulReserved1 = 0, .ulReserved2 = 0};
    };
    // Positions count from the dialog's lower left corner, so the logo, at y = 90, is the topmost
    // of the three.
    SWP swp[] = {place(ID_LOGO, 10, 90, 300, 90), place(ID_VERSION, 10, 55, 300, 35),
                 place(ID_LOGO_OK, 110, 10, 100, 30)};
    WinSetMultWindowPos(WinQueryAnchorBlock(hwnd), swp, 3);
}

}  // namespace

MRESULT EXPENTRY productInfoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: {
        placeControls(hwnd);
        // On a 1024 x 768 screen this gives x = 512 - 160 = 352 and y = 384 - 100 = 284.
        LONG x = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / 2 - kWindowWidth / 2;
        LONG y = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) / 2 - kWindowHeight / 2;
        WinSetWindowPos(hwnd, HWND_TOP, x, y, kWindowWidth, kWindowHeight, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        break;
    }
    case WM_COMMAND:  // OK, Enter and Esc alike
    case WM_CLOSE:
        WinDismissDlg(hwnd, 0);
        break;
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void showProductInfo(HWND hwndOwner) {
    WinDlgBox(HWND_DESKTOP, hwndOwner, productInfoProc, NULLHANDLE, DLG_PRODUCT_INFO, nullptr);
}
