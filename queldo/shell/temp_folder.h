// The run's private temporary folder, where the imports' programs leave
// their output: made at start, removed at the close.
#pragma once

#include "shell/settings.h"

// tempPath holds the program file's path; replaces it by a new folder named
// by a negative number under $TMP, else $TEMP, else the program's folder
// (the host's temporary folder when that cannot be written). Shows "Unable
// to create temporary path!" and answers FALSE when none can be made.
BOOL createTempFolder(PCHAR tempPath);

// Removes the temporary folder: first the output files its programs leave
// there (each unarchiver's file to extract, the user program's file, from
// settings when given), then the folder, which stays when anything else is
// left in it.
void removeTempFolder(PCSZ tempPath, const Settings *settings);

// Whether a program's output file name (an unarchiver's file to extract,
// the user program's file) is a plain name in the work folder: no path
// separator, drive, wildcard, "." or "..", so that nothing outside it is
// read, changed or deleted.
bool isPlainOutputName(PCSZ name);

// Deletes output file `name` of the work folder `tempPath`: before a
// program starts and after it ends, so a stale file is never taken, and at
// the close. A name that is not a plain name there is left alone.
void deleteOutputFile(PCSZ tempPath, PCSZ name);

// The folder of a full path: the path cut at its last backslash, keeping
// the backslash of a root.
void folderOf(PCSZ path, PCHAR folder);
