// The main window, dialog 100: the hub every user action and every notice of
// the program's controls, dialogs and child programs arrives at.
#pragma once

#include "shell/app_data.h"

MRESULT EXPENTRY mainDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
