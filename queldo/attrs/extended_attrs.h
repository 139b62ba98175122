// The three text extended attributes of a file, .SUBJECT, .KEYPHRASES and
// .COMMENTS, read into and written from the main window's fields 118, 120
// and 130 through one 64 KB work buffer per load or save.
#pragma once

#include "shell/app_data.h"

inline constexpr ULONG kEaWorkBufferSize = 65536;

// Reads the file's status (readFileStatus) and its three attributes into
// the fields. The sum of the stored lengths of .COMMENTS and .SUBJECT, or
// -1 when the load failed (reported; the fields are then empty).
LONG loadFileEAs(HWND hwndMain, AppData *app);

// Write one attribute of fileName from its field; an empty field deletes
// the attribute. NO_ERROR or why it failed (eaErrorText explains it).
APIRET writeSubjectEA(HWND hwndMain, PCSZ fileName, PBYTE work);
APIRET writeKeyphrasesEA(HWND hwndMain, PCSZ fileName, PBYTE work);
APIRET writeCommentsEA(HWND hwndMain, PCSZ fileName, PBYTE work);

// Why a read or write of an attribute failed, in words for a message.
PCSZ eaErrorText(APIRET rc);

// The EN_CHANGE handling of the subject field.
void trackSubjectChange(HWND hwndMain, AppData *app);
