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
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<size_t>(width) * height, 0);
        damage_ = Region(bounds());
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

    void damage(const Rect &r) { damage_.unite(r.intersected(bounds())); }
    Region takeDamage() {
        Region d = std::move(damage_);
        damage_.clear();
        return d;
    }

private:
    int32_t width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    Region damage_;
};

}  // namespace os2
