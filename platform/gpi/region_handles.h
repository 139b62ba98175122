// Region objects behind HRGN handles, in the coordinates of the PS they were
// made with (pixels, origin lower left). The window manager uses them for
// update regions.
#pragma once

#include "gpi/region.h"
#include "os2def.h"

namespace os2::gpi {

HRGN createRegionHandle(Region region);
Region *lookupRegion(HRGN hrgn);
bool destroyRegionHandle(HRGN hrgn);

}  // namespace os2::gpi
