#include "gpi/polygon_fill.h"

#include <algorithm>

namespace os2::gpi {

namespace {

struct Edge {
    int64_t x0, y0, x1, y1;
};

struct Crossing {
    int64_t num, den;  // x = num / den, den > 0
    int dir;
    long double value() const { return static_cast<long double>(num) / den; }
};

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// GPI coordinates are limited to 27 bits, which also keeps the products of
// the crossing arithmetic inside 64 bits.
constexpr int64_t kCoordLimit = (int64_t(1) << 27) - 1;
int64_t clampCoord(LONG v) { return std::clamp<int64_t>(v, -kCoordLimit, kCoordLimit); }

}  // namespace

std::vector<Span> polygonSpans(std::span<const std::vector<POINTL>> figures, FillRule rule, bool includeBoundary,
                               const Rect &limit) {
    std::vector<Edge> edges;
    int64_t ymin = INT64_MAX, ymax = INT64_MIN;
    for (const std::vector<POINTL> &figure : figures) {
        size_t n = figure.size();
        for (size_t i = 0; i < n; ++i) {
            const POINTL &a = figure[i], &b = figure[(i + 1) % n];
            edges.push_back({clampCoord(a.x), clampCoord(a.y), clampCoord(b.x), clampCoord(b.y)});
            ymin = std::min(ymin, clampCoord(a.y));
            ymax = std::max(ymax, clampCoord(a.y));
        }
    }
    if (edges.empty() || limit.empty()) return {};
    int64_t rowFirst = std::max<int64_t>(ymin, limit.bottom), rowLast = std::min<int64_t>(ymax, limit.top - 1);
    if (rowFirst > rowLast) return {};

    std::vector<std::vector<std::pair<int32_t, int32_t>>> rows(static_cast<size_t>(rowLast - rowFirst + 1));
    auto add = [&](int64_t y, int64_t x0, int64_t x1) {
        x0 = std::max<int64_t>(x0, limit.left);
        x1 = std::min<int64_t>(x1, limit.right - 1);
        if (x0 > x1 || y < rowFirst || y > rowLast) return;
        rows[static_cast<size_t>(y - rowFirst)].emplace_back(static_cast<int32_t>(x0), static_cast<int32_t>(x1));
    };

    // Interior: crossings of each row with the non-horizontal edges, each
    // edge counted on [lower y, upper y) so a vertex is crossed once.
    std::vector<Crossing> crossings;
    for (int64_t y = rowFirst; y <= rowLast; ++y) {
        crossings.clear();
        for (const Edge &e : edges) {
            if (e.y0 == e.y1) continue;
            int64_t lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
            if (y < lo || y >= hi) continue;
            int64_t den = e.y1 - e.y0, num = e.x0 * den + (y - e.y0) * (e.x1 - e.x0);
            int dir = den > 0 ? 1 : -1;
            if (den < 0) {
                den = -den;
                num = -num;
            }
            crossings.push_back({num, den, dir});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing &a, const Crossing &b) { return a.value() < b.value(); });
        int winding = 0;
        const Crossing *start = nullptr;
        for (const Crossing &c : crossings) {
            bool wasInside = start != nullptr;
            winding += rule == FillRule::Winding ? c.dir : (winding == 0 ? 1 : -1);
            bool inside = winding != 0;
            if (!wasInside && inside) {
                start = &c;
            } else if (wasInside && !inside) {
                if (includeBoundary)
                    add(y, ceilDiv(start->num, start->den), floorDiv(c.num, c.den));
                else
                    add(y, floorDiv(start->num, start->den) + 1, ceilDiv(c.num, c.den) - 1);
                start = nullptr;
            }
        }
    }

    if (includeBoundary) {
        // Boundary pixels go in as runs along a row, not one by one.
        for (const Edge &e : edges) {
            POINTL a{static_cast<LONG>(e.x0), static_cast<LONG>(e.y0)}, b{static_cast<LONG>(e.x1), static_cast<LONG>(e.y1)};
            bool open = false;
            int32_t runY = 0, runX0 = 0, runX1 = 0;
            forEachLinePixel(a, b, limit, [&](int64_t, int32_t x, int32_t y) {
                if (open && y == runY && (x == runX1 + 1 || x == runX0 - 1)) {
                    runX0 = std::min(runX0, x);
                    runX1 = std::max(runX1, x);
                    return;
                }
                if (open) add(runY, runX0, runX1);
                open = true;
                runY = y, runX0 = x, runX1 = x;
            });
            if (open) add(runY, runX0, runX1);
        }
    }

    std::vector<Span> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto &row = rows[i];
        if (row.empty()) continue;
        std::sort(row.begin(), row.end());
        int32_t y = static_cast<int32_t>(rowFirst + static_cast<int64_t>(i));
        Span current{y, row[0].first, row[0].second};
        for (size_t j = 1; j < row.size(); ++j) {
            if (row[j].first <= current.x1 + 1) {
                current.x1 = std::max(current.x1, row[j].second);
            } else {
                out.push_back(current);
                current = {y, row[j].first, row[j].second};
            }
        }
        out.push_back(current);
    }
    return out;
}

}  // namespace os2::gpi
