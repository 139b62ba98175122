// The product information window (dialog 600): the logo, the version and an
// OK button, 320 x 200 pixels centred on the screen.
#pragma once

#define INCL_WIN
#include "os2.h"

// Shows the window modally, owned by hwndOwner (the desktop at start-up,
// the main window later), and returns when the user has closed it.
void showProductInfo(HWND hwndOwner);

MRESULT EXPENTRY productInfoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
