// The mask selection dialog, 610: the user types a mask or picks a stored
// one, stores or deletes masks, and on OK the file list's entries the mask
// matches become the selection.
#pragma once

#include "shell/app_data.h"

// The Mask command: dialog 610, modal over the main dialog, on the masks
// block; on OK, after confirmLeaveFile when the loaded file would change,
// every entry but "." that the mask matches is selected ("." alone when
// none is) and the file-selection step runs.
void maskCommand(HWND hwndMain, AppData *app);

// The procedure of dialog 610; its creation data is the masks block.
MRESULT EXPENTRY maskDialogProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// maskList := the combo box's items in their order, then the empty string.
// Without memory for it the failure is shown and the old list stays.
void storeMaskList(HWND hwndDlg, MaskSettings *masks);

// ptlMask := where the dialog stands now.
void storeMaskDialogPos(HWND hwndDlg, MaskSettings *masks);
