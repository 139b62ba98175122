// The main window's two shapes and where its 32 controls stand: the font's
// metrics, browse mode on and off, the layout from the window's size and
// the two splitters between the lists.
#pragma once

#include "shell/app_data.h"

// Makes general->fontName the window's font when setFont is set, then
// measures the font into general and rescales the window by it.
// The bottom edge that keeps a window cy high with its title bar on the
// desktop: y itself, unless the window would reach over the top edge; a
// window taller than the desktop stands on its bottom edge.
LONG yInReach(LONG y, LONG cy);

void applyFont(HWND hwndMain, AppData *app, GeneralSettings *general, BOOL setFont);

// WM_PRESPARAMCHANGED: a font dropped on the window from outside becomes
// the program's font (fontName) and is applied; the program's own font
// changes are not taken a second time. Answers 0.
MRESULT presParamChanged(HWND hwndMain, AppData *app, ULONG presParam);

// Shows or hides the three lists and switches the window between its
// freely sizable shape (on) and its fixed height (off).
void applyBrowseMode(HWND hwndMain, AppData *app, BOOL on);

// WM_ADJUSTWINDOWPOS: clamps the new size and lays the controls out.
MRESULT adjustWindowPos(HWND hwndMain, AppData *app, MPARAM mp1, MPARAM mp2);

// WM_MINMAXFRAME: the date fields hidden while minimized, the layout after
// maximize and restore. Answers 0.
MRESULT minMaxFrame(HWND hwndMain, AppData *app, PSWP swp);

// WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_BUTTON1MOTIONSTART, WM_BUTTON1UP,
// WM_BUTTON1MOTIONEND: the splitters between the lists (a press on a gap
// starts the drag at once, since the pointer leaves the narrow gap before
// the motion threshold is passed); what they do not use goes to the
// default dialog processing.
MRESULT splitterMessage(HWND hwndMain, AppData *app, ULONG msg, MPARAM mp1, MPARAM mp2);
