/*
 * Turns drive paths into a drive number with a list of host component names, and host paths back
 * into drive paths. Parsing works on the text and the drive table, and a second step then corrects
 * the components' case against the disk. A resolved path keeps only the drive's number, so its
 * methods look the root up again whenever they build a host path.
 */
#include "dos/drive_paths.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

#include "bseerr.h"
#include "dos/drive_table.h"
#include "dos/host_path.h"
#include "dos/name_mapping.h"
#include "dos/wildcard.h"

namespace os2::dos {
namespace {

constexpr size_t kMaxComponent = 255;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// With lstat a symbolic link counts as existing even when its target is missing.
bool exists(const std::string &hostPath) {
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0;
}

// The spelling of `name` inside `folder` that differs only in case, the
// smallest in byte order when several do; empty when there is none.
std::string findIgnoringCase(const std::string &folder, const std::string &name) {
    DIR *dir = opendir(folder.c_str());
    if (!dir) return {};
    std::string best;
    while (dirent *entry = readdir(dir)) {
        std::string_view candidate = entry->d_name;
        // Taking the smallest match makes the result independent of readdir's order: for "readme",
        // "README" wins over "Readme".
        if (equalsIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    closedir(dir);
    return best;
}

// Replaces components missing in the exact case by their on-disk spelling,
// as far as the folders exist.
void matchComponentsOnDisk(const std::string &root, std::vector<std::string> &components) {
    // A path already spelled right costs one lstat and no folder scan.
    if (components.empty() || exists(joinHostPath(root, components))) return;
    std::string prefix = root;
    for (std::string &component : components) {
        std::string candidate = joinHostPath(prefix, {component});
        if (!exists(candidate)) {
            std::string spelled = findIgnoringCase(prefix, component);
            // The first name without a match ends the walk; it and the rest stay as typed, so a
            // path still to be created keeps its new name.
            if (spelled.empty()) return;
            component = spelled;
            candidate = joinHostPath(prefix, {component});
        }
        prefix = candidate;
    }
}

}  // namespace

std::string ResolvedPath::hostPath() const {
    const Drive *d = driveTable().drive(drive);
    return d ? joinHostPath(d->root, components) : std::string{};
}

std::string ResolvedPath::parentHostPath() const {
    const Drive *d = driveTable().drive(drive);
    if (!d) return {};
    // The root has no last component to drop, and end() - 1 on an empty list would be undefined,
    // so its parent is the root itself.
    std::vector<std::string> parent(components.begin(), components.empty() ? components.end() : components.end() - 1);
    return joinHostPath(d->root, parent);
}

std::string ResolvedPath::drivePath() const {
    std::string out;
    out += static_cast<char>('A' + drive);
    out += ":\\";
    for (size_t i = 0; i < components.size(); ++i) {
        if (i) out += '\\';
        out += os2NameOf(components[i]);
    }
    return out;
}

std::string_view ResolvedPath::name() const { return components.empty() ? std::string_view{} : components.back(); }

// On an error `out` is left untouched, since parsing fills it only at the end.
APIRET resolveDrivePath(std::string_view path, ResolvedPath &out) {
    if (APIRET rc = parseDrivePath(path, out)) return rc;
    matchCaseOnDisk(out);
    return NO_ERROR;
}

void matchCaseOnDisk(ResolvedPath &path) {
    if (const Drive *d = driveTable().drive(path.drive)) matchComponentsOnDisk(d->root, path.components);
}

APIRET parseDrivePath(std::string_view path, ResolvedPath &out) {
    DriveTable &table = driveTable();
    if (path.empty()) return ERROR_PATH_NOT_FOUND;
    int drive = table.currentDrive();
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        drive = std::toupper(static_cast<unsigned char>(path[0])) - 'A';
        path.remove_prefix(2);
    }
    const Drive *d = table.drive(drive);
    if (!d) return ERROR_INVALID_DRIVE;

    std::vector<std::string> components;
    // A path without a leading separator starts from the current folder of the drive it names,
    // which need not be the current drive: "c:x" starts in C:'s.
    if (path.empty() || !isSeparator(path.front())) components = d->currentDir;
    size_t pos = 0;
    // With current folder {a, b}, "..\x\\y" drops b, adds x, skips the empty part and adds y,
    // giving {a, x, y} if the names map unchanged. The <= admits one empty part at the end, which
    // is skipped too.
    while (pos <= path.size()) {
        size_t end = pos;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        std::string_view part = path.substr(pos, end - pos);
        if (part == "..") {
            // At the root ".." has no effect.
            if (!components.empty()) components.pop_back();
        } else if (!part.empty() && part != ".") {
            std::string host = hostNameOf(part);
            // The limit applies to the mapped host name in bytes, not to the part as typed.
            if (host.size() > kMaxComponent) return ERROR_FILENAME_EXCED_RANGE;
            components.push_back(std::move(host));
        }
        pos = end + 1;
    }
    out.drive = drive;
    out.components = std::move(components);
    return NO_ERROR;
}

std::string hostPathFor(std::string_view drivePath) {
    ResolvedPath resolved;
    if (resolveDrivePath(drivePath, resolved) != NO_ERROR) return {};
    return resolved.hostPath();
}

std::string drivePathFor(std::string_view hostPath) {
    if (hostPath.empty()) return {};
    std::string path(hostPath);
    // The path as written first, so a link inside a drive keeps its drive
    // path; then the resolved path, for roots reached through links.
    auto found = driveTable().locate(normaliseHostPath(path));
    char real[PATH_MAX];
    // realpath succeeds only for an existing path, so a missing one can be found only as written.
    if (!found && realpath(path.c_str(), real)) found = driveTable().locate(real);
    if (!found) return {};
    ResolvedPath resolved{found->first, std::move(found->second)};
    return resolved.drivePath();
}

}  // namespace os2::dos
