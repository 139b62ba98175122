// Imports from the folder's description file (DESCRIPT.ION by default, the
// descFileName setting): the shown file's description, or each selected
// file's in one pass.
#pragma once

#include "shell/app_data.h"

// The shown file's description applied (applyImportedText's result); 0
// when the file could not be read or holds none for it.
ULONG importDescription(HWND hwndMain, AppData *app);

// The handling of command 2209: every selected file in a run, or the shown
// file alone when a mode forbids writing. Answers 0.
MRESULT importDescriptions(HWND hwndMain, AppData *app);
