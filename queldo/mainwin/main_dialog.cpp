#include "mainwin/main_dialog.h"

#include <cstring>

#include "attrs/extended_attrs.h"
#include "attrs/file_status.h"
#include "attrs/imported_text.h"
#include "attrs/leave_file.h"
#include "browse/drop_files.h"
#include "browse/file_lists.h"
#include "browse/folder_navigation.h"
#include "browse/path_services.h"
#include "browse/selection.h"
#include "controls/bubble_help.h"
#include "controls/enhanced_classes.h"
#include "import/import_commands.h"
#include "import/import_run.h"
#include "import/programs.h"
#include "mainwin/closing.h"
#include "mainwin/commands.h"
#include "mainwin/control_positions.h"
#include "mainwin/layout.h"
#include "mainwin/menu_items.h"
#include "mainwin/settings_takeover.h"
#include "mainwin/state_appliers.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/main_messages.h"
#include "shell/messages.h"

namespace {

constexpr USHORT kDialogItself = DLG_MAIN;  // the control id of a context menu asked for the dialog
constexpr LONG kSingleClickOpens = 1;       // openNotify: a click acts as Enter

// The blocks the window keeps for its life. A failure is reported and the
// window closes from the message loop, not inside this handler.
bool allocateWindowBlocks(AppData *app) {
    if (!createSelection(app)) return false;

    GeneralSettings &general = app->settings.general;
    general.ctlPos = static_cast<PSWP>(queldoAlloc(kControlPositionCount * sizeof(SWP)));
    if (!general.ctlPos) {
        showError(HWND_DESKTOP, "Allocation for control position structures failed!");
        return false;
    }
    for (ULONG i = 0; i < kControlPositionCount; ++i) general.ctlPos[i] = SWP{};
    // Until a layout sets them, the list widths are the stored ones, which
    // the close handling stores back.
    general.ctlPos[DriveList].cx = general.cxDrives;
    general.ctlPos[FolderList].cx = general.cxFolders;
    return true;
}

void loadMenus(AppData *app) {
    const Settings &settings = app->settings;
    app->hmenu11100 = WinLoadMenu(HWND_OBJECT, NULLHANDLE, MENU_WINDOW);
    app->hmenu200 = WinLoadMenu(HWND_OBJECT, NULLHANDLE, MENU_TEXT_FIELDS);
    for (HWND menu : {app->hmenu200, app->hmenu11100}) {
        makeConditionalCascade(menu, CMD_REPORT);
        checkCascadeItem(menu, CMD_REPORT, settings.report.reportMode, settings.report.reportMode);
    }
    makeConditionalCascade(app->hmenu200, CMD_IMPORT);
    checkCascadeItem(app->hmenu200, CMD_IMPORT, settings.import.defaultImport, settings.import.defaultImport);
    updateImportItems(app, &settings);
}

// The current folder, or its drive's root when its path is too deep to
// hold: the folder shown is always the process's current one.
void startInCurrentFolder(CurPath &cur) {
    if (!queryCurrentFolder(cur.dir, cur.name)) DosSetCurrentDir(cur.dir);
}

// The start folder when the command line named none: the last path when
// it is kept, is a full path on a mapped drive and its drive is ready,
// else the current folder.
void chooseStartFolder(AppData *app) {
    CurPath &cur = app->shown.curPath;
    const char *lastPath = app->settings.general.lastPath;
    if (isFullPathOnMappedDrive(lastPath) && checkDrive(HWND_DESKTOP, lastPath[0], &app->isHPFS) == 0) {
        std::strcpy(cur.dir, lastPath);
        if (enterPath(&cur) != 0) startInCurrentFolder(cur);
        return;
    }
    startInCurrentFolder(cur);
}

void showDateFields(HWND hwnd, BOOL hpfs) {
    WinShowWindow(WinWindowFromID(hwnd, ID_CREATION), hpfs);
    WinShowWindow(WinWindowFromID(hwnd, ID_LAST_ACCESS), hpfs);
}

void initMainWindow(HWND hwnd, AppData *app) {
    WinSetWindowPtr(hwnd, QWL_USER, app);
    if (!allocateWindowBlocks(app)) {
        WinPostMsg(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    queryCountryFormats(app);

    app->hptrIcon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_PROGRAM_ICON);
    app->hptrOpenFolder = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_OPEN_FOLDER);
    app->hptrFolder = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_FOLDER);
    WinSendMsg(hwnd, WM_SETICON, MPFROMLONG(app->hptrIcon), 0);
    loadMenus(app);

    subclassTitleBar(hwnd);
    subclassControl(hwnd, ID_SUBJECT, entryFieldProc);
    subclassFileList(hwnd, app, fileListProc);
    app->sourceId = 1;

    Settings &settings = app->settings;
    setSubjectLimit(hwnd, settings.general.subjectLength);
    applyReadOnly(hwnd, app, settings.general.readOnly);
    applyFont(hwnd, app, &settings.general, TRUE);
    applyExtendedSel(hwnd, app, settings.selection.extendedSel);
    HWND folderList = WinWindowFromID(hwnd, ID_FOLDER_LIST);
    WinSetWindowBits(folderList, QWL_STYLE, LS_OWNERDRAW, LS_OWNERDRAW);
    const bool namedFolder = app->shown.curPath.name[0] == '\\';
    applyBrowseMode(hwnd, app, settings.selection.showFileSel && (!settings.selection.browseOnlyDir || namedFolder));
    // A place stored on a larger screen could put the title bar out of reach.
    SWP shape;
    WinQueryWindowPos(hwnd, &shape);
    WinSetWindowPos(hwnd, HWND_TOP, settings.swpMain.x, yInReach(settings.swpMain.y, shape.cy), 0, 0,
                    SWP_MOVE | SWP_SHOW);

    if (!app->shown.curPath.name[0]) chooseStartFolder(app);
    app->isHPFS = isHpfsDrive(app->shown.curPath.dir[0]);
    showDateFields(hwnd, app->isHPFS);
    fillDriveList(hwnd, app);
    fillLists(hwnd, app);  // also selects the start file and sets the title

    settings.hwndPrefs = NULLHANDLE;
    DosQuerySysInfo(QSV_VERSION_MINOR, QSV_VERSION_MINOR, &settings.osMinorVersion, sizeof settings.osMinorVersion);
}

// A request the dialog gets from a control that left it unhandled. The
// reporting controls have posted their own report before passing the
// request on: that report opens the menu for them.
MRESULT dialogContextMenu(HWND hwnd, AppData *app) {
    QMSG pending;
    if (WinPeekMsg(WinQueryAnchorBlock(hwnd), &pending, hwnd, WMU_CONTEXTMENU, WMU_CONTEXTMENU, PM_NOREMOVE)) return 0;
    return showContextMenu(hwnd, app, kDialogItself);
}

// In single-click mode a click or a cursor move in a list acts as Enter.
MRESULT listClicked(HWND hwnd, AppData *app, MPARAM mp1, MPARAM mp2) {
    if (app->settings.selection.openNotify == kSingleClickOpens)
        WinSendMsg(hwnd, WM_CONTROL, MPFROM2SHORT(SHORT1FROMMP(mp1), LN_ENTER), mp2);
    return 0;
}

// The chosen file is loaded; one without subject and comments is imported
// for when Auto import is on.
MRESULT showFile(HWND hwnd, AppData *app) {
    const LONG stored = loadFileEAs(hwnd, app);
    app->shown.loadFailed = stored < 0;
    enableSaving(hwnd, app);
    if (stored == 0 && app->settings.import.autoImport) autoImportShownFile(hwnd, app);
    return 0;
}

}  // namespace

MRESULT EXPENTRY mainDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        initMainWindow(hwnd, static_cast<AppData *>(PVOIDFROMMP(mp2)));
        return 0;
    }
    AppData *app = appDataOf(hwnd);
    if (!app) return WinDefDlgProc(hwnd, msg, mp1, mp2);
    // Once the run is ending, nothing but the frame's own work is done.
    if (app->closing && (msg == WM_COMMAND || msg == WM_CONTROL || msg == WMU_CONTROLNOTIFY ||
                         msg == WM_APPTERMINATENOTIFY || msg == WMU_CONTEXTMENU || msg == WM_CONTEXTMENU))
        return 0;
    switch (msg) {
    case WM_MINMAXFRAME:
        return minMaxFrame(hwnd, app, static_cast<PSWP>(PVOIDFROMMP(mp1)));
    case WM_ADJUSTWINDOWPOS:
        return adjustWindowPos(hwnd, app, mp1, mp2);
    case WM_MEASUREITEM:
        return MRFROMLONG(app->settings.general.itemHeight);
    case WM_PRESPARAMCHANGED:
        return presParamChanged(hwnd, app, LONGFROMMP(mp1));
    case WMU_CONTROLNOTIFY:
        return listClicked(hwnd, app, mp1, mp2);
    case WM_COMMAND:
        return runCommand(hwnd, app, SHORT1FROMMP(mp1));
    case WM_CONTEXTMENU:
        return dialogContextMenu(hwnd, app);
    case WMU_CONTEXTMENU:
        return showContextMenu(hwnd, app, SHORT1FROMMP(mp1));
    case WMU_BUBBLEHELP:
        return showBubble(hwnd, app, HWNDFROMMP(mp1));
    case WM_TIMER:
        return bubbleTimer(hwnd, app, SHORT1FROMMP(mp1));
    case WM_MOUSEMOVE:
    case WM_BUTTON1DOWN:
    case WM_BUTTON1MOTIONSTART:
    case WM_BUTTON1UP:
    case WM_BUTTON1MOTIONEND:
        return splitterMessage(hwnd, app, msg, mp1, mp2);
    case WMU_APPLYSETTINGS: {
        const auto *edited = static_cast<const Settings *>(PVOIDFROMMP(mp1));
        return edited ? takeOverSettings(hwnd, app, *edited) : 0;
    }
    case WM_CLOSE:
        return closeMainWindow(hwnd, app, LONGFROMMP(mp1) == 1);
    case WM_DESTROY:
        freeWindowBlocks(app);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case WM_DRAWITEM:
        return drawFolderItem(hwnd, app, static_cast<POWNERITEM>(PVOIDFROMMP(mp2)));
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == ID_SUBJECT && SHORT2FROMMP(mp1) == EN_CHANGE) {
            trackSubjectChange(hwnd, app);
            return 0;
        }
        return controlNotify(hwnd, app, mp1);
    case WMU_DROPFILES:
        return dropFiles(hwnd, app, mp1);
    case WMU_LEAVEFILE:
        return MRFROMLONG(confirmLeaveFile(hwnd, app));
    case WMU_SHOWFILE:
        return showFile(hwnd, app);
    case WMU_IMPORTSTEP:
        return importStep(hwnd, app, LONGFROMMP(mp1), LONGFROMMP(mp2));
    case WM_APPTERMINATENOTIFY:
        return onProgramEnd(hwnd, app, LONGFROMMP(mp1), LONGFROMMP(mp2));
    case WMU_PLACEIMPORT:
        return MRFROMLONG(placeImportedText(hwnd, app, *static_cast<const ImportedText *>(PVOIDFROMMP(mp1))));
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
