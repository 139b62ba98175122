// Areas (GpiBeginArea/GpiEndArea) and paths (GpiBeginPath ... GpiFillPath,
// GpiStrokePath, GpiOutlinePath).
#include "gpi/drawing.h"

using namespace os2;
using namespace os2::gpi;

namespace {

// Figures with at least one line; a lone move draws nothing.
std::vector<std::vector<POINTL>> drawnFigures(const std::vector<Figure> &figures) {
    std::vector<std::vector<POINTL>> out;
    for (const Figure &f : figures)
        if (f.points.size() >= 2) out.push_back(f.points);
    return out;
}

// Applies the same two-point filter as drawnFigures but keeps the whole Figure, so the closed flag
// still reaches outlineFigures.
std::vector<Figure> linedFigures(const std::vector<Figure> &figures) {
    std::vector<Figure> out;
    for (const Figure &f : figures)
        if (f.points.size() >= 2) out.push_back(f);
    return out;
}

}  // namespace

extern "C" {

// Brackets do not nest: an open area or path makes this fail. The options are stored because they
// only take effect in GpiEndArea, once the figures are complete.
BOOL APIENTRY GpiBeginArea(HPS hps, ULONG flOptions) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || ps->bracket != Bracket::None) return FALSE;
    ps->bracket = Bracket::Area;
    ps->areaOptions = flOptions;
    ps->building.clear();
    return TRUE;
}

LONG APIENTRY GpiEndArea(HPS hps) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || ps->bracket != Bracket::Area) return GPI_ERROR;
    // The bracket ends and the figures leave the PS before anything is drawn, so the drawing
    // helpers get a PS that is no longer collecting.
    ps->bracket = Bracket::None;
    std::vector<Figure> figures = std::move(ps->building);
    // A moved-from vector has no guaranteed contents; clear makes it empty for the next bracket.
    ps->building.clear();
    FillRule rule = (ps->areaOptions & BA_WINDING) ? FillRule::Winding : FillRule::Alternate;
    fillFigures(*ps, drawnFigures(figures), rule, !(ps->areaOptions & BA_EXCL));
    // The outline comes after the fill so that the boundary lands on top of the interior.
    if (ps->areaOptions & BA_BOUNDARY) outlineFigures(*ps, linedFigures(figures), true);
    return GPI_OK;
}

BOOL APIENTRY GpiBeginPath(HPS hps, LONG lPath) {
    PresentationSpace *ps = lookupPS(hps);
    // Path 1 is the only path id accepted. The previous path is dropped here, not in GpiEndPath.
    if (!ps || lPath != 1 || ps->bracket != Bracket::None) return FALSE;
    ps->bracket = Bracket::Path;
    ps->building.clear();
    ps->path.clear();
    return TRUE;
}

BOOL APIENTRY GpiEndPath(HPS hps) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || ps->bracket != Bracket::Path) return FALSE;
    ps->bracket = Bracket::None;
    // The finished path waits in ps->path until GpiFillPath, GpiStrokePath or GpiOutlinePath uses
    // it up.
    ps->path = std::move(ps->building);
    ps->building.clear();
    return TRUE;
}

// Closes the figure under construction; the current position returns to
// its first point.
BOOL APIENTRY GpiCloseFigure(HPS hps) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || ps->bracket == Bracket::None) return FALSE;
    // After lines through (0,0), (10,0) and (10,10) the position goes back to (0,0). With no
    // figure, or one already closed, the call succeeds and leaves the position alone.
    if (!ps->building.empty() && !ps->building.back().closed) {
        ps->building.back().closed = true;
        ps->attrs.position = ps->building.back().points.front();
    }
    return TRUE;
}

LONG APIENTRY GpiFillPath(HPS hps, LONG lPath, LONG lOptions) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lPath != 1 || ps->bracket != Bracket::None) return GPI_ERROR;
    FillRule rule = (lOptions & FPATH_WINDING) ? FillRule::Winding : FillRule::Alternate;
    fillFigures(*ps, drawnFigures(ps->path), rule, !(lOptions & FPATH_EXCL));
    // Drawing consumes the path, so filling it a second time draws nothing and still returns
    // GPI_OK.
    ps->path.clear();
    return GPI_OK;
}

LONG APIENTRY GpiStrokePath(HPS hps, LONG lPath, ULONG flOptions) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lPath != 1 || ps->bracket != Bracket::None) return GPI_ERROR;
    // A geometric width of 0 is legal as an attribute, so it is raised to 1 here to keep the
    // stroke visible.
    outlineFigures(*ps, linedFigures(ps->path), false, std::max<LONG>(ps->attrs.lineWidthGeom, 1));
    ps->path.clear();
    return GPI_OK;
}

LONG APIENTRY GpiOutlinePath(HPS hps, LONG lPath, LONG lOptions) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lPath != 1 || ps->bracket != Bracket::None) return GPI_ERROR;
    // Unlike GpiStrokePath this passes no width, so the geometric line width has no say in the
    // result.
    outlineFigures(*ps, linedFigures(ps->path), false);
    ps->path.clear();
    return GPI_OK;
}

}  // extern "C"
