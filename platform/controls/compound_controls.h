// Window procedures of the standard controls that are built from other
// controls: the spin button (an entry field child), the combo box (entry
// field and list box children) and the notebook (page windows of the owner).
#pragma once

#include "os2.h"

namespace os2::controls {

MRESULT EXPENTRY spinButtonProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY comboBoxProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY notebookProc(HWND, ULONG, MPARAM, MPARAM);

}  // namespace os2::controls
