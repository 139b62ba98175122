// The process's current drive and folder as a full path, which the lists
// show and the settings keep as the last path.
#pragma once

#include "shell/settings.h"

// dir := the current drive and folder as a full path (kTextSize bytes);
// name, when given, := "\". FALSE, with dir the drive's root, when the
// current folder is too deep for a path of kTextSize bytes.
BOOL queryCurrentFolder(PCHAR dir, PCHAR name);
