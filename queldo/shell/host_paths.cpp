/*
 * Translates between the host's file names and drive paths. Host paths, given or found through the
 * environment or /proc, leave through putDrivePath, which reports failure when they have no drive
 * path. Drive paths enter through hostPathOf, whose empty result makes the callers answer FALSE
 * before any system call.
 */
#include "shell/host_paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/settings.h"

namespace {

BOOL putDrivePath(const std::string &hostPath, PCHAR out) {
    return DosQueryPathOfHostPath(hostPath.c_str(), out, kTextSize) == NO_ERROR;
}

// The host path of a drive path; empty when it lies on no mapped drive.
std::string hostPathOf(PCSZ drivePath) {
    CHAR host[4096];
    return DosQueryHostPath(drivePath, host, sizeof host) == NO_ERROR ? std::string(host) : std::string();
}

}  // namespace

BOOL queryProgramFile(PCHAR path) {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return !ec && putDrivePath(program.string(), path);
}

BOOL folderIsWritable(PCSZ folder) {
    std::string host = hostPathOf(folder);
    // Creating a file in a folder takes search permission as well as write permission.
    return !host.empty() && access(host.c_str(), W_OK | X_OK) == 0;
}

BOOL queryUserProfilePath(PCHAR path) {
    std::filesystem::path config;
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        return FALSE;
    std::error_code ec;
    // A folder that already exists is no error, so later runs pass too.
    std::filesystem::create_directories(config / "lorquin", ec);
    return !ec && putDrivePath((config / "lorquin" / "queldo.ini").string(), path);
}

BOOL queryHostTempFolder(PCHAR path) {
    std::error_code ec;
    const char *tmpdir = std::getenv("TMPDIR");
    std::filesystem::path folder = tmpdir && *tmpdir ? std::filesystem::path(tmpdir) : std::filesystem::temp_directory_path(ec);
    return !ec && putDrivePath(folder.string(), path);
}

BOOL queryDrivePath(PCSZ hostPath, PCHAR path) { return putDrivePath(hostPath, path); }

BOOL queryHostStartName(PCSZ hostPath, PCHAR path) {
    const std::filesystem::path host(hostPath);
    const std::string last = host.filename().string();
    std::error_code ec;
    // An existing file whose name really holds * or ? is taken as that file, not as a mask.
    if (last.find_first_of("*?") == std::string::npos || std::filesystem::exists(host, ec))
        return putDrivePath(hostPath, path);
    if (!putDrivePath(host.parent_path().string(), path)) return FALSE;
    const size_t length = std::strlen(path);
    // A drive's root already ends in a backslash: "C:\" and "*.txt" give "C:\*.txt", while
    // "C:\DOCS" needs one added.
    const char *separator = path[length - 1] == '\\' ? "" : "\\";
    // snprintf returns the length it wanted to write, so a result not below the remaining room
    // means the mask was cut off, and the answer is FALSE.
    return std::snprintf(path + length, kTextSize - length, "%s%s", separator, last.c_str()) <
           static_cast<int>(kTextSize - length);
}

BOOL makeFolderPrivate(PCSZ folder) {
    std::string host = hostPathOf(folder);
    return !host.empty() && chmod(host.c_str(), S_IRWXU) == 0;
}

BOOL isRegularHostFile(PCSZ path) {
    std::string host = hostPathOf(path);
    struct stat st;
    // lstat looks at the link itself where stat would follow it, so a link to a regular file also
    // gives FALSE.
    return !host.empty() && lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
