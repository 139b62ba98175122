// Presentation spaces: the drawing state GPI calls work on, bound to a
// target surface, an origin and a clip region in surface coordinates.
#pragma once

#include <memory>

#include "core/handle_table.h"
#include "gpi/surface.h"
#include "os2def.h"

namespace os2::gpi {

struct PresentationSpace {
    Surface *surface = nullptr;  // where pixels go; the desktop or a bitmap
    POINTL origin{0, 0};         // surface position of the PS's (0, 0)
    Region clip;                 // in surface coordinates; drawing never leaves it
    HWND window = 0;             // window of a window PS, 0 otherwise
    LONG color = -3;             // CLR_DEFAULT
    LONG backColor = -3;         // CLR_DEFAULT
    bool rgbMode = false;        // GpiCreateLogColorTable with LCOLF_RGB
};

// Creates a presentation space drawing into `surface` with its (0, 0) at
// `origin` and clipped to `visible` (surface coordinates). Used by the
// window manager for WinGetPS and WinBeginPaint.
HPS createWindowPS(HWND window, Surface &surface, POINTL origin, const Region &visible);
void destroyPS(HPS hps);
PresentationSpace *lookupPS(HPS hps);

// Resolves a colour of this PS (an index, a system colour or, in RGB mode,
// an RGB value) to 0x00RRGGBB.
uint32_t resolveColor(const PresentationSpace &ps, LONG color);

// Fills a rectangle in PS coordinates, clipped to the PS's clip region.
void fillRect(PresentationSpace &ps, const Rect &area, uint32_t rgb);

// Drops every presentation space (the platform is ending).
void resetPresentationSpaces();

}  // namespace os2::gpi
