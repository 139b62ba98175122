// The picture a group box must show, computed from the frame polygons
// with the test's own geometry and polygon model.
#pragma once

#include <cstring>
#include <sstream>

#include "frame_polygons.h"
#include "orveld_fixture.h"
#include "polygon_model.h"

namespace orveldtest {

// Negative, so it can never equal a real pixel: OrveldTest::pixel masks its result to 24 bits.
constexpr long kAnyColor = -1;  // caption area: text or highlight

// Colours are held as long, not ULONG, so that kAnyColor fits beside the RGB values. Row 0 is the
// window's bottom row, as in window coordinates; at() checks no range.
struct Picture {
    LONG cx = 0, cy = 0;
    std::vector<long> color;  // row by row from the bottom
    long at(LONG x, LONG y) const { return color[static_cast<size_t>(y * cx + x)]; }
};

// Caption size as the control's font measures it.
inline SIZEL captionSize(HWND hwnd, PCSZ caption) {
    HPS hps = WinGetPS(hwnd);
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    POINTL box[TXTBOX_COUNT];
    LONG width = 0;
    // The TXTBOX_CONCAT point is where a following string would start, so this is the advance
    // width, not the width of the ink. An empty caption keeps width 0 but still gets the font's
    // height.
    if (*caption && GpiQueryTextBox(hps, static_cast<LONG>(std::strlen(caption)), const_cast<PCH>(caption), TXTBOX_COUNT, box))
        width = box[TXTBOX_CONCAT].x;
    WinReleasePS(hps);
    return SIZEL{width, fm.lMaxBaselineExt};
}

// The result may point into a per-thread string that the next call overwrites, so compare or print
// it before calling again. GBS_INNERCAPTION has no effect when GBS_BOXEDCAPTION is set.
inline const char *layoutName(ULONG style) {
    static thread_local std::string name;
    bool boxed = style & GBS_BOXEDCAPTION, inside = !boxed && (style & GBS_INNERCAPTION);
    LONG gap = (style & GBS_GAP) >> 3;
    std::string tab = !(style & GBS_TAB) ? "none" : (style & DT_CENTER) ? "centred" : (style & DT_RIGHT) ? "right" : "left";
    if (boxed && gap == 0) return "boxed separate";
    name = std::string(boxed ? "boxed " : inside ? "inside " : "above ") + tab + (boxed ? " gapped" : "");
    return name.c_str();
}

// style is the painting style (an empty caption already folded in).
inline Picture expectedGroupBox(ULONG style, LONG cx, LONG cy, SIZEL text, ULONG background, bool caption) {
    // A depth of 0 counts as 1, and the gap is a multiple of the depth. Style bits 2 | (1 << 3)
    // give d = 2, gap = 1, g = 2 and t = 4.
    const long d = (style & 7) ? (style & 7) : 1, gap = (style & GBS_GAP) >> 3, g = gap * d, t = d + g;
    const bool boxed = style & GBS_BOXEDCAPTION, framed = boxed || (style & GBS_INNERCAPTION);
    const long yb = framed ? cy - text.cy - 2 - t : cy - text.cy - 2;
    long x0 = framed ? t : 0, x1 = framed ? cx - t : cx;
    // The tab is the text plus 6 pixels, and a centred one may overhang both sides: cx = 60 with a
    // text width of 200 gives x0 = -73 and x1 = 133.
    if (style & GBS_TAB) {
        if (style & DT_CENTER)
            x0 = (cx - text.cx) / 2 - 3;
        else if (style & DT_RIGHT)
            x0 = framed ? cx - text.cx - 6 - t : cx - text.cx - 6;
        else
            x0 = framed ? t : 0;
        x1 = x0 + text.cx + 6;
    }
    Quantities q{{"cx", cx}, {"cy", cy}, {"d", d}, {"g", g}, {"k", d == 1 ? 1 : 2}, {"yb", yb}, {"x0", x0}, {"x1", x1}};
    // The table must hold a row named exactly as layoutName gives it, because row is dereferenced
    // without a test.
    const FramePolygons *row = nullptr;
    for (const FramePolygons &p : kFramePolygons)
        if (std::string(p.layout) == layoutName(style)) row = &p;
    Area fill = parseArea(row->lists[1], q);
    // Bands 0 and 1 take the first bevel colour, 2 and 3 the second. Without a gap, bands 1 and 3
    // stay empty.
    Area bands[4] = {parseArea(row->lists[2], q), gap ? parseArea(row->lists[3], q) : Area{},
                     parseArea(row->lists[4], q), gap ? parseArea(row->lists[5], q) : Area{}};
    const ULONG a = style & GBS_RAISED ? kLight : kDark, b = style & GBS_RAISED ? kDark : kLight;
    const ULONG bandColor[4] = {a, a, b, b};
    const long capTop = framed ? cy - t : cy;
    Picture p{cx, cy, std::vector<long>(static_cast<size_t>(cx * cy), static_cast<long>(background))};
    for (LONG y = 0; y < cy; ++y)
        for (LONG x = 0; x < cx; ++x) {
            long c = static_cast<long>(background);
            // Later assignments win, so the caption's tolerance holds only where neither the fill
            // nor a band covers the pixel.
            if (caption && x >= x0 && x <= x1 && y >= yb && y <= capTop) c = kAnyColor;
            if (!(style & GBS_NOFILL) && covers(fill, x, y)) c = kBack;
            for (int i = 0; i < 4; ++i)
                if (covers(bands[i], x, y)) c = bandColor[i];
            p.color[static_cast<size_t>(y * cx + x)] = c;
        }
    return p;
}

// Empty when the window shows the picture; else the first differences.
inline std::string differences(HWND hwnd, const Picture &p) {
    std::ostringstream out;
    int n = 0;
    for (LONG y = p.cy - 1; y >= 0; --y)
        for (LONG x = 0; x < p.cx; ++x) {
            long want = p.at(x, y);
            ULONG got = OrveldTest::pixel(hwnd, x, y);
            if (want == kAnyColor || static_cast<ULONG>(want) == got) continue;
            // Every mismatch is counted but only eight are listed: 20 wrong pixels give eight
            // entries and then "20 pixels differ".
            if (n++ < 8) out << "(" << x << "," << y << ") want " << std::hex << want << " got " << got << std::dec << "; ";
        }
    if (n) out << n << " pixels differ";
    return out.str();
}

// The same picture with its pixels as one character each (for failures).
inline std::string drawing(HWND hwnd, LONG cx, LONG cy) {
    std::string s;
    for (LONG y = cy - 1; y >= 0; --y) {
        for (LONG x = 0; x < cx; ++x) {
            ULONG c = OrveldTest::pixel(hwnd, x, y);
            // Reads the live window, not the expected picture. '?' is any colour outside these
            // four, such as caption text.
            s += c == kLight ? 'L' : c == kDark ? 'D' : c == kBack ? 'b' : c == kParentColor ? '.' : '?';
        }
        s += '\n';
    }
    return s;
}

}  // namespace orveldtest
