// The main window's commands (WM_COMMAND), from the popup menus, the tool
// bar and the date fields, and its two context menus.
#pragma once

#include "shell/app_data.h"

// Runs command id; unknown ids do nothing. Answers 0.
MRESULT runCommand(HWND hwndMain, AppData *app, USHORT id);

// WMU_CONTEXTMENU (and WM_CONTEXTMENU of the dialog itself, as control
// 100): menu 200 for the three text fields, with its Edit items enabled
// as they apply, else menu 11100, at the pointer. Answers 0.
MRESULT showContextMenu(HWND hwndMain, AppData *app, USHORT controlId);
