// Bitmap objects (HBITMAP): a 32-bit surface with the header it was made
// from, and the memory device contexts that memory presentation spaces draw
// into through a selected bitmap.
#pragma once

#include "gpi/bitmap_file.h"
#include "gpi/surface.h"

namespace os2::gpi {

struct Bitmap {
    Surface surface;
    BITMAPINFOHEADER2 header{};
    HPS selectedInto = 0;  // the memory PS it is selected into, if any
    explicit Bitmap(int32_t width, int32_t height) : surface(width, height) {}
};

HBITMAP createBitmap(const DecodedBitmap &image);
Bitmap *lookupBitmap(HBITMAP hbm);

// Bitmap data of a module's resource of this type and id; empty when missing.
std::span<const uint8_t> resourceBytes(HMODULE module, ULONG type, ULONG id);

}  // namespace os2::gpi
