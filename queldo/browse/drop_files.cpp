#include "browse/drop_files.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "browse/file_lists.h"
#include "browse/path_services.h"
#include "browse/selection.h"
#include "controls/enhanced_classes.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/main_messages.h"
#include "shell/messages.h"

namespace {

// One usable dropped item, its names copied out of the drag information.
struct DroppedItem {
    CHAR container[kTextSize];  // the folder, ending in a backslash
    CHAR name[kTextSize];
    BOOL folder;
};

// The copy a drop posts: the usable items from the last to the first, the
// order in which the first one decides the folder.
struct DroppedItems {
    ULONG count;
    ULONG tooLong;  // items left out because their path would not fit
    DroppedItem items[1];
};

BOOL isUsable(PDRAGITEM item) { return !(item->fsControl & DC_REF) && DrgVerifyRMF(item, DRM_OS2FILE, nullptr); }

// A name that does not fit is not cut: a shorter name may be another file.
bool copyName(HSTR handle, PCHAR buffer) {
    if (DrgQueryStrNameLen(handle) >= kTextSize) return false;
    DrgQueryStrName(handle, kTextSize, buffer);
    return true;
}

bool copyItem(PDRAGITEM item, DroppedItem &copy) {
    if (!copyName(item->hstrContainerName, copy.container) || !copyName(item->hstrSourceName, copy.name))
        return false;
    copy.folder = (item->fsControl & DC_CONTAINER) != 0;
    return std::strlen(copy.container) + std::strlen(copy.name) < kTextSize;
}

// The sources learn that the drop is over before the target works on it.
void endConversations(PDRAGINFO info) {
    const ULONG count = DrgQueryDragitemCount(info);
    for (ULONG i = 0; i < count; ++i) {
        PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        if (!item->hwndItem || !WinIsWindow(0, item->hwndItem)) continue;
        WinSendMsg(item->hwndItem, DM_ENDCONVERSATION, MPFROMLONG(item->ulItemID),
                   MPFROMLONG(isUsable(item) ? DMFL_TARGETSUCCESSFUL : DMFL_TARGETFAIL));
    }
}

// Takes over the access to info and ends it. Null when there is no memory
// for the copy; the drop's handler reports it.
DroppedItems *copyDroppedItems(PDRAGINFO info) {
    const ULONG count = DrgQueryDragitemCount(info);
    auto *dropped = static_cast<DroppedItems *>(
        queldoAlloc(sizeof(DroppedItems) + (count ? count - 1 : 0) * sizeof(DroppedItem)));
    if (dropped) {
        dropped->count = dropped->tooLong = 0;
        for (ULONG i = count; i-- > 0;) {
            PDRAGITEM item = DrgQueryDragitemPtr(info, i);
            if (!isUsable(item)) continue;
            if (copyItem(item, dropped->items[dropped->count]))
                ++dropped->count;
            else
                ++dropped->tooLong;
        }
    }
    endConversations(info);
    DrgDeleteDraginfoStrHandles(info);
    DrgFreeDraginfo(info);
    return dropped;
}

void selectDrive(HWND hwndMain, AppData *app, CHAR letter) {
    const CHAR text[] = {'[', static_cast<CHAR>(std::toupper(static_cast<unsigned char>(letter))), ']', '\0'};
    const SHORT index = findListItem(hwndMain, text, ID_DRIVE_LIST);
    if (index < 0) return;
    selectListItem(app, WinWindowFromID(hwndMain, ID_DRIVE_LIST), index, TRUE);
    app->browsing.driveIndex = index;
}

// The further files of the deciding item's folder join the selection;
// folders and files of other folders are not in the list.
void selectFurtherFiles(HWND hwndMain, AppData *app, const DroppedItems &dropped) {
    const DroppedItem &first = dropped.items[0];
    HWND files = WinWindowFromID(hwndMain, ID_FILE_LIST);
    for (ULONG i = 1; i < dropped.count; ++i) {
        const DroppedItem &item = dropped.items[i];
        if (item.folder || std::strcmp(item.container, first.container) != 0) continue;
        const SHORT index = findListItem(hwndMain, item.name, ID_FILE_LIST);
        if (index >= 0) selectListItem(app, files, index, TRUE);
    }
}

void applyDrop(HWND hwndMain, AppData *app, const DroppedItems &dropped) {
    const DroppedItem &first = dropped.items[0];
    if (checkDrive(hwndMain, first.container[0], &app->isHPFS) != 0) {
        queryCurrentFolder(app->shown.curPath.dir, nullptr);
        return;
    }
    selectDrive(hwndMain, app, first.container[0]);
    // copyItem made sure that both names fit together.
    std::strcat(std::strcpy(app->shown.curPath.dir, first.container), first.name);
    markListsRefilled(app);
    if (enterPath(&app->shown.curPath) != 0) {
        // The folder listed is the one that is current.
        queryCurrentFolder(app->shown.curPath.dir, app->shown.curPath.name);
        fillLists(hwndMain, app);
        CHAR text[sizeof first.container + sizeof first.name + 40];
        std::snprintf(text, sizeof text, "Unable to open the dropped object %s%s!", first.container, first.name);
        showError(hwndMain, text);
        return;
    }
    fillLists(hwndMain, app);
    if (first.folder) return;
    selectFurtherFiles(hwndMain, app, dropped);
    selectFile(hwndMain, app);
}

}  // namespace

BOOL subclassTitleBar(HWND hwndMain) { return subclassControl(hwndMain, FID_TITLEBAR, titleBarProc); }

MRESULT EXPENTRY titleBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto previous = reinterpret_cast<PFNWP>(WinQueryWindowPtr(hwnd, QWL_USER));
    switch (msg) {
    case DM_DRAGOVER:
        return checkDragOver(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
    case DM_DROP: {
        auto info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
        if (!DrgAccessDraginfo(info)) return previous(hwnd, msg, mp1, mp2);
        DroppedItems *dropped = copyDroppedItems(info);
        if (!WinPostMsg(WinQueryWindow(hwnd, QW_OWNER), WMU_DROPFILES, MPFROMP(dropped), 0)) queldoFree(dropped);
        return previous(hwnd, msg, mp1, mp2);
    }
    default:
        return previous(hwnd, msg, mp1, mp2);
    }
}

MRESULT checkDragOver(PDRAGINFO info) {
    const MRESULT never = MRFROM2SHORT(DOR_NEVERDROP, 0);
    if (!DrgAccessDraginfo(info)) return never;
    MRESULT reply = never;
    if (info->usOperation == DO_DEFAULT) {
        for (ULONG i = DrgQueryDragitemCount(info); i-- > 0;) {
            if (!isUsable(DrgQueryDragitemPtr(info, i))) continue;
            reply = MRFROM2SHORT(DOR_DROP, DO_COPY);
            break;
        }
    }
    DrgFreeDraginfo(info);
    return reply;
}

MRESULT dropFiles(HWND hwndMain, AppData *app, MPARAM mp1) {
    auto *dropped = static_cast<DroppedItems *>(PVOIDFROMMP(mp1));
    if (app->closing) {
        queldoFree(dropped);
        return 0;
    }
    if (!dropped) {
        showError(hwndMain, "Allocation for the dropped objects failed!");
        return 0;
    }
    if (dropped->tooLong)
        showError(hwndMain, "A dropped object whose path is longer than 255 characters has been left out!");
    if (dropped->count && mayLeaveShownFile(hwndMain)) applyDrop(hwndMain, app, *dropped);
    queldoFree(dropped);
    return 0;
}
