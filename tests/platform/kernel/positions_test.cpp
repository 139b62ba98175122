// Window positions: WM_ADJUSTWINDOWPOS, the messages that follow a change,
// several windows in one call, z-order, mapping and visibility.
#include "kernel_fixture.h"

namespace os2test {
namespace {

// Moves, sizes, reorders and shows windows through the Win calls, then checks both what the window
// manager reports back and the message log that the window procedures fill. Where messages are
// compared, the log is cleared after the set-up, so that it covers just the call under test, and
// filtered() narrows it to the kinds of interest. Windows come from make(), except in the first
// test, which registers a class of its own so that it can change the position record on the way.
class Positions : public KernelTest {};

// Keeps windows at least 100 pixels wide and answers AWP_MAXIMIZED.
MRESULT EXPENTRY clampingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // mp1 is logged as 0 because for WM_ADJUSTWINDOWPOS it is a pointer, which no expected list
    // could name.
    if (!quiet(msg)) log().push_back(Message{hwnd, msg, 0, LONGFROMMP(mp2)});
    if (msg == WM_ADJUSTWINDOWPOS) {
        auto *swp = static_cast<SWP *>(mp1);
        // The record is changed in place and the window manager goes on with it: a requested width
        // of 40 becomes 100, while the height of 60 stays.
        if (swp->cx < 100) swp->cx = 100;
        return MRFROMLONG(AWP_MAXIMIZED);
    }
    // Copies the new size over mp1 of the entry just pushed, so the log shows 100 by 60 twice
    // although the window was 150 by 50 before.
    if (msg == WM_SIZE) log().back().mp1 = LONGFROMMP(mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(Positions, AdjustWindowPosChangesTheRecordAndItsAnswerReachesPosChanged) {
    ASSERT_TRUE(WinRegisterClass(hab, "Clamping", clampingProc, 0, 0));
    HWND w = WinCreateWindow(HWND_DESKTOP, "Clamping", "", WS_VISIBLE, 0, 0, 150, 50, 0, HWND_TOP, 0, nullptr, nullptr);
    log().clear();
    ASSERT_TRUE(WinSetWindowPos(w, 0, 10, 20, 40, 60, SWP_MOVE | SWP_SIZE));
    SWP swp;
    WinQueryWindowPos(w, &swp);
    EXPECT_EQ(swp.cx, 100);
    EXPECT_EQ(swp.cy, 60);
    EXPECT_EQ(swp.x, 10);
    std::vector<Message> expected = {
        {w, WM_ADJUSTWINDOWPOS, 0, 0},
        {w, WM_WINDOWPOSCHANGED, 0, AWP_MAXIMIZED},
        {w, WM_SIZE, MAKEULONG(100, 60), MAKEULONG(100, 60)},
    };
    EXPECT_EQ(filtered({WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED, WM_SIZE}), expected);
}

TEST_F(Positions, NoAdjustSkipsTheQuestion) {
    HWND w = make(HWND_DESKTOP, 0, 0, 50, 50);
    log().clear();
    WinSetWindowPos(w, 0, 0, 0, 60, 60, SWP_SIZE | SWP_NOADJUST);
    EXPECT_TRUE(filtered({WM_ADJUSTWINDOWPOS}).empty());
    EXPECT_EQ(filtered({WM_SIZE}).size(), 1u);
}

TEST_F(Positions, MultWindowPosAsksAllThenMovesAllAtOnce) {
    HWND parent = make(HWND_DESKTOP, 0, 0, 300, 300);
    HWND a = make(parent, 0, 0, 10, 10);
    HWND b = make(parent, 20, 0, 10, 10);
    PmtRunUntilIdle();
    log().clear();
    // The initialisers run fl, cy, cx, y, x: a goes to (60, 50) with 40 by 30. b has no SWP_SIZE,
    // so its zero size is ignored and no WM_SIZE is expected for it.
    SWP swps[2] = {{SWP_MOVE | SWP_SIZE, 30, 40, 50, 60, 0, a, 0, 0}, {SWP_MOVE, 0, 0, 70, 80, 0, b, 0, 0}};
    ASSERT_TRUE(WinSetMultWindowPos(hab, swps, 2));
    std::vector<Message> expected = {
        {a, WM_ADJUSTWINDOWPOS, 0, 0},
        {b, WM_ADJUSTWINDOWPOS, 0, 0},
        {a, WM_WINDOWPOSCHANGED, 0, 0},
        {a, WM_SIZE, MAKEULONG(10, 10), MAKEULONG(40, 30)},
        {b, WM_WINDOWPOSCHANGED, 0, 0},
    };
    EXPECT_EQ(filtered({WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED, WM_SIZE}), expected);
    SWP pa, pb;
    WinQueryWindowPos(a, &pa);
    WinQueryWindowPos(b, &pb);
    EXPECT_EQ((std::vector<LONG>{pa.x, pa.y, pa.cx, pa.cy, pb.x, pb.y}), (std::vector<LONG>{60, 50, 40, 30, 80, 70}));
}

TEST_F(Positions, ZOrderTopBottomAndBehind) {
    HWND parent = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND a = make(parent, 0, 0, 10, 10);
    HWND b = make(parent, 0, 0, 10, 10);
    HWND c = make(parent, 0, 0, 10, 10);  // order now c, b, a
    auto order = [&] {
        std::vector<HWND> out;
        // Walks from the topmost child downwards until 0 comes back, so the vector lists front to
        // back.
        for (HWND h = WinQueryWindow(parent, QW_TOP); h; h = WinQueryWindow(h, QW_NEXT)) out.push_back(h);
        return out;
    };
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
    WinSetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER);
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    // A window as second argument puts c directly behind it, so c, b, a becomes b, a, c.
    WinSetWindowPos(c, a, 0, 0, 0, 0, SWP_ZORDER);
    EXPECT_EQ(order(), (std::vector<HWND>{b, a, c}));
}

TEST_F(Positions, MappingAndWindowFromPoint) {
    HWND parent = make(HWND_DESKTOP, 100, 100, 200, 200);
    HWND child = make(parent, 10, 20, 50, 50);
    HWND grandchild = make(child, 5, 5, 10, 10);
    POINTL p[2] = {{0, 0}, {5, 5}};
    // Converts the points in place. The child's origin on the desktop is (100 + 10, 100 + 20), so
    // (5, 5) becomes (115, 125).
    WinMapWindowPoints(child, HWND_DESKTOP, p, 2);
    EXPECT_EQ(p[0].x, 110);
    EXPECT_EQ(p[1].y, 125);
    // The grandchild starts at (15, 25) in parent coordinates, so this point is just inside it.
    // TRUE searches all descendants, FALSE stops at the immediate children.
    POINTL at{16, 26};
    EXPECT_EQ(WinWindowFromPoint(parent, &at, TRUE), grandchild);
    EXPECT_EQ(WinWindowFromPoint(parent, &at, FALSE), child);
    POINTL outside{500, 500};
    EXPECT_EQ(WinWindowFromPoint(parent, &outside, TRUE), 0u);
    POINTL empty{150, 150};
    EXPECT_EQ(WinWindowFromPoint(parent, &empty, TRUE), parent);
}

TEST_F(Positions, ShowHideAndEnableNotify) {
    HWND parent = make(HWND_DESKTOP, 0, 0, 100, 100, 0);
    HWND child = make(parent, 0, 0, 10, 10);
    EXPECT_FALSE(WinIsWindowVisible(child));  // its parent is hidden
    log().clear();
    WinShowWindow(parent, TRUE);
    WinShowWindow(parent, TRUE);  // no change, no WM_SHOW
    EXPECT_TRUE(WinIsWindowVisible(child));
    EXPECT_TRUE(WinIsWindowShowing(child));
    WinEnableWindow(child, FALSE);
    WinEnableWindow(child, FALSE);
    EXPECT_FALSE(WinIsWindowEnabled(child));
    // The repeated calls add no entries, and the child gets no WM_SHOW when its parent appears,
    // although it becomes visible with it.
    std::vector<Message> expected = {{parent, WM_SHOW, TRUE, 0}, {child, WM_ENABLE, FALSE, 0}};
    EXPECT_EQ(filtered({WM_SHOW, WM_ENABLE}), expected);
}

}  // namespace
}  // namespace os2test
