/*
 * Draws bevels, glyphs and title-bar buttons out of filled rectangles alone. Coordinates follow
 * Presentation Manager: the origin is at the bottom left, so yTop is the larger value, and the
 * right and top edges are exclusive. drawTitleButton paints the face, bevels it and hands the
 * interior to drawGlyph; windowText stands apart and copies a window's text. Nothing is kept
 * between calls.
 */
#include "controls/look.h"

#include <algorithm>
#include <vector>

namespace os2::controls {

RECTL inset(const RECTL &r, LONG dx, LONG dy) { return RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight - dx, r.yTop - dy}; }

void drawBevel(HPS hps, const RECTL &r, Bevel bevel, LONG width) {
    const LONG light = bevel == Bevel::Raised ? SYSCLR_BUTTONLIGHT : SYSCLR_BUTTONDARK;
    const LONG dark = bevel == Bevel::Raised ? SYSCLR_BUTTONDARK : SYSCLR_BUTTONLIGHT;
    for (LONG i = 0; i < width; ++i) {
        RECTL e = inset(r, i, i);
        // inset can turn a small rectangle inside out, so the rings stop there. A 3 by 3 square
        // takes two rings and returns at i = 2.
        if (e.xRight <= e.xLeft || e.yTop <= e.yBottom) return;
        RECTL top{e.xLeft, e.yTop - 1, e.xRight, e.yTop};
        RECTL left{e.xLeft, e.yBottom, e.xLeft + 1, e.yTop};
        RECTL bottom{e.xLeft + 1, e.yBottom, e.xRight, e.yBottom + 1};
        // Painted last and up to yTop, so this edge takes the top right corner, while the bottom
        // edge starts one pixel in and leaves the bottom left corner to the left edge.
        RECTL right{e.xRight - 1, e.yBottom + 1, e.xRight, e.yTop};
        WinFillRect(hps, &top, light);
        WinFillRect(hps, &left, light);
        WinFillRect(hps, &bottom, dark);
        WinFillRect(hps, &right, dark);
    }
}

namespace {

void fill(HPS hps, LONG l, LONG b, LONG r, LONG t, LONG color) {
    RECTL box{l, b, r, t};
    WinFillRect(hps, &box, color);
}

void outline(HPS hps, LONG l, LONG b, LONG r, LONG t, LONG color, LONG topWidth) {
    fill(hps, l, t - topWidth, r, t, color);
    fill(hps, l, b, r, b + 1, color);
    fill(hps, l, b, l + 1, t, color);
    fill(hps, r - 1, b, r, t, color);
}

}  // namespace

void drawGlyph(HPS hps, const RECTL &r, Glyph glyph, LONG color) {
    const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
    const LONG cx = r.xLeft + w / 2, cy = r.yBottom + h / 2;
    // A 20 by 16 area gives 8; a 6 by 6 one gives 4 instead of 3.
    const LONG s = std::max<LONG>(4, std::min(w, h) / 2);  // glyph box side
    const LONG l = cx - s / 2, b = cy - s / 2;
    switch (glyph) {
        case Glyph::Minimize: outline(hps, cx - 2, b, cx + 2, b + 4, color, 1); break;
        case Glyph::Maximize: outline(hps, l, b, l + s, b + s, color, 2); break;
        case Glyph::Restore:
            outline(hps, l + s / 3, b + s / 3, l + s, b + s, color, 2);
            // The front window's area is blanked first, or the lines of the window behind would
            // show through.
            fill(hps, l, b, l + (2 * s) / 3, b + (2 * s) / 3, SYSCLR_BUTTONMIDDLE);
            outline(hps, l, b, l + (2 * s) / 3, b + (2 * s) / 3, color, 2);
            break;
        case Glyph::Hide: fill(hps, cx - 2, cy - 2, cx + 2, cy + 2, color); break;
        case Glyph::Close:
            for (LONG i = 0; i < s; ++i) {
                fill(hps, l + i, b + i, l + i + 2, b + i + 1, color);
                fill(hps, l + i, b + s - 1 - i, l + i + 2, b + s - i, color);
            }
            break;
        case Glyph::SystemMenu:
            fill(hps, l, cy - 1, l + s, cy + 2, color);
            break;
        case Glyph::CascadeArrow:
            // Four columns 7, 5, 3 and 1 pixels high form a triangle pointing right.
            for (LONG i = 0; i < 4; ++i) fill(hps, cx - 2 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i, color);
            break;
        case Glyph::CheckMark:
            for (LONG i = 0; i < 3; ++i) fill(hps, cx - 4 + i, cy - i, cx - 3 + i, cy - i + 2, color);
            for (LONG i = 0; i < 5; ++i) fill(hps, cx - 1 + i, cy - 2 + i, cx + i, cy + i, color);
            break;
    }
}

void drawTitleButton(HPS hps, const RECTL &r, Glyph glyph, bool pressed) {
    RECTL face = r;
    WinFillRect(hps, &face, SYSCLR_BUTTONMIDDLE);
    drawBevel(hps, face, pressed ? Bevel::Sunken : Bevel::Raised, 1);
    RECTL inner = inset(face, 1, 1);
    if (pressed) inner = RECTL{inner.xLeft + 1, inner.yBottom - 1, inner.xRight + 1, inner.yTop - 1};
    drawGlyph(hps, inner, glyph, SYSCLR_MENUTEXT);
}

std::string windowText(HWND hwnd) {
    LONG n = WinQueryWindowTextLength(hwnd);
    // The extra byte holds the terminator, and the zero fill leaves an empty string if the query
    // writes nothing.
    std::vector<char> buf(static_cast<size_t>(n) + 1, 0);
    WinQueryWindowText(hwnd, n + 1, buf.data());
    return std::string(buf.data());
}

}  // namespace os2::controls
