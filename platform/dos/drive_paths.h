// Drive paths ("C:\\DIR\\FILE") against host paths, for every part of the
// platform that meets names from the user or the host (file dialog, drag and
// drop, program start). Relative drive paths start at the drive's current
// folder; "\" and "/" both separate; a name missing in the exact case is
// looked up without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os2def.h"

namespace os2::dos {

struct ResolvedPath {
    int drive = -1;                       // 0 = A
    std::vector<std::string> components;  // below the drive root, host names spelled as on disk where found

    bool isRoot() const { return components.empty(); }
    std::string hostPath() const;
    std::string drivePath() const;  // "C:\\" for a root, else no trailing backslash
    std::string parentHostPath() const;
    std::string_view name() const;  // the last component, "" at a root
};

// NO_ERROR, ERROR_INVALID_DRIVE (unmapped letter), ERROR_PATH_NOT_FOUND
// (empty path) or ERROR_FILENAME_EXCED_RANGE (a component over 255 bytes).
APIRET resolveDrivePath(std::string_view path, ResolvedPath &out);

// The two halves of resolveDrivePath, for a caller that reads the object
// anyway and looks for another case only when the exact one is missing:
// the path taken apart, without looking at the disk; then the components
// missing in the exact case spelled as on disk.
APIRET parseDrivePath(std::string_view path, ResolvedPath &out);
void matchCaseOnDisk(ResolvedPath &path);

// The host path a drive path names; empty when it names no mapped drive.
std::string hostPathFor(std::string_view drivePath);

// The drive path of a host path; empty when no mapped drive holds it.
std::string drivePathFor(std::string_view hostPath);

}  // namespace os2::dos
