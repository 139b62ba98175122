#include "mainwin/main_dialog.h"

#include "controls/enhanced_classes.h"
#include "mainwin/closing.h"
#include "mainwin/commands.h"
#include "mainwin/control_positions.h"
#include "mainwin/state_appliers.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/messages.h"

namespace {

constexpr size_t kSelectionArrayBytes = 4000;  // the count and 1999 indexes; it grows when needed
constexpr SHORT kNoSelection = -1;
constexpr SHORT kSelectionEnd = -3;

// The blocks the window keeps for its life. A failure is reported and the
// window closes from the message loop, not inside this handler.
bool allocateWindowBlocks(AppData *app) {
    app->selArray = static_cast<PSHORT>(queldoAlloc(kSelectionArrayBytes));
    if (!app->selArray) {
        showError(HWND_DESKTOP, "Allocation for array of selected files failed!");
        return false;
    }
    app->selArray[0] = kNoSelection;
    app->selArray[1] = kSelectionEnd;

    GeneralSettings &general = app->settings.general;
    general.ctlPos = static_cast<PSWP>(queldoAlloc(kControlPositionCount * sizeof(SWP)));
    if (!general.ctlPos) {
        showError(HWND_DESKTOP, "Allocation for control position structures failed!");
        return false;
    }
    for (ULONG i = 0; i < kControlPositionCount; ++i) general.ctlPos[i] = SWP{};
    // Until a layout sets them, the list widths are the stored ones, which
    // the close handling stores back.
    general.ctlPos[kDriveWidthEntry].cx = general.cxDrives;
    general.ctlPos[kFolderWidthEntry].cx = general.cxFolders;
    return true;
}

void initMainWindow(HWND hwnd, AppData *app) {
    WinSetWindowPtr(hwnd, QWL_USER, app);
    if (!allocateWindowBlocks(app)) {
        WinPostMsg(hwnd, WM_CLOSE, 0, 0);
        return;
    }

    app->hptrIcon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_PROGRAM_ICON);
    app->hptrOpenFolder = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_OPEN_FOLDER);
    app->hptrFolder = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_FOLDER);
    WinSendMsg(hwnd, WM_SETICON, MPFROMLONG(app->hptrIcon), 0);
    subclassControl(hwnd, ID_SUBJECT, entryFieldProc);
    subclassFileList(hwnd, app, fileListProc);
    app->sourceId = 1;
    setSubjectLimit(hwnd, app->settings.general.subjectLength);

    const SWP &place = app->settings.swpMain;
    WinSetWindowPos(hwnd, HWND_TOP, place.x, place.y, place.cx, place.cy, SWP_MOVE | SWP_SIZE | SWP_SHOW);

    app->settings.hwndPrefs = NULLHANDLE;
    DosQuerySysInfo(QSV_VERSION_MINOR, QSV_VERSION_MINOR, &app->settings.osMinorVersion,
                    sizeof app->settings.osMinorVersion);
}

}  // namespace

AppData *appDataOf(HWND hwndMain) { return static_cast<AppData *>(WinQueryWindowPtr(hwndMain, QWL_USER)); }

MRESULT EXPENTRY mainDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        initMainWindow(hwnd, static_cast<AppData *>(PVOIDFROMMP(mp2)));
        return 0;
    case WM_COMMAND:
        return runCommand(hwnd, appDataOf(hwnd), SHORT1FROMMP(mp1));
    case WM_CLOSE:
        return closeMainWindow(hwnd, appDataOf(hwnd), LONGFROMMP(mp1) == 1);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
