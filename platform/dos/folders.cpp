// DosDelete, DosMove, DosCreateDir, DosDeleteDir.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "bsedos.h"
#include "bseerr.h"
#include "dos/drive_paths.h"
#include "dos/drive_table.h"
#include "dos/ea_store.h"
#include "dos/file_status.h"
#include "dos/host_errors.h"
#include "dos/host_path.h"
#include "dos/open_files.h"
#include "dos/path_errors.h"
#include "dos/recent_status.h"
#include "dos/wildcard.h"

namespace os2::dos {
namespace {

// Both slashes count as separators, so a path such as "C:/Docs\Read.me" splits the same way
// throughout.
bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The last name of a path as the caller wrote it, so a rename may change
// only the case of a name.
std::string_view writtenName(std::string_view path) {
    // The scan runs backwards and stops behind a separator or behind the colon of a drive prefix.
    // "C:\Docs\Read.me" gives "Read.me" and "C:read.me" gives "read.me"; a path ending in a
    // separator gives an empty view. The view points into the caller's string.
    size_t pos = path.size();
    while (pos > 0 && !isSeparator(path[pos - 1]) && !(pos == 2 && path[1] == ':')) --pos;
    return path.substr(pos);
}

// Looks through all 26 drive slots, not just the drive in the caller's path, so a folder that is
// current on another drive with an overlapping root is found too. The match is on path text alone.
bool isCurrentFolderOfADrive(const std::string &host) {
    DriveTable &table = driveTable();
    for (int i = 0; i < 26; ++i)
        if (const Drive *d = table.drive(i); d && joinHostPath(d->root, d->currentDir) == host) return true;
    return false;
}

}  // namespace
}  // namespace os2::dos

using namespace os2::dos;

extern "C" APIRET APIENTRY DosDelete(PCSZ pszFile) {
    forgetRecentStatus();  // the call may change what a sequence read
    if (!pszFile) return ERROR_INVALID_PARAMETER;
    ResolvedPath resolved;
    if (APIRET rc = resolveDrivePath(pszFile, resolved)) return rc;
    std::string host = resolved.hostPath();
    struct stat st;
    if (lstat(host.c_str(), &st) != 0) return pathError(resolved, errno);
    if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
    if (!S_ISLNK(st.st_mode)) {
        FILESTATUS3 status;
        if (APIRET rc = queryFileStatus(HostFile{host}, resolved.name(), status)) return rc;
        if (status.attrFile & FILE_READONLY) return ERROR_ACCESS_DENIED;
        if (isOpen(st.st_dev, st.st_ino)) return ERROR_SHARING_VIOLATION;
    }
    if (unlink(host.c_str()) != 0) return pathError(resolved, errno);
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosMove(PCSZ pszOld, PCSZ pszNew) {
    forgetRecentStatus();  // the call may change what a sequence read
    if (!pszOld || !pszNew) return ERROR_INVALID_PARAMETER;
    ResolvedPath from, to;
    if (APIRET rc = resolveDrivePath(pszOld, from)) return rc;
    if (APIRET rc = resolveDrivePath(pszNew, to)) return rc;
    if (from.drive != to.drive) return ERROR_NOT_SAME_DEVICE;
    if (from.isRoot() || to.isRoot()) return ERROR_ACCESS_DENIED;
    std::string_view written = writtenName(pszNew);
    if (!written.empty() && written != "." && written != ".." && equalsIgnoringCase(to.components.back(), written))
        to.components.back() = std::string(written);

    std::string source = from.hostPath(), target = to.hostPath();
    struct stat st;
    if (lstat(source.c_str(), &st) != 0) return pathError(from, errno);
    if (source == target) return NO_ERROR;
    if (!S_ISDIR(st.st_mode) && isOpen(st.st_dev, st.st_ino)) return ERROR_SHARING_VIOLATION;

    struct stat existing;
    if (lstat(target.c_str(), &existing) == 0) {
        // The same object under another case: a rename of the case only.
        if (existing.st_dev != st.st_dev || existing.st_ino != st.st_ino) return ERROR_ACCESS_DENIED;
        if (rename(source.c_str(), target.c_str()) != 0) return pathError(to, errno);
        return NO_ERROR;
    }
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return NO_ERROR;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // File systems without no-replace renames: the check above stands.
        if (rename(source.c_str(), target.c_str()) == 0) return NO_ERROR;
        err = errno;
    }
    if (err == ENOENT) return ERROR_PATH_NOT_FOUND;
    return pathError(to, err);
}

extern "C" APIRET APIENTRY DosCreateDir(PCSZ pszDirName, PEAOP2 peaop2) {
    forgetRecentStatus();  // the call may change what a sequence read
    if (!pszDirName) return ERROR_INVALID_PARAMETER;
    ResolvedPath resolved;
    if (APIRET rc = resolveDrivePath(pszDirName, resolved)) return rc;
    if (resolved.isRoot()) return ERROR_ACCESS_DENIED;
    std::vector<EaInput> values;
    if (peaop2 && peaop2->fpFEA2List) {
        ULONG cbList;
        std::memcpy(&cbList, peaop2->fpFEA2List, sizeof cbList);
        ListCheck check = parseFeaList({reinterpret_cast<const uint8_t *>(peaop2->fpFEA2List), cbList}, values);
        if (check.error) {
            peaop2->oError = check.offset;
            return check.error;
        }
    }
    std::string host = resolved.hostPath();
    // A folder made in a folder everyone may write to (a temporary folder)
    // is the user's alone, so no one else can read or plant its contents.
    struct stat parent;
    if (stat(resolved.parentHostPath().c_str(), &parent) != 0) return ERROR_PATH_NOT_FOUND;
    mode_t mode = (parent.st_mode & S_IWOTH) ? 0700 : 0777;
    if (mkdir(host.c_str(), mode) != 0) {
        int err = errno;
        return err == ENOENT ? ERROR_PATH_NOT_FOUND : pathError(resolved, err);
    }
    if (!values.empty()) {
        if (APIRET rc = setEas(HostFile{host}, values)) {
            rmdir(host.c_str());
            return rc;
        }
    }
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosDeleteDir(PCSZ pszDir) {
    forgetRecentStatus();  // the call may change what a sequence read
    if (!pszDir) return ERROR_INVALID_PARAMETER;
    ResolvedPath resolved;
    if (APIRET rc = resolveDrivePath(pszDir, resolved)) return rc;
    if (resolved.isRoot()) return ERROR_ACCESS_DENIED;
    std::string host = resolved.hostPath();
    struct stat st;
    if (lstat(host.c_str(), &st) != 0) {
        APIRET rc = pathError(resolved, errno);
        return rc == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : rc;
    }
    if (!S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
    if (isCurrentFolderOfADrive(host)) return ERROR_CURRENT_DIRECTORY;
    if (rmdir(host.c_str()) != 0) return pathError(resolved, errno);
    return NO_ERROR;
}
