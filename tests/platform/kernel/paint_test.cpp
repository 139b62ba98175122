// Update regions, WM_PAINT recipients, synchronous painting and the
// clipping of window presentation spaces.
#include "kernel_fixture.h"

namespace os2test {
namespace {

constexpr ULONG kDesktop = 0x008080;  // SYSCLR_BACKGROUND

// Windows of this class fill themselves with the colour index in QWL_USER.
MRESULT EXPENTRY fillerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        log().push_back(Message{hwnd, msg, 0, 0});
        RECTL r;
        HPS hps = WinBeginPaint(hwnd, 0, &r);
        // The rectangle from WinBeginPaint is replaced by the whole window. The fill still touches
        // only the update region, because the presentation space is clipped to it.
        WinQueryWindowRect(hwnd, &r);
        WinFillRect(hps, &r, static_cast<LONG>(WinQueryWindowULong(hwnd, QWL_USER)));
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class Paint : public KernelTest {
protected:
    void SetUp() override {
        // The base class comes first, since registering a class needs the anchor block it creates.
        KernelTest::SetUp();
        ASSERT_TRUE(WinRegisterClass(hab, "Filler", fillerProc, 0, 4));
    }
    HWND filler(HWND parent, LONG x, LONG y, LONG cx, LONG cy, LONG color, ULONG style = WS_VISIBLE) {
        HWND w = WinCreateWindow(parent, "Filler", "", style, x, y, cx, cy, 0, HWND_TOP, 0, nullptr, nullptr);
        // Setting the colour after creation is early enough, because windows of this class do not
        // paint until the queue is run.
        WinSetWindowULong(w, QWL_USER, static_cast<ULONG>(color));
        return w;
    }
    // A window that painted twice is listed twice, so comparisons also catch surplus paints.
    std::vector<HWND> painted() {
        std::vector<HWND> out;
        for (const Message &m : log())
            if (m.msg == WM_PAINT) out.push_back(m.hwnd);
        return out;
    }
};

TEST_F(Paint, DesktopShowsTheBackgroundColour) { EXPECT_EQ(PmtReadPixel(5, 5), kDesktop); }

MRESULT EXPENTRY paintRectProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        // The window words hold the address of the test's own RECTL, which WinBeginPaint fills
        // directly. The class reserves 8 bytes for it, and the test must store the address before
        // it runs the queue for the first time.
        RECTL *seen = static_cast<RECTL *>(WinQueryWindowPtr(hwnd, QWL_USER));
        HPS hps = WinBeginPaint(hwnd, 0, seen);
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(Paint, BeginPaintReportsTheInvalidRectangle) {
    ASSERT_TRUE(WinRegisterClass(hab, "PaintRect", paintRectProc, 0, 8));
    RECTL seen{};
    HWND parent = filler(HWND_DESKTOP, 40, 30, 300, 200, 1);
    HWND w = WinCreateWindow(parent, "PaintRect", "", WS_VISIBLE, 20, 10, 100, 80, 0, HWND_TOP, 0, nullptr, nullptr);
    WinSetWindowPtr(w, QWL_USER, &seen);
    PmtRunUntilIdle();
    // The rectangle is in window coordinates: the window lies at (60, 40) on the desktop, yet its
    // first update starts at (0, 0).
    EXPECT_EQ(seen.xLeft, 0);
    EXPECT_EQ(seen.yBottom, 0);
    EXPECT_EQ(seen.xRight, 100);
    EXPECT_EQ(seen.yTop, 80);
    RECTL part{10, 20, 30, 40};
    WinInvalidateRect(w, &part, FALSE);
    PmtRunUntilIdle();
    EXPECT_EQ(seen.xLeft, 10);
    EXPECT_EQ(seen.yBottom, 20);
    EXPECT_EQ(seen.xRight, 30);
    EXPECT_EQ(seen.yTop, 40);
}

TEST_F(Paint, InvalidationWithAndWithoutChildren) {
    HWND clipping = filler(HWND_DESKTOP, 0, 0, 200, 200, 1 /* CLR_BLUE */, WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = filler(clipping, 10, 10, 50, 50, 2);
    HWND plain = filler(HWND_DESKTOP, 300, 0, 200, 200, 1);
    HWND plainChild = filler(plain, 10, 10, 50, 50, 2);
    PmtRunUntilIdle();
    struct Case {
        HWND window;
        BOOL children;
        std::vector<HWND> expected;
    } cases[] = {
        {clipping, FALSE, {clipping}},
        {clipping, TRUE, {clipping, child}},
        // A parent that does not clip its children paints over them, so they
        // are invalidated with it in any case.
        {plain, FALSE, {plain, plainChild}},
        {plain, TRUE, {plain, plainChild}},
    };
    // The expected lists are in painting order, the parent before its child. With WS_CLIPCHILDREN
    // and FALSE the child stays out, since the parent does not draw over it.
    for (const Case &c : cases) {
        log().clear();
        WinInvalidateRect(c.window, nullptr, c.children);
        PmtRunUntilIdle();
        EXPECT_EQ(painted(), c.expected);
    }
}

TEST_F(Paint, UpdateRegionCoversOnlyWhatWasInvalidated) {
    HWND w = filler(HWND_DESKTOP, 0, 0, 100, 100, 2);
    PmtRunUntilIdle();
    RECTL a{10, 10, 20, 20}, b{50, 50, 60, 70}, bounds;
    WinInvalidateRect(w, &a, FALSE);
    WinInvalidateRect(w, &b, FALSE);
    // One rectangle encloses both areas: (10, 10, 20, 20) and (50, 50, 60, 70) together give (10,
    // 10, 60, 70).
    ASSERT_TRUE(WinQueryUpdateRect(w, &bounds));
    EXPECT_EQ(bounds.xLeft, 10);
    EXPECT_EQ(bounds.yTop, 70);
    // A null rectangle validates the whole window, so there is no update rectangle left to report
    // and no WM_PAINT follows.
    WinValidateRect(w, nullptr, FALSE);
    EXPECT_FALSE(WinQueryUpdateRect(w, &bounds));
    log().clear();
    PmtRunUntilIdle();
    EXPECT_TRUE(painted().empty());
}

TEST_F(Paint, SyncPaintWindowsPaintDuringTheInvalidatingCall) {
    ASSERT_TRUE(WinRegisterClass(hab, "SyncFiller", fillerProc, CS_SYNCPAINT, 4));
    HWND w = WinCreateWindow(HWND_DESKTOP, "SyncFiller", "", WS_VISIBLE, 0, 0, 50, 50, 0, HWND_TOP, 0, nullptr, nullptr);
    HWND lazy = filler(HWND_DESKTOP, 100, 0, 50, 50, 2);
    PmtRunUntilIdle();
    log().clear();
    WinInvalidateRect(w, nullptr, FALSE);
    WinInvalidateRect(lazy, nullptr, FALSE);
    // Checked before the queue is run: w has already painted inside WinInvalidateRect, while
    // `lazy` is still waiting.
    EXPECT_EQ(painted(), std::vector<HWND>{w});
    PmtRunUntilIdle();
    EXPECT_EQ(painted(), (std::vector<HWND>{w, lazy}));
}

TEST_F(Paint, ChildrenAndSiblingsClipAsTheirStylesSay) {
    // A parent that clips its children, a child, and two overlapping
    // siblings of which the lower one clips siblings.
    HWND parent = filler(HWND_DESKTOP, 0, 0, 100, 100, 1, WS_VISIBLE | WS_CLIPCHILDREN);
    filler(parent, 20, 20, 20, 20, 2);
    HWND lower = filler(HWND_DESKTOP, 200, 0, 60, 60, 4, WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND upper = filler(HWND_DESKTOP, 230, 30, 60, 60, 6);
    (void)upper;
    PmtRunUntilIdle();
    // The parent repaints alone, without covering its child.
    WinInvalidateRect(parent, nullptr, FALSE);
    PmtRunUntilIdle();
    // The lower sibling repaints alone, without covering the upper one.
    WinInvalidateRect(lower, nullptr, FALSE);
    PmtRunUntilIdle();
    // The lower sibling covers 200 to 260 by 0 to 60 and the upper one 230 to 290 by 30 to 90. The
    // point (240, 40) lies in both and must keep the upper one's yellow although the lower one
    // painted last. In the same way (25, 25) must keep the child's red after the parent's repaint.
    struct Probe {
        LONG x, y;
        ULONG rgb;
    } probes[] = {
        {5, 5, 0x0000FF},    {25, 25, 0xFF0000}, {150, 5, kDesktop},
        {205, 5, 0x00FF00},  {240, 40, 0xFFFF00}, {285, 85, 0xFFFF00},
    };
    for (const Probe &p : probes) EXPECT_EQ(PmtReadPixel(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

TEST_F(Paint, MovingUncoversTheDesktop) {
    HWND w = filler(HWND_DESKTOP, 0, 0, 50, 50, 2);
    PmtRunUntilIdle();
    EXPECT_EQ(PmtReadPixel(10, 10), 0xFF0000u);
    // With SWP_MOVE alone the size of 0 by 0 and the sibling handle are ignored, so the window
    // keeps its 50 by 50.
    WinSetWindowPos(w, 0, 100, 100, 0, 0, SWP_MOVE);
    PmtRunUntilIdle();
    // No window covers the old place any more, so the background has to be restored there. Hiding
    // the window below must do the same at the new place.
    EXPECT_EQ(PmtReadPixel(10, 10), kDesktop);
    EXPECT_EQ(PmtReadPixel(110, 110), 0xFF0000u);
    WinShowWindow(w, FALSE);
    PmtRunUntilIdle();
    EXPECT_EQ(PmtReadPixel(110, 110), kDesktop);
}

TEST_F(Paint, SystemColourChangeReachesEveryWindowAndRepaints) {
    HWND top = make(HWND_DESKTOP, 0, 0, 10, 10);
    HWND child = make(top, 0, 0, 5, 5);
    PmtRunUntilIdle();
    log().clear();
    LONG rgb = 0x102030;
    ASSERT_TRUE(WinSetSysColors(HWND_DESKTOP, 0, 2 /* LCOLF_CONSECRGB */, SYSCLR_BACKGROUND, 1, &rgb));
    std::vector<Message> expected = {{top, WM_SYSCOLORCHANGE, 0, 0}, {child, WM_SYSCOLORCHANGE, 0, 0}};
    // Read without running the queue, so the messages must have been sent during WinSetSysColors,
    // to the child as well as to the top window.
    EXPECT_EQ(filtered({WM_SYSCOLORCHANGE}), expected);
    EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BACKGROUND, 0), 0x102030);
    EXPECT_EQ(PmtReadPixel(300, 300), 0x102030u);
    // One colour was set, starting at SYSCLR_BACKGROUND, so the others keep their values.
    EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0), 0xCCCCCC);
}

TEST_F(Paint, SavedPngHasTheDesktopSize) {
    std::string path = ::testing::TempDir() + "desktop.png";
    ASSERT_TRUE(PmtSavePng(path.c_str()));
    FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // A PNG file starts with an 8-byte signature, then the length and type of the IHDR chunk, 4
    // bytes each. The width follows at offset 16 and the height at 20, so 24 bytes are enough.
    unsigned char header[24];
    ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
    std::fclose(f);
    EXPECT_EQ(header[1], 'P');
    // PNG stores numbers with the highest byte first: 640 is 00 00 02 80, that is 2 * 256 + 128.
    // The size is the one SetUp gives the headless desktop.
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 640);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 480);
    std::remove(path.c_str());
    // A path whose folder does not exist has to be reported as FALSE.
    EXPECT_FALSE(PmtSavePng("/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace os2test
