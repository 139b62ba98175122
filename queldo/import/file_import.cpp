/*
 * Lets the user pick a file and applies its first bytes at once to the shown file, with no program
 * started.
 */
#include "import/file_import.h"

#include <string>

#include "import/apply_text.h"
#include "import/output_file.h"
#include "import/programs.h"
#include "shell/messages.h"

ULONG importFromFile(HWND hwndMain, AppData *app) {
    const ImportFile file = shownImportFile(app);
    if (!isImportableName(file.name)) return 0;
    FILEDLG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_OPEN_DIALOG | FDS_CENTER;
    // A cancelled dialog also returns nonzero, so lReturn has to be DID_OK before szFullFile
    // counts as the user's choice.
    if (!WinFileDlg(HWND_DESKTOP, hwndMain, &dialog) || dialog.lReturn != DID_OK) return 0;
    std::string text;
    const APIRET rc = readDescriptionText(dialog.szFullFile, kDescriptionLimit, text);
    if (rc == ERROR_NOT_ENOUGH_MEMORY) {
        showError(hwndMain, "Alocation for file reading failed!");
    } else if (rc != NO_ERROR) {
        showError(hwndMain, "Unable to open file!");
    } else {
        applyImportedText(hwndMain, app, file, text, app->sourceId);  // an empty file empties the field
    }
    return 0;
}
