// Pointer and keyboard input: routing, hit testing, capture, clicks,
// double clicks, motion start, context menus and WM_CHAR flags.
#include "kernel_fixture.h"

namespace os2test {
namespace {

// Pointer messages that most tests here compare through filtered(); a message outside the list,
// such as WM_BUTTON2DBLCLK, cannot make an expected sequence fail.
constexpr std::initializer_list<ULONG> kMouse = {
    WM_MOUSEMOVE,          WM_BUTTON1DOWN,      WM_BUTTON1UP,   WM_BUTTON1CLICK,       WM_BUTTON1DBLCLK,
    WM_BUTTON1MOTIONSTART, WM_BUTTON1MOTIONEND, WM_BUTTON2DOWN, WM_BUTTON2UP,          WM_BUTTON2CLICK,
    WM_CONTEXTMENU,
};

class Input : public KernelTest {};

// Answers WM_HITTEST with HT_TRANSPARENT before the logging, so hit tests leave no trace in the
// log. Whatever else arrives is logged like any recorded message, so a pointer message delivered
// to this window would break the comparison in the test.
MRESULT EXPENTRY transparentProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_HITTEST) return MRFROMLONG(static_cast<ULONG>(HT_TRANSPARENT));
    log().push_back(Message{hwnd, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(Input, ClickGoesDownUpClickInWindowCoordinates) {
    HWND w = make(HWND_DESKTOP, 100, 100, 50, 50);
    PmtPointerMove(110, 120);
    PmtPointerButton(1, TRUE);
    PmtPointerButton(1, FALSE);
    PmtRunUntilIdle();
    // Positions are relative to the window: pointer (110, 120) less the window's origin (100, 100)
    // gives (10, 20), with x in the low word and y in the high word.
    ULONG at = MAKEULONG(10, 20);
    std::vector<Message> expected = {{w, WM_MOUSEMOVE, at, 0},
                                     {w, WM_BUTTON1DOWN, at, 0},
                                     {w, WM_BUTTON1UP, at, 0},
                                     {w, WM_BUTTON1CLICK, at, 0}};
    // Message compares all four fields, so this checks the receiver and the position as well as
    // the order.
    EXPECT_EQ(filtered(kMouse), expected);
}

// The second press comes 100 ms after the first and arrives as WM_BUTTON1DBLCLK instead of
// WM_BUTTON1DOWN; its release brings no WM_BUTTON1CLICK. The third press comes 1100 ms after the
// second and starts an ordinary click again.
TEST_F(Input, DoubleClickReplacesTheSecondPressWithinTimeAndDistance) {
    HWND w = make(HWND_DESKTOP, 0, 0, 100, 100);
    PmtPointerMove(10, 10);
    // The move is delivered before the log is cleared, so only button messages remain to compare.
    PmtRunUntilIdle();
    log().clear();
    for (int i = 0; i < 2; ++i) {
        PmtPointerButton(1, TRUE);
        PmtPointerButton(1, FALSE);
        PmtAdvanceClock(100);
    }
    PmtAdvanceClock(1000);  // too late for a third click to pair up
    PmtPointerButton(1, TRUE);
    PmtPointerButton(1, FALSE);
    PmtRunUntilIdle();
    std::vector<ULONG> seen;
    for (const Message &m : filtered(kMouse)) seen.push_back(m.msg);
    EXPECT_EQ(seen, (std::vector<ULONG>{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_BUTTON1DBLCLK, WM_BUTTON1UP,
                                        WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK}));
    (void)w;
}

TEST_F(Input, MotionStartsPastTheThresholdAndEndsInsteadOfAClick) {
    HWND w = make(HWND_DESKTOP, 0, 0, 100, 100);
    // The threshold is read from the system, so the two moves below stay on either side of it
    // whatever its value.
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXMOTIONSTART);
    PmtPointerMove(10, 10);
    PmtPointerButton(1, TRUE);
    PmtPointerMove(10 + cx, 10);  // not beyond the threshold yet
    // One pel more than the threshold: the distance from the press at x = 10 is now cx + 1, and
    // WM_BUTTON1MOTIONSTART follows this move's own WM_MOUSEMOVE.
    PmtPointerMove(11 + cx, 10);
    PmtPointerButton(1, FALSE);
    PmtRunUntilIdle();
    std::vector<ULONG> seen;
    for (const Message &m : filtered(kMouse)) seen.push_back(m.msg);
    // Once a motion has started, the release gives WM_BUTTON1UP and WM_BUTTON1MOTIONEND, with no
    // WM_BUTTON1CLICK.
    EXPECT_EQ(seen, (std::vector<ULONG>{WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_BUTTON1MOTIONSTART,
                                        WM_BUTTON1UP, WM_BUTTON1MOTIONEND}));
    (void)w;
}

TEST_F(Input, Button2ClickAndShiftF10BringAContextMenu) {
    HWND w = make(HWND_DESKTOP, 0, 0, 100, 100);
    // Keys go to the focus window, so Shift+F10 reaches this window only once it has the focus.
    WinSetFocus(HWND_DESKTOP, w);
    PmtPointerMove(30, 40);
    PmtPointerButton(2, TRUE);
    PmtPointerButton(2, FALSE);
    PmtKey(VK_SHIFT, TRUE);
    PmtKey(VK_F10, TRUE);
    PmtKey(VK_F10, FALSE);
    PmtKey(VK_SHIFT, FALSE);
    PmtRunUntilIdle();
    std::vector<Message> menus = filtered({WM_CONTEXTMENU});
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(menus.size(), 2u);
    // The high word of mp2 tells the source: TRUE for the pointer, FALSE for the keyboard. The
    // pointer's request also carries the position of the click.
    EXPECT_EQ(menus[0], (Message{w, WM_CONTEXTMENU, MAKEULONG(30, 40), MAKEULONG(0, TRUE)}));
    EXPECT_EQ(menus[1].mp2, MAKEULONG(0, FALSE));
}

// A control that does not handle the request leaves it to its owner, as a
// dialog's controls leave it to the dialog; a window without one keeps it,
// and so does a top-level window owned by another.
TEST_F(Input, AContextMenuNobodyHandlesGoesToTheOwner) {
    HWND dialog = make(HWND_DESKTOP, 0, 0, 200, 200);
    // Child and owned window at once: the last argument makes the dialog its owner, which is what
    // sends the request on.
    HWND control = make(dialog, 10, 10, 50, 50, WS_VISIBLE, dialog);
    HWND alone = make(dialog, 100, 100, 50, 50);
    // Its parent is the desktop, so having an owner does not pass the request on.
    HWND owned = make(HWND_DESKTOP, 300, 0, 50, 50, WS_VISIBLE, dialog);
    for (POINTL at : {POINTL{20, 20}, POINTL{120, 120}, POINTL{310, 10}}) {
        PmtPointerMove(at.x, at.y);
        PmtPointerButton(2, TRUE);
        PmtPointerButton(2, FALSE);
    }
    PmtRunUntilIdle();
    // The dialog gets the control's message unchanged: mp1 is still (10, 10) in the control's
    // coordinates, although the click was at (20, 20) in the dialog. The other two windows appear
    // once each, at (120 - 100, 120 - 100) and (310 - 300, 10).
    std::vector<Message> expected = {{control, WM_CONTEXTMENU, MAKEULONG(10, 10), MAKEULONG(0, TRUE)},
                                     {dialog, WM_CONTEXTMENU, MAKEULONG(10, 10), MAKEULONG(0, TRUE)},
                                     {alone, WM_CONTEXTMENU, MAKEULONG(20, 20), MAKEULONG(0, TRUE)},
                                     {owned, WM_CONTEXTMENU, MAKEULONG(10, 10), MAKEULONG(0, TRUE)}};
    EXPECT_EQ(filtered({WM_CONTEXTMENU}), expected);
}

TEST_F(Input, TransparentWindowHandsThePointToTheWindowUnderneath) {
    // CS_HITTEST makes the system send WM_HITTEST to windows of this class; without it
    // transparentProc would not get to answer.
    ASSERT_TRUE(WinRegisterClass(hab, "Transparent", transparentProc, CS_HITTEST, 0));
    HWND parent = make(HWND_DESKTOP, 0, 0, 200, 200);
    HWND under = make(parent, 10, 10, 100, 100);
    // Placed at HWND_TOP, so it lies above its sibling `under` and is the first candidate at both
    // points.
    HWND glass = WinCreateWindow(parent, "Transparent", "", WS_VISIBLE, 0, 0, 150, 150, 0, HWND_TOP, 0, nullptr, nullptr);
    PmtPointerMove(20, 20);   // over `under`, through the glass
    PmtPointerMove(140, 140);  // only the glass and the parent
    PmtPointerButton(1, TRUE);
    PmtPointerButton(1, FALSE);
    PmtRunUntilIdle();
    // `under` covers 10 to 109 in each direction, so (20, 20) falls in it as (10, 10), while (140,
    // 140) misses it and goes to the parent. The glass window has no entry, so one message to it
    // would fail the test.
    std::vector<Message> expected = {{under, WM_MOUSEMOVE, MAKEULONG(10, 10), 0},
                                     {parent, WM_MOUSEMOVE, MAKEULONG(140, 140), 0},
                                     {parent, WM_BUTTON1DOWN, MAKEULONG(140, 140), 0},
                                     {parent, WM_BUTTON1UP, MAKEULONG(140, 140), 0},
                                     {parent, WM_BUTTON1CLICK, MAKEULONG(140, 140), 0}};
    EXPECT_EQ(filtered(kMouse), expected);
    (void)glass;
}

TEST_F(Input, CaptureTakesEveryPointerMessage) {
    HWND a = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND b = make(HWND_DESKTOP, 200, 0, 100, 100);
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, a));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), a);
    // The point lies over b, but a holds the capture. It gets the move in its own coordinates,
    // which may lie outside its 100 by 100 area: (250, 50).
    PmtPointerMove(250, 50);
    // The first move is delivered while the capture still holds; the second is made after the
    // release and goes to b as (251 - 200, 50).
    PmtRunUntilIdle();
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    PmtPointerMove(251, 50);
    PmtRunUntilIdle();
    std::vector<Message> expected = {{a, WM_MOUSEMOVE, MAKEULONG(250, 50), 0}, {b, WM_MOUSEMOVE, MAKEULONG(51, 50), 0}};
    EXPECT_EQ(filtered({WM_MOUSEMOVE}), expected);
}

// Only the parent is disabled. The child under the pointer, which is also given the focus, must
// get nothing because of its ancestor, and the parent must not get the input in its place.
TEST_F(Input, DisabledWindowsGetNoInput) {
    HWND parent = make(HWND_DESKTOP, 0, 0, 100, 100, WS_VISIBLE | WS_DISABLED);
    HWND child = make(parent, 0, 0, 50, 50);
    WinSetFocus(HWND_DESKTOP, child);
    log().clear();
    PmtPointerMove(10, 10);
    PmtPointerButton(1, TRUE);
    PmtPointerButton(1, FALSE);
    PmtKey(VK_DOWN, TRUE);
    PmtRunUntilIdle();
    EXPECT_TRUE(filtered({WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_CHAR}).empty());
}

// A held key repeats as separate messages with a count of 1, marked KC_PREVDOWN from the second
// on. KC_SHIFT is set on both the press and the release of Shift itself. The release of Down has
// KC_LONEKEY because no other key came between; the release of Shift lacks it because Down did.
TEST_F(Input, CharFlagsOfPressRepeatAndRelease) {
    HWND w = make(HWND_DESKTOP, 0, 0, 100, 100);
    WinSetFocus(HWND_DESKTOP, w);
    log().clear();
    PmtKey(VK_SHIFT, TRUE);
    PmtKey(VK_DOWN, TRUE);
    PmtKey(VK_DOWN, TRUE);  // held: the host repeats it
    PmtKey(VK_DOWN, FALSE);
    PmtKey(VK_SHIFT, FALSE);
    PmtRunUntilIdle();
    // Flags common to all five messages; the character in the low word of mp2 stays 0 for these
    // keys.
    const USHORT vs = KC_VIRTUALKEY | KC_SCANCODE;
    std::vector<Message> expected = {
        {w, WM_CHAR, MAKEULONG(vs | KC_SHIFT, MAKEUSHORT(1, 0x2A)), MAKEULONG(0, VK_SHIFT)},
        {w, WM_CHAR, MAKEULONG(vs | KC_SHIFT, MAKEUSHORT(1, 0x66)), MAKEULONG(0, VK_DOWN)},
        {w, WM_CHAR, MAKEULONG(vs | KC_SHIFT | KC_PREVDOWN, MAKEUSHORT(1, 0x66)), MAKEULONG(0, VK_DOWN)},
        {w, WM_CHAR, MAKEULONG(vs | KC_SHIFT | KC_KEYUP | KC_PREVDOWN | KC_LONEKEY, MAKEUSHORT(1, 0x66)),
         MAKEULONG(0, VK_DOWN)},
        {w, WM_CHAR, MAKEULONG(vs | KC_SHIFT | KC_KEYUP | KC_PREVDOWN, MAKEUSHORT(1, 0x2A)), MAKEULONG(0, VK_SHIFT)},
    };
    EXPECT_EQ(filtered({WM_CHAR}), expected);
}

// Each character makes one press whatever its length in bytes. The bytes are packed lowest first
// into mp2: C3 A9 becomes 0xA9C3 and E2 82 AC becomes 0xAC82E2. Three bytes run into the high
// word, where other keys have their virtual key, so the flags are KC_CHAR without KC_VIRTUALKEY.
TEST_F(Input, TypedTextArrivesAsCharactersInUtf8) {
    HWND w = make(HWND_DESKTOP, 0, 0, 100, 100);
    WinSetFocus(HWND_DESKTOP, w);
    log().clear();
    PmtType("a\xC3\xA9\xE2\x82\xAC");  // a, e acute, euro sign
    PmtRunUntilIdle();
    std::vector<Message> presses;
    // Releases are dropped, so the comparison covers the presses alone.
    for (const Message &m : filtered({WM_CHAR}))
        if (!(SHORT1FROMMP(MPFROMLONG(m.mp1)) & KC_KEYUP)) presses.push_back(m);
    std::vector<Message> expected = {
        {w, WM_CHAR, MAKEULONG(KC_CHAR, MAKEUSHORT(1, 0)), 'a'},
        {w, WM_CHAR, MAKEULONG(KC_CHAR, MAKEUSHORT(1, 0)), 0xA9C3},
        {w, WM_CHAR, MAKEULONG(KC_CHAR, MAKEUSHORT(1, 0)), 0xAC82E2},
    };
    EXPECT_EQ(presses, expected);
}

TEST_F(Input, UnprocessedCharTravelsUpTheOwnerChain) {
    HWND dialog = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND control = make(dialog, 0, 0, 50, 50, WS_VISIBLE, dialog);
    WinSetFocus(HWND_DESKTOP, control);
    log().clear();
    // Only a press is made, so the two logged messages are the same keystroke seen first by the
    // control and then by its owner.
    PmtKey(VK_TAB, TRUE);
    PmtRunUntilIdle();
    std::vector<Message> chars = filtered({WM_CHAR});
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].hwnd, control);
    EXPECT_EQ(chars[1].hwnd, dialog);
    EXPECT_EQ(chars[1].mp2, MAKEULONG(0x09, VK_TAB));
}

TEST_F(Input, PointerPositionAndMessagePosition) {
    make(HWND_DESKTOP, 0, 0, 100, 100);
    ASSERT_TRUE(WinSetPointerPos(HWND_DESKTOP, 42, 43));
    POINTL p;
    WinQueryPointerPos(HWND_DESKTOP, &p);
    EXPECT_EQ(p.x, 42);
    QMSG q;
    // WinQueryMsgPos reports on the message last taken from the queue, so the move caused by
    // WinSetPointerPos has to be removed first.
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    WinQueryMsgPos(hab, &p);
    EXPECT_EQ(p.y, 43);
}

TEST_F(Input, SystemPointersAreSharedAndShown) {
    HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
    ASSERT_NE(arrow, 0u);
    // With FALSE no copy is made, so asking again gives the same handle.
    EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE), arrow);
    for (LONG id : {SPTR_TEXT, SPTR_WAIT, SPTR_SIZEWE, SPTR_SIZENS, SPTR_SIZENWSE, SPTR_SIZENESW, SPTR_MOVE,
                    SPTR_ILLEGAL, SPTR_ICONERROR, SPTR_ICONWARNING, SPTR_ICONINFORMATION, SPTR_ICONQUESTION})
        EXPECT_NE(WinQuerySysPointer(HWND_DESKTOP, id, FALSE), 0u) << id;
    HPOINTER wait = WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE);
    // Another pointer than the arrow is set first, so that the change back is visible.
    ASSERT_TRUE(WinSetPointer(HWND_DESKTOP, wait));
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), wait);
    make(HWND_DESKTOP, 0, 0, 100, 100);
    PmtPointerMove(5, 5);
    PmtRunUntilIdle();  // the default WM_MOUSEMOVE processing shows the arrow
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), arrow);
}

}  // namespace
}  // namespace os2test
