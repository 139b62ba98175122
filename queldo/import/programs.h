// The two programs an import runs: the unarchiver of an archive's entry and
// the user-defined program. Each is started hidden, with the work folder
// as its folder, for one file fixed at its start; its end notice collects
// the file it left there and applies it to that file.
#pragma once

#include "import/apply_text.h"
#include "res/resource_ids.h"
#include "shell/app_data.h"

// A program's kind is the id of its Import menu item.
inline constexpr LONG kUnarchiverKind = ID_IMPORT_ARCHIVE;
inline constexpr LONG kUserProgramKind = ID_IMPORT_USER_DEFINED;

// The most of an output file that is taken as a description.
inline constexpr ULONG kDescriptionLimit = 32767;

// Starts the program of unarchiver entry `entry` (of a sound database) for
// `file`; `runStep` says whether its end continues the run. 1 when it
// runs; 0 after a message: parameters that are invalid or would not stay
// arguments, a command line too long, an output name that is no plain
// name in the work folder, or a program that could not be started.
ULONG startUnarchiver(HWND hwndMain, AppData *app, const ImportFile &file, LONG entry, BOOL runStep);

// The same for the user-defined program.
ULONG startUserProgram(HWND hwndMain, AppData *app, const ImportFile &file, BOOL runStep);

// Whether a program an import started still runs.
bool importProgramRuns(const AppData *app);

// The handling of WM_APPTERMINATENOTIFY: the end of a program this run
// started is collected, any other is ignored.
MRESULT onProgramEnd(HWND hwndMain, AppData *app, HAPP happ, ULONG returnCode);

// At the close: the programs still running end and their output goes;
// nothing is applied.
void endImportPrograms(AppData *app);
