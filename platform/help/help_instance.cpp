// The help manager's queries. No help instance ever exists on this
// platform, so a program that asks for one gets none and skips its help
// hand-over, as it would on OS/2 when no help file could be loaded.
#include "os2.h"

extern "C" {

HWND APIENTRY WinQueryHelpInstance(HWND) { return NULLHANDLE; }

}  // extern "C"
