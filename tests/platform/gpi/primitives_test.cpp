// Lines, boxes, patterns, mixes, paths, clipping and the saved PS state.
#include <gtest/gtest.h>

#include "canvas.h"

using gpitest::Canvas;

namespace {
// The same numbers are set as GPI colours and read back as pixel values, so these tests rely on a
// Canvas PS that takes colours as RGB rather than as table indexes.
constexpr uint32_t kWhite = 0xFFFFFF, kInk = 0x0000FF, kBack = 0xFF0000;
const std::map<uint32_t, char> kLegend = {{kWhite, '.'}, {kInk, '#'}, {kBack, 'o'}, {0xFFFF00, 'x'}};

// GpiLine starts at the current position, so the move to a has to come first. The position is left
// at b.
void line(HPS hps, POINTL a, POINTL b) {
    GpiMove(hps, &a);
    GpiLine(hps, &b);
}
}  // namespace

// The line must paint both (0, 0) and (5, 3) and leave the current position on its last pixel, so
// that a following line can start there.
TEST(Primitives, LinesIncludeBothEndsAndMoveThePosition) {
    Canvas c(6, 4);
    GpiSetColor(c.hps(), kInk);
    line(c.hps(), {0, 0}, {5, 3});
    POINTL pos;
    GpiQueryCurrentPosition(c.hps(), &pos);
    EXPECT_EQ(pos.x, 5);
    EXPECT_EQ(pos.y, 3);
    // The map lists the top row first while y grows upwards, so the last string is y 0. The exact
    // heights at x 0 to 5 are 0, 0.6, 1.2, 1.8, 2.4 and 3, which round to 0, 1, 1, 2, 2 and 3.
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{
                                  ".....#",
                                  "...##.",
                                  ".##...",
                                  "#.....",
                              }));
}

TEST(Primitives, BoxOutlineFillAndBothIncludeTheCorners) {
    Canvas c(7, 5);
    GpiSetColor(c.hps(), kInk);
    // b is a corner of both boxes. The outline covers x 0 to 3 and y 0 to 2, the fill x 3 to 6 and
    // y 2 to 4, so the later fill takes over the shared pixel (3, 2).
    POINTL a{0, 0}, b{3, 2}, p{6, 4};
    GpiMove(c.hps(), &a);
    // The box spans from the current position to b, both included. The two zeros ask for square
    // corners.
    GpiBox(c.hps(), DRO_OUTLINE, &b, 0, 0);
    // The outline did not move the position, so the second box needs its own start. It runs from
    // the upper right down to b, which shows that the corners may come in either order.
    GpiMove(c.hps(), &p);
    GpiSetColor(c.hps(), kBack);
    GpiBox(c.hps(), DRO_FILL, &b, 0, 0);
    POINTL pos;
    GpiQueryCurrentPosition(c.hps(), &pos);
    EXPECT_EQ(pos.x, 6);  // a box leaves the current position where it was
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{
                                  "...oooo",
                                  "...oooo",
                                  "###oooo",
                                  "#..#...",
                                  "####...",
                              }));
}

// A pixel takes the ink where x + y is even: (0, 0), (2, 0) and (1, 1) do, (1, 0) does not. With
// the back mix left at its default the gaps keep the white beneath.
TEST(Primitives, HalftonePatternIsACheckerboardAnchoredAtTheOrigin) {
    Canvas c(6, 4);
    GpiSetColor(c.hps(), kInk);
    GpiSetPattern(c.hps(), PATSYM_HALFTONE);
    POINTL a{0, 0}, b{5, 3};
    GpiMove(c.hps(), &a);
    GpiBox(c.hps(), DRO_FILL, &b, 0, 0);
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{
                                  ".#.#.#",
                                  "#.#.#.",
                                  ".#.#.#",
                                  "#.#.#.",
                              }));
}

// The same checkerboard as with the default back mix, but the pixels where x + y is odd now take
// the back colour instead of keeping the canvas.
TEST(Primitives, BackMixOverpaintColoursThePatternGaps) {
    Canvas c(4, 2);
    GpiSetColor(c.hps(), kInk);
    GpiSetBackColor(c.hps(), kBack);
    GpiSetBackMix(c.hps(), BM_OVERPAINT);
    GpiSetPattern(c.hps(), PATSYM_HALFTONE);
    POINTL a{0, 0}, b{3, 1};
    GpiMove(c.hps(), &a);
    GpiBox(c.hps(), DRO_FILL, &b, 0, 0);
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{"o#o#", "#o#o"}));
}

// XOR makes a double hit visible: white over black gives 0xFFFFFF, and a second pass gives 0
// again. The joint (3, 0) belongs to both segments and must be painted once, yet the last end (3,
// 3) must not be dropped to get there.
TEST(Primitives, XorMixDrawsPolylineJointsOnce) {
    Canvas c(4, 4, 0);
    GpiSetColor(c.hps(), 0xFFFFFF);
    GpiSetMix(c.hps(), FM_XOR);
    POINTL start{0, 0}, pts[] = {{3, 0}, {3, 3}};
    GpiMove(c.hps(), &start);
    GpiPolyLine(c.hps(), 2, pts);
    EXPECT_EQ(c.pixel(3, 0), 0xFFFFFFu);
    EXPECT_EQ(c.pixel(3, 3), 0xFFFFFFu);
}

// Counting starts with a painted pixel, so x 0, 2, 4 and 6 are set. The end point x 7 falls on a
// gap and stays white, unlike the end of a solid line.
TEST(Primitives, DottedLineTypeSkipsPixels) {
    Canvas c(8, 1);
    GpiSetColor(c.hps(), kInk);
    GpiSetLineType(c.hps(), LINETYPE_ALTERNATE);
    line(c.hps(), {0, 0}, {7, 0});
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{"#.#.#.#."}));
}

// In alternate mode a point is inside when a ray from it crosses the outlines an odd number of
// times. Points in the band cross once, points within the inner outline twice, so those stay
// white. The inner outline's own pixels are painted: it spans x 2 to 7 and y 2 to 5, but the hole
// is only x 3 to 6 and y 3 to 4.
TEST(Paths, AlternateFillOfOutlineAndInnerOutlinePaintsOnlyTheBand) {
    Canvas c(10, 8);
    HPS hps = c.hps();
    GpiSetColor(hps, kInk);
    GpiBeginPath(hps, 1);
    // Each figure has its start point and three more corners; GpiCloseFigure adds the fourth side.
    POINTL outer[] = {{0, 7}, {9, 7}, {9, 0}}, inner[] = {{2, 5}, {7, 5}, {7, 2}};
    POINTL o{0, 0}, i{2, 2};
    // Between GpiBeginPath and GpiEndPath the moves and lines build the path instead of painting.
    // The white hole edge to edge depends on both figures being in one path, since the fill counts
    // crossings over all of it.
    GpiMove(hps, &o);
    GpiPolyLine(hps, 3, outer);
    GpiCloseFigure(hps);
    GpiMove(hps, &i);
    GpiPolyLine(hps, 3, inner);
    GpiCloseFigure(hps);
    GpiEndPath(hps);
    GpiFillPath(hps, 1, FPATH_ALTERNATE);
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{
                                  "##########",
                                  "##########",
                                  "##########",
                                  "###....###",
                                  "###....###",
                                  "##########",
                                  "##########",
                                  "##########",
                              }));
}

TEST(Paths, OutlineKeepsOpenFiguresOpenAndTheFillClosesThem) {
    Canvas outlined(4, 4), filled(4, 4);
    // Both canvases get the same open path of two sides, so the difference in the images comes
    // from the closing call alone.
    for (Canvas *c : {&outlined, &filled}) {
        GpiSetColor(c->hps(), kInk);
        GpiBeginPath(c->hps(), 1);
        POINTL a{0, 0}, pts[] = {{3, 0}, {3, 3}};
        GpiMove(c->hps(), &a);
        GpiPolyLine(c->hps(), 2, pts);
        GpiEndPath(c->hps());
    }
    GpiOutlinePath(outlined.hps(), 1, 0);
    // The fill joins (3, 3) back to (0, 0), which gives a triangle of the pixels with x >= y. The
    // outline must not show that diagonal.
    GpiFillPath(filled.hps(), 1, FPATH_ALTERNATE);
    EXPECT_EQ(outlined.map(kLegend), (std::vector<std::string>{"...#", "...#", "...#", "####"}));
    EXPECT_EQ(filled.map(kLegend), (std::vector<std::string>{"...#", "..##", ".###", "####"}));
}

TEST(Clipping, IntersectAndExcludeRectangles) {
    Canvas c(6, 4);
    HPS hps = c.hps();
    // The right and top edges of a RECTL are exclusive: keep covers x 1 to 4 and hole covers x 2
    // to 3 and y 1 to 2. Cutting the hole leaves a ring, which no single rectangle can describe,
    // hence RGN_COMPLEX.
    RECTL keep{1, 0, 5, 4}, hole{2, 1, 4, 3};
    EXPECT_EQ(GpiIntersectClipRectangle(hps, &keep), RGN_RECT);
    EXPECT_EQ(GpiExcludeClipRectangle(hps, &hole), RGN_COMPLEX);
    RECTL all{0, 0, 6, 4};
    WinFillRect(hps, &all, kInk);
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{
                                  ".####.",
                                  ".#..#.",
                                  ".#..#.",
                                  ".####.",
                              }));
    RECTL box;
    // The clip box bounds the whole ring, so the hole changes the returned kind but not the edges
    // 1 and 5.
    EXPECT_EQ(GpiQueryClipBox(hps, &box), RGN_COMPLEX);
    EXPECT_EQ(box.xLeft, 1);
    EXPECT_EQ(box.xRight, 5);
}

TEST(Clipping, ClipRegionIsCopiedAndHandedBack) {
    Canvas c(4, 2);
    HPS hps = c.hps();
    RECTL rects[] = {{0, 0, 1, 2}, {3, 0, 4, 2}};
    HRGN rgn = GpiCreateRegion(hps, 2, rects);
    // A value other than NULLHANDLE, so that the check below proves that the call wrote the old
    // handle.
    HRGN old = 123;
    EXPECT_EQ(GpiSetClipRegion(hps, rgn, &old), RGN_COMPLEX);
    EXPECT_EQ(old, NULLHANDLE);
    RECTL all{0, 0, 4, 2};
    WinFillRect(hps, &all, kInk);
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{"#..#", "#..#"}));
    // NULLHANDLE takes the clip region away, and the clip is the plain rectangle of the canvas
    // again. The handle set before comes back through old, and the caller still has to destroy it.
    EXPECT_EQ(GpiSetClipRegion(hps, NULLHANDLE, &old), RGN_RECT);
    EXPECT_EQ(old, rgn);
    EXPECT_TRUE(GpiDestroyRegion(hps, rgn));
}

// The sources are a, x and y 0 to 3, and b, x and y 2 to 5, which overlap in x and y 2 to 3.
// Nothing is drawn, so a canvas of one pixel is enough.
TEST(Regions, CombineModes) {
    Canvas c(1, 1);
    RECTL a{0, 0, 4, 4}, b{2, 2, 6, 6};
    HRGN ra = GpiCreateRegion(c.hps(), 1, &a), rb = GpiCreateRegion(c.hps(), 1, &b), out = GpiCreateRegion(c.hps(), 0, nullptr);
    struct Case { LONG mode; LONG result; RECTL box; POINTL in, out; };
    // Each case has a point that must be in the result and one that must not. For CRGN_OR the
    // point (5, 0) lies within the bounding box but in neither source. CRGN_COPY takes the first
    // source, and (4, 4) is just past its exclusive edges.
    const Case cases[] = {
        {CRGN_OR, RGN_COMPLEX, {0, 0, 6, 6}, {5, 5}, {5, 0}},
        {CRGN_AND, RGN_RECT, {2, 2, 4, 4}, {3, 3}, {1, 1}},
        {CRGN_DIFF, RGN_COMPLEX, {0, 0, 4, 4}, {1, 1}, {3, 3}},
        {CRGN_XOR, RGN_COMPLEX, {0, 0, 6, 6}, {5, 5}, {3, 3}},
        {CRGN_COPY, RGN_RECT, {0, 0, 4, 4}, {0, 0}, {4, 4}},
    };
    // All modes write to the same target region, so each combine must replace the earlier result
    // completely.
    for (const Case &t : cases) {
        EXPECT_EQ(GpiCombineRegion(c.hps(), out, ra, rb, t.mode), t.result) << t.mode;
        RECTL box;
        GpiQueryRegionBox(c.hps(), out, &box);
        EXPECT_EQ(box.xLeft, t.box.xLeft) << t.mode;
        EXPECT_EQ(box.yTop, t.box.yTop) << t.mode;
        EXPECT_EQ(GpiPtInRegion(c.hps(), out, &const_cast<POINTL &>(t.in)), PRGN_INSIDE) << t.mode;
        EXPECT_EQ(GpiPtInRegion(c.hps(), out, &const_cast<POINTL &>(t.out)), PRGN_OUTSIDE) << t.mode;
    }
}

TEST(Attributes, SaveAndRestoreBringBackColoursAndMode) {
    Canvas c(1, 1);
    HPS hps = c.hps();
    GpiSetColor(hps, 0x123456);
    LONG level = GpiSavePS(hps);
    GpiSetColor(hps, 0x654321);
    // The reset puts the PS into index mode, so the restore has to bring back the colour mode as
    // well as the colour.
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_DEFAULT, 0, 0, nullptr);
    // A second level above the first, so that restoring the first must discard this one too.
    GpiSavePS(hps);
    EXPECT_TRUE(GpiRestorePS(hps, level));
    EXPECT_EQ(GpiQueryColor(hps), 0x123456);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, 0x123456), 0x123456);  // RGB mode is back
    EXPECT_FALSE(GpiRestorePS(hps, -1));                       // both levels are gone
}

// The steps build on one another: the default table, then entries changed by a consecutive run,
// then by a pair, each without losing the earlier changes.
TEST(Attributes, IndexColoursAndLogicalColourTables) {
    Canvas c(1, 1);
    HPS hps = c.hps();
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_DEFAULT, 0, 0, nullptr);
    const std::pair<LONG, LONG> defaults[] = {{CLR_BLUE, 0x0000FF}, {CLR_RED, 0xFF0000}, {CLR_PALEGRAY, 0xCCCCCC},
                                              {CLR_DARKGRAY, 0x808080}, {CLR_WHITE, 0xFFFFFF}, {CLR_BLACK, 0},
                                              {CLR_BROWN, 0x808000}, {CLR_DARKBLUE, 0x000080}};
    for (auto [index, rgb] : defaults) EXPECT_EQ(GpiQueryRGBColor(hps, 0, index), rgb) << index;
    LONG consecutive[] = {0x111111, 0x222222};
    // The run starts at index 20, so 20 gets 0x111111 and 21 gets 0x222222.
    EXPECT_TRUE(GpiCreateLogColorTable(hps, 0, LCOLF_CONSECRGB, 20, 2, consecutive));
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, 21), 0x222222);
    // LCOLF_INDRGB takes index and colour in turn. The count passed below is that of the array
    // elements, 2, not of the pairs.
    LONG pairs[] = {CLR_BLUE, 0x0A0B0C};
    EXPECT_TRUE(GpiCreateLogColorTable(hps, 0, LCOLF_INDRGB, 0, 2, pairs));
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, CLR_BLUE), 0x0A0B0C);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, 21), 0x222222);  // without LCOL_RESET the rest stays
    RECTL r{0, 0, 1, 1};
    WinFillRect(hps, &r, CLR_BLUE);
    EXPECT_EQ(c.pixel(0, 0), 0x0A0B0Cu);
    POINTL p{0, 0};
    // In index mode a pixel is reported as an index: 0x0A0B0C is looked up in the changed table
    // and found as CLR_BLUE.
    EXPECT_EQ(GpiQueryPel(hps, &p), CLR_BLUE);
}
