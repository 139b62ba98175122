// The current drive and folder: the drive check, the HPFS test, the query
// of the current folder and the entering of a path. The process's current
// drive and folder are kept equal to the folder shown, so files are named
// by their plain names.
#pragma once

#include "shell/app_data.h"
#include "shell/current_folder.h"

// 0 when the drive (letter in either case) is ready and has been made the
// current drive, with *isHPFS set; 1 when it is not ready and the user chose
// Cancel in "The selected drive is not ready!". Unless owner is the desktop,
// shows the creation and last-access lines of owner on HPFS and hides them
// elsewhere.
int checkDrive(HWND owner, CHAR letter, BOOL *isHPFS);

// 1 when the drive's file system driver is named "HPFS".
int isHpfsDrive(CHAR letter);

// Whether path is a full path ("X:\..." with a backslash after the colon)
// on a drive that is mapped.
BOOL isFullPathOnMappedDrive(PCSZ path);

// Splits curPath->dir (a full path on the current drive) into the folder,
// kept in dir, and the entry, put in name ("\" for a folder), and makes the
// folder current. 0 on success; 1 when the path does not exist or its
// folder cannot be made current.
int enterPath(CurPath *curPath);
