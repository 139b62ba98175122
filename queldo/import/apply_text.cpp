#include "import/apply_text.h"

#include <cstring>

#include "import/import_target.h"
#include "shell/mask_match.h"

ImportFile shownImportFile(const AppData *app) { return {app->shown.curPath.dir, app->shown.curPath.name}; }

bool isImportableName(PCSZ name) {
    return name[0] && name[0] != '\\' && !hasWildcards(name) && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

bool importMayWrite(const AppData *app) {
    return !app->settings.import.importViewOnly && !app->settings.general.readOnly;
}

ULONG placeText(HWND hwndMain, const AppData *app, const ImportFile &file, const std::string &text,
                ImportTarget target) {
    const ImportedText imported{file.dir, file.name, text.c_str(), static_cast<ULONG>(text.size()), target,
                                importMayWrite(app)};
    return placeImportedText(hwndMain, imported);
}

ULONG applyImportedText(HWND hwndMain, const AppData *app, const ImportFile &file, const std::string &text,
                        SHORT sourceId) {
    const ImportSettings &import = app->settings.import;
    const ImportTarget target = importTarget(import.importTo, app->settings.general.subjectLength, sourceId,
                                             static_cast<ULONG>(text.size()));
    return placeText(hwndMain, app, file, text, target);
}
