// Every caption layout, tab position, gap, depth and bevel direction on
// several sizes: the whole window against the frame polygons; nothing is
// painted outside the window or inside the frame's body.
#include "group_box_model.h"

namespace orveldtest {
namespace {

struct SweepCase {
    ULONG layout;  // GBS_BOXEDCAPTION, GBS_INNERCAPTION or 0 (above)
    ULONG tab;     // 0, GBS_TAB, GBS_TAB | DT_CENTER, GBS_TAB | DT_RIGHT
    LONG gap, depth;
    bool raised;
};

std::vector<SweepCase> allCases() {
    std::vector<SweepCase> cases;
    for (ULONG layout : {ULONG(GBS_BOXEDCAPTION), ULONG(GBS_INNERCAPTION), ULONG(0)})
        for (ULONG tab : {ULONG(0), ULONG(GBS_TAB), ULONG(GBS_TAB | DT_CENTER), ULONG(GBS_TAB | DT_RIGHT)})
            for (LONG gap : {0, 1, 2})
                for (LONG depth : {1, 2, 3})
                    for (bool raised : {false, true}) cases.push_back({layout, tab, gap, depth, raised});
    return cases;
}

class GroupBoxSweep : public OrveldTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(GroupBoxSweep, FrameMatchesPolygonsAndLeavesTheRestAlone) {
    const SweepCase c = GetParam();
    const ULONG style = c.layout | c.tab | static_cast<ULONG>(c.gap << 3) | static_cast<ULONG>(c.depth) |
                        (c.raised ? GBS_RAISED : 0);
    const struct {
        LONG cx, cy;
    } sizes[] = {{131, 83}, {96, 60}, {64, 52}};
    LONG x = 40;
    for (auto [cx, cy] : sizes) {
        HWND box = make(WC_3DGROUPBOX, "Ab", style, x, 200, cx, cy);
        ASSERT_NE(box, 0u);
        x += cx + 20;
        SIZEL text = captionSize(box, "Ab");
        Picture want = expectedGroupBox(style, cx, cy, text, kParentColor, true);
        EXPECT_EQ(differences(box, want), "") << layoutName(style) << " style " << std::hex << style << std::dec
                                              << " size " << cx << "x" << cy << "\n"
                                              << drawing(box, cx, cy);
        // The parent around the window keeps its colour.
        for (LONG i = -1; i <= cx; ++i) {
            EXPECT_EQ(pixel(box, i, -1), kParentColor);
            EXPECT_EQ(pixel(box, i, cy), kParentColor);
        }
        for (LONG j = 0; j < cy; ++j) {
            EXPECT_EQ(pixel(box, -1, j), kParentColor);
            EXPECT_EQ(pixel(box, cx, j), kParentColor);
        }
        // The outer edges: A along the left, B along the bottom.
        const ULONG a = c.raised ? kLight : kDark, b = c.raised ? kDark : kLight;
        EXPECT_EQ(pixel(box, 0, 1), a);
        EXPECT_EQ(pixel(box, cx / 2, 0), b);
        EXPECT_EQ(pixel(box, cx - 1, 1), b);
        // The body's middle is never painted.
        EXPECT_EQ(pixel(box, cx / 2, 12), kParentColor);
    }
}

INSTANTIATE_TEST_SUITE_P(AllStyles, GroupBoxSweep, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<SweepCase> &info) {
                             const SweepCase &c = info.param;
                             std::string layout = c.layout == GBS_BOXEDCAPTION   ? "Boxed"
                                                  : c.layout == GBS_INNERCAPTION ? "Inside"
                                                                                 : "Above";
                             std::string tab = !c.tab                 ? "NoTab"
                                               : (c.tab & DT_CENTER) ? "CentredTab"
                                               : (c.tab & DT_RIGHT)  ? "RightTab"
                                                                     : "LeftTab";
                             return layout + tab + "G" + std::to_string(c.gap) + "D" + std::to_string(c.depth) +
                                    (c.raised ? "Raised" : "Sunken");
                         });

}  // namespace
}  // namespace orveldtest
