// WinCreateStdWindow and the shell's default window placement.
#include "controls/frame.h"

using namespace os2;
using namespace os2::controls;

namespace {
// Each new window is placed one step further down and right.
ULONG cascadeStep = 0;
// The offset grows by 24 pels per window and starts over after 8 windows.
constexpr LONG kStep = 24, kSteps = 8;
}  // namespace

extern "C" {

BOOL APIENTRY WinQueryTaskSizePos(HAB, ULONG, PSWP pswp) {
    if (!pswp) return FALSE;
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // Each call uses up a step, even if the caller creates no window. As 8 divides the range of
    // ULONG, the sequence runs on unbroken when the counter wraps.
    const LONG n = static_cast<LONG>(cascadeStep++ % kSteps);
    *pswp = SWP{};
    pswp->fl = SWP_SIZE | SWP_MOVE;
    // Taking the 7 further steps off the size keeps the last window on the screen. At 1024 by 768
    // the size is 600 by 408; step 0 puts it at (24,336) and step 7 at (192,168), y counting from
    // the bottom.
    pswp->cx = cx * 3 / 4 - kStep * (kSteps - 1);
    pswp->cy = cy * 3 / 4 - kStep * (kSteps - 1);
    pswp->x = kStep * (n + 1);
    pswp->y = cy - pswp->cy - kStep * (n + 1);
    return TRUE;
}

HWND APIENTRY WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                                 PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, ULONG idResources,
                                 PHWND phwndClient) {
    if (phwndClient) *phwndClient = 0;
    const ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
    FRAMECDATA data{sizeof(FRAMECDATA), flags, static_cast<USHORT>(hmod), static_cast<USHORT>(idResources)};
    // The frame is created hidden and shown only at the end, so it never appears without its
    // client or at its old place.
    const ULONG style = (flStyle & ~WS_VISIBLE) | frameStyleFromFlags(flags);
    HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle, style, 0, 0, 0, 0, 0, HWND_TOP, idResources, &data,
                                 nullptr);
    if (!frame) return 0;
    if (pszClientClass && *pszClientClass) {
        HWND client = WinCreateWindow(frame, pszClientClass, nullptr, flClientStyle | WS_VISIBLE, 0, 0, 0, 0, frame,
                                      HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
        // Creation is all or nothing: without its client the frame is destroyed, and *phwndClient
        // still holds the 0 set at the start.
        if (!client) {
            WinDestroyWindow(frame);
            return 0;
        }
        if (phwndClient) *phwndClient = client;
    }
    if (flags & FCF_SHELLPOSITION) {
        SWP s;
        WinQueryTaskSizePos(WinQueryAnchorBlock(frame), 0, &s);
        WinSetWindowPos(frame, 0, s.x, s.y, s.cx, s.cy, SWP_MOVE | SWP_SIZE);
    }
    if (flStyle & WS_VISIBLE) WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    return frame;
}

}  // extern "C"
