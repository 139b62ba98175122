/*
 * Refines a host error by looking at the disk again after the failure: first the drive's root,
 * then the parent folder, and last the plain errno table.
 */
#include "dos/path_errors.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "bseerr.h"
#include "dos/drive_table.h"
#include "dos/host_errors.h"

namespace os2::dos {

APIRET driveReady(int drive) {
    const Drive *d = driveTable().drive(drive);
    if (!d) return ERROR_INVALID_DRIVE;
    struct stat st;
    if (stat(d->root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(d->root.c_str(), R_OK | X_OK) != 0)
        return ERROR_NOT_READY;
    return NO_ERROR;
}

APIRET pathError(const ResolvedPath &path, int err) {
    // A vanished root produces these same errors, so the drive is ruled out before the path is
    // blamed.
    if (err == ENOENT || err == ENOTDIR || err == EACCES) {
        if (APIRET rc = driveReady(path.drive)) return rc;
    }
    if (err == ENOENT) {
        struct stat st;
        bool parentIsFolder = stat(path.parentHostPath().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        return parentIsFolder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    return errorFromErrno(err);
}

}  // namespace os2::dos
