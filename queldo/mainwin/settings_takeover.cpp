/*
 * Puts the edited settings into effect on the main window. Settings that differ from the live ones
 * go to their appliers, then the copy overwrites the live record and the notebook window is
 * destroyed. The comparisons must come before the overwrite, which erases the old values they and
 * the menu check marks need.
 */
#include "mainwin/settings_takeover.h"

#include <cstring>

#include "mainwin/layout.h"
#include "mainwin/state_appliers.h"
#include "res/resource_ids.h"

Settings settingsCopy;

namespace {

// With browseOnlyDir set, the path name must start with a backslash: "\DATA" gives TRUE, "A.TXT"
// FALSE.
bool browseModeWanted(const Settings &settings, const AppData &app) {
    return settings.selection.showFileSel && (!settings.selection.browseOnlyDir || app.curPath.name[0] == '\\');
}

}  // namespace

MRESULT takeOverSettings(HWND hwndMain, AppData *app) {
    Settings &now = app->settings;
    Settings &edited = settingsCopy;
    if (edited.general.subjectLength != now.general.subjectLength) setSubjectLimit(hwndMain, edited.general.subjectLength);
    if (edited.general.readOnly != now.general.readOnly) applyReadOnly(hwndMain, app, edited.general.readOnly);
    // The edited record is passed so that the metrics measured into it survive the copy below.
    if (std::strcmp(edited.general.fontName, now.general.fontName) != 0)
        applyFont(hwndMain, app, &edited.general, TRUE);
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
    now = edited;
    for (HWND menu : {app->hmenu200, app->hmenu11100}) enableMenuItem(menu, CMD_GENERAL_PREFERENCES, TRUE);
    WinDestroyWindow(now.hwndPrefs);
    now.hwndPrefs = NULLHANDLE;
    return 0;
}
