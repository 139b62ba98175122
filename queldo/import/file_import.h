// The import of any file the user picks in the file dialog.
#pragma once

#include "shell/app_data.h"

// Shows the file dialog and applies the first 32767 bytes of the picked
// file to the shown file; the picked file is left as it is. Answers 0.
ULONG importFromFile(HWND hwndMain, AppData *app);
