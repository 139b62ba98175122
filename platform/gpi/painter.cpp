/*
 * Turns spans, rectangles, lines and coverage masks into pixel changes inside the clip region.
 * Rectangles and span lists come down to fillSpan, lines to plot and masks to forEachPixel, and
 * the pixel mixes come from applyMix. Each path adds what it changed to one touched rectangle,
 * which reaches the surface only when the Painter is destroyed.
 */
#include "gpi/painter.h"

#include <cstdlib>

#include "gpi/mix.h"

namespace os2::gpi {

void Painter::fillSpan(const Span &span, const Brush &brush) {
    if (span.x1 < span.x0) return;
    const bool solid = brush.pattern == nullptr;
    // A patterned brush cannot stop here, because its clear bits still draw with backMix.
    if (solid && mixLeavesAlone(brush.mix)) return;
    for (const Rect &c : clip_.rects()) {
        if (span.y < c.bottom || span.y >= c.top) continue;
        int32_t x0 = std::max(span.x0, c.left), x1 = std::min(span.x1, c.right - 1);
        if (x0 > x1) continue;
        uint32_t *row = surface_.row(span.y);
        // Mixes 0 and 2 both reach applyMix's default case, so a plain fill gives the same pixels.
        if (solid && (brush.mix == 2 || brush.mix == 0)) {
            std::fill(row + x0, row + x1 + 1, brush.fore & 0xFFFFFF);
        } else {
            for (int32_t x = x0; x <= x1; ++x) {
                bool fg = solid || brush.pattern->foreground(x - brush.patternRef.x, span.y - brush.patternRef.y);
                row[x] = fg ? applyMix(brush.mix, brush.fore, row[x]) : applyMix(brush.backMix, brush.back, row[x]);
            }
        }
        touch({x0, span.y, x1 + 1, span.y + 1});
    }
}

void Painter::fillSpans(std::span<const Span> spans, const Brush &brush) {
    for (const Span &s : spans) fillSpan(s, brush);
}

void Painter::fillRect(const Rect &r, const Brush &brush) {
    for (int32_t y = r.bottom; y < r.top; ++y) fillSpan({y, r.left, r.right - 1}, brush);
}

void Painter::plot(int32_t x, int32_t y, uint32_t color, LONG mix) {
    if (!surface_.bounds().contains(x, y) || !clip_.contains(x, y)) return;
    uint32_t &p = surface_.row(y)[x];
    p = applyMix(mix, color, p);
    touch({x, y, x + 1, y + 1});
}

void Painter::line(POINTL a, POINTL b, const Pen &pen, uint32_t &step, bool skipLast) {
    int64_t length = std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y));
    // A line of a single point keeps its pixel even with skipLast.
    int64_t last = skipLast && length > 0 ? length - 1 : length;
    Rect limit = clip_.bounds().intersected(surface_.bounds());
    const uint32_t first = step;
    forEachLinePixel(a, b, limit, [&](int64_t k, int32_t x, int32_t y) {
        if (k > last) return;
        if ((pen.style >> ((first + k) & 15)) & 1) plot(x, y, pen.color, pen.mix);
    });
    // Clipped pixels count too, so clipping never shifts the line style. From (0,0) to (5,2) step
    // grows by 6, or by 5 with skipLast.
    step = first + static_cast<uint32_t>(last + 1);
}

void Painter::coverage(int32_t x, int32_t top, int32_t width, int32_t height, std::span<const uint8_t> alpha,
                       uint32_t color, LONG mix) {
    // Row 0 is the highest: top 10 and height 3 cover y 8 to 10.
    Rect box{x, top - height + 1, x + width, top + 1};
    const bool plain = mix == 0 || mix == 2;
    forEachPixel(box, [&](int32_t px, int32_t py, uint32_t &pixel) {
        uint8_t a = alpha[static_cast<size_t>(top - py) * width + (px - x)];
        if (a == 0) return;
        // Only overpainting can be blended; other mixes apply in full wherever coverage is not
        // zero.
        if (!plain || a == 255) {
            pixel = applyMix(mix, color, pixel);
            return;
        }
        uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            uint32_t s = (color >> shift) & 0xFF, d = (pixel >> shift) & 0xFF;
            out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
        }
        pixel = out;
    });
}

}  // namespace os2::gpi
