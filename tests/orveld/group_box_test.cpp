// 3DGroupBox: the frames of its named cases, its caption, the empty
// caption, the separator line, pointer transparency and focus.
#include "group_box_model.h"

namespace orveldtest {
namespace {

class GroupBox : public OrveldTest {
protected:
    // Draws the box and compares the whole window with its polygons.
    HWND drawn(PCSZ caption, ULONG style, LONG cx, LONG cy) {
        HWND box = make(WC_3DGROUPBOX, caption, style, 60, 150, cx, cy, 107);
        SIZEL text = captionSize(box, caption);
        // expectedGroupBox wants the style as painted, so an empty caption is folded here into a
        // plain inner frame: GBS_TAB | 1 becomes GBS_INNERCAPTION | 1. The window itself is still
        // created with the unfolded style.
        ULONG painting = *caption ? style : (style | GBS_INNERCAPTION) & ~(GBS_TAB | GBS_HILITECAPTION);
        // A mismatch is recorded without ending the test, so the caller still gets the window and
        // can run its own checks.
        EXPECT_EQ(differences(box, expectedGroupBox(painting, cx, cy, text, kParentColor, *caption != 0)), "")
            << drawing(box, cx, cy);
        return box;
    }
};

TEST_F(GroupBox, OrdinaryAttributesBox) {
    const LONG cx = 180, cy = 90;
    HWND box = drawn("Ordinary attributes:", GBS_INNERCAPTION | 1, cx, cy);
    EXPECT_EQ(pixel(box, cx - 1, cy - 1), kDark);  // top-right pixel
    EXPECT_EQ(pixel(box, 0, cy / 2), kDark);
    EXPECT_EQ(pixel(box, cx / 2, 0), kLight);
    EXPECT_EQ(pixel(box, cx - 1, cy / 2), kLight);
    // The bottom-left corner is in no band, and the fill's outline and inner
    // outline coincide there, so they cancel: nothing paints it.
    EXPECT_EQ(pixel(box, 0, 0), kParentColor);
    SIZEL text = captionSize(box, "Ordinary attributes:");
    RECTL ink = boundsOfColor(box, kText);
    // The caption area starts after the one-pixel frame and has a margin of three pixels, so ink
    // starts at 1 + 3 = 4; the second value leaves room for the first glyph's own left bearing.
    EXPECT_GE(ink.xLeft, 4);
    EXPECT_LE(ink.xLeft, 5);
    // This is yb of the model for t = 1: cy - text.cy - 2 - 1. The upper limit is cy - 2 because
    // row cy - 1 belongs to the frame's top edge.
    EXPECT_GE(ink.yBottom, cy - text.cy - 3);
    EXPECT_LE(ink.yTop, cy - 2);
}

TEST_F(GroupBox, UnderAParentThatClipsItsChildrenTheBoxPaintsItsBackground) {
    // With this style the parent no longer paints beneath its children, so the inside of the box
    // cannot rely on the parent's colour as it does in the other tests. It is set before the box
    // exists so that the first paint already runs under it.
    WinSetWindowBits(parent, QWL_STYLE, WS_CLIPCHILDREN, WS_CLIPCHILDREN);
    const LONG cx = 180, cy = 90;
    HWND box = make(WC_3DGROUPBOX, "Ordinary attributes:", GBS_INNERCAPTION | 1, 60, 150, cx, cy, 107);
    HWND check = make(WC_BUTTON, "A", BS_AUTOCHECKBOX, 70, 160, 40, 20, 108, false);
    // Taken while the check box is still on top, as the reference for the comparison after the box
    // has been raised over it.
    const ULONG checkPixel = pixel(check, 20, 10);
    // Moved, as a layout moves it, and repainted alone: the inside is the
    // box's background, the caption is there, the control on it stays.
    WinSetWindowPos(box, HWND_TOP, 50, 140, 0, 0, SWP_MOVE | SWP_ZORDER);  // over the check box, as in dialogs
    PmtRunUntilIdle();
    // Only the box is invalidated, so the parent gets no repaint of its own that could fill in the
    // inside.
    WinInvalidateRect(box, nullptr, FALSE);
    PmtRunUntilIdle();
    EXPECT_EQ(pixel(box, cx / 2, 30), kBack);
    EXPECT_EQ(pixel(box, cx - 20, 20), kBack);
    const RECTL ink = boundsOfColor(box, kText);
    // boundsOfColor answers inverted bounds when it finds nothing, here xLeft = 180 and xRight =
    // -1, so this comparison fails exactly when no caption pixel is on the screen.
    EXPECT_LE(ink.xLeft, ink.xRight) << "no caption";
    EXPECT_EQ(pixel(check, 20, 10), checkPixel);
}

TEST_F(GroupBox, EtchedOrdinaryAttributesBox) {
    const LONG cx = 180, cy = 90;
    HWND box = drawn("Ordinary attributes:", GBS_INNERCAPTION | 2 | (1 << 3), cx, cy);
    // Depth 2 and gap 1 give a frame four pixels thick. From the left edge inwards it is dark in
    // columns 0 and 1 and light in 2 and 3; along the bottom the order is reversed.
    for (LONG x : {0, 1}) EXPECT_EQ(pixel(box, x, cy / 2), kDark);
    for (LONG x : {2, 3}) EXPECT_EQ(pixel(box, x, cy / 2), kLight);
    for (LONG y : {0, 1}) EXPECT_EQ(pixel(box, cx / 2, y), kLight);
    for (LONG y : {2, 3}) EXPECT_EQ(pixel(box, cx / 2, y), kDark);
    RECTL ink = boundsOfColor(box, kText);
    // The frame's four pixels plus the margin of three, again with one pixel of tolerance.
    EXPECT_GE(ink.xLeft, 7);
    EXPECT_LE(ink.xLeft, 8);
}

TEST_F(GroupBox, NamedLayouts) {
    struct Case {
        const char *name;
        PCSZ caption;
        ULONG style;
        LONG cx, cy;
    } cases[] = {
        {"caption above, left tab", "Tab", GBS_TAB | 1, 120, 70},
        {"boxed, G = 0, no tab", "Boxed", GBS_BOXEDCAPTION | 2, 120, 70},
        {"centred tab wider than the window", "A caption far wider than its box", GBS_TAB | DT_CENTER | 1 | (1 << 3),
         60, 50},
        {"highlighted right tab inside", "Hi", GBS_INNERCAPTION | GBS_TAB | DT_RIGHT | GBS_HILITECAPTION | 2, 120, 70},
        {"no fill", "Nofill", GBS_NOFILL | GBS_BOXEDCAPTION | 1 | (2 << 3), 120, 70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND box = drawn(c.caption, c.style, c.cx, c.cy);
        // All cases use the same place on the parent. The old box has to go, and the parent has to
        // repaint, before the next one is drawn, or its leftovers would show through the unpainted
        // parts.
        WinDestroyWindow(box);
        PmtRunUntilIdle();
    }
}

TEST_F(GroupBox, CaptionAboveWithLeftTabShape) {
    HWND box = drawn("Tab", GBS_TAB | 1, 120, 70);
    SIZEL text = captionSize(box, "Tab");
    // The caption is above the frame here, so no frame thickness enters yb, and the left tab
    // starts at x = 0, which makes x1 just the text width plus 6.
    LONG yb = 70 - text.cy - 2, x1 = text.cx + 6;
    EXPECT_EQ(pixel(box, 0, yb - 1), kDark);        // left edge rises to just below the caption
    EXPECT_EQ(pixel(box, 0, yb + 1), kParentColor);
    EXPECT_EQ(pixel(box, x1 + 5, 69), kDark);       // top edge along the window's top, right of the caption
}

TEST_F(GroupBox, HighlightedCaptionFillsItsRectangle) {
    HWND box = drawn("Hi", GBS_INNERCAPTION | GBS_HILITECAPTION | 1, 120, 70);
    EXPECT_GT(countColor(box, kTitleBack), 0);
    EXPECT_GT(countColor(box, kTitleText), 0);
    // Highlighting replaces both colours, so no pixel may be left in the ordinary text colour.
    EXPECT_EQ(countColor(box, kText), 0);
}

TEST_F(GroupBox, EmptyCaptionBecomesPlainFrame) {
    HWND box = drawn("Caption", GBS_TAB | 1, 100, 60);
    WinSetWindowText(box, "");
    PmtRunUntilIdle();
    // The style is folded by hand as drawn() does it, because the window was created with a
    // caption and lost it later. The height of the empty caption still comes from the font.
    Picture plain = expectedGroupBox(GBS_INNERCAPTION | 1, 100, 60, SIZEL{0, captionSize(box, "").cy}, kParentColor, false);
    // The old caption may stay where nothing repaints; the frame must match.
    for (LONG x = 0; x < 100; ++x) EXPECT_EQ(pixel(box, x, 59), static_cast<ULONG>(plain.at(x, 59))) << x;
    // With the old caption above, the left edge ended below the text. Its upper part can match
    // only if the box has switched to the plain frame's layout.
    for (LONG y = 0; y < 60; ++y) EXPECT_EQ(pixel(box, 0, y), static_cast<ULONG>(plain.at(0, y))) << y;
}

TEST_F(GroupBox, SeparatorLineTakesItsThicknessAtFirstMove) {
    HWND line = make(WC_3DGROUPBOX, "", GBS_LINE | 2, 50, 50, 40, 20);
    // Creation keeps the requested height of 20. The later move passes no size, yet the height
    // must then be 4, twice the depth of 2.
    EXPECT_EQ(sizeOf(line).cy, 20);
    WinSetWindowPos(line, NULLHANDLE, 60, 60, 0, 0, SWP_MOVE);
    PmtRunUntilIdle();
    EXPECT_EQ(sizeOf(line).cx, 40);
    EXPECT_EQ(sizeOf(line).cy, 4);
    for (LONG y : {2, 3}) EXPECT_EQ(pixel(line, 20, y), kDark);  // sunken: dark above
    for (LONG y : {0, 1}) EXPECT_EQ(pixel(line, 20, y), kLight);
    // DT_CENTER makes the line vertical, and depth bits of 0 count as 1, so it ends 2 pixels wide
    // although the size call asks for 20.
    HWND vertical = make(WC_3DGROUPBOX, "", GBS_LINE | DT_CENTER | GBS_RAISED, 150, 50, 20, 40);
    WinSetWindowPos(vertical, NULLHANDLE, 0, 0, 20, 50, SWP_SIZE);
    PmtRunUntilIdle();
    EXPECT_EQ(sizeOf(vertical).cx, 2);
    EXPECT_EQ(pixel(vertical, 0, 25), kLight);
    EXPECT_EQ(pixel(vertical, 1, 25), kDark);
}

// Puts the message number where parentProc puts a command id. Clicks and commands thus share one
// list, and a single comparison can show that one arrived and the other did not.
MRESULT EXPENTRY clickRecorder(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_BUTTON1DOWN) commands().push_back({WM_BUTTON1DOWN, 0});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(GroupBox, PointerGoesThroughAndFocusPassesOn) {
    ASSERT_TRUE(WinRegisterClass(hab, "ClickRecorder", clickRecorder, 0, 0));
    // Created before the box, which then goes on top of it.
    HWND under = WinCreateWindow(parent, "ClickRecorder", "", WS_VISIBLE, 70, 70, 60, 40, parent, HWND_TOP, 5,
                                 nullptr, nullptr);
    ASSERT_NE(under, 0u);
    HWND box = make(WC_3DGROUPBOX, "Group", GBS_INNERCAPTION | 1, 50, 50, 120, 90);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(box, WM_HITTEST, nullptr, nullptr)), static_cast<ULONG>(HT_TRANSPARENT));
    // The point lies in both windows: the recorder spans 70 to 129 by 70 to 109 in the parent, the
    // box 50 to 169 by 50 to 139. It is mapped because the pointer calls take desktop coordinates.
    POINTL p{100, 90};
    WinMapWindowPoints(parent, HWND_DESKTOP, &p, 1);
    PmtPointerMove(p.x, p.y);
    PmtPointerButton(1, TRUE);
    PmtPointerButton(1, FALSE);
    PmtRunUntilIdle();
    // Comparing the whole list also rules out a second delivery and any command sent by the box.
    EXPECT_EQ(commands(), (std::vector<Command>{{WM_BUTTON1DOWN, 0}}));
    WinSetFocus(HWND_DESKTOP, box);
    PmtRunUntilIdle();
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), box);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(box, WM_QUERYDLGCODE, nullptr, nullptr)), 0x208u);
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(box, WM_MATCHMNEMONIC, MPFROMSHORT('g'), nullptr)));
}

TEST_F(GroupBox, MnemonicMatchesWithoutCommand) {
    HWND box = make(WC_3DGROUPBOX, "~Group", GBS_INNERCAPTION | DT_MNEMONIC | 1, 50, 50, 120, 90);
    // The tilde marks the G. The box has to claim the key, yet post no WM_COMMAND, which
    // parentProc would have recorded.
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(box, WM_MATCHMNEMONIC, MPFROMSHORT('G'), nullptr)));
    PmtRunUntilIdle();
    EXPECT_TRUE(commands().empty());
}

TEST_F(GroupBox, RecordNotAllocatedFailsCreation) {
    // Set after SetUp has built the desktop and the parent, so the failure falls on the creation
    // of the control; TearDown resets it.
    PmtFailAllocationsFrom(1);
    EXPECT_EQ(make(WC_3DGROUPBOX, "x", 1, 10, 10, 50, 40), 0u);
}

}  // namespace
}  // namespace orveldtest
