// The platform's public window classes: their window procedures and their
// registration as PM's predefined public classes.
#pragma once

#include "os2.h"

namespace os2::controls {

// Registers WC_FRAME, WC_TITLEBAR, WC_MENU, WC_BUTTON, WC_STATIC,
// WC_ENTRYFIELD, WC_MLE, WC_LISTBOX, WC_SCROLLBAR, WC_COMBOBOX, WC_NOTEBOOK
// and WC_SPINBUTTON where they are not registered yet. WinInitialize calls
// it, so programs find them before their first call; they live as long as
// the desktop.
void registerPublicClasses();

MRESULT EXPENTRY frameProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY titleBarProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY menuProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY buttonProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY staticProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY entryFieldProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY mleProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY listBoxProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY scrollBarProc(HWND, ULONG, MPARAM, MPARAM);
// Built from the controls above: the spin button (an entry field child),
// the combo box (entry field and list box children) and the notebook (page
// windows of the owner).
MRESULT EXPENTRY spinButtonProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY comboBoxProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY notebookProc(HWND, ULONG, MPARAM, MPARAM);

}  // namespace os2::controls
