// StatusBar: bevels and text rectangles of its looks, button tracking and
// commands, mnemonics, window parameters, transparency, colours, memory.
#include <cstring>

#include "orveld_fixture.h"
#include "polygon_model.h"

namespace orveldtest {
namespace {

// No depth is given in the style, so the line is flat until the pointer is over it; the bevel of
// depth 1 comes from the button's tracking alone.
constexpr ULONG kDateLine = SBS_BUTTON | DT_VCENTER | DT_MNEMONIC;  // lines 114 to 116
constexpr LONG kCx = 160, kCy = 24;

// The bevel a StatusBar draws, from its drawing rules: colour per pixel or
// kBack.
std::vector<ULONG> expectedBevel(LONG cx, LONG cy, LONG d, LONG gap, bool raised) {
    std::vector<ULONG> px(static_cast<size_t>(cx * cy), kBack);
    if (d == 0) return px;
    // For depth 2 and gap 1 in a window 200 wide, g = 2 and k = 2: on the left the outer bevel
    // takes columns 0 and 1, the inner one columns 2 and 3.
    const long g = gap * d;
    Quantities q{{"cx", cx}, {"cy", cy}, {"d", d}, {"g", g}, {"k", d == 1 ? 1 : 2}};
    const ULONG a = raised ? kLight : kDark, b = raised ? kDark : kLight;
    std::vector<std::pair<Area, ULONG>> areas{
        {parseArea("(0, 1), (0, cy - 1), (cx - k, cy - 1), (cx - k - d + 1, cy - d), (d - 1, cy - d), (d - 1, d)", q), a}};
    if (gap > 0) {
        areas.push_back({parseArea("(g, g + 1), (g, cy - g - 1), (cx - g - k, cy - g - 1), (cx - g - k - d + 1, cy - g - d), "
                                   "(g + d - 1, cy - g - d), (g + d - 1, g + d)",
                                   q),
                         b});
        areas.push_back({parseArea("(g + 1, g), (cx - g - 1, g), (cx - g - 1, cy - g - 2), (cx - g - d, cy - g - d - 1), "
                                   "(cx - g - d, g + d - 1), (g + d, g + d - 1)",
                                   q),
                         a});
    }
    areas.push_back(
        {parseArea("(1, 0), (cx - 1, 0), (cx - 1, cy - 2), (cx - d, cy - d - 1), (cx - d, d - 1), (d, d - 1)", q), b});
    // A later area overwrites an earlier one, so the order of the list decides shared pixels.
    // Pixel (0, 0) lies in neither outer area and stays kBack.
    for (LONG y = 0; y < cy; ++y)
        for (LONG x = 0; x < cx; ++x)
            for (auto &[area, color] : areas)
                if (covers(area, x, y)) px[static_cast<size_t>(y * cx + x)] = color;
    return px;
}

// Every pixel that is not text shows the bevel; the text lies in `text`
// and starts within two pixels of its left edge.
void expectLook(HWND hwnd, LONG d, LONG gap, bool raised, RECTL text) {
    SIZEL s = OrveldTest::sizeOf(hwnd);
    std::vector<ULONG> want = expectedBevel(s.cx, s.cy, d, gap, raised);
    int wrong = 0;
    for (LONG y = 0; y < s.cy; ++y)
        for (LONG x = 0; x < s.cx; ++x) {
            ULONG got = OrveldTest::pixel(hwnd, x, y);
            // Text colour outside the rectangle is not skipped and fails below, because no bevel
            // colour equals kText.
            if (got == kText && x >= text.xLeft && x <= text.xRight && y >= text.yBottom && y <= text.yTop) continue;
            if (got != want[static_cast<size_t>(y * s.cx + x)] && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") " << std::hex << got << " want "
                              << want[static_cast<size_t>(y * s.cx + x)];
        }
    RECTL ink = boundsOfColor(hwnd, kText);
    // An empty box has xLeft > xRight and would make the checks below meaningless. The assertion
    // leaves only this helper; the calling test goes on.
    ASSERT_LE(ink.xLeft, ink.xRight) << "no text drawn";
    EXPECT_GE(ink.xLeft, text.xLeft);
    EXPECT_LE(ink.xLeft, text.xLeft + 2);
    // The ink box includes its right column while the text rectangle's right edge is exclusive,
    // hence the strict comparison; the same holds for the top.
    EXPECT_LT(ink.xRight, text.xRight);
    EXPECT_GE(ink.yBottom, text.yBottom);
    EXPECT_LT(ink.yTop, text.yTop);
}

class StatusBar : public OrveldTest {
protected:
    HWND dateLine() { return make(WC_STATUSBAR, "C~hanged: 12.03.99", kDateLine, 50, 300, kCx, kCy, 114); }
    // Takes window coordinates, which may lie outside the window, and maps them because the
    // pointer is moved in desktop coordinates. Running the queue until idle lets the control track
    // and repaint before a test reads pixels.
    void pointerAt(HWND hwnd, LONG x, LONG y) {
        POINTL p{x, y};
        WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
        PmtPointerMove(p.x, p.y);
        PmtRunUntilIdle();
    }
    void button(bool down) {
        PmtPointerButton(1, down);
        PmtRunUntilIdle();
    }
};

TEST_F(StatusBar, DateLineWithoutPointerIsFlatText) {
    HWND line = dateLine();
    // Without a bevel the text keeps a margin of 3 pixels at the sides and 1 at top and bottom.
    expectLook(line, 0, 0, false, RECTL{3, 1, kCx - 3, kCy - 1});
}

TEST_F(StatusBar, DateLineUnderPointerShowsRaisedBevelAndMovesText) {
    HWND line = dateLine();
    pointerAt(line, 20, 10);
    // The raised look moves the text 2 left and 2 up from its place in the pressed look, with y
    // growing upwards: left 4 - 2 = 2, bottom 2 + 2 = 4, top cy - 2 + 2 = cy.
    expectLook(line, 1, 0, true, RECTL{2, 4, kCx - 6, kCy});
}

TEST_F(StatusBar, DateLinePressedShowsSunkenBevel) {
    HWND line = dateLine();
    pointerAt(line, 20, 10);
    button(true);
    expectLook(line, 1, 0, false, RECTL{4, 2, kCx - 4, kCy - 2});
}

TEST_F(StatusBar, StatusLineHasOnePixelSunkenBevel) {
    HWND status = make(WC_STATUSBAR, "Open browse mode", 1 | DT_VCENTER, 10, 10, 300, 22, 132);
    expectLook(status, 1, 0, false, RECTL{4, 2, 300 - 4, 22 - 2});
}

TEST_F(StatusBar, DepthTwoGapOneIsEtchedAndTextStartsSevenIn) {
    // Depth is in the low bits and the gap starts at bit 3. Two bevel rings of 2 pixels plus the
    // side margin put the text at 2 + 2 + 3 = 7; from the bottom it is 2 + 2 + 1 = 5.
    HWND status = make(WC_STATUSBAR, "Etched", 2 | (1 << 3) | DT_VCENTER, 10, 10, 200, 30);
    expectLook(status, 2, 1, false, RECTL{7, 5, 200 - 7, 30 - 5});
    EXPECT_EQ(pixel(status, 0, 15), kDark);
    EXPECT_EQ(pixel(status, 2, 15), kLight);
    EXPECT_EQ(pixel(status, 199, 15), kLight);
    EXPECT_EQ(pixel(status, 197, 15), kDark);
}

TEST_F(StatusBar, ButtonTracksPointerAndCommandsOnlyOnReleaseInside) {
    HWND line = dateLine();
    auto look = [&] { return pixel(line, 0, kCy / 2); };  // left bevel column
    pointerAt(line, 20, 10);
    EXPECT_EQ(look(), kLight);  // hover: raised
    button(true);
    EXPECT_EQ(look(), kDark);  // pressed
    // The window is 24 high, so y = 60 is above it.
    pointerAt(line, 20, 60);
    EXPECT_EQ(look(), kLight);  // held outside: hover look again
    // The capture must last while the button is held, or the release outside would go to another
    // window and the control would stay in its tracking state.
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), line);
    button(false);
    EXPECT_TRUE(commands().empty());
    EXPECT_NE(WinQueryCapture(HWND_DESKTOP), line);

    pointerAt(line, 20, 10);
    button(true);
    // Leaving and coming back before the release must still count as a click, and the pressed look
    // returns with the pointer.
    pointerAt(line, 20, 60);
    pointerAt(line, 30, 12);
    EXPECT_EQ(look(), kDark);
    button(false);
    // Exactly one command in the whole test, so the release outside added none. The high word of
    // mp2 is set for a click, while the mnemonic test expects mp2 = 0.
    EXPECT_EQ(commands(), (std::vector<Command>{{114, 0x00010000}}));
    EXPECT_EQ(look(), kLight);  // pointer still inside: hover look
}

TEST_F(StatusBar, PointerLeavingWithoutButtonReleasesCapture) {
    HWND line = dateLine();
    pointerAt(line, 20, 10);
    // Hovering alone already takes the capture; that is how the control hears of a pointer that
    // has moved outside it.
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), line);
    pointerAt(line, 20, 80);
    EXPECT_NE(WinQueryCapture(HWND_DESKTOP), line);
    EXPECT_EQ(pixel(line, 0, kCy / 2), kBack);
}

TEST_F(StatusBar, MnemonicOfButtonPostsCommand) {
    HWND line = dateLine();
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(line, WM_MATCHMNEMONIC, MPFROMSHORT('h'), nullptr)));
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(line, WM_MATCHMNEMONIC, MPFROMSHORT('H'), nullptr)));
    // The marker stands before the h, so the first letter of the text does not match.
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(line, WM_MATCHMNEMONIC, MPFROMSHORT('c'), nullptr)));
    // The commands are posted, not sent, so they reach the parent only when the queue runs.
    PmtRunUntilIdle();
    EXPECT_EQ(commands(), (std::vector<Command>{{114, 0}, {114, 0}}));
}

TEST_F(StatusBar, MnemonicCases) {
    struct Case {
        const char *text;
        ULONG style;
        char ch;
        bool match;
    } cases[] = {
        {"No marker", DT_MNEMONIC, 'n', false},
        {"Fi~le:", DT_MNEMONIC, 'l', true},
        {"Fi~le:", DT_MNEMONIC, 'L', true},
        {"Fi~le:", 0, 'l', false},
        {"~~x", DT_MNEMONIC, '~', true},
        {"\xc3\x84~\xc3\xa4", DT_MNEMONIC, 'a', false},  // only A-Z fold
    };
    for (const Case &c : cases) {
        // Style 1 gives a panel of depth 1 without SBS_BUTTON: it still answers whether the
        // character matches, but must not post a command.
        HWND h = make(WC_STATUSBAR, c.text, c.style | 1, 10, 10, 100, 20);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(h, WM_MATCHMNEMONIC, MPFROMSHORT(c.ch), nullptr)) != 0, c.match) << c.text;
        WinDestroyWindow(h);
    }
    PmtRunUntilIdle();
    EXPECT_TRUE(commands().empty());  // not buttons
}

TEST_F(StatusBar, QueryWindowParamsCutsToBuffer) {
    HWND h = make(WC_STATUSBAR, "0123456789", 1, 10, 10, 100, 20);
    // Filled with x so that a missing terminator would show. The 5 in cchText counts the
    // terminating zero, which leaves room for 4 characters.
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    WNDPARAMS wp{};
    wp.fsStatus = WPM_TEXT;
    wp.cchText = 5;
    wp.pszText = buffer;
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(h, WM_QUERYWINDOWPARAMS, &wp, nullptr)));
    EXPECT_STREQ(buffer, "0123");
    wp = WNDPARAMS{};
    wp.fsStatus = WPM_CCHTEXT | WPM_CBCTLDATA | WPM_CBPRESPARAMS;
    // Set to 7 beforehand so that the zeros checked below must have been written by the control.
    // The text length, 10, leaves out the terminator.
    wp.cbCtlData = wp.cbPresParams = 7;
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(h, WM_QUERYWINDOWPARAMS, &wp, nullptr)));
    EXPECT_EQ(wp.cchText, 10u);
    EXPECT_EQ(wp.cbCtlData, 0u);
    EXPECT_EQ(wp.cbPresParams, 0u);
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(h, WM_QUERYWINDOWPARAMS, nullptr, nullptr)));
}

TEST_F(StatusBar, DialogCodesAndConvertPos) {
    HWND button = dateLine();
    HWND panel = make(WC_STATUSBAR, "x", 1, 10, 10, 50, 20);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(button, WM_QUERYDLGCODE, nullptr, nullptr)), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(panel, WM_QUERYDLGCODE, nullptr, nullptr)), 0x208u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(panel, WM_QUERYCONVERTPOS, nullptr, nullptr)), 0u);
}

TEST_F(StatusBar, RefusesTheFocus) {
    HWND panel = make(WC_STATUSBAR, "x", 1, 10, 10, 50, 20);
    HWND after = make(WC_STATUSBAR, "y", 1, 70, 10, 50, 20);
    WinSetFocus(HWND_DESKTOP, after);
    PmtRunUntilIdle();
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), after);
    // Checking both windows also catches a control that merely hands the focus to its sibling.
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), panel);
}

TEST_F(StatusBar, AutosizeTakesTheTextsSize) {
    HWND h = make(WC_STATUSBAR, "abc", SBS_FLAT | SBS_AUTOSIZE, 10, 10, 200, 50);
    HPS hps = WinGetPS(h);
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    POINTL abc[TXTBOX_COUNT], abcdef[TXTBOX_COUNT];
    // The TXTBOX_CONCAT point is where a following character would start, so its x is the text's
    // full advance width and not just the extent of its ink.
    GpiQueryTextBox(hps, 3, const_cast<PCH>("abc"), TXTBOX_COUNT, abc);
    GpiQueryTextBox(hps, 6, const_cast<PCH>("abcdef"), TXTBOX_COUNT, abcdef);
    WinReleasePS(hps);
    // Only SWP_MOVE is set, so the zero sizes are ignored and the new size comes from the control
    // itself. Further down, a text change alone must resize it too.
    WinSetWindowPos(h, NULLHANDLE, 30, 40, 0, 0, SWP_MOVE);
    PmtRunUntilIdle();
    EXPECT_EQ(sizeOf(h).cx, abc[TXTBOX_CONCAT].x);
    EXPECT_EQ(sizeOf(h).cy, fm.lMaxBaselineExt);
    WinSetWindowText(h, "abcdef");
    PmtRunUntilIdle();
    EXPECT_EQ(sizeOf(h).cx, abcdef[TXTBOX_CONCAT].x);
    EXPECT_EQ(sizeOf(h).cy, fm.lMaxBaselineExt);
}

TEST_F(StatusBar, DisabledKeepsTextUnderHalftone) {
    HWND h = make(WC_STATUSBAR, "Disabled text WWW", 1 | DT_VCENTER, 10, 10, 200, 24);
    LONG enabled = countColor(h, kText);
    WinEnableWindow(h, FALSE);
    PmtRunUntilIdle();
    // The halftone takes away some of the text's pixels but not all, so the count must fall
    // strictly between 0 and the enabled count.
    LONG disabled = countColor(h, kText);
    EXPECT_GT(disabled, 0);
    EXPECT_LT(disabled, enabled);
}

TEST_F(StatusBar, TransparentRepaintDrawsOverParentsFreshBackground) {
    HWND sibling = make(WC_STATUSBAR, "", SBS_FLAT, 100, 100, 30, 30, 7);  // kBack square
    HWND h = make(WC_STATUSBAR, "Hi", 1 | SBS_TRANSPARENT, 110, 90, 120, 24);
    EXPECT_EQ(pixel(h, 60, 12), kParentColor);
    // Changing the variable repaints nothing, so old and new colour tell which parts of the parent
    // were painted after this point.
    parentColor() = 0x00AA5500;
    WinSetWindowText(h, "Ho");
    PmtRunUntilIdle();
    EXPECT_EQ(pixel(h, 100, 12), 0x00AA5500u);  // fresh parent background under the control
    EXPECT_EQ(pixel(h, 0, 12), kDark);          // bevel drawn over it
    EXPECT_EQ(pixel(sibling, 5, 25), kBack);    // the other child is intact
    // The control is 120 wide, so x = 130 is past its right edge, on the bare parent.
    EXPECT_EQ(pixel(h, 130, 12), kParentColor);  // the parent outside the area was not repainted
}

TEST_F(StatusBar, BackgroundFallsBackToButtonMiddleWhenParameterGoes) {
    // If both system colours were equal, the checks below could not tell the two fallbacks apart.
    ASSERT_NE(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0), WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0));
    HWND h = make(WC_STATUSBAR, "", SBS_FLAT, 10, 10, 40, 20, 100, false);
    auto rgb = [](LONG sys) { return static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, sys, 0)) & 0xFFFFFF; };
    EXPECT_EQ(pixel(h, 5, 5), rgb(SYSCLR_WINDOW));
    ULONG green = 0x00C0FFC0;
    WinSetPresParam(h, PP_BACKGROUNDCOLOR, sizeof green, &green);
    PmtRunUntilIdle();
    EXPECT_EQ(pixel(h, 5, 5), green);
    WinRemovePresParam(h, PP_BACKGROUNDCOLOR);
    PmtRunUntilIdle();
    // Removing the parameter does not bring back the colour the control started with; only
    // WM_SYSCOLORCHANGE below does that.
    EXPECT_EQ(pixel(h, 5, 5), rgb(SYSCLR_BUTTONMIDDLE));
    WinSendMsg(h, WM_SYSCOLORCHANGE, nullptr, nullptr);
    PmtRunUntilIdle();
    EXPECT_EQ(pixel(h, 5, 5), rgb(SYSCLR_WINDOW));
}

TEST_F(StatusBar, RecordNotAllocatedFailsCreation) {
    // The count starts anew at each call and 0 turns failing off. Creating a control allocates its
    // record first, then the text copy, then the two layout buffers, and these tests rely on that
    // order.
    PmtFailAllocationsFrom(1);
    EXPECT_EQ(make(WC_STATUSBAR, "x", 1, 10, 10, 50, 20), 0u);
}

TEST_F(StatusBar, TextCopyNotAllocatedGivesEmptyText) {
    PmtFailAllocationsFrom(2);
    HWND h = make(WC_STATUSBAR, "lost", 1, 10, 10, 50, 20);
    PmtFailAllocationsFrom(0);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(WinQueryWindowTextLength(h), 0);
    PmtFailAllocationsFrom(1);
    // The failed change is reported to the caller and leaves the text empty as before.
    EXPECT_FALSE(WinSetWindowText(h, "again"));
    PmtFailAllocationsFrom(0);
    PmtRunUntilIdle();
    EXPECT_EQ(WinQueryWindowTextLength(h), 0);
    EXPECT_EQ(countColor(h, kText), 0);
}

TEST_F(StatusBar, NoTextUntilALayoutSucceeds) {
    for (ULONG failFrom : {3u, 4u}) {  // the line table, then the position buffer
        PmtFailAllocationsFrom(failFrom);
        HWND h = make(WC_STATUSBAR, "Visible later", 1 | DT_VCENTER, 10, 10, 150, 22);
        PmtFailAllocationsFrom(0);
        ASSERT_NE(h, 0u);
        // Repainting alone does not retry the layout, so there is still no text. The size change
        // below, from 150 to 160, starts a new layout, which now gets its memory.
        WinInvalidateRect(h, nullptr, FALSE);
        PmtRunUntilIdle();
        EXPECT_EQ(countColor(h, kText), 0) << failFrom;
        WinSetWindowPos(h, NULLHANDLE, 0, 0, 160, 22, SWP_SIZE);
        PmtRunUntilIdle();
        EXPECT_GT(countColor(h, kText), 0) << failFrom;
        WinDestroyWindow(h);
    }
}

}  // namespace
}  // namespace orveldtest
