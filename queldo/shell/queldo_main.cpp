#include "shell/queldo_main.h"

#include <cstdio>

#include "controls/enhanced_classes.h"
#include "controls/product_info.h"
#include "mainwin/main_dialog.h"
#include "res/dialog_resources.h"
#include "res/image_resources.h"
#include "res/resource_ids.h"
#include "shell/app_data.h"
#include "shell/message_loop.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "shell/temp_folder.h"

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitNoWindowSystem = 1;  // no anchor block, queue or main window: said on standard error
constexpr int kExitStartFailed = 2;     // no temporary folder, or the settings could not be loaded
constexpr int kExitNoClasses = 4;       // the program's window classes could not be registered

// Releases what start-up took when the run ends before the main window's
// close handling could; the settings nobody saw are not saved.
int endEarly(AppData *app, int exitCode) {
    removeTempFolder(app->tempPath, &app->settings);
    freeSettings(&app->settings);
    return exitCode;
}

// Everything between the message queue's creation and its end.
int runProgram(HAB hab, AppData *app, int argc, char *argv[]) {
    if (!preparePaths(app, argc, argv)) return kExitStartFailed;
    if (!loadSettings(hab, app->profilePath, &app->settings)) {
        removeTempFolder(app->tempPath, nullptr);
        return kExitStartFailed;
    }
    if (!registerDialogResources() || !registerImageResources()) {
        std::fprintf(stderr, "queldo: the program's resources could not be registered\n");
        return endEarly(app, kExitNoWindowSystem);
    }
    if (!app->settings.general.noLogo) showProductInfo(HWND_DESKTOP);
    if (!registerEnhancedClasses(hab)) {
        showError(HWND_DESKTOP, "Unable to register enhanced window classes");
        return endEarly(app, kExitNoClasses);
    }
    HWND hwndMain = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, mainDialogProc, NULLHANDLE, DLG_MAIN, app);
    if (!hwndMain) {
        std::fprintf(stderr, "queldo: the main window could not be created\n");
        return endEarly(app, kExitNoWindowSystem);
    }
    runMessageLoop(hab, hwndMain);
    WinDestroyWindow(hwndMain);
    return kExitNormal;
}

}  // namespace

int queldoMain(int argc, char *argv[]) {
    if (printUsageIfAsked(argc, argv)) return kExitNormal;
    AppData app;
    prepareAppData(&app);
    HAB hab = WinInitialize(0);
    if (!hab) {
        std::fprintf(stderr, "queldo: the window system could not be started\n");
        return kExitNoWindowSystem;
    }
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) {
        std::fprintf(stderr, "queldo: no message queue could be created\n");
        WinTerminate(hab);
        return kExitNoWindowSystem;
    }
    int exitCode = runProgram(hab, &app, argc, argv);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return exitCode;
}
