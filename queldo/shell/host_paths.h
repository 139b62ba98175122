// Where the program meets the host's file system: its own file, the
// per-user configuration folder and the host's temporary folder, each given
// as a drive path ("C:\\...") of a mapped drive.
#pragma once

#define INCL_DOS
#include "os2.h"

// The drive path of the running program file (kTextSize bytes); FALSE when
// no mapped drive holds it.
BOOL queryProgramFile(PCHAR path);

// Whether the host lets this process create files in the folder.
BOOL folderIsWritable(PCSZ folder);

// queldo.ini in $XDG_CONFIG_HOME/lorquin (else ~/.config/lorquin), whose
// folder it creates; FALSE when that has no drive path.
BOOL queryUserProfilePath(PCHAR path);

// $TMPDIR, else the system's temporary folder, as a drive path.
BOOL queryHostTempFolder(PCHAR path);

// A host path ("/home/me/notes.txt") as the drive path of the mapped drive
// that holds it (kTextSize bytes); FALSE when no drive does or it is too
// long.
BOOL queryDrivePath(PCSZ hostPath, PCHAR path);

// A start name given as a host path: the drive path of what it
// names, or, when its last component holds * or ? and names nothing, the
// drive path of its folder with that component as a mask.
BOOL queryHostStartName(PCSZ hostPath, PCHAR path);

// Takes the folder's access away from everyone but its owner.
BOOL makeFolderPrivate(PCSZ folder);

// Whether the path names a regular file itself, not a link to something
// else: what a program leaves in the work folder is read only then.
BOOL isRegularHostFile(PCSZ path);
