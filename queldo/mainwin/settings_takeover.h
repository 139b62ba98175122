// The preferences notebook edits a copy of the settings; when it closes it
// sends WMU_APPLYSETTINGS and the main window takes the copy over.
#pragma once

#include "shell/app_data.h"

// The copy the notebook edits, filled from the live settings when it opens.
extern Settings settingsCopy;

// WMU_APPLYSETTINGS: applies what differs between settingsCopy and the live
// settings, copies what the notebook edits over them and ends the notebook.
// Answers 0.
MRESULT takeOverSettings(HWND hwndMain, AppData *app);
