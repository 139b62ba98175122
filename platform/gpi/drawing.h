// Shared steps of the GPI drawing calls: lines that either draw or extend
// the open area or path, and filling or outlining a set of figures with the
// PS's attributes. Points are PS coordinates.
#pragma once

#include <span>
#include <vector>

#include "gpi/polygon_fill.h"
#include "gpi/presentation_space.h"

namespace os2::gpi {

// GpiMove inside or outside an area or path bracket.
void moveTo(PresentationSpace &ps, POINTL p);
// Lines from the current position through `points`; the current position
// ends at the last point.
void polyLineTo(PresentationSpace &ps, std::span<const POINTL> points);
// A closed figure: added to the open bracket, or else filled and/or
// outlined by `control` (DRO_*).
void drawClosedFigure(PresentationSpace &ps, const std::vector<POINTL> &figure, LONG control);

void fillFigures(PresentationSpace &ps, std::span<const std::vector<POINTL>> figures, FillRule rule, bool inclusive);
void outlineFigures(PresentationSpace &ps, std::span<const Figure> figures, bool closeAll, LONG width = 1);

// Outline of a box with corners a and b (both included), with rounded
// corners whose full axes are hRound and vRound.
std::vector<POINTL> boxFigure(POINTL a, POINTL b, LONG hRound, LONG vRound);
// An ellipse around `center` from arc parameters scaled by `multiplier`.
std::vector<POINTL> ellipseFigure(POINTL center, const ARCPARAMS &arc, double multiplier);

LONG regionComplexity(const Region &r);

}  // namespace os2::gpi
