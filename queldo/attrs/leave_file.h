// The question asked before the current file is left while its attributes
// have been edited.
#pragma once

#include "shell/app_data.h"

// TRUE to go on leaving the current file, FALSE to stay on it.
BOOL confirmLeaveFile(HWND hwndMain, AppData *app);
