// Held arrows repeat: a scroll bar's arrows and trough, a spin button's
// arrows. The first repeat comes after SV_FIRSTSCROLLRATE milliseconds, the
// next ones every SV_SCROLLRATE, on a timer of the control's window, so
// every control follows the system's settings.
#pragma once

#include "os2.h"

namespace os2::controls {

// Arms `timer` of `hwnd` for the first repeat, when the arrow goes down.
void startAutoRepeat(HWND hwnd, ULONG timer);
// Re-arms it for the next repeat, when it has fired.
void continueAutoRepeat(HWND hwnd, ULONG timer);
// Stops it, when the arrow is released.
void stopAutoRepeat(HWND hwnd, ULONG timer);

}  // namespace os2::controls
