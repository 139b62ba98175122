/*
 * Works through the selected files one program at a time, driven by messages rather than by a loop
 * that waits. importStep takes a snapshot of the names, starts the first program and returns; once
 * that program has ended, continueImportRun sends the step that starts the next. What must last
 * between steps sits in app->importing, where a nonzero runKind marks a run under way. When
 * startNextFile finds nothing more to start, endImportRun gives back the window and the names.
 */
#include "import/import_run.h"

#include <cstring>

#include "import/programs.h"
#include "import/unarchivers.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/main_messages.h"
#include "shell/messages.h"

namespace {

// Takes the selection's names as the run's snapshot. false after a
// message when no room could be had for them.
bool takeSnapshot(HWND hwndMain, AppData *app) {
    Importing &importing = app->importing;
    const std::vector<std::string> names = selectedFileNames(hwndMain);
    importing.runCount = 0;
    importing.runNext = 0;
    // No selection is no failure: runCount stays 0, so importStep finds no file to start and ends
    // the run at once.
    if (names.empty()) return true;
    // One block of slots of kTextSize bytes, name i at i * kTextSize. selectedFileNames read each
    // name through a buffer of that size, so it fits its slot with its NUL.
    importing.runNames = static_cast<PCHAR>(queldoAlloc(names.size() * kTextSize));
    if (!importing.runNames) {
        showError(hwndMain, "Allocation for array of selected files failed!");
        return false;
    }
    for (const std::string &name : names)
        std::memcpy(importing.runNames + importing.runCount++ * kTextSize, name.c_str(), name.size() + 1);
    return true;
}

// Starts the program for the run's next file that has one; false when the
// run has no further file.
bool startNextFile(HWND hwndMain, AppData *app) {
    Importing &importing = app->importing;
    while (importing.runNext < importing.runCount) {
        // runNext moves on before the start is tried, so a file that fails is not tried again.
        PCSZ name = importing.runNames + importing.runNext++ * kTextSize;
        WinSetDlgItemText(importing.progress, ID_PROGRESS_NAME, name);
        const ImportFile file{importing.runDir, name};
        if (importing.runKind == kUnarchiverKind) {
            const LONG entry = findUnarchiver(app->settings.import, name);
            if (entry < 0) {
                showError(hwndMain, "No program available for this file format!");
                continue;
            }
            if (startUnarchiver(hwndMain, app, file, entry, TRUE)) return true;
        } else if (startUserProgram(hwndMain, app, file, TRUE)) {
            return true;
        }
        // Nothing started: no end notice will come, so the run goes on.
    }
    return false;
}

}  // namespace

std::vector<std::string> selectedFileNames(HWND hwndMain) {
    std::vector<std::string> names;
    HWND files = WinWindowFromID(hwndMain, ID_FILE_LIST);
    SHORT index = LIT_FIRST;
    // Each query passes the index found last and gets the next selected item after it.
    while ((index = SHORT1FROMMR(WinSendMsg(files, LM_QUERYSELECTION, MPFROMSHORT(index), 0))) != LIT_NONE) {
        CHAR name[kTextSize] = "";
        WinSendMsg(files, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof name), MPFROMP(name));
        names.emplace_back(name);
    }
    return names;
}

HWND openImportProgress(HWND hwndMain) {
    return WinLoadDlg(HWND_DESKTOP, hwndMain, nullptr, NULLHANDLE, DLG_SAVE_PROGRESS, nullptr);
}

bool importIsBusy(HWND hwndMain, const AppData *app, bool tellUser) {
    // Neither test covers the other: a single import has a program but no runKind, and a run
    // between two programs has a runKind but no program.
    const bool busy = app->importing.runKind != 0 || importProgramRuns(app);
    if (busy && tellUser) showError(hwndMain, "An import is still running: it ends first!");
    return busy;
}

// Leaves a program that still runs alone; ending that is the work of endImportPrograms.
void endImportRun(AppData *app) {
    Importing &importing = app->importing;
    if (importing.progress) WinDestroyWindow(importing.progress);
    importing.progress = NULLHANDLE;
    queldoFree(importing.runNames);
    importing.runNames = nullptr;
    importing.runCount = importing.runNext = 0;
    importing.runKind = 0;
}

MRESULT importStep(HWND hwndMain, AppData *app, LONG kind, LONG step) {
    Importing &importing = app->importing;
    if (step == kStepStart) {
        if (importIsBusy(hwndMain, app, true) || !takeSnapshot(hwndMain, app)) return 0;
        // Set only after the snapshot succeeded, so a refused start leaves no run marked.
        importing.runKind = kind;
        // Copied because the names belong to this folder, while the user may browse to another
        // during the run.
        std::strcpy(importing.runDir, app->shown.curPath.dir);
        importing.progress = openImportProgress(hwndMain);
    } else if (step == kStepStop || importing.runKind == 0) {
        endImportRun(app);
        return 0;
    }
    if (!startNextFile(hwndMain, app)) endImportRun(app);
    return 0;
}

void continueImportRun(HWND hwndMain, AppData *app) {
    WinSendMsg(hwndMain, WMU_IMPORTSTEP, MPFROMLONG(app->importing.runKind), MPFROMLONG(kStepNext));
}
