// Registration of the program's dialog and menu templates.
#pragma once

// Registers every dialog and popup menu template of the program for its own
// module (NULLHANDLE), so that WinLoadDlg, WinDlgBox and WinLoadMenu find
// them. Call once at start-up, before the first dialog is loaded; calling
// again replaces the entries with the same ones. TRUE on success.
bool registerDialogResources();
