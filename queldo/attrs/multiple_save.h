// The save of several selected files: dialog 400 chooses which of the shown
// values every selected file gets, dialog 500 shows the walk.
#pragma once

#include "shell/app_data.h"

// With the work buffer of the save: TRUE when the user chose and every
// chosen item of every file was written; FALSE when dialog 400 was left
// without OK (nothing written, the edits stay) or a write failed (reported
// once at the end).
BOOL saveSelectedFiles(HWND hwndMain, AppData *app, PBYTE work);

// Dialog 400; its creation data is AppData. Ends with the chosen items'
// mask, 0 for Discard, Help, Esc and the close button.
MRESULT EXPENTRY multipleSaveDialogProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
