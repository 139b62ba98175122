// Integer rectangles inside the platform: left and bottom inclusive, right
// and top exclusive, as RECTL is used by the window manager.
#pragma once

#include <algorithm>
#include <cstdint>

#include "os2def.h"

namespace os2 {

struct Rect {
    int32_t left = 0, bottom = 0, right = 0, top = 0;

    static Rect fromRectl(const RECTL &r) { return {r.xLeft, r.yBottom, r.xRight, r.yTop}; }
    RECTL toRectl() const { return {left, bottom, right, top}; }

    // Inverted edges count as empty too, which intersects() relies on.
    bool empty() const { return right <= left || top <= bottom; }
    int32_t width() const { return right - left; }
    int32_t height() const { return top - bottom; }
    bool contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= bottom && y < top; }

    // Rectangles that do not meet give inverted edges, not zeros: columns 0 to 5 and 8 to 10 yield
    // left 8 and right 5, a width of -3. Test empty() before using the size.
    Rect intersected(const Rect &o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
    }
    bool intersects(const Rect &o) const { return !intersected(o).empty(); }
    Rect offset(int32_t dx, int32_t dy) const { return {left + dx, bottom + dy, right + dx, top + dy}; }
    Rect united(const Rect &o) const {
        // An empty operand is left out; otherwise a default Rect would stretch the result to (0,
        // 0). This lets Region::bounds start from one.
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
    }
    bool operator==(const Rect &) const = default;
};

}  // namespace os2
