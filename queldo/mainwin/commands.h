// The main window's commands (WM_COMMAND), from the popup menus, the tool
// bar and the date fields.
#pragma once

#include "shell/app_data.h"

// Runs command id; unknown ids do nothing. Answers 0.
MRESULT runCommand(HWND hwndMain, AppData *app, USHORT id);
