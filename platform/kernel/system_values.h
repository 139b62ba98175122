// System values (WinQuerySysValue): metrics and timings of the desktop.
#pragma once

#include "os2def.h"

namespace os2::kernel {

LONG systemValue(LONG id);
void resetSystemValues();

}  // namespace os2::kernel
