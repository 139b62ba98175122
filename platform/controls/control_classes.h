// The standard controls of this folder: their window procedures and their
// registration as PM's predefined public classes.
#pragma once

#include "os2.h"

namespace os2::controls {

// Registers WC_ENTRYFIELD, WC_MLE, WC_LISTBOX and WC_SCROLLBAR where they
// are not registered yet; call it
// once the desktop runs (the classes live as long as the desktop).
void registerControlClasses();

MRESULT EXPENTRY entryFieldProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY mleProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY listBoxProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY scrollBarProc(HWND, ULONG, MPARAM, MPARAM);

}  // namespace os2::controls
