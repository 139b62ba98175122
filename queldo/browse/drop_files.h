// Files and folders dropped on the main window's title bar, the window's
// only drop target. The drop itself only copies the dropped names; the
// folder change and the selection run afterwards from the message queue, so
// the source is free again before any question is asked.
#pragma once

#include "shell/app_data.h"

// Subclasses the title bar of the main dialog with titleBarProc.
BOOL subclassTitleBar(HWND hwndMain);

// The title bar's procedure: DM_DRAGOVER is answered by checkDragOver;
// DM_DROP copies the usable items, frees the drag information, ends the
// conversation with their sources and posts WMU_DROPFILES with the copy to
// the title bar's owner.
MRESULT EXPENTRY titleBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The DM_DRAGOVER reply: a copy when the operation is the default one and an
// item is a file or folder that is not a reference, else never.
MRESULT checkDragOver(PDRAGINFO info);

// WMU_DROPFILES: after confirmLeaveFile, the folder of the last usable item
// (in drag order) becomes current with that item chosen; further files of
// the same folder are selected too. mp1 is the copy the drop posted, freed
// here. Answers 0.
MRESULT dropFiles(HWND hwndMain, AppData *app, MPARAM mp1);
