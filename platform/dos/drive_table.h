// The drive letters of the process: which host folder each maps, which is
// current, and each drive's own current folder, as on OS/2.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "os2def.h"

namespace os2::dos {

struct Drive {
    std::string root;                    // host folder, absolute, no trailing slash except "/"
    std::vector<std::string> currentDir;  // components below the root, as spelled on disk
};

class DriveTable {
public:
    // Reads OS2_DRIVES ("C=/;D=/srv/share", default "C=/") and starts on the
    // drive and folder that contain the host's current folder.
    static DriveTable fromEnvironment();

    int currentDrive() const { return current_; }  // 0 = A
    const Drive *drive(int index) const;
    Drive *drive(int index);
    ULONG logicalMap() const;
    void setCurrentDrive(int index) { current_ = index; }

    // The mapped drive whose root holds `hostPath` (absolute, normalised),
    // the longest root winning, and the components below that root.
    std::optional<std::pair<int, std::vector<std::string>>> locate(const std::string &hostPath) const;

private:
    std::array<std::optional<Drive>, 26> drives_;
    int current_ = 2;
};

// The process's table, built at the first call that needs it.
DriveTable &driveTable();

}  // namespace os2::dos
