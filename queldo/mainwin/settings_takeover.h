// The preferences notebook edits a copy of the settings; when it closes it
// sends WMU_APPLYSETTINGS with the copy and the main window takes it over.
#pragma once

#include "shell/app_data.h"

// WMU_APPLYSETTINGS: applies what differs between the edited copy and the
// live settings and copies what the notebook edits over them. Answers 0.
MRESULT takeOverSettings(HWND hwndMain, AppData *app, const Settings &edited);
