// The software framebuffer everything is composed into: 32-bit 0x00RRGGBB
// pixels, row 0 at the bottom as in GPI. It remembers which rectangles were
// drawn since the backend last uploaded them.
#pragma once

#include <cstdint>
#include <vector>

#include "gpi/region.h"

namespace os2 {

class Surface {
public:
    Surface(int32_t width, int32_t height) { resize(width, height); }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    void resize(int32_t width, int32_t height) {
        width_ = std::max(width, 0);
        height_ = std::max(height, 0);
        pixels_.assign(static_cast<size_t>(width_) * height_, 0);
        damaged_.assign(1, bounds());
    }

    uint32_t pixel(int32_t x, int32_t y) const {
        return bounds().contains(x, y) ? pixels_[static_cast<size_t>(y) * width_ + x] : 0;
    }
    // Unchecked access for rasterisers that have clipped already.
    uint32_t *row(int32_t y) { return &pixels_[static_cast<size_t>(y) * width_]; }
    const uint32_t *row(int32_t y) const { return &pixels_[static_cast<size_t>(y) * width_]; }

    void fill(const Rect &area, uint32_t rgb) {
        Rect r = area.intersected(bounds());
        if (r.empty()) return;
        for (int32_t y = r.bottom; y < r.top; ++y) std::fill(row(y) + r.left, row(y) + r.right, rgb);
        damage(r);
    }

    // Damage is kept as a short list of rectangles, not as an exact region:
    // drawing many glyphs must not cost a region union each. A rectangle
    // inside a known one is dropped; past a handful the list collapses into
    // its bounding box, which only means uploading a little more.
    void damage(const Rect &r) {
        Rect d = r.intersected(bounds());
        if (d.empty()) return;
        for (Rect &known : damaged_) {
            if (known.intersected(d) == d) return;
            if (d.intersected(known) == known) {
                known = d;
                return;
            }
        }
        if (damaged_.size() >= kMaxDamageRects) {
            Rect all = d;
            for (const Rect &known : damaged_) all = all.united(known);
            damaged_.assign(1, all);
            return;
        }
        damaged_.push_back(d);
    }
    Region takeDamage() {
        Region d;
        for (const Rect &r : damaged_) d.unite(r);
        damaged_.clear();
        return d;
    }

private:
    static constexpr size_t kMaxDamageRects = 32;
    int32_t width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<Rect> damaged_;
};

}  // namespace os2
