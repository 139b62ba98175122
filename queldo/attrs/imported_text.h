// An imported description reaching its file: shown in its field when the
// file is the shown one, and written to the file's .SUBJECT or .COMMENTS.
#pragma once

#include "shell/app_data.h"
#include "shell/main_messages.h"

// The handling of WMU_PLACEIMPORT. The subject takes the text's first line,
// cut to the subject field's limit at a whole character; the comment takes
// the text with its lines ended by CR LF, as the field saves it. A file
// that is not the shown one is written without touching the fields. A
// field whose stored value could not be read is neither replaced nor
// written. Failures are reported; the answer is as ImportedText says.
ULONG placeImportedText(HWND hwndMain, AppData *app, const ImportedText &imported);
