#include "mainwin/commands.h"

#include "controls/product_info.h"
#include "mainwin/closing.h"
#include "res/resource_ids.h"

MRESULT runCommand(HWND hwndMain, AppData *app, USHORT id) {
    switch (id) {
    case CMD_EXIT:
        return closeMainWindow(hwndMain, app, FALSE);
    case CMD_PRODUCT_INFO:
        showProductInfo(hwndMain);
        return 0;
    default:
        return 0;
    }
}

// Placeholder body: the context menus are being written on their own branch.
MRESULT showContextMenu(HWND, AppData *, USHORT) { return 0; }
