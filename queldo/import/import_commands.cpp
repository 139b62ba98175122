#include "import/import_commands.h"

#include "import/apply_text.h"
#include "import/description_import.h"
#include "import/file_import.h"
#include "import/import_run.h"
#include "import/programs.h"
#include "import/unarchivers.h"
#include "res/resource_ids.h"
#include "shell/main_messages.h"
#include "shell/messages.h"

namespace {

// The shown file's archive through its unarchiver: 1 when it was started.
ULONG importFromArchive(HWND hwndMain, AppData *app) {
    const ImportFile file = shownImportFile(app);
    if (!isImportableName(file.name)) return 0;
    const LONG entry = findUnarchiver(app->settings.import, file.name);
    if (entry < 0) {
        showError(hwndMain, "No program available for this file format!");
        return 0;
    }
    return startUnarchiver(hwndMain, app, file, entry, FALSE);
}

ULONG importByUserProgram(HWND hwndMain, AppData *app) {
    const ImportFile file = shownImportFile(app);
    return isImportableName(file.name) ? startUserProgram(hwndMain, app, file, FALSE) : 0;
}

// Archive and user program: the shown file alone when a mode forbids
// writing, else a run over the selection.
void importByProgram(HWND hwndMain, AppData *app, LONG kind) {
    if (!importMayWrite(app)) {
        if (kind == kUnarchiverKind)
            importFromArchive(hwndMain, app);
        else
            importByUserProgram(hwndMain, app);
        return;
    }
    WinSendMsg(hwndMain, WMU_IMPORTSTEP, MPFROMLONG(kind), MPFROMLONG(kStepStart));
}

// Every source in turn, up to the first that gives a description or
// starts its program; the file dialog last.
void importAutomatic(HWND hwndMain, AppData *app) {
    if (importDescription(hwndMain, app) || importFromArchive(hwndMain, app) || importByUserProgram(hwndMain, app))
        return;
    importFromFile(hwndMain, app);
}

// By the default import mode; Automatic tries the sources that are set up,
// never the file dialog. 1 when a source was used.
ULONG importByDefaultMode(HWND hwndMain, AppData *app) {
    const ImportSettings &import = app->settings.import;
    switch (import.defaultImport) {
    case ID_IMPORT_DESCRIPTION_FILE: return importDescription(hwndMain, app);
    case ID_IMPORT_ARCHIVE: return importFromArchive(hwndMain, app);
    case ID_IMPORT_USER_DEFINED: return importByUserProgram(hwndMain, app);
    case ID_IMPORT_OTHER: return importFromFile(hwndMain, app);
    default: break;
    }
    if (import.descFileName[0] && importDescription(hwndMain, app)) return 1;
    if (importFromArchive(hwndMain, app)) return 1;
    return import.userImportFile[0] && import.userImportProgram[0] && import.userImportParams[0] &&
           importByUserProgram(hwndMain, app);
}

}  // namespace

MRESULT importCommand(HWND hwndMain, AppData *app, USHORT id) {
    if (importIsBusy(hwndMain, app, true)) return 0;
    switch (id) {
    case ID_IMPORT: importByDefaultMode(hwndMain, app); break;
    case ID_IMPORT_AUTOMATIC: importAutomatic(hwndMain, app); break;
    case ID_IMPORT_DESCRIPTION_FILE: importDescriptions(hwndMain, app); break;
    case ID_IMPORT_ARCHIVE: importByProgram(hwndMain, app, kUnarchiverKind); break;
    case ID_IMPORT_USER_DEFINED: importByProgram(hwndMain, app, kUserProgramKind); break;
    case ID_IMPORT_OTHER: importFromFile(hwndMain, app); break;
    default: break;
    }
    return 0;
}

void autoImportShownFile(HWND hwndMain, AppData *app) {
    if (importIsBusy(hwndMain, app, false)) return;
    app->sourceId = ID_FILE_LIST;
    importByDefaultMode(hwndMain, app);
}
