// The system colours (Warp 4 scheme) and the default colour-index table.
#pragma once

#include <cstdint>

#include "os2def.h"

namespace os2::kernel {

// 0x00RRGGBB of a SYSCLR_ value; 0 for an unknown one.
uint32_t systemColor(LONG sysclr);
// 0x00RRGGBB of a colour index (CLR_ values 0-15, CLR_BLACK, CLR_WHITE,
// CLR_DEFAULT) or a SYSCLR_ value.
uint32_t indexColorToRgb(LONG index);
void resetSystemColors();

}  // namespace os2::kernel
