// The end of a run: every way of closing the main window (the close button,
// Alt+F4, "Exit", the window list, a system shut-down, a failed start)
// comes here.
#pragma once

#include "shell/app_data.h"

// Stores the list widths and the settings, removes the temporary folder
// and posts WM_QUIT; messages are owned by the main window. systemShutdown is set when the
// close comes from a system shut-down, which a refusal must then cancel.
// After it has started, later closes are ignored. Answers 0.
MRESULT closeMainWindow(HWND hwndMain, AppData *app, BOOL systemShutdown);

// At WM_DESTROY of the main window: frees the blocks the window kept
// (ctlPos, selArray).
void freeWindowBlocks(AppData *app);
