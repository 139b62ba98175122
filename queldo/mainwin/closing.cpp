#include "mainwin/closing.h"

#include "mainwin/control_positions.h"
#include "shell/heap.h"
#include "shell/startup.h"

// Nothing refuses the close yet: the one refusal, the user keeping an edited
// file, comes with the editing of files, and cancels a system shut-down.
MRESULT closeMainWindow(HWND hwndMain, AppData *app, BOOL /*systemShutdown*/) {
    if (app->closing) return 0;
    app->closing = TRUE;

    Settings &settings = app->settings;
    if (settings.hwndPrefs) WinSendMsg(settings.hwndPrefs, WM_CLOSE, 0, 0);  // hands its edits back first
    if (settings.general.ctlPos) {
        settings.general.cxDrives = settings.general.ctlPos[kDriveWidthEntry].cx;
        settings.general.cxFolders = settings.general.ctlPos[kFolderWidthEntry].cx;
        queldoFree(settings.general.ctlPos);
        settings.general.ctlPos = nullptr;
    }
    saveSettings(hwndMain, app->profilePath, &settings);
    removeTempFolder(app->tempPath);
    queldoFree(app->selArray);
    app->selArray = nullptr;
    WinPostMsg(hwndMain, WM_QUIT, 0, 0);
    return 0;
}
