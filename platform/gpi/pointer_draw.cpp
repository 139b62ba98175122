// Pointers and icons: WinLoadPointer from resources, WinDestroyPointer,
// WinDrawPointer.
#include "gpi/bitmap.h"
#include "gpi/mix.h"
#include "gpi/pointer_file.h"
#include "gpi/presentation_space.h"

using namespace os2;
using namespace os2::gpi;

extern "C" {

HPOINTER APIENTRY WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres) {
    auto image = decodePointerFile(resourceBytes(hmod, RT_POINTER, idres));
    return image ? kernel::createPointer(std::move(*image)) : NULLHANDLE;
}

BOOL APIENTRY WinDestroyPointer(HPOINTER hptr) { return kernel::destroyPointer(hptr); }

// Draws the image with its lower left corner at (x, y): transparent pixels
// leave the screen, inverting ones invert it. DP_HALFTONED draws every
// other pixel, DP_INVERTED the inverse colours, DP_MINI at half size.
BOOL APIENTRY WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs) {
    PresentationSpace *ps = lookupPS(hps);
    const kernel::PointerImage *image = kernel::lookupPointer(hptr);
    if (!ps || !image) return FALSE;
    if (!ps->surface) return TRUE;
    const int32_t scale = (fs & DP_MINI) ? 2 : 1;
    const int32_t w = image->width / scale, h = image->height / scale;
    Painter painter(*ps->surface, ps->clip);
    POINTL at = toSurface(*ps, {x, y});
    painter.forEachPixel({at.x, at.y, at.x + w, at.y + h}, [&](int32_t px, int32_t py, uint32_t &pixel) {
        if ((fs & DP_HALFTONED) && ((px - at.x + py - at.y) & 1)) return;
        size_t i = static_cast<size_t>((py - at.y) * scale) * image->width + static_cast<size_t>((px - at.x) * scale);
        uint32_t argb = image->argb[i];
        if (image->inverts[i]) {
            pixel = applyMix(FM_INVERT, 0, pixel);
            return;
        }
        uint32_t alpha = argb >> 24;
        if (alpha == 0) return;
        uint32_t color = (fs & DP_INVERTED) ? ~argb & 0xFFFFFF : argb & 0xFFFFFF;
        if (alpha == 255) {
            pixel = color;
            return;
        }
        uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            uint32_t s = (color >> shift) & 0xFF, d = (pixel >> shift) & 0xFF;
            out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
        }
        pixel = out;
    });
    return TRUE;
}

}  // extern "C"
