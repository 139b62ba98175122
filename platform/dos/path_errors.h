// OS/2 codes for failures on a resolved path: a missing file, a missing
// folder on the way, or a drive whose root folder is gone or unreadable.
#pragma once

#include "dos/drive_paths.h"

namespace os2::dos {

// NO_ERROR when the drive's root folder exists and can be read, else
// ERROR_NOT_READY (ERROR_INVALID_DRIVE for an unmapped drive).
APIRET driveReady(int drive);

// The code for errno `err` of a call on `path`.
APIRET pathError(const ResolvedPath &path, int err);

}  // namespace os2::dos
