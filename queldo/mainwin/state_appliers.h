// Small appliers that put one setting into effect on the main dialog; the
// initialisation, the taking over of edited settings and the commands call
// them.
#pragma once

#include "shell/app_data.h"

// The subject field's text limit: subjectLimitFor(subjectLength), or the
// length of the subject shown when that is longer.
void setSubjectLimit(HWND hwndMain, LONG subjectLength);

// Read-only mode: the three text fields read-only, the attribute check
// boxes no longer toggled by clicks, Save disabled; item 11115 checked.
void applyReadOnly(HWND hwndMain, AppData *app, BOOL on);

// Save (button 125 and item 11106) enabled unless read-only mode is on or
// the shown file could not be read.
void enableSaving(HWND hwndMain, AppData *app);

// Extended selection in the file list; turned off, the selection shrinks
// to its first item.
void applyExtendedSel(HWND hwndMain, AppData *app, BOOL on);

// Menu 200's import items that need a setting: 2209 a description file
// name, 2210 an unarchiver, 2211 a user import file.
void updateImportItems(AppData *app, const Settings *settings);
