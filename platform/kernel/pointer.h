// Pointer and icon objects (HPOINTER). The window manager owns the table:
// it makes the system pointers and icons and shows pointers as host cursors;
// GPI loads pointers from resources and draws them (WinDrawPointer).
#pragma once

#include <cstdint>
#include <vector>

#include "os2def.h"

namespace os2::kernel {

struct PointerImage {
    int32_t width = 0, height = 0;
    // 0xAARRGGBB, row 0 at the bottom. Alpha 0 is transparent; an inverting
    // pixel of the OS/2 AND/XOR format has alpha 0 and `inverts` set.
    std::vector<uint32_t> argb;
    std::vector<bool> inverts;
    POINTL hotspot{0, 0};  // from the lower left corner
    LONG systemId = -1;    // the SPTR_ value of a system pointer, else -1
    bool isIcon = false;
};

HPOINTER createPointer(PointerImage image);
const PointerImage *lookupPointer(HPOINTER pointer);
// System pointers are never destroyed; returns FALSE for them.
BOOL destroyPointer(HPOINTER pointer);
// Drops every pointer (the platform is ending).
void resetPointers();

}  // namespace os2::kernel
