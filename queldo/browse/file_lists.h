// The drive, folder and file lists of the main window (102, 104, 106):
// filling them from the current folder, finding their items and the folder
// list's drawing. Moving between drives and folders is
// browse/folder_navigation.h, the title browse/window_title.h.
#pragma once

#include "controls/list_items.h"
#include "shell/app_data.h"

// Fills list 102 with "[A]" to "[Z]" for the drives present and selects the
// current one (driveIndex).
void fillDriveList(HWND hwndMain, AppData *app);

// Fills the folder list with the root, the path's folders and the current
// folder's subfolders, and the file list with its files and ".", selects
// what curPath.name chooses, then runs the file-selection step. Past the
// lists' 32,767 items the rest is left out and the status bar says so.
void fillLists(HWND hwndMain, AppData *app);

// The index of the item of list listId whose text is text: an exact match
// first, else one that differs only in case; not found, -(position + 1)
// for the position where text would go. The items after a leading "."
// must ascend without regard to ASCII case, the order fillLists gives.
SHORT findListItem(HWND hwndMain, PCSZ text, USHORT listId);

// WM_DRAWITEM of the folder list: the path's folders as open folders
// indented by their depth, the subfolders one step further. Answers TRUE.
MRESULT drawFolderItem(HWND hwndMain, AppData *app, POWNERITEM item);

// Selects or deselects an item as the program, with listUpdating set.
void selectListItem(AppData *app, HWND list, SHORT index, BOOL select);

// Whether name is the folder entry "."; whether the list leads with it.
bool isFolderEntry(PCSZ name);
bool folderEntryLeads(HWND list);

