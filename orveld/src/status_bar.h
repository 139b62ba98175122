// The StatusBar window procedure.
#pragma once

#include "control_core.h"

namespace orveld {

MRESULT EXPENTRY statusBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace orveld
