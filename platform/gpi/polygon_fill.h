// Scan conversion of GPI areas and paths. A pixel belongs to the filled
// region when its centre lies inside the figures by the fill rule or on
// their boundary: a polygon's own edges are part of it, as PM draws areas.
// Under the alternate rule an edge that an even number of figures share is
// no boundary (two outlines laid on each other cancel), so such a pixel
// belongs only when the region lies beside it.
#pragma once

#include <span>
#include <vector>

#include "gpi/painter.h"

namespace os2::gpi {

enum class FillRule { Alternate, Winding };

// Each figure is closed from its last point back to its first. Only rows
// and columns inside `limit` are produced. The result is sorted by row,
// then x, and no two spans overlap, so each pixel is painted once.
std::vector<Span> polygonSpans(std::span<const std::vector<POINTL>> figures, FillRule rule, bool includeBoundary,
                               const Rect &limit);

}  // namespace os2::gpi
