#include "attrs/leave_file.h"

BOOL confirmLeaveFile(HWND /*hwndMain*/, AppData * /*app*/) {
    return TRUE;  // nothing can be edited yet, so there is nothing to lose
}
