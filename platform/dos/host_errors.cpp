/*
 * Two pure switches turn an errno value into a return code, the one for extended attributes
 * falling back to the general one. They take the value as an argument and never read errno, so
 * callers must save it before another host call changes it.
 */
#include "dos/host_errors.h"

#include <cerrno>

#include "bseerr.h"

namespace os2::dos {

APIRET errorFromErrno(int err) {
    switch (err) {
    case 0: return NO_ERROR;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    // Existing targets and folders with contents share this code with real permission failures;
    // DosMove and DosDeleteDir depend on that.
    case ENOTEMPTY: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EFBIG: return ERROR_HANDLE_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY: return ERROR_PATH_BUSY;
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENXIO:
    case ENODEV: return ERROR_OPEN_FAILED;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case EINTR: return ERROR_INTERRUPT;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case ENOMEDIUM: return ERROR_NOT_READY;
    default: return ERROR_GEN_FAILURE;
    }
}

APIRET eaErrorFromErrno(int err) {
    switch (err) {
    case ENOTSUP: return ERROR_EAS_NOT_SUPPORTED;
    // For an attribute this means no room for the value, so it must not reach the general mapping
    // to ERROR_DISK_FULL.
    case ENOSPC:
    case E2BIG:
    case ERANGE: return ERROR_EAS_DIDNT_FIT;
    default: return errorFromErrno(err);
    }
}

}  // namespace os2::dos
