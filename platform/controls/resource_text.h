// Controls that show an image take it from their window text: "#123" names
// resource 123 of the program's own module.
#pragma once

#include <algorithm>
#include <charconv>
#include <string_view>

#include "os2.h"

namespace os2::controls {

// The id in a "#<decimal>" text, or 0 when the text is anything else
// (no digits, trailing characters, an id past 65535).
inline ULONG resourceIdFromText(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') return 0;
    ULONG id = 0;
    const char *end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data() + 1, end, id);
    if (error != std::errc{} || stop != end || id > 0xFFFF) return 0;
    return id;
}

// The size of a bitmap in pixels; 0 x 0 for a handle that is not one.
inline SIZEL bitmapSize(HBITMAP hbm) {
    BITMAPINFOHEADER2 info{};
    info.cbFix = 16;
    if (!hbm || !GpiQueryBitmapInfoHeader(hbm, &info)) return SIZEL{0, 0};
    return SIZEL{static_cast<LONG>(info.cx), static_cast<LONG>(info.cy)};
}

// Draws `hbm` centred in `area` (moved by `shift`), clipped to `area`;
// halftoned for the disabled look.
inline void drawBitmapCentred(HPS hps, HBITMAP hbm, const RECTL &area, POINTL shift, bool halftone) {
    const SIZEL size = bitmapSize(hbm);
    if (size.cx <= 0 || size.cy <= 0) return;
    const LONG x = area.xLeft + (area.xRight - area.xLeft - size.cx) / 2 + shift.x;
    const LONG y = area.yBottom + (area.yTop - area.yBottom - size.cy) / 2 + shift.y;
    // The part of the bitmap that lands inside the area, in bitmap pixels.
    RECTL part{std::max<LONG>(area.xLeft - x, 0), std::max<LONG>(area.yBottom - y, 0),
               std::min<LONG>(area.xRight - x, size.cx), std::min<LONG>(area.yTop - y, size.cy)};
    if (part.xLeft >= part.xRight || part.yBottom >= part.yTop) return;
    POINTL at{x + part.xLeft, y + part.yBottom};
    WinDrawBitmap(hps, hbm, &part, &at, 0, 0, halftone ? DBM_HALFTONE : DBM_NORMAL);
}

}  // namespace os2::controls
