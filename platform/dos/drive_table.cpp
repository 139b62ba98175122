/*
 * Builds the table of drive letters from the environment and maps absolute host paths onto it.
 * Roots are entered first, because locate needs them to turn the host's current folder into a
 * current drive and a component list. At least one drive is mapped when building ends, so the
 * current drive then refers to a real entry. Callers of driveTable() share one mutable table.
 */
#include "dos/drive_table.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

#include "dos/host_path.h"

namespace os2::dos {
namespace {

std::string canonicalRoot(std::string_view folder) {
    std::string path(folder);
    char resolved[PATH_MAX];
    // getcwd reports a path free of links, so roots are resolved too, or the prefix test in locate
    // could miss. A folder that cannot be resolved is only normalised as text.
    if (realpath(path.c_str(), resolved)) return resolved;
    return normaliseHostPath(path);
}

}  // namespace

DriveTable DriveTable::fromEnvironment() {
    DriveTable table;
    const char *spec = std::getenv("OS2_DRIVES");
    std::string_view text = spec && *spec ? spec : "C=/";
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(pos, end - pos);
        // Items of another shape are skipped without an error, and a repeated letter takes the
        // last root given.
        if (item.size() >= 3 && item[1] == '=' && std::isalpha(static_cast<unsigned char>(item[0])) && item[2] == '/') {
            int index = std::toupper(static_cast<unsigned char>(item[0])) - 'A';
            table.drives_[index] = Drive{canonicalRoot(item.substr(2)), {}};
        }
        pos = end + 1;
    }
    if (table.logicalMap() == 0) table.drives_[2] = Drive{"/", {}};

    table.current_ = -1;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) {
        if (auto found = table.locate(cwd)) {
            table.current_ = found->first;
            table.drives_[found->first]->currentDir = std::move(found->second);
        }
    }
    if (table.current_ < 0) {
        for (int i = 0; i < 26 && table.current_ < 0; ++i)
            if (table.drives_[i]) table.current_ = i;
    }
    return table;
}

const Drive *DriveTable::drive(int index) const {
    if (index < 0 || index >= 26 || !drives_[index]) return nullptr;
    return &*drives_[index];
}

Drive *DriveTable::drive(int index) {
    if (index < 0 || index >= 26 || !drives_[index]) return nullptr;
    return &*drives_[index];
}

// Bit 0 stands for A, so C and D alone give 0x0C.
ULONG DriveTable::logicalMap() const {
    ULONG map = 0;
    for (int i = 0; i < 26; ++i)
        if (drives_[i]) map |= 1u << i;
    return map;
}

std::optional<std::pair<int, std::vector<std::string>>> DriveTable::locate(const std::string &hostPath) const {
    int best = -1;
    size_t bestLength = 0;
    for (int i = 0; i < 26; ++i) {
        if (!drives_[i]) continue;
        const std::string &root = drives_[i]->root;
        // The slash test keeps a root /srv/share from claiming /srv/share2.
        bool inside = root == "/" ? hostPath.starts_with('/')
                                  : hostPath.starts_with(root) && (hostPath.size() == root.size() || hostPath[root.size()] == '/');
        // The strict comparison lets the lower letter win when two drives have the same root.
        if (inside && (best < 0 || root.size() > bestLength)) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best < 0) return std::nullopt;
    std::vector<std::string> components;
    std::string_view rest = std::string_view(hostPath).substr(drives_[best]->root == "/" ? 0 : bestLength);
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t end = rest.find('/', pos);
        if (end == std::string_view::npos) end = rest.size();
        if (end > pos) components.emplace_back(rest.substr(pos, end - pos));
        pos = end + 1;
    }
    return std::make_pair(best, std::move(components));
}

DriveTable &driveTable() {
    // Built once; later changes to the environment variable have no effect.
    static DriveTable table = DriveTable::fromEnvironment();
    return table;
}

}  // namespace os2::dos
