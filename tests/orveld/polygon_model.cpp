/*
 * Turns polygon lists written as text into integer points and decides, one pixel at a time,
 * whether the filled area covers it. parseArea cuts out the coordinates and has evaluate compute
 * them from the named quantities; covers then works on the finished figures. It tries three cases
 * in order: a figure shrunk to the pixel, an edge through the pixel, and even-odd crossings along
 * the row. No state is kept between calls.
 */
#include "polygon_model.h"

#include <cctype>
#include <stdexcept>

namespace orveldtest {

namespace {

// Sums terms made of an optional sign, an optional number and an optional name, multiplying number
// and name when both are there. With cx = 160 and d = 1, "cx - 2d + 1" gives 160 - 2 + 1 = 159. A
// term with neither, as in an empty text or after a trailing sign, throws invalid_argument; an
// unknown name throws out_of_range from at().
long evaluate(std::string_view e, const Quantities &q) {
    long value = 0, sign = 1;
    size_t i = 0;
    auto skip = [&] {
        while (i < e.size() && e[i] == ' ') ++i;
    };
    for (;;) {
        skip();
        if (i < e.size() && (e[i] == '-' || e[i] == '+')) {
            sign = e[i] == '-' ? -1 : 1;
            ++i;
            skip();
        }
        long factor = 1;
        bool number = false;
        if (i < e.size() && std::isdigit(static_cast<unsigned char>(e[i]))) {
            factor = 0;
            while (i < e.size() && std::isdigit(static_cast<unsigned char>(e[i]))) factor = factor * 10 + (e[i++] - '0');
            number = true;
        }
        size_t start = i;
        while (i < e.size() && (std::isalpha(static_cast<unsigned char>(e[i])) || (i > start && std::isdigit(e[i])))) ++i;
        std::string name(e.substr(start, i - start));
        if (name.empty()) {
            if (!number) throw std::invalid_argument(std::string(e));
            value += sign * factor;
        } else {
            value += sign * factor * q.at(name);
        }
        skip();
        if (i >= e.size()) return value;
        sign = 1;
    }
}

bool onSegment(Point a, Point b, long x, long y) {
    // A zero cross product only puts the pixel on the edge's endless line; the range check below
    // keeps it between the ends, both included.
    long cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    if (cross != 0) return false;
    return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
}

}  // namespace

Area parseArea(std::string_view lists, const Quantities &q) {
    Area area;
    Figure figure;
    size_t i = 0;
    while (i < lists.size()) {
        char c = lists[i];
        if (c == '(') {
            size_t comma = lists.find(',', i), close = lists.find(')', i);
            Point p{evaluate(lists.substr(i + 1, comma - i - 1), q), evaluate(lists.substr(comma + 1, close - comma - 1), q)};
            figure.push_back(p);
            i = close + 1;
        } else if (c == ';') {
            area.push_back(figure);
            figure.clear();
            ++i;
        } else {
            ++i;
        }
    }
    if (!figure.empty()) area.push_back(figure);
    return area;
}

// Pixel membership: on an edge where an odd number of figures run along
// the edge's line just before or just after the pixel (a figure counts once
// however many of its edges lie there), or inside by even-odd just left or
// just right of the pixel's centre. Two outlines laid on each other cancel.
bool covers(const Area &area, long x, long y) {
    const Point p{x, y};
    for (const Figure &f : area) {
        bool point = true;
        for (const Point &q : f) point = point && q.x == x && q.y == y;
        if (point && !f.empty()) return true;
    }
    for (const Figure &f : area)
        for (size_t i = 0; i < f.size(); ++i) {
            Point a = f[i], b = f[(i + 1) % f.size()];
            if ((a.x == b.x && a.y == b.y) || !onSegment(a, b, x, y)) continue;
            // Positions along this edge's direction, relative to the pixel.
            const long dx = b.x - a.x, dy = b.y - a.y;
            auto along = [&](Point q) { return (q.x - p.x) * dx + (q.y - p.y) * dy; };
            int before = 0, after = 0;
            for (const Figure &g : area) {
                // One flag per figure, because an outline can run back over itself. A bevel with d
                // = 1 and cy = 24 goes from (0, 1) to (0, 23) and later returns: counting edges
                // would give 2 and lose the column, the flag gives 1.
                bool coversBefore = false, coversAfter = false;
                for (size_t j = 0; j < g.size(); ++j) {
                    Point c = g[j], d = g[(j + 1) % g.size()];
                    const bool parallel = (d.x - c.x) * dy - (d.y - c.y) * dx == 0;
                    if ((c.x == d.x && c.y == d.y) || !parallel || !onSegment(c, d, x, y)) continue;
                    coversBefore = coversBefore || std::min(along(c), along(d)) < 0;
                    coversAfter = coversAfter || std::max(along(c), along(d)) > 0;
                }
                before += coversBefore;
                after += coversAfter;
            }
            if (before % 2 == 1 || after % 2 == 1) return true;
        }
    int right = 0, rightOrOn = 0;
    for (const Figure &f : area)
        for (size_t i = 0; i < f.size(); ++i) {
            Point a = f[i], b = f[(i + 1) % f.size()];
            // Crossings of the row through the pixel's centre.
            if ((a.y > y) != (b.y > y)) {
                // The ends lie on different sides of the row, so the divisor is not zero. An end
                // exactly on the row counts as below it, so an outline passing through a corner
                // there is counted once, not twice.
                double cx = a.x + static_cast<double>(y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
                right += cx > x;
                rightOrOn += cx >= x;
            }
        }
    return right % 2 == 1 || rightOrOn % 2 == 1;
}

}  // namespace orveldtest
