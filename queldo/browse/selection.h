// The selection of the file list and the current file it makes: the
// selection array (element 0 the count, then the indexes of the selected
// items in ascending order), the file-selection step and the selection
// commands.
#pragma once

#include "shell/app_data.h"

// Allocates the array for a new main window: count -1 (no file loaded, so
// nothing to ask about) and element 1 -3 (never a list index, so the first
// file-selection step loads). FALSE, reported, when there is no memory.
BOOL createSelection(AppData *app);

// Before a refill whose leave question has been answered: the next
// file-selection step neither asks again nor keeps the loaded file.
void markListsRefilled(AppData *app);

// The file-selection step, after an activation in the file list and at the
// end of every fill: a new first selected item is left to (after
// confirmLeaveFile) and loaded, an unchanged one only rebuilds the array
// and the title. FALSE when the user stayed on the loaded file; its
// selection is then restored.
BOOL selectFile(HWND hwndMain, AppData *app);

// Refills the array from the file list and enables the previous- and
// next-file buttons. On an allocation failure the old array is kept, the
// failure is reported, WM_CLOSE is posted and the answer is FALSE.
BOOL rebuildSelection(HWND hwndMain, AppData *app);

// Deselects every selected item of the file list.
void clearSelection(HWND hwndMain, AppData *app);

// The commands: the item before or after the first selected one, every
// item, and item 0 alone (normally the folder entry "."). Each ends in the
// file-selection step.
void previousFile(HWND hwndMain, AppData *app);
void nextFile(HWND hwndMain, AppData *app);
void selectAll(HWND hwndMain, AppData *app);
void deselectAll(HWND hwndMain, AppData *app);

// Selects item index of the file list alone and runs the file-selection
// step as an activation in the list would; the shown file, when it is that
// item, stays loaded.
void activateFile(HWND hwndMain, AppData *app, LONG index);
