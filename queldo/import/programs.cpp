/*
 * Starts the unarchiver or the user's program and takes up its output once it has ended.
 * startUnarchiver and startUserProgram describe their program to startProgram, which checks it,
 * removes an old output file, starts it and records the target file in the kind's StartedProgram.
 * The end notice reaches onProgramEnd, which finds the record by its HAPP, frees it and lets
 * collectProgramOutput read, delete and apply the file. A nonzero happ in a record means that its
 * program has not been seen to end.
 */
#include "import/programs.h"

#include <cstdio>
#include <string>

#include "import/output_file.h"
#include "import/parameter_string.h"
#include "import/import_run.h"
#include "shell/messages.h"
#include "shell/temp_folder.h"
#include "shell/unarc_data.h"

namespace {

// The messages for one kind: failure serves both a start that failed and a nonzero return code,
// the other two the reading of the output.
struct KindTexts {
    PCSZ failure;
    PCSZ unopened;
    PCSZ noBuffer;
};

// Any kind but kUnarchiverKind counts as the user program, here and in programOf.
const KindTexts &textsOf(LONG kind) {
    static const KindTexts unarchiver{"Unarchiver program failure!", "Unable to open description file from archive!",
                                      "Allocation for reading description from archive failed!"};
    static const KindTexts userProgram{"User defined program failure!",
                                       "Unable to open file created by the user defined program!",
                                       "Allocation for reading user defined file failed!"};
    return kind == kUnarchiverKind ? unarchiver : userProgram;
}

StartedProgram &programOf(AppData *app, LONG kind) {
    return kind == kUnarchiverKind ? app->importing.unarchiver : app->importing.userProgram;
}

// Cuts a longer text to kTextSize - 1 bytes, always with a NUL.
void copyText(CHAR (&to)[kTextSize], PCSZ from) { std::snprintf(to, sizeof to, "%s", from); }

// A refused command line, named with the file and the string as set.
void reportParameters(HWND hwndMain, PCSZ what, const ImportFile &file, PCSZ parameters) {
    const std::string text = std::string(what) + " (" + file.name + ") " + parameters;
    showError(hwndMain, text.c_str());
}

// What the kinds share: the checks, the start record and the bookkeeping.
struct Program {
    LONG kind;
    // These texts are borrowed for the time of startProgram; the output name, needed again at the
    // end, is copied into the record.
    PCSZ executable;
    PCSZ importName;  // %i, and the output file
    PCSZ parameters;
};

// The checks come before the deletion and the start, so a refused import leaves the old output
// file and the kind's record as they were.
ULONG startProgram(HWND hwndMain, AppData *app, const Program &program, const ImportFile &file, BOOL runStep) {
    CHAR commandLine[kCommandLineSize];
    switch (expandParameters(program.parameters, {app->tempPath, file.dir, file.name, program.importName},
                             commandLine)) {
    case Expansion::Done: break;
    case Expansion::TooLong:
        reportParameters(hwndMain, "The command line is longer than 299 characters:", file, program.parameters);
        return 0;
    case Expansion::InvalidCode:
    case Expansion::UnsafeValue:
        reportParameters(hwndMain, "Invalid parameters string: ", file, program.parameters);
        return 0;
    }
    if (!program.executable[0]) {  // not set up
        showError(hwndMain, textsOf(program.kind).failure);
        return 0;
    }
    if (!isPlainOutputName(program.importName)) {
        const std::string text = std::string("The file to import \"") + program.importName +
                                 "\" must be a plain name in the work folder!";
        showError(hwndMain, text.c_str());
        return 0;
    }
    deleteOutputFile(app->tempPath, program.importName);  // a stale one is never taken

    PROGDETAILS details{};
    details.Length = 72;
    details.progt = {PROG_WINDOWABLEVIO, SHE_INVISIBLE};
    details.pszExecutable = const_cast<PSZ>(program.executable);
    details.pszParameters = commandLine;
    details.pszStartupDir = app->tempPath;
    details.swpInitial.fl = SWP_HIDE;
    // hwndMain is the window that gets the end notice. SAF_INSTALLEDCMDLINE takes the parameters
    // from details, and SAF_STARTCHILDAPP lets WinTerminateApp end the program later.
    const HAPP happ = WinStartApp(hwndMain, &details, nullptr, nullptr, SAF_INSTALLEDCMDLINE | SAF_STARTCHILDAPP);
    if (!happ) {
        showError(hwndMain, textsOf(program.kind).failure);
        return 0;
    }
    // The record holds copies, since by the program's end the user may have another file shown and
    // app->sourceId may have changed; the output still goes to the file fixed here.
    StartedProgram &started = programOf(app, program.kind);
    started.happ = happ;
    copyText(started.dir, file.dir);
    copyText(started.name, file.name);
    copyText(started.outputName, program.importName);
    started.runStep = runStep;
    started.sourceId = app->sourceId;
    return 1;
}

// The ended program's output: read, deleted, applied to its file. A run
// goes on with its next file whatever happened.
void collectProgramOutput(HWND hwndMain, AppData *app, LONG kind, const StartedProgram &ended, ULONG returnCode) {
    const KindTexts &texts = textsOf(kind);
    std::string text;
    APIRET rc = NO_ERROR;
    if (returnCode != 0) {
        showError(hwndMain, texts.failure);
    } else if ((rc = readOutputFile(app->tempPath, ended.outputName, kDescriptionLimit, text)) != NO_ERROR) {
        showError(hwndMain, rc == ERROR_NOT_ENOUGH_MEMORY ? texts.noBuffer : texts.unopened);
    }
    // Done after a failure too, so no output stays behind in the work folder.
    deleteOutputFile(app->tempPath, ended.outputName);
    // An empty output is no description: nothing is emptied.
    if (returnCode == 0 && rc == NO_ERROR && !text.empty()) {
        const ImportFile file{ended.dir, ended.name};
        if (ended.runStep)
            placeText(hwndMain, app, file, text, ended.sourceId == ID_SUBJECT ? ImportTarget::Subject : ImportTarget::Comment);
        else
            applyImportedText(hwndMain, app, file, text, ended.sourceId);
    }
    // Comes last, as it may start the next program, which can write a new output file under the
    // same name.
    if (ended.runStep) continueImportRun(hwndMain, app);
}

}  // namespace

// entry has to be an index that findUnarchiver found: its -1 would become 4294967295 in the cast.
ULONG startUnarchiver(HWND hwndMain, AppData *app, const ImportFile &file, LONG entry, BOOL runStep) {
    const UnarchiverEntry found = unarchiverEntry(app->settings.import.unarcData, static_cast<ULONG>(entry));
    return startProgram(hwndMain, app, {kUnarchiverKind, found.program, found.fileToExtract, found.parameters}, file,
                        runStep);
}

ULONG startUserProgram(HWND hwndMain, AppData *app, const ImportFile &file, BOOL runStep) {
    const ImportSettings &import = app->settings.import;
    return startProgram(hwndMain, app,
                        {kUserProgramKind, import.userImportProgram, import.userImportFile, import.userImportParams},
                        file, runStep);
}

bool importProgramRuns(const AppData *app) {
    return app->importing.unarchiver.happ || app->importing.userProgram.happ;
}

MRESULT onProgramEnd(HWND hwndMain, AppData *app, HAPP happ, ULONG returnCode) {
    for (LONG kind : {kUnarchiverKind, kUserProgramKind}) {
        StartedProgram &program = programOf(app, kind);
        // Free records hold a zero happ, so a notice with a zero HAPP would otherwise match one of
        // them.
        if (!happ || program.happ != happ) continue;
        // Copied and freed before the output is collected: in a run the next program is started
        // from within that call and fills this same record, and clearing happ afterwards would
        // lose it.
        const StartedProgram ended = program;
        program.happ = NULLHANDLE;
        collectProgramOutput(hwndMain, app, kind, ended, returnCode);
        break;
    }
    return 0;
}

void endImportPrograms(AppData *app) {
    for (LONG kind : {kUnarchiverKind, kUserProgramKind}) {
        StartedProgram &program = programOf(app, kind);
        if (!program.happ) continue;
        const HAPP happ = program.happ;
        // Cleared before the program is ended, so that its end notice matches no record and
        // applies nothing.
        program.happ = NULLHANDLE;
        WinTerminateApp(happ);
        deleteOutputFile(app->tempPath, program.outputName);
    }
}
