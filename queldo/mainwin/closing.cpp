#include "mainwin/closing.h"

#include "attrs/leave_file.h"
#include "mainwin/control_positions.h"
#include "shell/heap.h"
#include "shell/startup.h"

// The one refusal is the user staying on an edited file (or a save that
// failed); a system shut-down is then cancelled.
MRESULT closeMainWindow(HWND hwndMain, AppData *app, BOOL systemShutdown) {
    if (app->closing) return 0;
    if (!confirmLeaveFile(hwndMain, app)) {
        if (systemShutdown) WinCancelShutdown(static_cast<HMQ>(WinQueryWindowULong(hwndMain, QWL_HMQ)), FALSE);
        return 0;
    }
    app->closing = TRUE;

    Settings &settings = app->settings;
    if (settings.hwndPrefs) WinSendMsg(settings.hwndPrefs, WM_CLOSE, 0, 0);  // hands its edits back first
    if (settings.general.ctlPos) {
        settings.general.cxDrives = settings.general.ctlPos[DriveList].cx;
        settings.general.cxFolders = settings.general.ctlPos[FolderList].cx;
        queldoFree(settings.general.ctlPos);
        settings.general.ctlPos = nullptr;
    }
    // The programs the run started end first, so that nothing writes to
    // the temporary folder while it goes; their end notices come too late
    // to be handled.
    for (HAPP happ : {app->happUnarc, app->happUserProg})
        if (happ) WinTerminateApp(happ);
    removeTempFolder(app->tempPath, &settings);
    saveSettings(hwndMain, app->profilePath, &settings);
    queldoFree(app->selArray);
    app->selArray = nullptr;
    WinPostMsg(hwndMain, WM_QUIT, 0, 0);
    return 0;
}
