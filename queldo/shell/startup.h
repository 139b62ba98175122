// Start-up before the main window: the program file, the profile path, the
// temporary folder (shell/temp_folder.h) and the command line
// QUELDO [-pProfile] [filespec].
#pragma once

#include "shell/app_data.h"

// The profile beside the program file: its path with the extension after
// the file name's last dot replaced by "ini", or ".ini" appended; FALSE
// when that would not fit in kTextSize bytes.
BOOL deriveProfilePath(PCSZ programPath, PCHAR profilePath);

// Reads the arguments after the program name into profilePath and curPath;
// a rejected file name or mask shows the usage message and changes nothing;
// a drive the user gave up on ends the start names, not the
// options. A word beginning with "/" is a host path; "-p" names the profile.
void readCommandLine(AppData *app, int argc, char *argv[]);

// With "--help" among the arguments, prints the usage on standard output
// and answers TRUE.
BOOL printUsageIfAsked(int argc, char *argv[]);

// Program file, profile path, temporary folder and command line; FALSE when
// the start-up cannot go on (its message has been shown).
BOOL preparePaths(AppData *app, int argc, char *argv[]);
