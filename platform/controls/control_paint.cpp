/*
 * Supplies the drawing and measuring that the controls share. Colours are looked up from
 * presentation parameters or system colours and handed to the drawing functions. Bevels, focus
 * rectangles, arrows and glyphs are all composed of small fillRect calls, so they have no curves
 * or line styles and need no drawing state. Rectangles exclude their right and top edges, and y
 * grows upward.
 */
#include "controls/control_paint.h"

#include <algorithm>
#include <string>

namespace os2::controls {

LONG presColor(HWND hwnd, ULONG ppRgb, ULONG ppIndex, LONG sysColor) {
    LONG rgb = 0;
    // The call returns the length of the value found, so any result but the size of a LONG falls
    // back to the system colour. QPF_ID2COLORINDEX turns an index parameter into RGB.
    if (WinQueryPresParam(hwnd, ppRgb, ppIndex, nullptr, sizeof rgb, &rgb, QPF_ID2COLORINDEX) == sizeof rgb)
        return rgb;
    return WinQuerySysColor(HWND_DESKTOP, sysColor, 0);
}

Palette paletteOf(HWND hwnd, LONG sysBack) {
    return Palette{
        presColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT),
        presColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, sysBack),
        presColor(hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX, SYSCLR_HILITEFOREGROUND),
        presColor(hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX, SYSCLR_HILITEBACKGROUND),
        presColor(hwnd, PP_DISABLEDFOREGROUNDCOLOR, PP_DISABLEDFOREGROUNDCOLORINDEX, SYSCLR_MENUDISABLEDTEXT),
    };
}

void useRgb(HPS hps) { GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr); }

PaintScope::PaintScope(HWND hwnd) : hps_(WinBeginPaint(hwnd, 0, &update_)) { useRgb(hps_); }
PaintScope::~PaintScope() { WinEndPaint(hps_); }

void fillRect(HPS hps, const RECTL &r, LONG color) {
    if (r.xRight <= r.xLeft || r.yTop <= r.yBottom) return;
    RECTL copy = r;
    WinFillRect(hps, &copy, color);
}

RECTL inset(const RECTL &r, LONG dx, LONG dy) { return RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight - dx, r.yTop - dy}; }

// Left and bottom are inside, right and top are not. Adjacent rectangles therefore share no point,
// and an empty one contains nothing.
bool contains(const RECTL &r, LONG x, LONG y) { return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop; }

void drawBevel(HPS hps, const RECTL &r, Bevel bevel, LONG width) {
    const LONG topLeft = bevel == Bevel::Raised ? SYSCLR_BUTTONLIGHT : SYSCLR_BUTTONDARK;
    const LONG bottomRight = bevel == Bevel::Raised ? SYSCLR_BUTTONDARK : SYSCLR_BUTTONLIGHT;
    for (LONG i = 0; i < width; ++i) {
        const RECTL e = inset(r, i, i);
        // Stops once the rings have used up the rectangle, so a width too large for it does no
        // harm.
        if (e.xRight <= e.xLeft || e.yTop <= e.yBottom) return;
        fillRect(hps, {e.xLeft, e.yTop - 1, e.xRight, e.yTop}, topLeft);
        fillRect(hps, {e.xLeft, e.yBottom, e.xLeft + 1, e.yTop}, topLeft);
        fillRect(hps, {e.xLeft + 1, e.yBottom, e.xRight, e.yBottom + 1}, bottomRight);
        fillRect(hps, {e.xRight - 1, e.yBottom + 1, e.xRight, e.yTop - 1}, bottomRight);
    }
}

// Paints every second pixel, starting from the left and the bottom. Opposite sides use the same
// steps, so their dots line up.
void drawFocusRect(HPS hps, const RECTL &r, LONG color) {
    for (LONG x = r.xLeft; x < r.xRight; x += 2) {
        fillRect(hps, {x, r.yBottom, x + 1, r.yBottom + 1}, color);
        fillRect(hps, {x, r.yTop - 1, x + 1, r.yTop}, color);
    }
    for (LONG y = r.yBottom; y < r.yTop; y += 2) {
        fillRect(hps, {r.xLeft, y, r.xLeft + 1, y + 1}, color);
        fillRect(hps, {r.xRight - 1, y, r.xRight, y + 1}, color);
    }
}

void drawArrow(HPS hps, const RECTL &r, Arrow dir, LONG color) {
    const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
    // An 18 by 18 rectangle gives 6 rows. Row i is 2i + 1 pixels across, so the triangle grows
    // from 1 pixel at its tip to 11 at its base.
    const LONG size = std::max<LONG>(2, std::min(w, h) / 3);  // rows of the triangle
    const LONG cx = r.xLeft + w / 2, cy = r.yBottom + h / 2;
    for (LONG i = 0; i < size; ++i) {
        switch (dir) {
            case Arrow::Up: fillRect(hps, {cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1}, color); break;
            case Arrow::Down: fillRect(hps, {cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}, color); break;
            case Arrow::Left: fillRect(hps, {cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}, color); break;
            case Arrow::Right: fillRect(hps, {cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1}, color); break;
        }
    }
}

namespace {

// A one-pixel outline with a top edge `topWidth` pixels high.
void outline(HPS hps, const RECTL &r, LONG color, LONG topWidth) {
    fillRect(hps, {r.xLeft, r.yTop - topWidth, r.xRight, r.yTop}, color);
    fillRect(hps, {r.xLeft, r.yBottom, r.xRight, r.yBottom + 1}, color);
    fillRect(hps, {r.xLeft, r.yBottom, r.xLeft + 1, r.yTop}, color);
    fillRect(hps, {r.xRight - 1, r.yBottom, r.xRight, r.yTop}, color);
}

}  // namespace

// The box side s is half the shorter side of `r`, at least 4: 20 by 20 gives 10. Minimize, Hide,
// CascadeArrow and CheckMark use fixed pixel offsets in some or all directions, so they do not
// grow with the rectangle.
void drawGlyph(HPS hps, const RECTL &r, Glyph glyph, LONG color) {
    const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
    const LONG cx = r.xLeft + w / 2, cy = r.yBottom + h / 2;
    const LONG s = std::max<LONG>(4, std::min(w, h) / 2);  // glyph box side
    const LONG l = cx - s / 2, b = cy - s / 2;
    switch (glyph) {
        case Glyph::Minimize: outline(hps, {cx - 2, b, cx + 2, b + 4}, color, 1); break;
        case Glyph::Maximize: outline(hps, {l, b, l + s, b + s}, color, 2); break;
        case Glyph::Restore:
            outline(hps, {l + s / 3, b + s / 3, l + s, b + s}, color, 2);
            // The order matters: the rear square is drawn first, this fill erases the part behind
            // the front square, and then the front outline goes on top. The fill colour matches
            // the face drawTitleButton paints.
            fillRect(hps, {l, b, l + (2 * s) / 3, b + (2 * s) / 3}, SYSCLR_BUTTONMIDDLE);
            outline(hps, {l, b, l + (2 * s) / 3, b + (2 * s) / 3}, color, 2);
            break;
        case Glyph::Hide: fillRect(hps, {cx - 2, cy - 2, cx + 2, cy + 2}, color); break;
        case Glyph::Close:
            // Each step draws one row of both diagonals, two pixels wide, one rising and one
            // falling.
            for (LONG i = 0; i < s; ++i) {
                fillRect(hps, {l + i, b + i, l + i + 2, b + i + 1}, color);
                fillRect(hps, {l + i, b + s - 1 - i, l + i + 2, b + s - i}, color);
            }
            break;
        case Glyph::SystemMenu: fillRect(hps, {l, cy - 1, l + s, cy + 2}, color); break;
        case Glyph::CascadeArrow:
            // Four columns of height 7, 5, 3 and 1 form a triangle pointing right.
            for (LONG i = 0; i < 4; ++i) fillRect(hps, {cx - 2 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i}, color);
            break;
        case Glyph::CheckMark:
            // Three falling columns, then five rising ones, each two pixels high. They meet at cy
            // - 2.
            for (LONG i = 0; i < 3; ++i) fillRect(hps, {cx - 4 + i, cy - i, cx - 3 + i, cy - i + 2}, color);
            for (LONG i = 0; i < 5; ++i) fillRect(hps, {cx - 1 + i, cy - 2 + i, cx + i, cy + i}, color);
            break;
    }
}

void drawTitleButton(HPS hps, const RECTL &r, Glyph glyph, bool pressed) {
    fillRect(hps, r, SYSCLR_BUTTONMIDDLE);
    drawBevel(hps, r, pressed ? Bevel::Sunken : Bevel::Raised, 1);
    RECTL inner = inset(r, 1, 1);
    // Moves the glyph one pixel right and down without resizing it, so it appears to sink with the
    // button.
    if (pressed) inner = RECTL{inner.xLeft + 1, inner.yBottom - 1, inner.xRight + 1, inner.yTop - 1};
    drawGlyph(hps, inner, glyph, SYSCLR_MENUTEXT);
}

FontBox fontBox(HPS hps) {
    FONTMETRICS fm{};
    // Fixed values stand in when the metrics cannot be read. Height and average width are at least
    // 1, so callers can divide by them.
    if (!GpiQueryFontMetrics(hps, sizeof fm, &fm)) return FontBox{16, 4, 7};
    return FontBox{std::max<LONG>(1, fm.lMaxBaselineExt), fm.lMaxDescender, std::max<LONG>(1, fm.lAveCharWidth)};
}

// The result has one entry more than the text has bytes, even on failure, when all entries are 0,
// so indexing by byte stays valid. Two characters 7 wide give 0, 7, 14.
std::vector<LONG> bytePositions(HPS hps, std::string_view text) {
    std::vector<POINTL> points(text.size() + 1);
    std::vector<LONG> x(text.size() + 1, 0);
    if (text.empty()) return x;
    if (!GpiQueryCharStringPos(hps, 0, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()), nullptr,
                               points.data()))
        return x;
    // The points are absolute, so the first is subtracted to make them relative to the string.
    for (size_t i = 0; i < points.size(); ++i) x[i] = points[i].x - points[0].x;
    return x;
}

LONG textWidth(HPS hps, std::string_view text) {
    if (text.empty()) return 0;
    POINTL box[TXTBOX_COUNT];
    if (!GpiQueryTextBox(hps, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()), TXTBOX_COUNT, box))
        return 0;
    // TXTBOX_CONCAT is where a following string would start, so this is the advance width rather
    // than the extent of the ink.
    return box[TXTBOX_CONCAT].x;
}

SIZEL drawnTextSize(HPS hps, std::string_view text) {
    std::string copy(text);
    // DT_QUERYEXTENT draws nothing and writes the needed size back into the rectangle, which
    // starts out large so that it does not limit the text.
    RECTL extent{0, 0, 0x7FFF, 0x7FFF};
    WinDrawText(hps, static_cast<LONG>(copy.size()), copy.data(), &extent, 0, 0,
                DT_LEFT | DT_BOTTOM | DT_MNEMONIC | DT_QUERYEXTENT);
    return SIZEL{extent.xRight - extent.xLeft, extent.yTop - extent.yBottom};
}

// `baseline` is the y of the text's baseline, not its bottom, so descenders reach below it. The
// colour stays set in the PS afterwards.
void drawText(HPS hps, LONG x, LONG baseline, std::string_view text, LONG color) {
    if (text.empty()) return;
    GpiSetColor(hps, color);
    POINTL at{x, baseline};
    GpiCharStringAt(hps, &at, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()));
}

}  // namespace os2::controls
