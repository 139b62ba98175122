// Scroll bar: the arrows repeat while held (at the system's scroll rates, as
// a spin button's do) and stop at the release; the trough pages, the slider
// tracks (moving itself only with SBS_AUTOTRACK), keys scroll, and the
// range, position and thumb size hold what was set.
#include "controls_fixture.h"

namespace os2test {
namespace {

// A WM_VSCROLL/WM_HSCROLL seen by the owner: command and position.
struct Scroll {
    USHORT cmd;
    SHORT pos;
    bool operator==(const Scroll &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Scroll &s) { return os << "{" << s.cmd << ", " << s.pos << "}"; }

class ScrollBar : public ControlsTest {
protected:
    // The commands received since the last call, and forgets them.
    std::vector<Scroll> takeScrolls() {
        std::vector<Scroll> out;
        for (auto [msg, mp2] : hooks().scrolls) out.push_back({HIUSHORT(mp2), static_cast<SHORT>(LOUSHORT(mp2))});
        hooks().scrolls.clear();
        return out;
    }
    // A vertical bar 20 x 200: arrows of 20 at both ends, a track of 160.
    HWND verticalBar(ULONG style = 0) {
        HWND sb = control(WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT | style, 10, 10, 20, 200, 50);
        WinSendMsg(sb, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 100));
        WinSendMsg(sb, SBM_SETTHUMBSIZE, MPFROM2SHORT(40, 200), nullptr);  // a thumb of 32 pixels
        PmtRunUntilIdle();
        return sb;
    }
    void pointerAt(HWND sb, LONG x, LONG y) {
        POINTL p{x, y};
        WinMapWindowPoints(sb, HWND_DESKTOP, &p, 1);
        PmtPointerMove(p.x, p.y);
        PmtRunUntilIdle();
    }
    void button(bool down) {
        PmtPointerButton(1, down);
        PmtRunUntilIdle();
    }
    SHORT position(HWND sb) { return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(sb, SBM_QUERYPOS, nullptr, nullptr))); }
};

TEST_F(ScrollBar, TroughPagesAndTheSliderTracks) {
    HWND sb = verticalBar();
    pointerAt(sb, 10, 60);  // the trough below the thumb at the top
    button(true);
    button(false);
    EXPECT_EQ(takeScrolls(), (std::vector<Scroll>{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    PmtAdvanceClock(1000);

    pointerAt(sb, 10, 165);  // the thumb: 20 to 52 from the top
    button(true);
    pointerAt(sb, 10, 101);  // 64 pixels down: half the room of 128
    pointerAt(sb, 10, 37);   // and to the end
    button(false);
    EXPECT_EQ(takeScrolls(), (std::vector<Scroll>{
                                 {SB_SLIDERTRACK, 50}, {SB_SLIDERTRACK, 100}, {SB_SLIDERPOSITION, 100}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(position(sb), 0);  // the owner moves it
}

TEST_F(ScrollBar, AutoTrackMovesTheSliderWhileDragging) {
    HWND sb = verticalBar(SBS_AUTOTRACK);
    pointerAt(sb, 10, 165);
    button(true);
    pointerAt(sb, 10, 101);
    EXPECT_EQ(position(sb), 50);
    button(false);
    EXPECT_EQ(takeScrolls(), (std::vector<Scroll>{{SB_SLIDERTRACK, 50}, {SB_SLIDERPOSITION, 50}, {SB_ENDSCROLL, 50}}));
}

TEST_F(ScrollBar, KeysScrollAlongTheBar) {
    HWND vertical = verticalBar();
    HWND horizontal = control(WC_SCROLLBAR, "", WS_VISIBLE | SBS_HORZ, 40, 10, 200, 20, 51);
    WinSendMsg(horizontal, SBM_SETSCROLLBAR, MPFROMSHORT(7), MPFROM2SHORT(0, 10));
    WinSetFocus(HWND_DESKTOP, vertical);
    press(VK_DOWN);
    press(VK_PAGEUP);
    press(VK_RIGHT);  // across a vertical bar: nothing
    WinSetFocus(HWND_DESKTOP, horizontal);
    press(VK_RIGHT);
    EXPECT_EQ(takeScrolls(), (std::vector<Scroll>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEUP, 0}, {SB_ENDSCROLL, 0},
                                                  {SB_LINEDOWN, 7}, {SB_ENDSCROLL, 7}}));
}

TEST_F(ScrollBar, RangePositionAndThumbSize) {
    HWND sb = verticalBar();
    WinSendMsg(sb, SBM_SETSCROLLBAR, MPFROMSHORT(500), MPFROM2SHORT(90, 10));  // reversed, position outside
    EXPECT_EQ(LONGFROMMR(WinSendMsg(sb, SBM_QUERYRANGE, nullptr, nullptr)), static_cast<LONG>(MAKELONG(10, 90)));
    EXPECT_EQ(position(sb), 90);
    WinSendMsg(sb, SBM_SETPOS, MPFROMSHORT(-4), nullptr);
    EXPECT_EQ(position(sb), 10);
    // Half the items visible: the thumb fills half the track of 160.
    WinSendMsg(sb, SBM_SETTHUMBSIZE, MPFROM2SHORT(50, 100), nullptr);
    const ULONG thumb = pixel(sb, 10, 170);
    EXPECT_EQ(pixel(sb, 10, 102), thumb);
    EXPECT_NE(pixel(sb, 10, 98), thumb);
}

TEST_F(ScrollBar, HeldArrowRepeatsUntilReleased) {
    HWND sb = control(WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, 10, 10, 20, 200, 50);
    WinSendMsg(sb, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 100));
    PmtRunUntilIdle();
    SWP pos;
    WinQueryWindowPos(sb, &pos);
    pointerAt(sb, pos.cx / 2, 3);  // inside the down arrow at the bottom
    button(true);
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
    button(false);
    PmtAdvanceClock(1000);
    PmtRunUntilIdle();
    EXPECT_EQ(lineDowns(), whileHeld);
}

// Held arrows repeat first after SV_FIRSTSCROLLRATE, then every
// SV_SCROLLRATE: the scroll bar's and the spin button's alike.
TEST_F(ScrollBar, HeldArrowsRepeatAtTheSystemScrollRates) {
    ASSERT_TRUE(WinSetSysValue(HWND_DESKTOP, SV_FIRSTSCROLLRATE, 300));
    ASSERT_TRUE(WinSetSysValue(HWND_DESKTOP, SV_SCROLLRATE, 120));
    HWND bar = verticalBar();
    HWND spin = control(WC_SPINBUTTON, "", SPBS_MASTER | SPBS_NUMERICONLY, 100, 10, 68, 22, 51);
    const struct {
        const char *what;
        HWND hwnd;
        POINTL arrow;
        std::function<size_t()> steps;
    } cases[] = {
        {"scroll bar", bar, {10, 3}, [] {
             size_t n = 0;
             for (auto [msg, mp2] : hooks().scrolls) n += HIUSHORT(mp2) == SB_LINEDOWN;
             return n;
         }},
        {"spin button", spin, {68 - 3, 22 - 3}, [] {
             size_t n = 0;
             for (const Note &note : hooks().notes) n += note.code == SPBN_UPARROW;
             return n;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        pointerAt(c.hwnd, c.arrow.x, c.arrow.y);
        button(true);
        // The clock advanced by `ms`, and the steps taken since the press.
        const struct {
            ULONG ms;
            size_t steps;
        } timeline[] = {{0, 1}, {299, 1}, {1, 2}, {119, 2}, {1, 3}, {120, 4}};
        for (const auto &t : timeline) {
            PmtAdvanceClock(t.ms);
            PmtRunUntilIdle();
            EXPECT_EQ(c.steps(), t.steps) << "after " << t.ms << " more";
        }
        button(false);
    }
}

}  // namespace
}  // namespace os2test
