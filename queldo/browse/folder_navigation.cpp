#include "browse/folder_navigation.h"

#include <cstdio>
#include <cstring>

#include "browse/file_lists.h"
#include "browse/path_services.h"
#include "browse/selection.h"
#include "res/resource_ids.h"
#include "shell/main_messages.h"
#include "shell/messages.h"

namespace {

constexpr PCSZ kFolderTooDeep = "The path of this folder is longer than 255 characters: it cannot be opened here.";

// The path of the folder `depth` levels below the root on the way to dir.
void ancestorOf(PCSZ dir, USHORT depth, CHAR (&path)[kTextSize]) {
    size_t end = 3;  // the root, with its backslash
    for (USHORT level = 0; level < depth; ++level) {
        end += std::strcspn(dir + end, "\\");
        if (level + 1 < depth && dir[end]) ++end;
    }
    std::snprintf(path, kTextSize, "%.*s", static_cast<int>(end), dir);
}

}  // namespace

void changeDrive(HWND hwndMain, AppData *app) {
    HWND list = WinWindowFromID(hwndMain, ID_DRIVE_LIST);
    const SHORT index = selectedAfter(list, LIT_FIRST);
    if (app->browsing.listUpdating || index < 0 || index == app->browsing.driveIndex) return;
    if (!mayLeaveShownFile(hwndMain)) {
        selectListItem(app, list, app->browsing.driveIndex, TRUE);
        return;
    }
    CHAR text[kTextSize];
    listItemText(list, index, text);
    if (checkDrive(hwndMain, text[1], &app->isHPFS) != 0) {
        queryCurrentFolder(app->shown.curPath.dir, nullptr);
        selectListItem(app, list, app->browsing.driveIndex, TRUE);
        return;
    }
    markListsRefilled(app);
    queryCurrentFolder(app->shown.curPath.dir, app->shown.curPath.name);
    app->browsing.driveIndex = index;
    fillLists(hwndMain, app);
}

void changeFolder(HWND hwndMain, AppData *app) {
    if (app->browsing.listUpdating) return;
    HWND list = WinWindowFromID(hwndMain, ID_FOLDER_LIST);
    const SHORT index = selectedAfter(list, LIT_FIRST);
    if (index < 0) return;
    if (!mayLeaveShownFile(hwndMain)) {
        selectListItem(app, list, app->browsing.folderIndex, TRUE);
        return;
    }
    // An item of the path names the folder at its depth; a subfolder is
    // named relative to the current folder.
    CHAR target[kTextSize];
    if (index <= app->browsing.folderDepth)
        ancestorOf(app->shown.curPath.dir, static_cast<USHORT>(index), target);
    else
        listItemText(list, index, target);
    markListsRefilled(app);
    CHAR before[kTextSize];
    std::strcpy(before, app->shown.curPath.dir);
    DosSetCurrentDir(target);  // a folder that cannot be entered leaves the current one listed
    // A path has room for 255 characters: a deeper folder is not entered,
    // rather than shown under a wrong path.
    const bool tooDeep = !queryCurrentFolder(app->shown.curPath.dir, app->shown.curPath.name);
    if (tooDeep) {
        DosSetCurrentDir(before);
        queryCurrentFolder(app->shown.curPath.dir, app->shown.curPath.name);
    }
    fillLists(hwndMain, app);
    if (tooDeep) showError(hwndMain, kFolderTooDeep);
}

void refreshLists(HWND hwndMain, AppData *app) {
    if (checkDrive(hwndMain, app->shown.curPath.dir[0], &app->isHPFS) != 0) {
        showError(hwndMain, "Drive not ready! Cannot update listbox content!");
        return;
    }
    if (!mayLeaveShownFile(hwndMain)) return;
    markListsRefilled(app);
    queryCurrentFolder(app->shown.curPath.dir, app->shown.curPath.name);
    fillLists(hwndMain, app);
}

MRESULT controlNotify(HWND hwndMain, AppData *app, MPARAM mp1) {
    if (SHORT2FROMMP(mp1) != LN_ENTER) return 0;
    switch (SHORT1FROMMP(mp1)) {
    case ID_DRIVE_LIST:
        changeDrive(hwndMain, app);
        break;
    case ID_FOLDER_LIST:
        changeFolder(hwndMain, app);
        break;
    case ID_FILE_LIST:
        selectFile(hwndMain, app);
        break;
    default:
        break;
    }
    return 0;
}
