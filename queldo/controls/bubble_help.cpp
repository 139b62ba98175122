#include "controls/bubble_help.h"

#include "res/resource_ids.h"

namespace {

constexpr ULONG kBubbleTimer = 1;
constexpr ULONG kBubbleCheckMs = 300;  // how soon the text goes once the pointer has left

struct BubbleText {
    USHORT id;
    PCSZ text;
};

constexpr BubbleText kBubbleTexts[] = {
    {ID_OPEN_BROWSE, "Open browse mode"},
    {ID_CLOSE_BROWSE, "Close browse mode"},
    {ID_PREVIOUS_FILE, "Select previous file"},
    {ID_NEXT_FILE, "Select next file"},
    {ID_SAVE_ATTRIBUTES, "Save attributes"},
    {ID_IMPORT, "Import"},
    {ID_REPORT, "Report"},
    {ID_FIND, "Find..."},
    {ID_LOG_WINDOW, "Open log window"},
    {ID_LAST_WRITE, "Click to edit date/time"},
    {ID_CREATION, "Click to edit date/time"},
    {ID_LAST_ACCESS, "Click to edit date/time"},
};

PCSZ bubbleTextOf(USHORT id) {
    for (const BubbleText &bubble : kBubbleTexts)
        if (bubble.id == id) return bubble.text;
    return "";
}

}  // namespace

MRESULT showBubble(HWND hwndMain, AppData *app, HWND control) {
    if (!app->settings.general.bubbleHelp || control == app->hwndBubble) return 0;
    app->hwndBubble = control;
    WinSetDlgItemText(hwndMain, ID_STATUS_BAR, bubbleTextOf(WinQueryWindowUShort(control, QWS_ID)));
    WinStartTimer(WinQueryAnchorBlock(hwndMain), hwndMain, kBubbleTimer, kBubbleCheckMs);
    return 0;
}

MRESULT bubbleTimer(HWND hwndMain, AppData *app, ULONG timerId) {
    if (timerId != kBubbleTimer) return 0;
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    WinMapWindowPoints(HWND_DESKTOP, hwndMain, &pointer, 1);
    if (WinWindowFromPoint(hwndMain, &pointer, FALSE) == app->hwndBubble) return 0;
    app->hwndBubble = NULLHANDLE;
    WinStopTimer(WinQueryAnchorBlock(hwndMain), hwndMain, kBubbleTimer);
    WinSetDlgItemText(hwndMain, ID_STATUS_BAR, "");
    return 0;
}
