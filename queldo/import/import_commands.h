// The import commands: the tool bar's Import (by the default import mode),
// the Import menu's Automatic, Description file, Archive, User defined and
// Other, and the automatic import of a chosen file without descriptions.
#pragma once

#include "shell/app_data.h"

// The handling of commands 126 and 2208 to 2212. Answers 0.
MRESULT importCommand(HWND hwndMain, AppData *app, USHORT id);

// A chosen file that holds neither subject nor comments, with Auto import
// on: its import by the default import mode, without a word while another
// import is still under way.
void autoImportShownFile(HWND hwndMain, AppData *app);
