/*
 * Draws lines and figures given in PS coordinates, or collects them in ps.building while an area
 * or path bracket is open. Moves and lines share the current position in ps.attrs, which also
 * starts a new figure when none is open. Outside a bracket, points are mapped to the surface and
 * painted through the clip region; a PS without a surface paints nothing, though its position
 * still moves. boxFigure and ellipseFigure only compute outlines, in the form drawClosedFigure
 * accepts.
 */
#include "gpi/drawing.h"

#include <cmath>
#include <numbers>

namespace os2::gpi {

namespace {

std::vector<std::vector<POINTL>> toSurface(const PresentationSpace &ps, std::span<const std::vector<POINTL>> figures) {
    std::vector<std::vector<POINTL>> out;
    out.reserve(figures.size());
    for (const auto &f : figures) {
        std::vector<POINTL> &g = out.emplace_back();
        g.reserve(f.size());
        for (POINTL p : f) g.push_back(gpi::toSurface(ps, p));
    }
    return out;
}

// A closed figure takes no more points, so lines after it begin a new one at the current position.
Figure &currentFigure(PresentationSpace &ps) {
    if (ps.building.empty() || ps.building.back().closed) ps.building.push_back({{ps.attrs.position}, false});
    return ps.building.back();
}

}  // namespace

void moveTo(PresentationSpace &ps, POINTL p) {
    ps.attrs.position = p;
    ps.lineStyleStep = 0;
    if (ps.bracket == Bracket::None) return;
    // A figure of one point has no line yet, so a second move replaces its start instead of
    // leaving a stray point behind.
    if (!ps.building.empty() && !ps.building.back().closed && ps.building.back().points.size() == 1)
        ps.building.back().points[0] = p;
    else
        ps.building.push_back({{p}, false});
}

void polyLineTo(PresentationSpace &ps, std::span<const POINTL> points) {
    if (points.empty()) return;
    if (ps.bracket != Bracket::None) {
        Figure &f = currentFigure(ps);
        f.points.insert(f.points.end(), points.begin(), points.end());
        ps.attrs.position = points.back();
        return;
    }
    if (ps.surface) {
        Painter painter(*ps.surface, ps.clip);
        Pen pen = linePen(ps);
        POINTL from = ps.attrs.position;
        for (size_t i = 0; i < points.size(); ++i) {
            // Inner joints are drawn once, so mixes such as XOR stay correct.
            painter.line(gpi::toSurface(ps, from), gpi::toSurface(ps, points[i]), pen, ps.lineStyleStep,
                         i + 1 < points.size());
            from = points[i];
        }
    }
    ps.attrs.position = points.back();
}

// Inside a bracket `control` is ignored and the figure is just kept. Otherwise the fill goes
// first, so that the outline ends up on top of it. The current position is left alone.
void drawClosedFigure(PresentationSpace &ps, const std::vector<POINTL> &figure, LONG control) {
    if (ps.bracket != Bracket::None) {
        ps.building.push_back({figure, true});
        return;
    }
    if (control & DRO_FILL) fillFigures(ps, std::span(&figure, 1), FillRule::Alternate, true);
    if (control & DRO_OUTLINE) {
        Figure f{figure, true};
        outlineFigures(ps, std::span(&f, 1), true);
    }
}

void fillFigures(PresentationSpace &ps, std::span<const std::vector<POINTL>> figures, FillRule rule, bool inclusive) {
    if (!ps.surface) return;
    std::vector<std::vector<POINTL>> device = toSurface(ps, figures);
    // The limit keeps polygonSpans from producing rows far outside the surface; the clip region
    // itself, which may not be a rectangle, is left to the painter.
    Rect limit = ps.clip.bounds().intersected(ps.surface->bounds());
    std::vector<Span> spans = polygonSpans(device, rule, inclusive, limit);
    Painter painter(*ps.surface, ps.clip);
    painter.fillSpans(spans, areaBrush(ps));
}

void outlineFigures(PresentationSpace &ps, std::span<const Figure> figures, bool closeAll, LONG width) {
    if (!ps.surface) return;
    Painter painter(*ps.surface, ps.clip);
    Pen pen = linePen(ps);
    Brush stamp;
    stamp.fore = pen.color;
    stamp.mix = pen.mix;
    for (const Figure &f : figures) {
        if (f.points.empty()) continue;
        std::vector<POINTL> pts;
        for (POINTL p : f.points) pts.push_back(gpi::toSurface(ps, p));
        if ((closeAll || f.closed) && pts.size() > 1) pts.push_back(pts.front());
        // A lone point becomes a segment from itself to itself, so the loop below still runs once.
        if (pts.size() == 1) pts.push_back(pts.front());
        uint32_t step = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            if (width <= 1) {
                painter.line(pts[i], pts[i + 1], pen, step, i + 2 < pts.size());
                continue;
            }
            // A geometric width: a square pen dragged along the line.
            LONG lo = -(width / 2), hi = lo + width;
            // Width 3 gives lo = -1 and hi = 2. The area is grown by that reach because a line
            // just outside the limit can still have part of its square inside: at x = left - 1 the
            // square runs up to left + 1.
            Rect limit = ps.clip.bounds().intersected(ps.surface->bounds());
            Rect grown{limit.left - hi, limit.bottom - hi, limit.right - lo, limit.top - lo};
            forEachLinePixel(pts[i], pts[i + 1], grown, [&](int64_t, int32_t x, int32_t y) {
                painter.fillRect({x + lo, y + lo, x + hi, y + hi}, stamp);
            });
        }
    }
}

std::vector<POINTL> boxFigure(POINTL a, POINTL b, LONG hRound, LONG vRound) {
    LONG x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // The rounding values are full axes, so they are halved, and capped at half the box so that
    // opposite corners cannot overlap. A 100 by 20 box with hRound 40 and vRound 60 gets rx = 20
    // and ry = 10. Radii below 1 give a plain box.
    double rx = std::min<double>(std::abs(hRound) / 2.0, (x1 - x0) / 2.0);
    double ry = std::min<double>(std::abs(vRound) / 2.0, (y1 - y0) / 2.0);
    if (rx < 1 || ry < 1) return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    std::vector<POINTL> pts;
    const int steps = std::max(4, static_cast<int>(std::max(rx, ry)));
    auto corner = [&](double cx, double cy, double startAngle) {
        for (int i = 0; i <= steps; ++i) {
            double t = startAngle + (std::numbers::pi / 2) * i / steps;
            POINTL p{static_cast<LONG>(std::lround(cx + rx * std::cos(t))), static_cast<LONG>(std::lround(cy + ry * std::sin(t)))};
            if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
        }
    };
    // The quarter arcs run from bottom left to bottom right, top right and top left; the straight
    // sides are simply the joins between them.
    corner(x0 + rx, y0 + ry, std::numbers::pi);
    corner(x1 - rx, y0 + ry, 1.5 * std::numbers::pi);
    corner(x1 - rx, y1 - ry, 0);
    corner(x0 + rx, y1 - ry, 0.5 * std::numbers::pi);
    return pts;
}

std::vector<POINTL> ellipseFigure(POINTL center, const ARCPARAMS &arc, double multiplier) {
    double p = arc.lP * multiplier, q = arc.lQ * multiplier, r = arc.lR * multiplier, s = arc.lS * multiplier;
    // The longer of the two axis vectors sets the number of points. With P = Q = 10, R = S = 0 and
    // multiplier 1 there are 40 steps, starting 10 to the right of the center and reaching 10
    // above it at step 10.
    double extent = std::max(std::hypot(p, s), std::hypot(r, q));
    const int steps = std::clamp(static_cast<int>(extent * 4), 8, 4096);
    std::vector<POINTL> pts;
    for (int i = 0; i < steps; ++i) {
        double t = 2 * std::numbers::pi * i / steps, c = std::cos(t), sn = std::sin(t);
        POINTL pt{static_cast<LONG>(std::lround(center.x + p * c + r * sn)),
                  static_cast<LONG>(std::lround(center.y + s * c + q * sn))};
        if (pts.empty() || pts.back().x != pt.x || pts.back().y != pt.y) pts.push_back(pt);
    }
    return pts;
}

LONG regionComplexity(const Region &r) {
    if (r.empty()) return RGN_NULL;
    // Disjoint rectangles that add up to their bounds form one rectangle.
    int64_t area = 0;
    // Two 10 by 10 rectangles stacked exactly fill their 10 by 20 bounds, 200 = 200, and count as
    // one; shift one sideways and the bounds grow past 200, giving RGN_COMPLEX.
    for (const Rect &rect : r.rects()) area += int64_t(rect.width()) * rect.height();
    Rect b = r.bounds();
    return area == int64_t(b.width()) * b.height() ? RGN_RECT : RGN_COMPLEX;
}

}  // namespace os2::gpi
