// The lookup of the unarchiver database: which entry handles a file.
#pragma once

#include "shell/settings.h"

// The first entry, in index order, whose mask matches `name`; -1 when none
// does, or when the database cannot be used.
LONG findUnarchiver(const ImportSettings &import, PCSZ name);
