// The program's error messages: a modal box with the system's default
// caption, the error icon, an OK button and a movable frame.
#pragma once

#define INCL_WIN
#include "os2.h"

void showError(HWND owner, PCSZ text);
