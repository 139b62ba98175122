// Pixel-level drawing into a Surface through a clip region: spans with a
// brush (colour, pattern, mixes), pixels and lines with a pen, coverage
// masks for glyphs and images. Knows nothing of presentation spaces; all
// coordinates here are surface coordinates.
#pragma once

#include <cstdint>
#include <span>
#include <algorithm>
#include <vector>

#include "gpi/pattern.h"
#include "gpi/surface.h"

namespace os2::gpi {

struct Brush {
    uint32_t fore = 0, back = 0xFFFFFF;
    LONG mix = 2, backMix = 5;         // FM_OVERPAINT, BM_LEAVEALONE
    const Pattern *pattern = nullptr;  // nullptr = solid
    POINTL patternRef{0, 0};           // surface position of the pattern's (0, 0)
};

struct Pen {
    uint32_t color = 0;
    LONG mix = 2;
    uint16_t style = 0xFFFF;  // bit i set: step i of 16 is drawn
};

// A horizontal run of pixels, both ends included.
struct Span {
    int32_t y, x0, x1;
};

class Painter {
public:
    Painter(Surface &surface, const Region &clip) : surface_(surface), clip_(clip) {}
    ~Painter() { surface_.damage(touched_); }
    Painter(const Painter &) = delete;
    Painter &operator=(const Painter &) = delete;

    Surface &surface() { return surface_; }

    void fillSpan(const Span &span, const Brush &brush);
    void fillSpans(std::span<const Span> spans, const Brush &brush);
    void fillRect(const Rect &r, const Brush &brush);
    void plot(int32_t x, int32_t y, uint32_t color, LONG mix);
    // Draws from a to b, both ends included unless `skipLast`. `step`
    // carries the position in the line style across joined lines.
    void line(POINTL a, POINTL b, const Pen &pen, uint32_t &step, bool skipLast = false);
    // Blends a coverage mask (0..255 per pixel, row 0 at the top) whose
    // top-left pixel lands at (x, top).
    void coverage(int32_t x, int32_t top, int32_t width, int32_t height, std::span<const uint8_t> alpha,
                  uint32_t color, LONG mix);
    // Applies `f(x, y, pixel&)` to each clipped pixel of `r`.
    template <typename F>
    void forEachPixel(const Rect &r, F &&f) {
        for (const Rect &c : clip_.rects()) {
            Rect a = r.intersected(c).intersected(surface_.bounds());
            if (a.empty()) continue;
            for (int32_t y = a.bottom; y < a.top; ++y) {
                uint32_t *row = surface_.row(y);
                for (int32_t x = a.left; x < a.right; ++x) f(x, y, row[x]);
            }
            touch(a);
        }
    }

    // Calls `f(y, x0, x1, row)` for each clipped run of `r` (x1 excluded).
    template <typename F>
    void forEachRow(const Rect &r, F &&f) {
        for (const Rect &c : clip_.rects()) {
            Rect a = r.intersected(c).intersected(surface_.bounds());
            if (a.empty()) continue;
            for (int32_t y = a.bottom; y < a.top; ++y) f(y, a.left, a.right, surface_.row(y));
            touch(a);
        }
    }

private:
    void touch(const Rect &r) { touched_ = touched_.united(r); }

    Surface &surface_;
    const Region &clip_;
    Rect touched_;
};

// Visits the pixels of the line from a to b (both ends included) that lie in
// `limit`, as f(k, x, y) with k the pixel's index counted from a. Each
// pixel's minor coordinate is the nearest one, halves rounded away from a,
// so a line's pixels do not depend on the rest of the drawing and long
// lines cost only what lies inside `limit`.
template <typename F>
void forEachLinePixel(POINTL a, POINTL b, const Rect &limit, F &&f) {
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (limit.empty()) return;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const int64_t majorStart = xMajor ? a.x : a.y, majorStep = xMajor ? sx : sy;
    const int64_t lo = xMajor ? limit.left : limit.bottom, hi = (xMajor ? limit.right : limit.top) - 1;
    // k range whose major coordinate lies in [lo, hi].
    int64_t k0 = majorStep > 0 ? lo - majorStart : majorStart - hi;
    int64_t k1 = majorStep > 0 ? hi - majorStart : majorStart - lo;
    k0 = std::max<int64_t>(k0, 0);
    k1 = std::min<int64_t>(k1, major);
    for (int64_t k = k0; k <= k1; ++k) {
        int64_t m = major == 0 ? 0 : (2 * k * minor + major) / (2 * major);
        int64_t x = xMajor ? a.x + sx * k : a.x + sx * m;
        int64_t y = xMajor ? a.y + sy * m : a.y + sy * k;
        if (x < limit.left || x >= limit.right || y < limit.bottom || y >= limit.top) continue;
        f(k, static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
}

}  // namespace os2::gpi
