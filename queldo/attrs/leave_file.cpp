#include "attrs/leave_file.h"

#include "attrs/extended_attrs.h"
#include "attrs/file_status.h"
#include "res/resource_ids.h"

namespace {

BOOL hasUnsavedEdits(HWND hwndMain, AppData *app) {
    for (USHORT id : {ID_KEYPHRASES, ID_COMMENT})
        if (isMleChanged(hwndMain, id)) return TRUE;
    return app->shown.subjectChanges > 0 || isFileEdited(hwndMain, app);
}

}  // namespace

// A file whose load failed has nothing to save.
BOOL confirmLeaveFile(HWND hwndMain, AppData *app) {
    if (app->settings.general.readOnly || app->shown.loadFailed || !app->browsing.selArray ||
        app->browsing.selArray[0] < 0 || !hasUnsavedEdits(hwndMain, app))
        return TRUE;
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    switch (WinDlgBox(HWND_DESKTOP, hwndMain, nullptr, NULLHANDLE, DLG_SAVE_QUESTION, nullptr)) {
    case ID_SAVE:
        return saveAttributes(hwndMain, app);
    case ID_DISCARD:
        app->shown.subjectChanges = -1;
        return TRUE;
    default:  // Cancel, Esc and the close button
        return FALSE;
    }
}
