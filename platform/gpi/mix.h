// Foreground mixes (FM_*) of GPI applied to 0x00RRGGBB pixels. The back mixes
// (BM_*) share the values of the mixes they name.
#pragma once

#include <cstdint>

#include "os2def.h"

namespace os2::gpi {

inline uint32_t applyMix(LONG mix, uint32_t src, uint32_t dst) {
    constexpr uint32_t kAll = 0xFFFFFF;
    switch (mix) {
        case 1: return (src | dst) & kAll;      // FM_OR
        case 4: return (src ^ dst) & kAll;      // FM_XOR
        case 5: return dst;                     // FM_LEAVEALONE
        case 6: return src & dst;               // FM_AND
        case 7: return ~src & dst & kAll;       // FM_SUBTRACT
        case 8: return src & ~dst & kAll;       // FM_MASKSRCNOT
        case 9: return 0;                       // FM_ZERO
        case 10: return ~(src | dst) & kAll;    // FM_NOTMERGESRC
        case 11: return ~(src ^ dst) & kAll;    // FM_NOTXORSRC
        case 12: return ~dst & kAll;            // FM_INVERT
        case 13: return (src | ~dst) & kAll;    // FM_MERGESRCNOT
        case 14: return ~src & kAll;            // FM_NOTCOPYSRC
        case 15: return (~src | dst) & kAll;    // FM_MERGENOTSRC
        case 16: return ~(src & dst) & kAll;    // FM_NOTMASKSRC
        case 17: return kAll;                   // FM_ONE
        default: return src & kAll;             // FM_DEFAULT, FM_OVERPAINT
    }
}

// True when the mix leaves the destination as it is (nothing to draw).
inline bool mixLeavesAlone(LONG mix) { return mix == 5; }

}  // namespace os2::gpi
