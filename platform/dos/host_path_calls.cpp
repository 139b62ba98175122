// DosQueryHostPath and DosQueryPathOfHostPath: the platform's own calls
// between drive paths and host paths.
#include <cstring>
#include <string>

#include "bsedos.h"
#include "bseerr.h"
#include "dos/drive_paths.h"

namespace {

// An empty path means there is no counterpart. The terminating zero counts, so a path of 10
// characters needs cbBuf of at least 11; on either error the buffer is left untouched.
APIRET answer(const std::string &path, PCHAR pBuf, ULONG cbBuf) {
    if (path.empty()) return ERROR_PATH_NOT_FOUND;
    if (path.size() + 1 > cbBuf) return ERROR_BUFFER_OVERFLOW;
    std::memcpy(pBuf, path.c_str(), path.size() + 1);
    return NO_ERROR;
}

}  // namespace

extern "C" APIRET APIENTRY DosQueryHostPath(PCSZ pszPath, PCHAR pBuf, ULONG cbBuf) {
    if (!pszPath || !pBuf) return ERROR_INVALID_PARAMETER;
    return answer(os2::dos::hostPathFor(pszPath), pBuf, cbBuf);
}

// The reverse direction, with the same buffer rules and return codes as DosQueryHostPath.
extern "C" APIRET APIENTRY DosQueryPathOfHostPath(PCSZ pszHostPath, PCHAR pBuf, ULONG cbBuf) {
    if (!pszHostPath || !pBuf) return ERROR_INVALID_PARAMETER;
    return answer(os2::dos::drivePathFor(pszHostPath), pBuf, cbBuf);
}
