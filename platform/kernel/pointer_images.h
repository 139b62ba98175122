// The images of the system pointers and icons, drawn by the platform.
#pragma once

#include "kernel/pointer.h"

namespace os2::kernel {

// The image of a SPTR_ value; an empty image for an unknown one.
PointerImage systemPointerImage(LONG sptr);

}  // namespace os2::kernel
