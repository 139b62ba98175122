// Moving between drives and folders: the activation of a drive or folder
// item, the Refresh command and the lists' notices that ask for them.
#pragma once

#include "shell/app_data.h"

// Activation of the selected drive or folder item: after confirmLeaveFile,
// that drive's current folder or that folder becomes current and is listed.
void changeDrive(HWND hwndMain, AppData *app);
void changeFolder(HWND hwndMain, AppData *app);

// The Refresh command: after confirmLeaveFile, the current folder listed
// anew ("Drive not ready! Cannot update listbox content!" when it is gone).
void refreshLists(HWND hwndMain, AppData *app);

// WM_CONTROL: LN_ENTER of the three lists; everything else is ignored.
MRESULT controlNotify(HWND hwndMain, AppData *app, MPARAM mp1);
