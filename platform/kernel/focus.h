// Keyboard focus, activation of top-level windows and pointer capture.
#pragma once

#include "kernel/window.h"

namespace os2::kernel {

HWND focusWindow();
HWND activeWindow();
HWND captureWindow();

// Moves the focus with PM's messages: WM_FOCUSCHANGE to the window losing
// and the window gaining it; the top-level windows' default processing
// then sends WM_ACTIVATE and WM_SETFOCUS (focusChangeAtTopLevel).
bool changeFocus(HWND target, ULONG flags);
// Default processing of WM_FOCUSCHANGE that reached a top-level window.
void focusChangeAtTopLevel(HWND topLevel, HWND other, bool gaining, ULONG flags);
// Activates a top-level window (and gives the focus to the window in it
// that had it last); 0 deactivates.
bool activate(HWND topLevel);

// A window (and its descendants) is about to be destroyed: it loses the
// focus, activation and capture without messages to it.
void windowDestroying(Window &window);
// A window is about to be hidden: a hidden top-level window stops being
// the active one.
void windowHiding(Window &window);
// After windows were destroyed or hidden: the next visible top-level window
// is activated when the active one went, and a top-level window whose
// focus window died takes the focus itself.
void afterWindowLeft();
void resetFocus();

}  // namespace os2::kernel
