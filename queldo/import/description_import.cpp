#include "import/description_import.h"

#include <cstring>
#include <string>
#include <vector>

#include "import/apply_text.h"
#include "import/description_file.h"
#include "import/import_run.h"
#include "import/output_file.h"
#include "res/resource_ids.h"
#include "shell/current_folder.h"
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

// The name other tools wrote in the description file: the file's host
// name, which differs from its name here when it holds characters that
// are mapped (a "*", a ":", ...) or is no UTF-8.
std::string describedName(const ImportFile &file) {
    const std::string path = fullNameIn(file.dir, file.name);
    CHAR host[4 * kTextSize];
    if (DosQueryHostPath(path.c_str(), host, sizeof host) != NO_ERROR) return file.name;
    const char *slash = std::strrchr(host, '/');
    return slash ? slash + 1 : host;
}

}  // namespace

ULONG importDescription(HWND hwndMain, AppData *app) {
    const ImportFile file = shownImportFile(app);
    std::string data;
    if (!isImportableName(file.name) || !readDescriptionFile(app, data)) return 0;
    size_t position = 0;
    const std::string description = findDescription(data, describedName(file), position);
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
            const std::string description = findDescription(data, describedName(file), position);
            if (!description.empty() && applyImportedText(hwndMain, app, file, description, app->sourceId))
                WinSetDlgItemText(progress, ID_PROGRESS_NAME, name.c_str());
        }
    }
    WinDestroyWindow(progress);
    return 0;
}
