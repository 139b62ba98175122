/*
 * Builds full drive paths, from the process's current folder or from a folder and a name.
 */
#include "shell/current_folder.h"

#include <cstdio>
#include <cstring>

BOOL queryCurrentFolder(PCHAR dir, PCHAR name) {
    ULONG drive = 0, map = 0;
    DosQueryCurrentDisk(&drive, &map);
    BYTE folder[kTextSize - 3] = {};  // the path without "X:\"
    ULONG cb = sizeof folder;
    const BOOL whole = DosQueryCurrentDir(0, folder, &cb) == NO_ERROR;
    if (!whole) folder[0] = '\0';
    // Drive numbers start at 1 for A: drive 3 with folder "DOCS" gives "C:\DOCS", and after a
    // failed query "C:\".
    std::snprintf(dir, kTextSize, "%c:\\%s", static_cast<char>('A' + drive - 1), reinterpret_cast<char *>(folder));
    if (name) std::strcpy(name, "\\");
    return whole;
}

std::string fullNameIn(PCSZ folder, PCSZ name) {
    std::string full = folder;
    if (full.empty() || full.back() != '\\') full += '\\';
    return full + name;
}
