#include "mainwin/closing.h"

#include "attrs/leave_file.h"
#include "import/import_run.h"
#include "import/programs.h"
#include "mainwin/control_positions.h"
#include "prefs/notebook.h"
#include "shell/heap.h"
#include "shell/temp_folder.h"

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
    closePreferences(app);  // hands its edits back first
    if (settings.general.ctlPos) {
        settings.general.cxDrives = settings.general.ctlPos[DriveList].cx;
        settings.general.cxFolders = settings.general.ctlPos[FolderList].cx;
    }
    // The programs the run started end first, so that nothing writes to
    // the temporary folder while it goes; their end notices come too late
    // to be handled.
    endImportPrograms(app);
    removeTempFolder(app->tempPath, &settings);
    saveSettings(hwndMain, app->profilePath, &settings);
    WinPostMsg(hwndMain, WM_QUIT, 0, 0);
    return 0;
}

// The window's blocks go with the window: until it is destroyed, a message
// box of the close handling or a late message may still reach the layout
// and the lists.
void freeWindowBlocks(AppData *app) {
    queldoFree(app->settings.general.ctlPos);
    app->settings.general.ctlPos = nullptr;
    queldoFree(app->browsing.selArray);
    app->browsing.selArray = nullptr;
    endImportRun(app);
}
