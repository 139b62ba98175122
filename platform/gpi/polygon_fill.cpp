#include "gpi/polygon_fill.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>

namespace os2::gpi {

namespace {

struct Edge {
    int64_t x0, y0, x1, y1;
    size_t figure;
    bool isPoint() const { return x0 == x1 && y0 == y1; }
};

struct Crossing {
    int64_t num, den;  // x = num / den, den > 0
    int dir;
    long double value() const { return static_cast<long double>(num) / den; }
    bool sameX(const Crossing &o) const { return static_cast<__int128>(num) * o.den == static_cast<__int128>(o.num) * den; }
};

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// GPI coordinates are limited to 27 bits, which also keeps the products of
// the crossing arithmetic inside 64 bits.
constexpr int64_t kCoordLimit = (int64_t(1) << 27) - 1;
int64_t clampCoord(LONG v) { return std::clamp<int64_t>(v, -kCoordLimit, kCoordLimit); }

// The line an edge lies on: its reduced direction and its offset.
struct Line {
    int64_t dx, dy, offset;
    auto operator<=>(const Line &) const = default;
};

Line lineOf(const Edge &e) {
    int64_t dx = e.x1 - e.x0, dy = e.y1 - e.y0;
    int64_t g = std::gcd(dx, dy);
    dx /= g;
    dy /= g;
    if (dx < 0 || (dx == 0 && dy < 0)) {
        dx = -dx;
        dy = -dy;
    }
    return Line{dx, dy, dy * e.x0 - dx * e.y0};
}

// Lines are walked along their major axis; collinear edges share it.
bool xMajor(const Edge &e) { return std::abs(e.x1 - e.x0) >= std::abs(e.y1 - e.y0); }

// The figures whose edges run along a line, with the stretches of the
// line's major coordinate each covers. A figure counts once however many of
// its edges lie there, so a degenerate figure, whose edges go out and back,
// still shows its outline.
class LineCoverage {
public:
    struct Stretch {
        size_t figure;
        int64_t lo, hi;
    };

    explicit LineCoverage(const std::vector<Edge> &edges) : edges_(edges) {
        for (size_t i = 0; i < edges.size(); ++i)
            if (!edges[i].isPoint()) byLine_[lineOf(edges[i])].push_back(i);
    }

    // The stretches on `e`'s line, sorted by figure; empty when no other
    // figure has an edge there.
    std::vector<Stretch> along(const Edge &e) const {
        std::vector<Stretch> out;
        const std::vector<size_t> &onLine = byLine_.at(lineOf(e));
        const bool major = xMajor(e);
        bool others = false;
        for (size_t i : onLine) {
            const Edge &o = edges_[i];
            others = others || o.figure != e.figure;
            int64_t a = major ? o.x0 : o.y0, b = major ? o.x1 : o.y1;
            out.push_back({o.figure, std::min(a, b), std::max(a, b)});
        }
        if (!others) return {};
        std::sort(out.begin(), out.end(), [](const Stretch &l, const Stretch &r) { return l.figure < r.figure; });
        return out;
    }

    // Whether the line is a boundary at `t`: an odd number of figures run
    // along it just before or just after.
    static bool dividesAt(std::span<const Stretch> stretches, int64_t t) {
        int before = 0, after = 0;
        for (size_t i = 0; i < stretches.size();) {
            bool coversBefore = false, coversAfter = false;
            const size_t figure = stretches[i].figure;
            for (; i < stretches.size() && stretches[i].figure == figure; ++i) {
                coversBefore = coversBefore || (stretches[i].lo < t && t <= stretches[i].hi);
                coversAfter = coversAfter || (stretches[i].lo <= t && t < stretches[i].hi);
            }
            before += coversBefore;
            after += coversAfter;
        }
        return before % 2 == 1 || after % 2 == 1;
    }

private:
    const std::vector<Edge> &edges_;
    std::map<Line, std::vector<size_t>> byLine_;
};

}  // namespace

std::vector<Span> polygonSpans(std::span<const std::vector<POINTL>> figures, FillRule rule, bool includeBoundary,
                               const Rect &limit) {
    std::vector<Edge> edges;
    int64_t ymin = INT64_MAX, ymax = INT64_MIN;
    for (size_t f = 0; f < figures.size(); ++f) {
        const std::vector<POINTL> &figure = figures[f];
        size_t n = figure.size();
        for (size_t i = 0; i < n; ++i) {
            const POINTL &a = figure[i], &b = figure[(i + 1) % n];
            edges.push_back({clampCoord(a.x), clampCoord(a.y), clampCoord(b.x), clampCoord(b.y), f});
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
    // Crossings at the same x are taken together: a pixel there is inside
    // when the region is on either side of it, and left to the boundary
    // when it is on neither (edges that meet and cancel).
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
        for (size_t i = 0; i < crossings.size();) {
            const Crossing &c = crossings[i];
            const bool wasInside = winding != 0;
            for (; i < crossings.size() && crossings[i].sameX(c); ++i)
                winding = rule == FillRule::Winding ? winding + crossings[i].dir : winding ^ 1;
            const bool inside = winding != 0;
            if (!wasInside && inside) {
                start = &c;
            } else if (wasInside && !inside) {
                if (includeBoundary)
                    add(y, ceilDiv(start->num, start->den), floorDiv(c.num, c.den));
                else
                    add(y, floorDiv(start->num, start->den) + 1, ceilDiv(c.num, c.den) - 1);
            }
        }
    }

    if (includeBoundary) {
        // The edges' own pixels. Under the alternate rule a stretch of edge
        // that an even number of figures share divides nothing (an outline
        // laid twice cancels), so it is no boundary there; a point figure is
        // its one pixel.
        const LineCoverage coverage(edges);
        std::vector<bool> hasLength(figures.size(), false);
        for (const Edge &e : edges)
            if (!e.isPoint()) hasLength[e.figure] = true;
        // Boundary pixels go in as runs along a row, not one by one.
        for (const Edge &e : edges) {
            if (e.isPoint() && hasLength[e.figure]) continue;  // its neighbours draw the vertex
            const std::vector<LineCoverage::Stretch> sharing =
                rule == FillRule::Alternate && !e.isPoint() ? coverage.along(e) : std::vector<LineCoverage::Stretch>{};
            const bool major = xMajor(e);
            POINTL a{static_cast<LONG>(e.x0), static_cast<LONG>(e.y0)}, b{static_cast<LONG>(e.x1), static_cast<LONG>(e.y1)};
            bool open = false;
            int32_t runY = 0, runX0 = 0, runX1 = 0;
            forEachLinePixel(a, b, limit, [&](int64_t, int32_t x, int32_t y) {
                if (!sharing.empty() && !LineCoverage::dividesAt(sharing, major ? x : y)) {
                    if (open) add(runY, runX0, runX1);
                    open = false;
                    return;
                }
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
