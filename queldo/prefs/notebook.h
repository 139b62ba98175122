// The preferences notebook (dialog 2000): seven pages over a copy of the
// settings, applied once, when it closes, by the main window.
#pragma once

#include "shell/app_data.h"

// Command 11113: opens the notebook on a fresh copy of the settings, owned
// by the main window, which gets the copy back at its close
// (WMU_APPLYSETTINGS). The notebook, or 0 when it is open already or could
// not be loaded.
HWND openPreferences(HWND hwndMain, AppData *app);

// At the main window's close: the notebook, when open, hands its edits
// back and goes at once.
void closePreferences(AppData *app);
