/*
 * Reads the delay from the system values each time it arms, so a changed setting counts from the
 * next arming; starting a PM timer that already runs resets its interval.
 */
#include "controls/auto_repeat.h"

namespace os2::controls {

namespace {

void arm(HWND hwnd, ULONG timer, LONG delayValue) {
    const LONG ms = WinQuerySysValue(HWND_DESKTOP, delayValue);
    WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, timer, static_cast<ULONG>(ms));
}

}  // namespace

void startAutoRepeat(HWND hwnd, ULONG timer) { arm(hwnd, timer, SV_FIRSTSCROLLRATE); }

void continueAutoRepeat(HWND hwnd, ULONG timer) { arm(hwnd, timer, SV_SCROLLRATE); }

void stopAutoRepeat(HWND hwnd, ULONG timer) { WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, timer); }

}  // namespace os2::controls
