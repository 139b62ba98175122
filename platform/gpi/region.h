// A region as a set of disjoint rectangles. Used for update regions, visible
// regions of windows, clip regions of presentation spaces and damage.
#pragma once

#include <vector>

#include "gpi/rect.h"

namespace os2 {

class Region {
public:
    Region() = default;
    explicit Region(const Rect &r) { unite(r); }

    const std::vector<Rect> &rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    Rect bounds() const;
    bool contains(int32_t x, int32_t y) const;
    bool intersects(const Rect &r) const;

    void clear() { rects_.clear(); }
    void unite(const Rect &r);
    void unite(const Region &o);
    void subtract(const Rect &r);
    void subtract(const Region &o);
    void intersect(const Rect &r);
    void intersect(const Region &o);
    void offset(int32_t dx, int32_t dy);

    bool operator==(const Region &o) const;

private:
    std::vector<Rect> rects_;
};

}  // namespace os2
