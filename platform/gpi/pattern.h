// Area fill patterns (PATSYM_*) as 8x8 bit masks, row 0 at the bottom. A set
// bit takes the foreground colour and mix, a clear bit the background colour
// and back mix.
#pragma once

#include <cstdint>

#include "os2def.h"

namespace os2::gpi {

struct Pattern {
    uint8_t rows[8];
    // (x, y) relative to the pattern reference point.
    bool foreground(int32_t x, int32_t y) const { return (rows[y & 7] >> (7 - (x & 7))) & 1; }
};

// The pattern of a PATSYM_ value; nullptr means solid. Unknown symbols are
// solid too.
const Pattern *patternFor(LONG symbol);

}  // namespace os2::gpi
