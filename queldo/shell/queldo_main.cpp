#include "shell/queldo_main.h"

#include "res/dialog_resources.h"
#include "res/image_resources.h"
#include "shell/app_data.h"
#include "shell/message_loop.h"
#include "shell/startup.h"

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitStartFailed = 2;  // no temporary folder, or the settings could not be loaded

constexpr ULONG kMainDialogId = 100;

// Everything between the message queue's creation and its end.
int runProgram(HAB hab, AppData *app, int argc, char *argv[]) {
    if (!preparePaths(app, argc, argv)) return kExitStartFailed;
    if (!loadSettings(hab, app->profilePath, &app->settings)) {
        removeTempFolder(app->tempPath);
        return kExitStartFailed;
    }
    registerDialogResources();
    registerImageResources();
    HWND hwndMain = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, kMainDialogId, app);
    if (!hwndMain) {
        // The main dialog's close handling never ran: release what it
        // would have released, without saving settings nobody saw.
        freeSettings(&app->settings);
        removeTempFolder(app->tempPath);
        return kExitNormal;
    }
    runMessageLoop(hab, hwndMain);
    WinDestroyWindow(hwndMain);
    return kExitNormal;
}

}  // namespace

int queldoMain(int argc, char *argv[]) {
    AppData app;
    prepareAppData(&app);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    int exitCode = runProgram(hab, &app, argc, argv);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return exitCode;
}
