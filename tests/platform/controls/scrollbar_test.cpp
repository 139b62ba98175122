// Scroll bar: the arrows repeat while held and stop at the release.
#include "controls_fixture.h"

namespace os2test {
namespace {

class ScrollBar : public ControlsTest {};

TEST_F(ScrollBar, HeldArrowRepeatsUntilReleased) {
    HWND sb = control(WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, 10, 10, 20, 200, 50);
    WinSendMsg(sb, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 100));
    PmtRunUntilIdle();
    SWP pos;
    WinQueryWindowPos(sb, &pos);
    POINTL arrow{pos.cx / 2, 3};  // inside the down arrow at the bottom
    WinMapWindowPoints(sb, HWND_DESKTOP, &arrow, 1);
    PmtPointerMove(arrow.x, arrow.y);
    PmtPointerButton(1, TRUE);
    PmtRunUntilIdle();
    auto lineDowns = [] {
        size_t n = 0;
        for (auto [msg, mp2] : hooks().scrolls)
            if (msg == WM_VSCROLL && HIUSHORT(mp2) == SB_LINEDOWN) ++n;
        return n;
    };
    EXPECT_EQ(lineDowns(), 1u);
    for (int step = 0; step < 10; ++step) {  // a timer fires once per step, as PM coalesces missed ticks
        PmtAdvanceClock(100);
        PmtRunUntilIdle();
    }
    const size_t whileHeld = lineDowns();
    EXPECT_GT(whileHeld, 3u);
    PmtPointerButton(1, FALSE);
    PmtRunUntilIdle();
    PmtAdvanceClock(1000);
    PmtRunUntilIdle();
    EXPECT_EQ(lineDowns(), whileHeld);
}

}  // namespace
}  // namespace os2test
