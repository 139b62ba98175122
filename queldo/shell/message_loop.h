// The message loop of the program's one thread.
#pragma once

#define INCL_WIN
#include "os2.h"

// Dispatches messages until a WM_QUIT ends the run. A WM_QUIT without a
// window (the system shuts down) becomes WM_CLOSE with mp1 = 1 to
// hwndMain, so that a refusal to close also cancels the shut-down; one whose
// window equals its mp2 (closing from outside) becomes WM_CLOSE with mp1 = 0
// to that window. Any other WM_QUIT ends the loop.
void runMessageLoop(HAB hab, HWND hwndMain);
