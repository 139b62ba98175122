// The step every import ends in: which field a description goes to, and
// whether its attribute may be written.
#pragma once

#include <string>

#include "shell/app_data.h"
#include "shell/main_messages.h"

// A file an import is for.
struct ImportFile {
    PCSZ dir;
    PCSZ name;
};

// The shown file; its name is one plain file only when isImportableName.
ImportFile shownImportFile(const AppData *app);

// Whether a chosen name is one plain file to import for: not a mask, "."
// (the folder itself) or "\" (nothing chosen).
bool isImportableName(PCSZ name);

// Whether an import may write attributes: neither View only nor read-only
// mode is on.
bool importMayWrite(const AppData *app);

// Places the description in the field the Import to setting or the
// context menu's field `sourceId` (that of the command) chooses, and writes its attribute unless
// a mode forbids it. Non-zero when it was written, or placed where writing
// is forbidden; 0 when nothing was written.
ULONG applyImportedText(HWND hwndMain, const AppData *app, const ImportFile &file, const std::string &text,
                        SHORT sourceId);

// The same with the field given.
ULONG placeText(HWND hwndMain, const AppData *app, const ImportFile &file, const std::string &text,
                ImportTarget target);
