// The title bar font the user chose for the whole desktop, which the
// program's small dialogs take over.
#pragma once

#define INCL_WIN
#include "os2.h"

// Sets the user profile's window-title font ("PM_SystemFonts",
// "WindowTitles") on the dialog's title bar; fallback when the profile has
// none (an empty fallback leaves the title bar's font alone).
void setSystemTitleFont(HWND hwndDlg, PCSZ fallback);
