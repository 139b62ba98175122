// The inclusive area rule: a polygon's own edges belong to its filled
// region. Hand-made maps for small cases; for the bevel and frame polygons
// of the controls, an independent per-pixel oracle (point on an edge, or
// inside by the even-odd rule).
#include <gtest/gtest.h>

#include "canvas.h"

using gpitest::Canvas;
using gpitest::fillArea;
using Figures = std::vector<std::vector<POINTL>>;

namespace {

// White equals the default background of Canvas, so a pixel that no area touched reads as '.'. The
// values are plain RGB because Canvas gives its presentation space an RGB colour table.
constexpr uint32_t kWhite = 0xFFFFFF, kDark = 0x808080, kLight = 0xFFFF00, kFill = 0x0000FF;
const std::map<uint32_t, char> kLegend = {{kWhite, '.'}, {kDark, 'A'}, {kLight, 'B'}, {kFill, '#'}};

// A zero cross product puts p on the line through a and b, and the box test then keeps it between
// the two ends. If a equals b, the product is zero for every p and the box alone decides, so only
// that one point matches.
bool onSegment(POINTL p, POINTL a, POINTL b) {
    int64_t cross = int64_t(b.x - a.x) * (p.y - a.y) - int64_t(b.y - a.y) * (p.x - a.x);
    return cross == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

// Even-odd membership with every figure's boundary included.
bool oracle(const Figures &figures, POINTL p) {
    // The flag carries on from figure to figure, so a figure nested in another cuts a hole in it.
    bool inside = false;
    for (const auto &f : figures) {
        for (size_t i = 0; i < f.size(); ++i) {
            // The modulo adds the closing edge from the last corner to the first, so a figure need
            // not repeat its starting point.
            POINTL a = f[i], b = f[(i + 1) % f.size()];
            if (onSegment(p, a, b)) return true;
            // Counts crossings to the right of p. An edge counts only when exactly one end is
            // strictly above p, so a boundary passing through a corner at p's height flips the
            // flag once, and horizontal edges drop out before the division. For the triangle
            // (0,0), (6,0), (0,6) and p = (1,1), the slanted edge crosses at x = 5 and flips the
            // flag, while the left edge at x = 0 does not: p is inside.
            if ((a.y > p.y) != (b.y > p.y)) {
                double x = a.x + double(p.y - a.y) * (b.x - a.x) / double(b.y - a.y);
                if (x > p.x) inside = !inside;
            }
        }
    }
    return inside;
}

void expectMatchesOracle(const Figures &figures, int32_t cx, int32_t cy, const std::string &what) {
    // The four extra pixels and the shift by 2 leave an empty margin of two pixels on each side,
    // so paint that spills over an edge is caught instead of being clipped away.
    Canvas canvas(cx + 4, cy + 4);
    Figures shifted = figures;
    for (auto &f : shifted)
        for (auto &p : f) p = {p.x + 2, p.y + 2};
    fillArea(canvas.hps(), shifted, kFill);
    for (int32_t y = 0; y < cy + 4; ++y)
        for (int32_t x = 0; x < cx + 4; ++x)
            ASSERT_EQ(canvas.pixel(x, y) == kFill, oracle(shifted, {x, y})) << what << " at " << x << "," << y;
}

// The four bevel polygons of a status bar frame of cx by cy with depth d and
// gap G, in painting order, with their colour for a sunken bevel.
std::vector<std::pair<Figures, uint32_t>> bevel(LONG cx, LONG cy, LONG d, LONG G) {
    // k sets how far the dark top edge stops short of the right side. With cx = 10 and d = 2 it
    // ends at x = 8 in the top row and x = 7 in the next, leaving a free diagonal; with d = 1 it
    // runs into the corner at cx - 1.
    LONG k = d == 1 ? 1 : 2, g = G * d;
    std::vector<std::pair<Figures, uint32_t>> out;
    // At d = 1 the inner corners fall onto the outer ones, so the polygon runs out and back along
    // the same line. It has no interior then, and its edges are all there is to fill.
    out.push_back({{{{0, 1}, {0, cy - 1}, {cx - k, cy - 1}, {cx - k - d + 1, cy - d}, {d - 1, cy - d}, {d - 1, d}}}, kDark});
    // The inner pair lies g pixels further in with the colours swapped, light at the top left and
    // dark at the bottom right, which makes the frame look etched.
    if (G > 0) {
        out.push_back({{{{g, g + 1}, {g, cy - g - 1}, {cx - g - k, cy - g - 1}, {cx - g - k - d + 1, cy - g - d},
                         {g + d - 1, cy - g - d}, {g + d - 1, g + d}}},
                       kLight});
        out.push_back({{{{g + 1, g}, {cx - g - 1, g}, {cx - g - 1, cy - g - 2}, {cx - g - d, cy - g - d - 1},
                         {cx - g - d, g + d - 1}, {g + d, g + d - 1}}},
                       kDark});
    }
    out.push_back({{{{1, 0}, {cx - 1, 0}, {cx - 1, cy - 2}, {cx - d, cy - d - 1}, {cx - d, d - 1}, {d, d - 1}}}, kLight});
    return out;
}

std::vector<std::string> drawBevel(LONG cx, LONG cy, LONG d, LONG G) {
    Canvas canvas(cx, cy);
    for (auto &[figures, color] : bevel(cx, cy, d, G)) fillArea(canvas.hps(), figures, color);
    return canvas.map(kLegend);
}

}  // namespace

TEST(AreaRule, TriangleIncludesItsEdges) {
    Canvas canvas(8, 8);
    fillArea(canvas.hps(), {{{0, 0}, {6, 0}, {0, 6}}}, kFill);
    // Rows are listed from the top while y counts upwards, so the last string is y = 0. The
    // slanted edge is x + y = 6, and with the edges included row y holds 7 - y pixels.
    EXPECT_EQ(canvas.map(kLegend), (std::vector<std::string>{
                                       "........",
                                       "#.......",
                                       "##......",
                                       "###.....",
                                       "####....",
                                       "#####...",
                                       "######..",
                                       "#######.",
                                   }));
}

TEST(AreaRule, DiagonalBandIsThreePixelsWide) {
    Canvas canvas(9, 6);
    // The sides are x = y and x = y + 2. Both belong to the area, so each row gets the pixels y, y
    // + 1 and y + 2.
    fillArea(canvas.hps(), {{{0, 0}, {2, 0}, {7, 5}, {5, 5}}}, kFill);
    EXPECT_EQ(canvas.map(kLegend), (std::vector<std::string>{
                                       ".....###.",
                                       "....###..",
                                       "...###...",
                                       "..###....",
                                       ".###.....",
                                       "###......",
                                   }));
}

TEST(AreaRule, DegenerateFiguresFillTheirBoundary) {
    // Each call is an area of its own, so these figures cannot affect one another. None has an
    // interior, and each pixel painted comes from the boundary.
    Canvas canvas(6, 4);
    fillArea(canvas.hps(), {{{1, 1}, {1, 1}}}, kFill);                 // one point
    fillArea(canvas.hps(), {{{3, 0}, {3, 3}, {3, 3}}}, kFill);         // zero width
    fillArea(canvas.hps(), {{{0, 3}, {1, 3}, {2, 3}}}, kFill);         // collinear
    EXPECT_EQ(canvas.map(kLegend), (std::vector<std::string>{
                                       "####..",
                                       "...#..",
                                       ".#.#..",
                                       "...#..",
                                   }));
}

TEST(AreaRule, SunkenBevelDepthOne) {
    EXPECT_EQ(drawBevel(8, 6, 1, 0), (std::vector<std::string>{
                                         "AAAAAAAA",
                                         "A......B",
                                         "A......B",
                                         "A......B",
                                         "A......B",
                                         ".BBBBBBB",
                                     }));
}

TEST(AreaRule, SunkenBevelDepthTwoLeavesTheDiagonalCorner) {
    // The dark top rows end at x = 8 and x = 7, and the light right columns end at y = 6 and y =
    // 5. Pixels (9,7) and (8,6) belong to neither and keep the background; so do (0,0) and (1,1)
    // at the opposite corner.
    EXPECT_EQ(drawBevel(10, 8, 2, 0), (std::vector<std::string>{
                                          "AAAAAAAAA.",
                                          "AAAAAAAA.B",
                                          "AA......BB",
                                          "AA......BB",
                                          "AA......BB",
                                          "AA......BB",
                                          "A.BBBBBBBB",
                                          ".BBBBBBBBB",
                                      }));
}

TEST(AreaRule, EtchedBevelDepthOneGapOne) {
    EXPECT_EQ(drawBevel(8, 6, 1, 1), (std::vector<std::string>{
                                         "AAAAAAAA",
                                         "ABBBBBBB",
                                         "AB....AB",
                                         "AB....AB",
                                         "A.AAAAAB",
                                         ".BBBBBBB",
                                     }));
}

TEST(AreaRule, BevelPolygonsMatchTheOracle) {
    // The polygons are compared one at a time, each on a fresh canvas, so their colours play no
    // part. At d = 3 and G = 2 the gap g is 6 and the inner polygons cross themselves: in the
    // light one, the edge from (8,4) to (8,9) cuts the edge from (6,6) to (9,6).
    for (LONG d : {1, 2, 3})
        for (LONG G : {0, 1, 2})
            for (auto &[figures, color] : bevel(17, 13, d, G))
                expectMatchesOracle(figures, 17, 13, "d=" + std::to_string(d) + " G=" + std::to_string(G));
}

TEST(AreaRule, GroupBoxBandsWithTwoFiguresMatchTheOracle) {
    // Caption inside with a centred tab: each band is one area of two figures.
    for (LONG d : {1, 2})
        for (LONG g : {0, d}) {
            LONG cx = 40, cy = 24, yb = 12, x0 = 12, x1 = 26, k = d == 1 ? 1 : 2;
            // The first figure climbs the left side, follows the top line to the tab and goes up
            // and over it; the second is the top line right of the tab. With d = 1 and g = 0 they
            // come no closer than x = 26 at y = 23 and x = 27 at y = 12, so no edges coincide.
            Figures aOuter = {{{0, 1}, {0, yb + d + g - 1}, {x0 - d - g, yb + d + g - 1}, {x0 - d - g, cy - 1},
                               {x1 + d + g - k, cy - 1}, {x1 + g - k + 1, cy - d}, {x0 - g - 1, cy - d},
                               {x0 - g - 1, yb + g}, {d - 1, yb + g}, {d - 1, d}},
                              {{x1 + d + g, yb + d + g - 1}, {cx - k, yb + d + g - 1}, {cx - d - k + 1, yb + g},
                               {x1 + g + 1, yb + g}}};
            // The first figure is the right side of the tab, the second the bottom and right sides
            // of the box.
            Figures bOuter = {{{x1 + d + g - 1, yb + d + g}, {x1 + d + g - 1, cy - 2}, {x1 + g, cy - d - 1},
                               {x1 + g, yb + g + 1}},
                              {{1, 0}, {cx - 1, 0}, {cx - 1, yb + d + g - 2}, {cx - d, yb + g - 1}, {cx - d, d - 1},
                               {d, d - 1}}};
            expectMatchesOracle(aOuter, cx, cy, "A outer d=" + std::to_string(d));
            expectMatchesOracle(bOuter, cx, cy, "B outer d=" + std::to_string(d));
        }
}

TEST(AreaRule, WindingFillsTheOverlapAlternateLeavesIt) {
    Figures twice = {{{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {{2, 1}, {7, 1}, {7, 3}, {2, 3}}};
    Canvas alternate(8, 5), winding(8, 5);
    fillArea(alternate.hps(), twice, kFill, BA_ALTERNATE);
    fillArea(winding.hps(), twice, kFill, BA_WINDING);
    // The overlap spans x 2 to 5 and y 1 to 3. Its border pixels lie on edges and stay, so only
    // (3,2) and (4,2) are left out. Both rectangles run in the same direction, so under winding
    // the overlap counts 2 and is filled.
    EXPECT_EQ(alternate.map(kLegend), (std::vector<std::string>{
                                          "######..",
                                          "########",
                                          "###..###",
                                          "########",
                                          "######..",
                                      }));
    EXPECT_EQ(winding.map(kLegend), (std::vector<std::string>{
                                        "######..",
                                        "########",
                                        "########",
                                        "########",
                                        "######..",
                                    }));
}

TEST(AreaRule, OutlinesLaidOnEachOtherCancelUnderAlternate) {
    // Each edge occurs twice here, and under alternate even the boundary pixels vanish. The oracle
    // accepts a point on any edge, so it cannot be used for figures with coinciding edges.
    Figures twice = {{{0, 0}, {0, 3}, {5, 3}, {5, 0}}, {{0, 0}, {0, 3}, {5, 3}, {5, 0}}};
    Canvas alternate(6, 4), winding(6, 4);
    fillArea(alternate.hps(), twice, kFill, BA_ALTERNATE);
    fillArea(winding.hps(), twice, kFill, BA_WINDING);
    EXPECT_EQ(alternate.map(kLegend), (std::vector<std::string>(4, "......")));
    EXPECT_EQ(winding.map(kLegend), (std::vector<std::string>(4, "######")));
    // A frame whose hole shares the outline's corner: the shared edges go,
    // the hole's own edges stay.
    Canvas frame(8, 5);
    fillArea(frame.hps(), {{{0, 0}, {0, 4}, {7, 4}, {7, 0}}, {{0, 0}, {0, 2}, {4, 2}, {4, 0}}}, kFill, BA_ALTERNATE);
    EXPECT_EQ(frame.map(kLegend), (std::vector<std::string>{
                                      "########",
                                      "########",
                                      "########",
                                      "....####",
                                      "....####",
                                  }));
}

TEST(AreaRule, HugeCoordinatesAreClippedNotWalked) {
    Canvas canvas(4, 4);
    // At y = 0 the sides lie at x = -50000000 and x = 50000000, so the whole canvas is inside.
    // Cross products of such edges do not fit in 32 bits, and the area is 200 million rows high.
    fillArea(canvas.hps(), {{{-100000000, -100000000}, {100000000, -100000000}, {0, 100000000}}}, kFill);
    EXPECT_EQ(canvas.pixel(0, 0), kFill);
    EXPECT_EQ(canvas.pixel(3, 3), kFill);
}
