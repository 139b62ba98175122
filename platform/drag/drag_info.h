// Drag information blocks: the platform keeps every live block with its
// count of holders, so a stale or foreign pointer is refused, not used.
#pragma once

#include "os2.h"

namespace os2::drag {

// When the last holder frees the block, the string handles of its items go
// too. For blocks the platform fills itself, whose names nobody else owns.
void deleteItemStringsWithBlock(PDRAGINFO info);

}  // namespace os2::drag
