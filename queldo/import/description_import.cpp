#include "import/description_import.h"

#include <string>
#include <vector>

#include "import/apply_text.h"
#include "import/description_file.h"
#include "import/import_run.h"
#include "import/output_file.h"
#include "res/resource_ids.h"
#include "shell/messages.h"

namespace {

constexpr ULONG kWholeFile = 0xFFFFFFFF;

// The description file named by the setting, whole; found in the current
// folder, the one browsed, when the name has no folder. false after a
// message.
bool readDescriptionFile(const AppData *app, std::string &data) {
    const APIRET rc = readDescriptionText(app->settings.import.descFileName, kWholeFile, data);
    if (rc == ERROR_NOT_ENOUGH_MEMORY)
        showError(HWND_DESKTOP, "Allocation for reading 4DOS - OS/2 description file failed!");
    else if (rc != NO_ERROR)
        showError(HWND_DESKTOP, "Unable to acces 4 Dos - OS/2 description file!");
    return rc == NO_ERROR;
}

}  // namespace

ULONG importDescription(HWND hwndMain, AppData *app) {
    const ImportFile file = shownImportFile(app);
    std::string data;
    if (!isImportableName(file.name) || !readDescriptionFile(app, data)) return 0;
    size_t position = 0;
    const std::string description = findDescription(data, file.name, position);
    return description.empty() ? 0 : applyImportedText(hwndMain, app, file, description, app->sourceId);
}

MRESULT importDescriptions(HWND hwndMain, AppData *app) {
    if (!importMayWrite(app)) {
        importDescription(hwndMain, app);
        return 0;
    }
    const std::vector<std::string> names = selectedFileNames(hwndMain);
    if (names.empty()) return 0;
    HWND progress = openImportProgress(hwndMain);
    std::string data;
    if (readDescriptionFile(app, data)) {
        size_t position = 0;
        for (const std::string &name : names) {
            const ImportFile file{app->shown.curPath.dir, name.c_str()};
            const std::string description = findDescription(data, name, position);
            if (!description.empty() && applyImportedText(hwndMain, app, file, description, app->sourceId))
                WinSetDlgItemText(progress, ID_PROGRESS_NAME, name.c_str());
        }
    }
    WinDestroyWindow(progress);
    return 0;
}
