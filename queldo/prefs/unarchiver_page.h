// The unarchiver page (dialog 2300): the masks of the database in a list,
// one entry's four texts in fields, and Update, Add and Remove. It edits a
// working copy, which the notebook's close commits when it was changed.
#pragma once

#include "shell/app_data.h"

// Sent by the notebook to the page at its close, after the import page was
// read: a changed database replaces the copy's, else it goes.
inline constexpr ULONG WMU_COMMITPAGE = WM_USER + 3;

// The page's procedure; WM_INITDLG's creation data is the notebook's
// Preferences.
MRESULT EXPENTRY unarchiverPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
