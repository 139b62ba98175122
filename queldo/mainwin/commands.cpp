/*
 * Turns command ids into calls to the code that carries them out, and opens the context menu that
 * some of those ids come from. The two entry points share app->sourceId: showContextMenu stores
 * the control the menu was opened for, and a later Edit command in runCommand works on that
 * control. Ids in the tool button range overwrite sourceId. The browse and read-only toggles keep
 * no flag here: they read the check mark of the menu item and ask for the opposite.
 */
#include "mainwin/commands.h"

#include "attrs/date_dialog.h"
#include "attrs/file_status.h"
#include "browse/file_lists.h"
#include "browse/folder_navigation.h"
#include "browse/mask_dialog.h"
#include "browse/selection.h"
#include "controls/product_info.h"
#include "import/import_commands.h"
#include "prefs/font_selection.h"
#include "prefs/notebook.h"
#include "mainwin/closing.h"
#include "mainwin/layout.h"
#include "mainwin/menu_items.h"
#include "mainwin/state_appliers.h"
#include "import/import_commands.h"
#include "prefs/font_selection.h"
#include "prefs/notebook.h"
#include "res/resource_ids.h"
#include "shell/messages.h"

namespace {

// The range test in runCommand relies on the ids from here up to ID_FIND; an id added between the
// two ends is treated as a tool button as well.
constexpr USHORT kFirstToolButton = ID_OPEN_BROWSE;
constexpr USHORT kLastToolButton = ID_FIND;

// The Edit commands as messages of the two kinds of text field; the subject
// field undoes through the text it had before its last change instead.
struct EditMessages {
    USHORT command;
    // 0 marks a command without an entry field message; editField then puts the earlier text back
    // itself.
    ULONG entryField;
    ULONG multiLine;
};

constexpr EditMessages kEditMessages[] = {
    {CMD_UNDO, 0, MLM_UNDO},         {CMD_CUT, EM_CUT, MLM_CUT},       {CMD_COPY, EM_COPY, MLM_COPY},
    {CMD_PASTE, EM_PASTE, MLM_PASTE}, {CMD_CLEAR, EM_CLEAR, MLM_CLEAR},
};

bool isMultiLineField(SHORT id) { return id == ID_KEYPHRASES || id == ID_COMMENT; }

bool isTextField(SHORT id) { return id == ID_SUBJECT || isMultiLineField(id); }

BOOL isItemChecked(HWND menu, USHORT id) {
    // TRUE extends the search to submenus, so the item need not be on the menu's top level.
    return (SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_CHECKED))) &
            MIA_CHECKED) != 0;
}

// Acts on the control last stored in sourceId and does nothing unless that is one of the three
// text fields. Example: CMD_CUT sends MLM_CUT when the source is ID_COMMENT, but EM_CUT when it is
// ID_SUBJECT.
void editField(HWND hwndMain, AppData *app, USHORT command) {
    if (!isTextField(app->sourceId)) return;
    HWND field = WinWindowFromID(hwndMain, app->sourceId);
    for (const EditMessages &edit : kEditMessages) {
        if (edit.command != command) continue;
        if (isMultiLineField(app->sourceId))
            WinSendMsg(field, edit.multiLine, 0, 0);
        else if (edit.entryField)
            WinSendMsg(field, edit.entryField, 0, 0);
        else
            WinSetWindowText(field, app->shown.subjectBefore);
        return;
    }
}

// Undo, Cut, Copy, Clear and Paste of menu 200 as they apply to the field,
// and the Import submenu for the fields that take imports.
void updateEditItems(HWND hwndMain, AppData *app, USHORT fieldId) {
    HWND field = WinWindowFromID(hwndMain, fieldId);
    BOOL canUndo;
    LONG selStart, selEnd;
    if (isMultiLineField(fieldId)) {
        // The field's changed flag decides whether Undo is enabled; the subject field uses its own
        // change count below.
        canUndo = LONGFROMMR(WinSendMsg(field, MLM_QUERYCHANGED, 0, 0)) != 0;
        selStart = LONGFROMMR(WinSendMsg(field, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MINSEL), 0));
        selEnd = LONGFROMMR(WinSendMsg(field, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), 0));
    } else {
        canUndo = app->shown.subjectChanges != 0;
        // An entry field packs both ends of the selection into one answer, while the multi-line
        // field is asked for each end separately.
        const MRESULT sel = WinSendMsg(field, EM_QUERYSEL, 0, 0);
        selStart = SHORT1FROMMR(sel);
        selEnd = SHORT2FROMMR(sel);
    }
    // Equal ends mean a bare cursor with no marked text, so Cut, Copy and Clear are disabled.
    const BOOL hasSelection = selStart != selEnd;
    ULONG formatInfo;
    const BOOL clipboardHasText = WinQueryClipbrdFmtInfo(WinQueryAnchorBlock(hwndMain), CF_TEXT, &formatInfo);
    HWND menu = app->hmenu200;
    enableMenuItem(menu, CMD_UNDO, canUndo);
    enableMenuItem(menu, CMD_CUT, hasSelection);
    enableMenuItem(menu, CMD_COPY, hasSelection);
    enableMenuItem(menu, CMD_CLEAR, hasSelection);
    enableMenuItem(menu, CMD_PASTE, clipboardHasText);
    enableMenuItem(menu, CMD_IMPORT, fieldId != ID_KEYPHRASES);
}

}  // namespace

MRESULT runCommand(HWND hwndMain, AppData *app, USHORT id) {
    // Done before the switch, so it also applies to tool buttons that end in the default case.
    if (id >= kFirstToolButton && id <= kLastToolButton) {
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        app->sourceId = static_cast<SHORT>(id);
    }
    switch (id) {
    case ID_OPEN_BROWSE:
        applyBrowseMode(hwndMain, app, TRUE);
        break;
    case ID_CLOSE_BROWSE:
        applyBrowseMode(hwndMain, app, FALSE);
        break;
    case CMD_BROWSE:
        // A checked item asks for FALSE, an unchecked one for TRUE. applyBrowseMode sets the mark
        // in both menus, so reading one of them is enough.
        applyBrowseMode(hwndMain, app, !isItemChecked(app->hmenu11100, CMD_BROWSE));
        break;
    case CMD_READ_ONLY_MODE:
        applyReadOnly(hwndMain, app, !isItemChecked(app->hmenu11100, CMD_READ_ONLY_MODE));
        break;
    case CMD_UNDO:
    case CMD_CUT:
    case CMD_COPY:
    case CMD_PASTE:
    case CMD_CLEAR:
        editField(hwndMain, app, id);
        break;
    case ID_REPORT_SELECTED:
        showError(hwndMain, "Menu-Report: Selected files detected");
        break;
    case ID_REPORT_ALL:
        showError(hwndMain, "Menu-Report: All files detected");
        break;
    case ID_REPORT_TREE:
        showError(hwndMain, "Menu-Report: Full tree detected");
        break;
    case CMD_EXIT:
        return closeMainWindow(hwndMain, app, FALSE);
    case ID_PREVIOUS_FILE:
        previousFile(hwndMain, app);
        break;
    case ID_NEXT_FILE:
        nextFile(hwndMain, app);
        break;
    case CMD_SELECT_ALL:
        selectAll(hwndMain, app);
        break;
    case CMD_DESELECT_ALL:
        deselectAll(hwndMain, app);
        break;
    case CMD_REFRESH:
        refreshLists(hwndMain, app);
        break;
    case CMD_PRODUCT_INFO:
        showProductInfo(hwndMain);
        break;
    case ID_SAVE_ATTRIBUTES:
    case CMD_SAVE_ATTRIBUTES:
        saveCommand(hwndMain, app);
        break;
    case CMD_MASK:
        maskCommand(hwndMain, app);
        break;
    case ID_LAST_WRITE:
    case ID_CREATION:
    case ID_LAST_ACCESS:
        openDateDialog(hwndMain, app, id);
        break;
    case ID_IMPORT:
    case ID_IMPORT_AUTOMATIC:
    case ID_IMPORT_DESCRIPTION_FILE:
    case ID_IMPORT_ARCHIVE:
    case ID_IMPORT_USER_DEFINED:
    case ID_IMPORT_OTHER:
        return importCommand(hwndMain, app, id);
    case CMD_GENERAL_PREFERENCES:
        // A zero answer leaves the item enabled in both menus.
        if (openPreferences(hwndMain, app))
            for (HWND menu : {app->hmenu200, app->hmenu11100}) enableMenuItem(menu, CMD_GENERAL_PREFERENCES, FALSE);
        break;
    case CMD_FONT:
        // chooseFont gets the settings' own name buffer, and applyFont then reads the name from
        // that same buffer.
        if (chooseFont(hwndMain, app->settings.general.fontName)) applyFont(hwndMain, app, &app->settings.general, TRUE);
        break;
    default:
        // Report and Find on the tool bar, Find and help in the menus, and
        // the log window button have no function.
        break;
    }
    return 0;
}

MRESULT showContextMenu(HWND hwndMain, AppData *app, USHORT controlId) {
    // Stored before the menu opens, because the WM_COMMAND that follows a choice does not tell
    // which control the menu was for.
    app->sourceId = static_cast<SHORT>(controlId);
    HWND menu = app->hmenu11100;
    if (isTextField(controlId)) {
        updateEditItems(hwndMain, app, controlId);
        menu = app->hmenu200;
    }
    POINTL at;
    // This is the pointer position that belongs to the message, in desktop coordinates, so the
    // menu is opened relative to HWND_DESKTOP. The main window is the owner and thereby gets the
    // resulting WM_COMMAND.
    WinQueryMsgPos(WinQueryAnchorBlock(hwndMain), &at);
    WinPopupMenu(HWND_DESKTOP, hwndMain, menu, at.x, at.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_KEYBOARD | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_MOUSEBUTTON3);
    return 0;
}
