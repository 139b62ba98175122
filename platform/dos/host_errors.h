// Translation of host errno values into the OS/2 return codes callers test.
#pragma once

#include "os2def.h"

namespace os2::dos {

// The OS/2 code for an errno of a file-system call. ENOENT maps to
// ERROR_FILE_NOT_FOUND; callers that know the folder is missing use
// ERROR_PATH_NOT_FOUND themselves.
APIRET errorFromErrno(int err);

// As errorFromErrno, for calls on extended attributes: a file system or a
// file kind without user xattrs gives ERROR_EAS_NOT_SUPPORTED and a value
// it cannot hold ERROR_EAS_DIDNT_FIT.
APIRET eaErrorFromErrno(int err);

}  // namespace os2::dos
