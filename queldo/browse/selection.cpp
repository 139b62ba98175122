#include "browse/selection.h"

#include <cstring>

#include "browse/file_lists.h"
#include "browse/window_title.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/main_messages.h"
#include "shell/messages.h"

namespace {

// The array starts with room for this many elements and grows by as many;
// a rebuild after a selection this large starts small again.
constexpr SHORT kBlockElements = 2000;
constexpr SHORT kLoadedNothing = -1;  // element 0: no file loaded, no question to ask
constexpr SHORT kNothingSelected = LIT_NONE;
constexpr SHORT kListsRefilled = -2;  // element 1 after a refill
constexpr SHORT kStartUp = -3;        // element 1 before the first fill

HWND fileList(HWND hwndMain) { return WinWindowFromID(hwndMain, ID_FILE_LIST); }

PSHORT allocateElements(LONG elements) { return static_cast<PSHORT>(queldoAlloc(elements * sizeof(SHORT))); }

// The close comes from the message loop, so that nothing here runs on after
// the window's blocks are gone.
BOOL selectionAllocationFailed(HWND hwndMain) {
    showError(hwndMain, "Allocation for array of selected files failed!");
    WinPostMsg(hwndMain, WM_CLOSE, 0, 0);
    return FALSE;
}

}  // namespace

void activateFile(HWND hwndMain, AppData *app, LONG index) {
    HWND list = fileList(hwndMain);
    if (index < 0 || index >= listItemCount(list)) return;
    clearSelection(hwndMain, app);
    selectListItem(app, list, static_cast<SHORT>(index), TRUE);
    WinSendMsg(hwndMain, WM_CONTROL, MPFROM2SHORT(ID_FILE_LIST, LN_ENTER), MPFROMHWND(list));
}

BOOL createSelection(AppData *app) {
    app->browsing.selArray = allocateElements(kBlockElements);
    if (!app->browsing.selArray) {
        showError(HWND_DESKTOP, "Allocation for array of selected files failed!");
        return FALSE;
    }
    app->browsing.selArray[0] = kLoadedNothing;
    app->browsing.selArray[1] = kStartUp;
    return TRUE;
}

void markListsRefilled(AppData *app) {
    app->browsing.selArray[0] = kLoadedNothing;
    app->browsing.selArray[1] = kListsRefilled;
}

BOOL selectFile(HWND hwndMain, AppData *app) {
    HWND list = fileList(hwndMain);
    if (selectedAfter(list, LIT_FIRST) == app->browsing.selArray[1]) {
        if (rebuildSelection(hwndMain, app)) updateTitle(hwndMain, app);
        return TRUE;
    }
    if (app->browsing.selArray[0] >= 0 && !mayLeaveShownFile(hwndMain)) {
        clearSelection(hwndMain, app);
        for (SHORT i = 1; i <= app->browsing.selArray[0]; ++i)
            if (app->browsing.selArray[i] >= 0) selectListItem(app, list, app->browsing.selArray[i], TRUE);
        return FALSE;
    }
    if (!rebuildSelection(hwndMain, app)) return TRUE;
    updateTitle(hwndMain, app);
    showChosenFile(hwndMain);
    return TRUE;
}

BOOL rebuildSelection(HWND hwndMain, AppData *app) {
    if (app->browsing.selArray[0] >= kBlockElements) {
        PSHORT fresh = allocateElements(kBlockElements);
        if (!fresh) return selectionAllocationFailed(hwndMain);
        queldoFree(app->browsing.selArray);
        app->browsing.selArray = fresh;
    }
    HWND list = fileList(hwndMain);
    PSHORT array = app->browsing.selArray;
    LONG capacity = kBlockElements;
    SHORT count = 1;
    SHORT index = selectedAfter(list, LIT_FIRST);
    array[1] = index;
    while (index != kNothingSelected && (index = selectedAfter(list, index)) != kNothingSelected) {
        if (count + 1 == capacity) {
            PSHORT larger = allocateElements(capacity + kBlockElements);
            if (!larger) {
                array[0] = count;
                return selectionAllocationFailed(hwndMain);
            }
            std::memcpy(larger, array, capacity * sizeof(SHORT));
            queldoFree(array);
            app->browsing.selArray = array = larger;
            capacity += kBlockElements;
        }
        array[++count] = index;
    }
    array[0] = count;
    WinEnableControl(hwndMain, ID_PREVIOUS_FILE, array[1] > 0);
    WinEnableControl(hwndMain, ID_NEXT_FILE, array[count] + 1 < listItemCount(list));
    return TRUE;
}

void clearSelection(HWND hwndMain, AppData *app) {
    HWND list = fileList(hwndMain);
    for (SHORT index; (index = selectedAfter(list, LIT_FIRST)) != kNothingSelected;)
        selectListItem(app, list, index, FALSE);
}

void previousFile(HWND hwndMain, AppData *app) {
    if (app->browsing.selArray[1] > 0) activateFile(hwndMain, app, app->browsing.selArray[1] - 1);
}

void nextFile(HWND hwndMain, AppData *app) {
    if (app->browsing.selArray[1] >= kNothingSelected) activateFile(hwndMain, app, app->browsing.selArray[1] + 1);
}

void selectAll(HWND hwndMain, AppData *app) {
    HWND list = fileList(hwndMain);
    for (SHORT index = static_cast<SHORT>(listItemCount(list) - 1); index >= 0; --index)
        selectListItem(app, list, index, TRUE);
    CHAR chosen[kTextSize];
    std::strcpy(chosen, app->shown.curPath.name);
    std::strcpy(app->shown.curPath.name, "*.*");
    if (!selectFile(hwndMain, app)) std::strcpy(app->shown.curPath.name, chosen);
}

// Item 0 goes through the file-selection step like any activation, so the
// array, the buttons, the title and the loaded file keep agreeing.
void deselectAll(HWND hwndMain, AppData *app) { activateFile(hwndMain, app, 0); }
