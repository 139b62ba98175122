// Text on a presentation space: the PS's font (its logical font, or the
// window's PP_FONTNAMESIZE, or the default), byte positions of a string and
// drawing a string on a baseline.
#pragma once

#include <string_view>
#include <vector>

#include "gpi/font.h"
#include "gpi/presentation_space.h"

namespace os2::gpi {

// The font text on this PS uses now; nullptr when no font is usable.
FontInstance *currentFont(PresentationSpace &ps);

// x of each byte's left edge relative to the start, plus the end: n + 1
// values. The bytes of one character after its first share its right edge,
// so a break never falls inside a character. `increments` (one per byte,
// summed per character) replace the font's advances when given.
std::vector<LONG> bytePositions(FontInstance &font, std::string_view bytes, const LONG *increments = nullptr);

struct TextOptions {
    ULONG flags = 0;                 // CHS_OPAQUE, CHS_CLIP, CHS_UNDERSCORE, CHS_STRIKEOUT
    const RECTL *rect = nullptr;     // for CHS_OPAQUE and CHS_CLIP, PS coordinates
    const LONG *increments = nullptr;
    bool halftone = false;           // only every other pixel, as disabled text
};

// Draws `bytes` with the baseline starting at `start` in the PS's text
// colour and mix; returns the x where the string ends.
LONG drawString(PresentationSpace &ps, POINTL start, std::string_view bytes, const TextOptions &options);

}  // namespace os2::gpi
