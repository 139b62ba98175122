/*
 * Does region arithmetic on a list of rectangles that do not overlap. Adding a rectangle first
 * cuts its area out of the list, and cutting splits what it hits into smaller pieces, so the same
 * area can end up split differently depending on the order of operations.
 */
#include "gpi/region.h"

namespace os2 {

Rect Region::bounds() const {
    Rect b;
    for (const Rect &r : rects_) b = b.united(r);
    return b;
}

bool Region::contains(int32_t x, int32_t y) const {
    for (const Rect &r : rects_)
        if (r.contains(x, y)) return true;
    return false;
}

bool Region::intersects(const Rect &o) const {
    for (const Rect &r : rects_)
        if (r.intersects(o)) return true;
    return false;
}

void Region::unite(const Rect &r) {
    if (r.empty()) return;
    // Cutting r out first keeps the list disjoint, and adding the same area twice leaves the same
    // region.
    subtract(r);
    rects_.push_back(r);
}

void Region::unite(const Region &o) {
    for (const Rect &r : o.rects_) unite(r);
}

void Region::subtract(const Rect &cut) {
    if (cut.empty()) return;
    std::vector<Rect> out;
    out.reserve(rects_.size() + 4);
    for (const Rect &r : rects_) {
        // A rectangle clear of the cut must skip the splitting: one lying wholly below it would
        // otherwise be stretched up to cut.bottom.
        if (!r.intersects(cut)) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces: the bands below and above the cut, then the parts
        // left and right of it within the cut's band.
        if (r.bottom < cut.bottom) out.push_back({r.left, r.bottom, r.right, cut.bottom});
        if (r.top > cut.top) out.push_back({r.left, cut.top, r.right, r.top});
        // For a square from (0, 0) to (10, 10) and a cut from (3, 3) to (6, 6), the band is rows 3
        // to 5, leaving side pieces of columns 0 to 2 and 6 to 9.
        int32_t bandBottom = std::max(r.bottom, cut.bottom), bandTop = std::min(r.top, cut.top);
        if (r.left < cut.left) out.push_back({r.left, bandBottom, cut.left, bandTop});
        if (r.right > cut.right) out.push_back({cut.right, bandBottom, r.right, bandTop});
    }
    rects_ = std::move(out);
}

void Region::subtract(const Region &o) {
    for (const Rect &r : o.rects_) subtract(r);
}

void Region::intersect(const Rect &clip) {
    std::vector<Rect> out;
    for (const Rect &r : rects_) {
        Rect i = r.intersected(clip);
        if (!i.empty()) out.push_back(i);
    }
    rects_ = std::move(out);
}

void Region::intersect(const Region &o) {
    std::vector<Rect> out;
    for (const Rect &a : rects_)
        for (const Rect &b : o.rects_) {
            // Both lists are disjoint, so the pairwise overlaps are too and can be appended
            // without unite.
            Rect i = a.intersected(b);
            if (!i.empty()) out.push_back(i);
        }
    rects_ = std::move(out);
}

void Region::offset(int32_t dx, int32_t dy) {
    for (Rect &r : rects_) r = r.offset(dx, dy);
}

bool Region::operator==(const Region &o) const {
    // Equal when each covers the other: the rectangle split may differ.
    Region a = *this;
    a.subtract(o);
    if (!a.empty()) return false;
    Region b = o;
    b.subtract(*this);
    return b.empty();
}

}  // namespace os2
