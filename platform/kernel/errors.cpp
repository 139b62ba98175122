/*
 * Keeps one error per thread: setting overwrites it, and taking it resets it to 0.
 */
#include "kernel/errors.h"

namespace os2::kernel {

namespace {
thread_local ERRORID lastError = 0;
}

void setError(USHORT code, USHORT severity) { lastError = MAKEERRORID(severity, code); }

ERRORID takeLastError() {
    ERRORID e = lastError;
    lastError = 0;
    return e;
}

}  // namespace os2::kernel
