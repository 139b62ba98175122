// The drive, folder and file lists of the main window (102, 104, 106):
// filling them from the current folder, moving between drives and
// folders, the folder list's drawing, the lists' notices and the window
// title derived from the selection.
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

// Activation of the selected drive or folder item: after confirmLeaveFile,
// that drive's current folder or that folder becomes current and is listed.
void changeDrive(HWND hwndMain, AppData *app);
void changeFolder(HWND hwndMain, AppData *app);

// The Refresh command: after confirmLeaveFile, the current folder listed
// anew ("Drive not ready! Cannot update listbox content!" when it is gone).
void refreshLists(HWND hwndMain, AppData *app);

// The index of the item of list listId whose text is text: an exact match
// first, else one that differs only in case; not found, -(position + 1)
// for the position where text would go. The items after a leading "."
// must ascend without regard to ASCII case, the order fillLists gives.
SHORT findListItem(HWND hwndMain, PCSZ text, USHORT listId);

// WM_DRAWITEM of the folder list: the path's folders as open folders
// indented by their depth, the subfolders one step further. Answers TRUE.
MRESULT drawFolderItem(HWND hwndMain, AppData *app, POWNERITEM item);

// WM_CONTROL: LN_ENTER of the three lists; everything else is ignored.
MRESULT controlNotify(HWND hwndMain, AppData *app, MPARAM mp1);

// curPath.name := the first selected file entry ("." when none) and the
// window title from it.
void updateTitle(HWND hwndMain, AppData *app);

// The title rules: from the folder, the first selected entry, the count of
// selected entries and whether every file is chosen on entering a folder,
// sets cur->name to the entry and writes the title, cut to cb bytes.
// cur->name on entry is what was chosen: "\" (nothing), a mask or a name.
void composeTitle(CurPath *cur, PCSZ first, SHORT count, BOOL allFiles, PCHAR title, size_t cb);

// Selects or deselects an item as the program, with listUpdating set.
void selectListItem(AppData *app, HWND list, SHORT index, BOOL select);

// Whether name is the folder entry "."; whether the list leads with it.
bool isFolderEntry(PCSZ name);
bool folderEntryLeads(HWND list);

