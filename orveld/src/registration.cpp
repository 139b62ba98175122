// The library's two exports: registering its window classes.
#include "group_box3d.h"
#include "status_bar.h"

extern "C" {

// Ties each window procedure to its class name, with the same number of window data bytes. Only
// the group box adds CS_HITTEST, because its procedure answers WM_HITTEST.
BOOL APIENTRY RegisterStatusBarClass(HAB hab) {
    return WinRegisterClass(hab, WC_STATUSBAR, orveld::statusBarProc, CS_SYNCPAINT | CS_SIZEREDRAW,
                            orveld::kWindowDataBytes);
}

BOOL APIENTRY RegisterGroupBox3DClass(HAB hab) {
    return WinRegisterClass(hab, WC_3DGROUPBOX, orveld::groupBox3DProc, CS_SYNCPAINT | CS_HITTEST | CS_SIZEREDRAW,
                            orveld::kWindowDataBytes);
}

}  // extern "C"
