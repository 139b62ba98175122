// The import run: one program kind over a snapshot of the selected files,
// a program at a time, with its progress window (dialog 500). Driven by
// WMU_IMPORTSTEP; a step after the first comes from the end of the step
// before.
#pragma once

#include <string>
#include <vector>

#include "shell/app_data.h"

inline constexpr LONG kStepStart = -1;
inline constexpr LONG kStepStop = -3;
inline constexpr LONG kStepNext = 0;

// The handling of WMU_IMPORTSTEP (mp1 the kind, mp2 the step). Answers 0.
MRESULT importStep(HWND hwndMain, AppData *app, LONG kind, LONG step);

// Sends the run its next step.
void continueImportRun(HWND hwndMain, AppData *app);

// Whether a run goes on, or a program of a single import runs: a new
// import waits for its end. Said by a message when `tellUser`.
bool importIsBusy(HWND hwndMain, const AppData *app, bool tellUser);

// The names of the selected files, in list order.
std::vector<std::string> selectedFileNames(HWND hwndMain);

// The progress window of a run over the selection.
HWND openImportProgress(HWND hwndMain);

// Ends the run, if any: its window and its snapshot go.
void endImportRun(AppData *app);
