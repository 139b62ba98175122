/*
 * Runs each test on a fresh headless desktop with one coloured parent window, and reads results
 * back from the screen. SetUp starts the desktop, registers the control classes and creates the
 * parent; make() adds controls to it and lets the queue run idle, so that a following pixel() sees
 * finished painting. The parent's window procedure records commands in commands() and fills itself
 * with parentColor(). Both are statics that outlive a test, so SetUp resets them before the parent
 * exists.
 */
#include "orveld_fixture.h"

#include <cstring>

namespace orveldtest {

std::vector<Command> &commands() {
    static std::vector<Command> list;
    return list;
}

// Returned by reference so that a test can change the fill; the parent uses the new value at its
// next paint.
ULONG &parentColor() {
    static ULONG color = kParentColor;
    return color;
}

namespace {

MRESULT EXPENTRY parentProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
            // Switches the presentation space to RGB values; without it the fill colour would be
            // taken as a colour index.
            GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
            WinFillRect(hps, &r, static_cast<LONG>(parentColor()));
            WinEndPaint(hps);
            return nullptr;
        }
        case WM_COMMAND:
            commands().push_back({LONGFROMMP(mp1), LONGFROMMP(mp2)});
            return nullptr;
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// A PRESPARAMS block of four-byte colour values.
std::vector<ULONG> colourParams() {
    const std::pair<ULONG, ULONG> values[] = {{PP_HILITEFOREGROUNDCOLOR, kLight}, {PP_BORDERCOLOR, kDark},
                                              {PP_BACKGROUNDCOLOR, kBack},         {PP_FOREGROUNDCOLOR, kText},
                                              {PP_ACTIVETEXTBGNDCOLOR, kTitleBack}, {PP_ACTIVETEXTFGNDCOLOR, kTitleText}};
    std::vector<ULONG> block{0};
    for (auto [id, value] : values) {
        block.push_back(id);
        block.push_back(4);
        block.push_back(value);
    }
    // The leading length does not count itself: six entries of three words make 18 * 4 = 72 bytes.
    block[0] = static_cast<ULONG>((block.size() - 1) * sizeof(ULONG));
    return block;
}

}  // namespace

void OrveldTest::SetUp() {
    ASSERT_TRUE(PmtStartHeadless(640, 480));
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, 0u);
    commands().clear();
    parentColor() = kParentColor;
    ASSERT_TRUE(RegisterStatusBarClass(hab));
    ASSERT_TRUE(RegisterGroupBox3DClass(hab));
    // Paints synchronously, as dialog frames do, so a transparent control
    // sees the parent repaint before its own second paint.
    ASSERT_TRUE(WinRegisterClass(hab, "OrveldTestParent", parentProc, CS_SYNCPAINT, 0));
    parent = WinCreateWindow(HWND_DESKTOP, "OrveldTestParent", "", WS_VISIBLE, 20, 20, 600, 440, 0, HWND_TOP, 1,
                             nullptr, nullptr);
    ASSERT_NE(parent, 0u);
    WinSetActiveWindow(HWND_DESKTOP, parent);
    PmtRunUntilIdle();
}

void OrveldTest::TearDown() {
    // Comes first so that an allocation failure set by a test does not reach the clean-up or the
    // next test.
    PmtFailAllocationsFrom(0);
    // TearDown also runs after an assertion has ended SetUp early, when there may be no parent.
    // Destroying the parent takes its child controls with it, while their queue still exists.
    if (parent) WinDestroyWindow(parent);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

// Answers 0 when creation fails and leaves the check to the caller, since one test expects just
// that.
HWND OrveldTest::make(PCSZ cls, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy, ULONG id, bool colours) {
    std::vector<ULONG> params = colourParams();
    HWND hwnd = WinCreateWindow(parent, cls, text, style | WS_VISIBLE, x, y, cx, cy, parent, HWND_TOP, id, nullptr,
                                colours ? params.data() : nullptr);
    PmtRunUntilIdle();
    return hwnd;
}

ULONG OrveldTest::pixel(HWND hwnd, LONG x, LONG y) {
    POINTL p{x, y};
    // Going through desktop coordinates lets callers read just outside the window, such as x = -1.
    // What counts is what the screen shows, including another window lying on top.
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return PmtReadPixel(p.x, p.y) & 0xFFFFFF;
}

SIZEL OrveldTest::sizeOf(HWND hwnd) {
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    return SIZEL{swp.cx, swp.cy};
}

RECTL boundsOfColor(HWND hwnd, ULONG color) {
    SIZEL s = OrveldTest::sizeOf(hwnd);
    // Starts inverted so that the first match sets all four sides; with no match it is returned as
    // it stands. The right and top sides are inclusive, unlike the usual RECTL.
    RECTL b{s.cx, s.cy, -1, -1};
    for (LONG y = 0; y < s.cy; ++y)
        for (LONG x = 0; x < s.cx; ++x)
            if (OrveldTest::pixel(hwnd, x, y) == color) {
                b.xLeft = std::min(b.xLeft, x);
                b.yBottom = std::min(b.yBottom, y);
                b.xRight = std::max(b.xRight, x);
                b.yTop = std::max(b.yTop, y);
            }
    return b;
}

LONG countColor(HWND hwnd, ULONG color) {
    SIZEL s = OrveldTest::sizeOf(hwnd);
    LONG n = 0;
    for (LONG y = 0; y < s.cy; ++y)
        for (LONG x = 0; x < s.cx; ++x) n += OrveldTest::pixel(hwnd, x, y) == color;
    return n;
}

}  // namespace orveldtest
