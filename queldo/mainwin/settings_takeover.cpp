#include "mainwin/settings_takeover.h"

#include <cstring>

#include "mainwin/layout.h"
#include "mainwin/menu_items.h"
#include "mainwin/state_appliers.h"
#include "res/resource_ids.h"

namespace {

bool browseModeWanted(const Settings &settings, const AppData &app) {
    return settings.selection.showFileSel && (!settings.selection.browseOnlyDir || app.shown.curPath.name[0] == '\\');
}

// What the notebook's pages and the notebook itself edit. The rest of the
// block is the main window's own and may have changed while the notebook
// was open: the layout and the font's measures, the window's place, the
// masks dialog 610 keeps, the notebook's handle. Read-only mode is applied
// before, by the caller.
void copyEdited(Settings &now, const Settings &edited) {
    GeneralSettings &general = now.general;
    general.noLogo = edited.general.noLogo;
    general.bubbleHelp = edited.general.bubbleHelp;
    general.subjectLength = edited.general.subjectLength;
    std::memcpy(general.lastPath, edited.general.lastPath, sizeof general.lastPath);
    std::memcpy(general.fontName, edited.general.fontName, sizeof general.fontName);
    now.selection = edited.selection;
    now.import = edited.import;
    now.report = edited.report;
    now.find = edited.find;
    now.ptlPrefs = edited.ptlPrefs;
}

}  // namespace

MRESULT takeOverSettings(HWND hwndMain, AppData *app, const Settings &edited) {
    Settings &now = app->settings;
    if (edited.general.subjectLength != now.general.subjectLength) setSubjectLimit(hwndMain, edited.general.subjectLength);
    // A mode the menu item switched while the notebook was open is the
    // user's latest word.
    const bool switchedMeanwhile = now.general.readOnly != app->prefs.readOnlyAtOpening;
    if (!switchedMeanwhile && edited.general.readOnly != now.general.readOnly)
        applyReadOnly(hwndMain, app, edited.general.readOnly);
    const bool fontChanged = std::strcmp(edited.general.fontName, now.general.fontName) != 0;
    if (edited.selection.extendedSel != now.selection.extendedSel)
        applyExtendedSel(hwndMain, app, edited.selection.extendedSel);
    if (edited.selection.showFileSel != now.selection.showFileSel)
        applyBrowseMode(hwndMain, app, browseModeWanted(edited, *app));
    if (edited.import.defaultImport != now.import.defaultImport)
        checkCascadeItem(app->hmenu200, CMD_IMPORT, now.import.defaultImport, edited.import.defaultImport);
    updateImportItems(app, &edited);
    if (edited.report.reportMode != now.report.reportMode) {
        for (HWND menu : {app->hmenu200, app->hmenu11100})
            checkCascadeItem(menu, CMD_REPORT, now.report.reportMode, edited.report.reportMode);
    }
    copyEdited(now, edited);
    // The window is measured and laid out once, with the new font's metrics.
    if (fontChanged) applyFont(hwndMain, app, &now.general, TRUE);
    for (HWND menu : {app->hmenu200, app->hmenu11100}) enableMenuItem(menu, CMD_GENERAL_PREFERENCES, TRUE);
    now.hwndPrefs = NULLHANDLE;  // the notebook goes by itself once its close has returned
    return 0;
}
