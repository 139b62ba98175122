// The last error of the calling thread, as WinGetLastError reports it.
#pragma once

#include "os2.h"

namespace os2::kernel {

void setError(USHORT code, USHORT severity = SEVERITY_ERROR);
ERRORID takeLastError();

}  // namespace os2::kernel
