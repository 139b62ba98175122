#include "controls/enhanced_classes.h"

#include "shell/main_messages.h"
#include "orveld/orveld.h"
#include "res/class_names.h"
#include "res/resource_ids.h"

namespace {

// The base class's procedure, asked of the window system for each message,
// so the superclasses keep no copy of their own.
PFNWP baseProcOf(HWND hwnd, PCSZ baseClass) {
    CLASSINFO info{};
    return WinQueryClassInfo(WinQueryAnchorBlock(hwnd), baseClass, &info) ? info.pfnWindowProc : WinDefWindowProc;
}

// The file list's subclassing, owned by the list: its QWL_USER word points
// here until the list is destroyed.
struct FileListSubclass {
    PFNWP previousProc;
    AppData *appData;
};

// Posts msg to the control's parent, the main dialog, with the control's
// id and window.
void reportWithId(HWND control, ULONG msg) {
    WinPostMsg(WinQueryWindow(control, QW_PARENT), msg, MPFROMSHORT(WinQueryWindowUShort(control, QWS_ID)),
               MPFROMHWND(control));
}

// A release of Up, Down, Page Up or Page Down: the list has moved by then,
// so the report follows the list's reaction once per stroke.
bool isNavigationKeyRelease(MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    if ((flags & (KC_KEYUP | KC_VIRTUALKEY)) != (KC_KEYUP | KC_VIRTUALKEY)) return false;
    const USHORT vk = SHORT2FROMMP(mp2);
    return vk == VK_UP || vk == VK_DOWN || vk == VK_PAGEUP || vk == VK_PAGEDOWN;
}

// Context-menu requests of the static, MLE and entry-field controls.
MRESULT reportContextMenu(PFNWP passOn, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTEXTMENU) reportWithId(hwnd, WMU_CONTEXTMENU);
    return passOn(hwnd, msg, mp1, mp2);
}

// The two lists' reports: context menus, and click releases and navigation
// keys after the list has processed them.
MRESULT reportListEvents(PFNWP passOn, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_BUTTON1UP || (msg == WM_CHAR && isNavigationKeyRelease(mp1, mp2))) {
        MRESULT result = passOn(hwnd, msg, mp1, mp2);
        reportWithId(hwnd, WMU_CONTROLNOTIFY);
        return result;
    }
    return reportContextMenu(passOn, hwnd, msg, mp1, mp2);
}

// Pointer movement over a control while the main dialog is active; the
// receiver ignores repeats for the same control.
MRESULT reportPointerMovement(PFNWP passOn, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_MOUSEMOVE) {
        HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        if (WinQueryActiveWindow(HWND_DESKTOP) == parent) WinPostMsg(parent, WMU_BUBBLEHELP, MPFROMHWND(hwnd), nullptr);
    }
    return passOn(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY helpStatusBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return reportPointerMovement(baseProcOf(hwnd, WC_STATUSBAR), hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY helpButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return reportPointerMovement(baseProcOf(hwnd, WC_BUTTON), hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY menuLboxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return reportListEvents(baseProcOf(hwnd, WC_LISTBOX), hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY menuStaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return reportContextMenu(baseProcOf(hwnd, WC_STATIC), hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY menuMleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return reportContextMenu(baseProcOf(hwnd, WC_MLE), hwnd, msg, mp1, mp2);
}

SHORT nextSelected(HWND list, SHORT after) {
    return SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(after), nullptr));
}

// The row under the pointer, counted as the list lays out its rows: from
// the window's top edge, one font height each.
SHORT clickedRow(HWND list, MPARAM mp1, ULONG fontHeight) {
    SWP pos;
    WinQueryWindowPos(list, &pos);
    const ULONG fromTop = static_cast<ULONG>(pos.cy - SHORT2FROMMP(mp1));
    const SHORT top = SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr));
    return static_cast<SHORT>(fromTop / fontHeight + top);
}

// Whether row is selected together with at least one other item; the walk
// stops once it is past row and has counted two.
bool isInMultipleSelection(HWND list, SHORT row) {
    int count = 0;
    bool hit = false;
    for (SHORT index = nextSelected(list, LIT_FIRST); index >= 0 && (index <= row || count < 2);
         index = nextSelected(list, index)) {
        ++count;
        if (index == row) hit = true;
    }
    return hit && count >= 2;
}

// A plain click on an item of a multiple selection in extended-selection
// mode makes that item the only selected one: the whole selection is
// cleared here, with listUpdating set so that the dialog ignores the
// notifications, and the list then selects the clicked item itself.
void clearSelectionOnPlainClick(HWND list, AppData &app, MPARAM mp1, MPARAM mp2) {
    const auto fontHeight = static_cast<ULONG>(app.settings.general.fontHeight);
    if (!app.settings.selection.extendedSel || (SHORT2FROMMP(mp2) & (KC_SHIFT | KC_CTRL)) || fontHeight == 0) return;
    if (!isInMultipleSelection(list, clickedRow(list, mp1, fontHeight))) return;
    for (SHORT index = nextSelected(list, LIT_FIRST); index >= 0; index = nextSelected(list, index)) {
        app.browsing.listUpdating = TRUE;
        WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(FALSE));
        app.browsing.listUpdating = FALSE;
    }
}

}  // namespace

BOOL registerSuperclass(HAB hab, PCSZ baseClass, PCSZ newClass, PFNWP proc, BOOL dropPublic) {
    CLASSINFO base{};
    if (!WinQueryClassInfo(hab, baseClass, &base)) return FALSE;
    const ULONG style = dropPublic ? base.flClassStyle & ~static_cast<ULONG>(CS_PUBLIC) : base.flClassStyle;
    return WinRegisterClass(hab, newClass, proc, style, base.cbWindowData);
}

BOOL registerEnhancedClasses(HAB hab) {
    return RegisterStatusBarClass(hab) && RegisterGroupBox3DClass(hab) &&
           registerSuperclass(hab, WC_STATUSBAR, WC_ZELHELPSTATUSBAR, helpStatusBarProc, FALSE) &&
           registerSuperclass(hab, WC_BUTTON, WC_ZELHELPBUTTON, helpButtonProc, TRUE) &&
           registerSuperclass(hab, WC_LISTBOX, WC_ZELMENULBOX, menuLboxProc, TRUE) &&
           registerSuperclass(hab, WC_STATIC, WC_ZELMENUSTATIC, menuStaticProc, TRUE) &&
           registerSuperclass(hab, WC_MLE, WC_ZELMENUMLE, menuMleProc, TRUE);
}

BOOL subclassControl(HWND hwndDlg, ULONG id, PFNWP proc) {
    HWND control = WinWindowFromID(hwndDlg, id);
    PFNWP previous = WinSubclassWindow(control, proc);
    return WinSetWindowPtr(control, QWL_USER, reinterpret_cast<PVOID>(previous));
}

BOOL subclassFileList(HWND hwndDlg, AppData *app, PFNWP proc) {
    HWND list = WinWindowFromID(hwndDlg, ID_FILE_LIST);
    auto *subclass = new FileListSubclass{nullptr, app};
    if (!WinSetWindowPtr(list, QWL_USER, subclass)) {
        delete subclass;
        return FALSE;
    }
    subclass->previousProc = WinSubclassWindow(list, proc);
    if (subclass->previousProc) return TRUE;
    WinSetWindowPtr(list, QWL_USER, nullptr);
    delete subclass;
    return FALSE;
}

MRESULT EXPENTRY entryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto previous = reinterpret_cast<PFNWP>(WinQueryWindowPtr(hwnd, QWL_USER));
    return reportContextMenu(previous, hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY fileListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto *subclass = static_cast<FileListSubclass *>(WinQueryWindowPtr(hwnd, QWL_USER));
    if (!subclass) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (msg == WM_BUTTON1DOWN) clearSelectionOnPlainClick(hwnd, *subclass->appData, mp1, mp2);
    if (msg == WM_DESTROY) {
        const PFNWP previous = subclass->previousProc;
        WinSetWindowPtr(hwnd, QWL_USER, nullptr);
        delete subclass;
        return previous(hwnd, msg, mp1, mp2);
    }
    return reportListEvents(subclass->previousProc, hwnd, msg, mp1, mp2);
}
