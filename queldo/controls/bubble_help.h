// Bubble help: the status bar (132) shows a short text while the pointer
// rests on a tool bar button or a date line, and empties when it leaves.
#pragma once

#include "shell/app_data.h"

// WMU_BUBBLEHELP from control: its text in the status bar, timer 1 started.
// Answers 0.
MRESULT showBubble(HWND hwndMain, AppData *app, HWND control);

// WM_TIMER: on timer 1, empties the status bar once the pointer has left
// the control whose text it shows. Answers 0.
MRESULT bubbleTimer(HWND hwndMain, AppData *app, ULONG timerId);
