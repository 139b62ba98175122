/*
 * Puts single settings into effect on the main dialog's controls and its two popup menus.
 * applyReadOnly stores the new mode before it calls enableSaving, which reads the mode back from
 * the settings. updateImportItems reads the block it is given instead, so it can run on edited
 * settings before they are copied over the live ones.
 */
#include "mainwin/state_appliers.h"

#include "attrs/extended_attrs.h"
#include "browse/selection.h"
#include "mainwin/menu_items.h"
#include "res/resource_ids.h"

namespace {

// Both popup menus carry the same items outside the Edit submenu.
template <typename Apply>
void inBothMenus(AppData *app, Apply apply) {
    apply(app->hmenu200);
    apply(app->hmenu11100);
}

}  // namespace

void setSubjectLimit(HWND hwndMain, LONG subjectLength) {
    // What the field shows stays whole; the user may shorten it.
    LONG limit = subjectLimitFor(subjectLength);
    const LONG shown = WinQueryDlgItemTextLength(hwndMain, ID_SUBJECT);
    // With a limit of 40 and 60 characters shown, the field gets 60.
    if (shown > limit) limit = shown;
    WinSendDlgItemMsg(hwndMain, ID_SUBJECT, EM_SETTEXTLIMIT, MPFROMSHORT(limit), 0);
}

void applyReadOnly(HWND hwndMain, AppData *app, BOOL on) {
    app->settings.general.readOnly = on;
    applyFieldsReadOnly(hwndMain, app);
    for (USHORT box : {ID_ARCHIVED, ID_HIDDEN, ID_READ_ONLY, ID_SYSTEM}) {
        HWND hwnd = WinWindowFromID(hwndMain, box);
        // An auto check box toggles itself on a click; a plain one only notifies its owner, so its
        // mark stays. The mask replaces just the button kind and keeps the other style bits.
        const ULONG kind = on ? BS_CHECKBOX : BS_AUTOCHECKBOX;
        WinSetWindowBits(hwnd, QWL_STYLE, kind, BS_PRIMARYSTYLES);
    }
    inBothMenus(app, [on](HWND menu) { checkMenuItem(menu, CMD_READ_ONLY_MODE, on); });
    enableSaving(hwndMain, app);
}

void enableSaving(HWND hwndMain, AppData *app) {
    // Both conditions are read from app, so a caller stores the changed one before calling.
    const BOOL canSave = !app->settings.general.readOnly && !app->shown.loadFailed;
    inBothMenus(app, [canSave](HWND menu) { enableMenuItem(menu, CMD_SAVE_ATTRIBUTES, canSave); });
    WinEnableWindow(WinWindowFromID(hwndMain, ID_SAVE_ATTRIBUTES), canSave);
}

void applyExtendedSel(HWND hwndMain, AppData *app, BOOL on) {
    HWND list = WinWindowFromID(hwndMain, ID_FILE_LIST);
    if (on) {
        WinSetWindowBits(list, QWL_STYLE, LS_EXTENDEDSEL, LS_EXTENDEDSEL);
        return;
    }
    // The style stays, so the first selected item is made the only one,
    // through the file-selection step like Deselect all.
    const SHORT first = SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    // With nothing selected, item 0 is activated.
    activateFile(hwndMain, app, first != LIT_NONE ? first : 0);
}

void updateImportItems(AppData *app, const Settings *settings) {
    const ImportSettings &import = settings->import;
    enableMenuItem(app->hmenu200, ID_IMPORT_DESCRIPTION_FILE, import.descFileName[0] != '\0');
    enableMenuItem(app->hmenu200, ID_IMPORT_ARCHIVE, import.unarcCount != 0);
    enableMenuItem(app->hmenu200, ID_IMPORT_USER_DEFINED, import.userImportFile[0] != '\0');
}
