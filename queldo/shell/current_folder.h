// The process's current drive and folder as a full path, which the lists
// show and the settings keep as the last path.
#pragma once

#include <string>

#include "shell/settings.h"

// dir := the current drive and folder as a full path (kTextSize bytes);
// name, when given, := "\". FALSE, with dir the drive's root, when the
// current folder is too deep for a path of kTextSize bytes.
BOOL queryCurrentFolder(PCHAR dir, PCHAR name);

// A file's full name: its folder, a backslash unless the folder (a root)
// ends in one, and its name.
std::string fullNameIn(PCSZ folder, PCSZ name);
