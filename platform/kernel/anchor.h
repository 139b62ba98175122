// Anchor blocks: one per thread that called WinInitialize.
#pragma once

#include "os2.h"

namespace os2::kernel {

HAB currentAnchorBlock();
bool isAnchorBlock(HAB hab);

}  // namespace os2::kernel
