// The main window's title, derived from the folder and the selection.
#pragma once

#include "shell/app_data.h"

// curPath.name := the first selected file entry ("." when none) and the
// window title from it.
void updateTitle(HWND hwndMain, AppData *app);

// The title rules: from the folder, the first selected entry, the count of
// selected entries and whether every file is chosen on entering a folder,
// sets cur->name to the entry and writes the title, cut to cb bytes.
// cur->name on entry is what was chosen: "\" (nothing), a mask or a name.
void composeTitle(CurPath *cur, PCSZ first, SHORT count, BOOL allFiles, PCHAR title, size_t cb);
