// Placeholder bodies: bubble help is being written on its own branch.
#include "controls/tool_bar.h"

MRESULT showBubble(HWND, AppData *, HWND) { return 0; }
MRESULT bubbleTimer(HWND, AppData *, ULONG) { return 0; }
