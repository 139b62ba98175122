// Lists of names between the file dialog and the program: the record's
// NULL-terminated PAPSZ arrays read in, and the chosen full paths handed
// out in papszFQFName (freed with WinFreeFileDlgList).
#pragma once

#include <string>
#include <vector>

#include "os2.h"

namespace os2::dialogs {

// The strings of a NULL-terminated array as PM declares it; none for a
// null array.
std::vector<std::string> recordStrings(PAPSZ list);

// A NULL-terminated array of copies of `paths`, owned by the platform until
// the program gives it back to WinFreeFileDlgList.
PAPSZ newNameList(const std::vector<std::string> &paths);

}  // namespace os2::dialogs
