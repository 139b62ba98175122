// The polygons of the 3DGroupBox frames, one set per caption layout and
// tab position, written as the coordinate expressions of their design
// ("cx - d - g - k + 1") and turned into linear forms when compiled.
#pragma once

#include <array>
#include <string_view>

#include "control_core.h"

namespace orveld {

// The quantities a frame is computed from (see groupBoxGeometry).
struct FrameGeometry {
    LONG cx, cy, d, g, k, yb, x0, x1;
};

// c + a·cx + b·cy + ... over the quantities of FrameGeometry.
struct LinearForm {
    std::array<LONG, 8> coefficient{};
    LONG constant = 0;

    constexpr LONG at(const FrameGeometry &q) const {
        const LONG values[8] = {q.cx, q.cy, q.d, q.g, q.k, q.yb, q.x0, q.x1};
        LONG v = constant;
        for (size_t i = 0; i < coefficient.size(); ++i) v += coefficient[i] * values[i];
        return v;
    }
};

struct Vertex {
    LinearForm x, y;
};

constexpr size_t kMaxVertices = 16;
constexpr size_t kMaxFigures = 4;

struct Figure {
    std::array<Vertex, kMaxVertices> vertex{};
    size_t count = 0;
};

// One area or path: figures separated by ";" in the text.
struct Shape {
    std::array<Figure, kMaxFigures> figure{};
    size_t count = 0;
};

struct FrameShapes {
    Shape captionRect;  // one figure of two vertices: lower left, upper right
    Shape fill;
    Shape outerA, innerA, outerB, innerB;
};

enum class CaptionLayout { boxed, inside, above };
enum class TabPosition { none, left, centred, right };

// The shapes of a layout; for the boxed layout, gapped selects the etched
// form (G > 0) or the two separate boxes (G = 0).
const FrameShapes &frameShapes(CaptionLayout layout, TabPosition tab, bool gapped);

}  // namespace orveld
