// Frame windows: formatting of the frame controls, the min/max control as
// a menu, minimize/maximize/restore, tracking through WinSetWindowPos,
// closing, and owned frames following their owner.
#include "platform/frames/desktop_fixture.h"

using namespace pmtest;

namespace {

// Drives real frame windows on the headless desktop with simulated pointer, keys and window calls,
// then checks rectangles, styles, focus and pixels. Most tests build a frame with make(), act on
// it, let PmtRunUntilIdle work off the queue and compare with worked-out coordinates, whose origin
// is the lower left. Some subclass the frame with a procedure that records or alters a message
// before or after handing it to frameDefault. These procedures and their records are globals, so a
// test clears its record and sets frameDefault before it acts.
constexpr char kClient[] = "FrameTestClient";
std::vector<ULONG> clientMessages;

// WM_CLOSE is noted and goes no further, so the window outlives it and one test can try several
// ways of closing.
MRESULT EXPENTRY clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CLOSE) {
        clientMessages.push_back(msg);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class Frame : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        clientMessages.clear();
        ASSERT_TRUE(WinRegisterClass(hab, kClient, clientProc, CS_SIZEREDRAW, 0));
    }
    // A visible frame of 400 x 300 at (100, 100).
    HWND make(ULONG flags, HWND *client = nullptr) {
        HWND c = 0;
        // flags is this function's own copy, so the caller's value stays as it was even though the
        // call gets its address. The frame starts hidden and is shown once its size is set.
        HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClient, "Test", 0, 0, 1, &c);
        WinSetWindowPos(frame, HWND_TOP, 100, 100, 400, 300, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        // Lets queued messages run out first, so that tests measure a settled frame.
        PmtRunUntilIdle();
        if (client) *client = c;
        return frame;
    }
    // The result is relative to the frame, not the screen. Tests that click on a control add the
    // frame's origin of 100.
    RECTL part(HWND frame, ULONG id) { return rectOf(WinWindowFromID(frame, id)); }
};

struct FormatCase {
    const char *name;
    ULONG flags;
    ULONG controls;                             // WM_QUERYFRAMECTLCOUNT
    RECTL sysMenu, titleBar, minMax, client;    // empty: no such control
};

// Size border 4, dialog border 3, border 1; title row 21; buttons 21 wide.
const FormatCase kFormats[] = {
    // A system menu and title-bar buttons bring the close button too.
    {"everything", FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER, 4,
     {4, 275, 25, 296}, {25, 275, 333, 296}, {333, 275, 396, 296}, {4, 4, 396, 275}},
    {"no system menu", FCF_TITLEBAR | FCF_MINMAX | FCF_SIZEBORDER, 3,
     {}, {4, 275, 354, 296}, {354, 275, 396, 296}, {4, 4, 396, 275}},
    {"no buttons", FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 3,
     {3, 276, 24, 297}, {24, 276, 397, 297}, {}, {3, 3, 397, 276}},
    {"minimize only, close button", FCF_TITLEBAR | FCF_MINBUTTON | FCF_CLOSEBUTTON | FCF_BORDER, 3,
     {}, {1, 278, 357, 299}, {357, 278, 399, 299}, {1, 1, 399, 278}},
    {"client alone", FCF_SIZEBORDER, 1, {}, {}, {}, {4, 4, 396, 296}},
    {"no border", FCF_TITLEBAR, 2, {}, {0, 279, 400, 300}, {}, {0, 0, 400, 279}},
};

// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.name; }

class FrameFormat : public Frame, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FrameFormat, PlacesEachControlThatExists) {
    // In the "everything" case the title row ends 4 below the top, at 296, and starts 21 lower, at
    // 275. The system menu takes 4 to 25, three buttons of 21 take 333 to 396, the title bar fills
    // what lies between, and the client gets the rest down to 4.
    const FormatCase &c = GetParam();
    HWND frame = make(c.flags);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr)), static_cast<LONG>(c.controls));
    const RECTL none{};
    auto check = [&](ULONG id, const RECTL &want) {
        HWND h = WinWindowFromID(frame, id);
        if (want == none) {
            EXPECT_EQ(h, 0u) << "control " << std::hex << id;
        } else {
            // The ASSERT leaves only the lambda, so the remaining controls are still checked.
            ASSERT_NE(h, 0u) << "control " << std::hex << id;
            EXPECT_EQ(rectOf(h), want) << "control " << std::hex << id;
        }
    };
    check(FID_SYSMENU, c.sysMenu);
    check(FID_TITLEBAR, c.titleBar);
    check(FID_MINMAX, c.minMax);
    check(FID_CLIENT, c.client);

    // WinCalcFrameRect goes both ways.
    RECTL r{100, 100, 500, 400};
    // TRUE turns a frame rectangle into its client rectangle, and FALSE turns that result back.
    // For "everything", 100, 100, 500, 400 becomes 104, 104, 496, 375 and then returns to the
    // start.
    ASSERT_TRUE(WinCalcFrameRect(frame, &r, TRUE));
    EXPECT_EQ(r, (RECTL{100 + c.client.xLeft, 100 + c.client.yBottom, 100 + c.client.xRight, 100 + c.client.yTop}));
    ASSERT_TRUE(WinCalcFrameRect(frame, &r, FALSE));
    EXPECT_EQ(r, (RECTL{100, 100, 500, 400}));
}

INSTANTIATE_TEST_SUITE_P(Flags, FrameFormat, ::testing::ValuesIn(kFormats),
                         [](const auto &info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so "no
                             // border" becomes "no_border". The names in the table must stay
                             // distinct after this.
                             for (char &ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(Frame, MaximizeButtonIsRemovedAndPutBackThroughTheMinMaxMenu) {
    HWND frame = make(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER);
    HWND minMax = WinWindowFromID(frame, FID_MINMAX);
    MENUITEM saved{};
    ASSERT_TRUE(WinSendMsg(minMax, MM_QUERYITEM, MPFROM2SHORT(SC_MAXIMIZE, FALSE), &saved));
    // Positions count from 0: minimize, maximize, close. The saved item carries this position,
    // which puts it back between the other two when it is inserted again.
    EXPECT_EQ(saved.iPosition, 1);

    WinSendMsg(minMax, MM_REMOVEITEM, MPFROM2SHORT(SC_MAXIMIZE, FALSE), nullptr);
    // The control has lost a button, but its width is the frame's business; this message makes the
    // frame lay out its controls again. Two buttons take 42, so the control starts at 396 - 42 =
    // 354 and the title bar grows to meet it.
    WinSendMsg(frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MINBUTTON), nullptr);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(minMax, MM_QUERYITEMCOUNT, nullptr, nullptr)), 2);  // minimize, close
    EXPECT_EQ(part(frame, FID_MINMAX), (RECTL{354, 275, 396, 296}));
    EXPECT_EQ(part(frame, FID_TITLEBAR), (RECTL{25, 275, 354, 296}));

    WinSendMsg(minMax, MM_INSERTITEM, &saved, nullptr);
    WinSendMsg(frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MINMAX), nullptr);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(minMax, MM_ITEMIDFROMPOSITION, MPFROMSHORT(1), nullptr)), SC_MAXIMIZE);
    EXPECT_EQ(part(frame, FID_MINMAX), (RECTL{333, 275, 396, 296}));
}

std::vector<SWP> minMaxSeen;
std::vector<ULONG> styleWhenSeen;
// The procedure that was in place before subclassing. The watchers below all pass messages on
// through it, so it must be set before the subclassed frame gets its next message.
PFNWP frameDefault = nullptr;

MRESULT EXPENTRY minMaxWatcher(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_MINMAXFRAME) {
        minMaxSeen.push_back(*static_cast<PSWP>(PVOIDFROMMP(mp1)));
        // Read before the message is passed on, so it shows the state the frame is still in. The
        // SWP is copied because the sender's struct need not outlive the message.
        styleWhenSeen.push_back(WinQueryWindowULong(hwnd, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED));
    }
    return frameDefault(hwnd, msg, mp1, mp2);
}

TEST_F(Frame, MinMaxFrameComesBeforeEachChangeWithTheNewPosition) {
    HWND frame = make(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER);
    minMaxSeen.clear();
    styleWhenSeen.clear();
    frameDefault = WinSubclassWindow(frame, minMaxWatcher);

    WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
    // A maximized frame hangs its 4-wide sizing border over each screen edge, so the client uses
    // the full width.
    EXPECT_EQ(rectOf(frame), (RECTL{-4, -4, kScreenCx + 4, kScreenCy + 4}));
    EXPECT_EQ(WinQueryWindowUShort(frame, QWS_CXRESTORE), 400);
    MENUITEM mi;
    // The maximize button has given way to a restore button, found by its item id.
    EXPECT_TRUE(WinSendMsg(WinWindowFromID(frame, FID_MINMAX), MM_QUERYITEM, MPFROM2SHORT(SC_RESTORE, FALSE), &mi));
    WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE);
    EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(frame, FID_CLIENT)));
    WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_RESTORE);
    EXPECT_TRUE(WinIsWindowVisible(WinWindowFromID(frame, FID_CLIENT)));
    // Restoring from the icon leads to the normal size, although the frame was maximized when it
    // was minimized.
    EXPECT_EQ(rectOf(frame), (RECTL{100, 100, 500, 400}));

    struct Seen {
        ULONG change;
        RECTL to;
        ULONG styleBefore;
    };
    // One row per WinSetWindowPos call above, in order: the change, the rectangle it leads to, and
    // the style the frame had before it.
    const std::vector<Seen> want = {
        {SWP_MAXIMIZE, {-4, -4, kScreenCx + 4, kScreenCy + 4}, 0},
        {SWP_MINIMIZE, {0, 0, 96, 64}, WS_MAXIMIZED},
        {SWP_RESTORE, {100, 100, 500, 400}, WS_MINIMIZED},
    };
    ASSERT_EQ(minMaxSeen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const SWP &s = minMaxSeen[i];
        EXPECT_TRUE(s.fl & want[i].change) << i;
        EXPECT_EQ((RECTL{s.x, s.y, s.x + s.cx, s.y + s.cy}), want[i].to) << i;
        EXPECT_EQ(styleWhenSeen[i], want[i].styleBefore) << i;
    }
}

TEST_F(Frame, MinimizedIconRestoresOnDoubleClick) {
    HWND frame = make(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER);
    WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    PmtRunUntilIdle();
    ASSERT_TRUE(WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED);
    EXPECT_EQ(WinQueryWindowUShort(frame, QWS_XMINIMIZE), 0);
    // The icon covers 96 x 64 from the corner at 0, 0, so this point is on it. Two clicks at one
    // spot with no wait between them make the double click.
    click(40, 30);
    click(40, 30);
    PmtRunUntilIdle();
    EXPECT_FALSE(WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED);
    EXPECT_EQ(rectOf(frame), (RECTL{100, 100, 500, 400}));
}

// A frame whose height may not change, as a window outside browse mode.
std::vector<SWP> adjustSeen;
MRESULT EXPENTRY fixedHeight(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_ADJUSTWINDOWPOS) {
        auto *s = static_cast<PSWP>(PVOIDFROMMP(mp1));
        // Recorded before the change below, so the test sees the size that tracking asked for, not
        // the one granted.
        adjustSeen.push_back(*s);
        if (s->fl & SWP_SIZE) {
            SWP now;
            WinQueryWindowPos(hwnd, &now);
            // With the origin at the bottom, dragging the lower edge changes y along with cy. Both
            // have to be put back, or the frame would slide down at its old height; the comparison
            // has to come before cy is overwritten.
            if (s->cy != now.cy) s->y = now.y;
            s->cy = now.cy;
        }
    }
    return frameDefault(hwnd, msg, mp1, mp2);
}

TEST_F(Frame, MouseSizingStepsGoThroughAdjustWindowPos) {
    HWND frame = make(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER);
    adjustSeen.clear();
    frameDefault = WinSubclassWindow(frame, fixedHeight);
    // From the lower right corner of the border, 60 right and 50 down.
    drag({498, 101}, {558, 51});
    PmtRunUntilIdle();
    EXPECT_EQ(rectOf(frame), (RECTL{100, 100, 560, 400}));
    ASSERT_EQ(adjustSeen.size(), 2u);  // one per pointer step
    // drag stops halfway, at (528, 76): 30 wider and 25 taller gives 430 x 325. The end point
    // gives 460 x 350. The second height counts from the original 300, so the height refused in
    // the first step does not disturb the next.
    EXPECT_EQ(adjustSeen[0].cx, 430);
    EXPECT_EQ(adjustSeen[0].cy, 325);
    EXPECT_EQ(adjustSeen[1].cx, 460);
    EXPECT_EQ(adjustSeen[1].cy, 350);
}

LONG minTrackCx = 0;
MRESULT EXPENTRY minTrack(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The default fills in the track info first; a minimum written before that call would be
    // overwritten.
    MRESULT r = frameDefault(hwnd, msg, mp1, mp2);
    if (msg == WM_QUERYTRACKINFO && minTrackCx) static_cast<PTRACKINFO>(PVOIDFROMMP(mp2))->ptlMinTrackSize.x = minTrackCx;
    return r;
}

TEST_F(Frame, SizingStopsAtTheMinimumTrackSize) {
    HWND frame = make(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER);
    frameDefault = WinSubclassWindow(frame, minTrack);
    TRACKINFO ti{};
    ASSERT_TRUE(WinSendMsg(frame, WM_QUERYTRACKINFO, MPFROMSHORT(TF_LEFT), &ti));
    // Border, system menu, three buttons (minimize, maximize, close) and
    // one title-bar square.
    EXPECT_EQ(ti.ptlMinTrackSize.x, 8 + 21 + 63 + 21);
    EXPECT_EQ(ti.ptlMinTrackSize.y, 8 + 21);

    minTrackCx = 0;
    // The pull would leave a width of 21, so the frame stops at 113. The right edge stays at 500
    // and the left one ends at 387.
    drag({101, 250}, {480, 250});
    PmtRunUntilIdle();
    EXPECT_EQ(rectOf(frame), (RECTL{500 - 113, 100, 500, 400}));

    minTrackCx = 250;
    // x = 388 is in the left border, which now starts at 387. Pulling it to 20 puts the edge at
    // 19, so the next drag can grab the border at 20 and push it right until the minimum of 250
    // stops it.
    drag({388, 250}, {20, 250});
    drag({20, 250}, {480, 250});
    PmtRunUntilIdle();
    EXPECT_EQ(rectOf(frame).xRight - rectOf(frame).xLeft, 250);
}

TEST_F(Frame, TitleBarDragMovesAndEscapePutsItBack) {
    HWND frame = make(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER);
    // y = 390 is 290 above the frame's bottom, inside the title row from 275 to 296. The frame
    // moves by the same 40 right and 40 down as the pointer.
    drag({300, 390}, {340, 350});
    PmtRunUntilIdle();
    EXPECT_EQ(rectOf(frame), (RECTL{140, 60, 540, 360}));

    // The title row has moved along and now spans 335 to 356 on the screen.
    PmtPointerMove(300, 350);
    PmtPointerButton(1, TRUE);
    PmtPointerMove(200, 200);
    // Escape comes while the button is still down and ends the move; the release after it must not
    // count as a drop at the new place.
    press(VK_ESC);
    PmtPointerButton(1, FALSE);
    PmtRunUntilIdle();
    EXPECT_EQ(rectOf(frame), (RECTL{140, 60, 540, 360}));
}

TEST_F(Frame, CloseButtonSystemMenuAndAltF4CloseTheClient) {
    HWND client = 0;
    HWND frame = make(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_CLOSEBUTTON | FCF_SIZEBORDER, &client);
    RECTL close = part(frame, FID_MINMAX);
    // Ten in from the right edge is on the last of the 21-wide buttons, the close button.
    click(100 + close.xRight - 10, 100 + close.yBottom + 10);
    PmtRunUntilIdle();
    EXPECT_EQ(clientMessages, std::vector<ULONG>{WM_CLOSE});

    // Keys go to the window with the focus, so the client needs it for Alt+F4 to reach this frame.
    WinSetFocus(HWND_DESKTOP, client);
    press(VK_F4, false, true);
    PmtRunUntilIdle();
    EXPECT_EQ(clientMessages.size(), 2u);

    // The system menu opens on its button; Close is its last item.
    RECTL sys = part(frame, FID_SYSMENU);
    click(100 + sys.xLeft + 5, 100 + sys.yBottom + 5);
    PmtRunUntilIdle();
    // From a menu just opened, Up goes round to the last item, so the test need not know how many
    // items there are.
    press(VK_UP);
    press(VK_ENTER);
    PmtRunUntilIdle();
    EXPECT_EQ(clientMessages.size(), 3u);
}

TEST_F(Frame, OwnedFramesMoveWithTheirOwnerUnlessTheyMayNot) {
    HWND owner = make(FCF_TITLEBAR | FCF_SIZEBORDER);
    ULONG flags = FCF_TITLEBAR | FCF_DLGBORDER;
    HWND follows = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "a", 0, 0, 0, nullptr);
    // Both frames share the flags variable; the second differs only in this bit.
    flags |= FCF_NOMOVEWITHOWNER;
    HWND stays = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "b", 0, 0, 0, nullptr);
    for (HWND h : {follows, stays}) {
        WinSetOwner(h, owner);
        WinSetWindowPos(h, 0, 600, 500, 100, 80, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    }
    // The owner goes from 100, 100 to 130, 90. The following frame shifts by the same 30 and -10,
    // from 600, 500 to 630, 490.
    WinSetWindowPos(owner, 0, 130, 90, 0, 0, SWP_MOVE);
    EXPECT_EQ(rectOf(follows), (RECTL{630, 490, 730, 570}));
    EXPECT_EQ(rectOf(stays), (RECTL{600, 500, 700, 580}));
}

TEST_F(Frame, ActivationHilitesTheTitleBar) {
    HWND a = make(FCF_TITLEBAR | FCF_SIZEBORDER);
    HWND b = make(FCF_TITLEBAR | FCF_SIZEBORDER);
    // Moved clear of the other frame, which would otherwise lie beneath it and could not be
    // clicked.
    WinSetWindowPos(b, HWND_TOP, 600, 300, 300, 200, SWP_MOVE | SWP_SIZE);
    auto lit = [](HWND f) { return WinSendMsg(WinWindowFromID(f, FID_TITLEBAR), TBM_QUERYHILITE, nullptr, nullptr) != nullptr; };
    WinSetActiveWindow(HWND_DESKTOP, b);
    EXPECT_TRUE(lit(b));
    EXPECT_FALSE(lit(a));
    EXPECT_TRUE(WinQueryWindowUShort(b, QWS_FLAGS) & FF_ACTIVE);
    click(200, 200);  // a's client
    PmtRunUntilIdle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
    EXPECT_TRUE(lit(a));
    EXPECT_FALSE(lit(b));
    EXPECT_FALSE(WinQueryWindowUShort(b, QWS_FLAGS) & FF_ACTIVE);
}

// QWL_HWNDFOCUSSAVE is where the frame keeps the focus it gets back on
// activation: it follows the focus, and a program may set it.
TEST_F(Frame, ActivationGivesTheFocusToTheWindowInQwlHwndFocusSave) {
    HWND client = 0;
    HWND a = make(FCF_TITLEBAR | FCF_SIZEBORDER, &client);
    HWND b = make(FCF_TITLEBAR | FCF_SIZEBORDER);
    auto button = [&](ULONG id) {
        // The id sets the height as well: 40 for the first button and 70 for the second, so the
        // 24-high buttons do not overlap.
        return WinCreateWindow(client, WC_BUTTON, "B", WS_VISIBLE | BS_PUSHBUTTON, 10, 10 + 30 * id, 60, 24, client,
                               HWND_TOP, id, nullptr, nullptr);
    };
    HWND first = button(1), second = button(2);
    WinSetFocus(HWND_DESKTOP, first);
    EXPECT_EQ(WinQueryWindowULong(a, QWL_HWNDFOCUSSAVE), first);
    WinSetActiveWindow(HWND_DESKTOP, b);
    WinSetActiveWindow(HWND_DESKTOP, a);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), first);

    WinSetActiveWindow(HWND_DESKTOP, b);
    // Written while the frame is inactive. With the focus inside the frame, the word would follow
    // the focus and could replace this value.
    WinSetWindowULong(a, QWL_HWNDFOCUSSAVE, second);
    WinSetActiveWindow(HWND_DESKTOP, a);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), second);
}

TEST_F(Frame, TheBorderShowsSizingPointers) {
    make(FCF_TITLEBAR | FCF_SIZEBORDER);
    const struct {
        // The frame covers 100 to 500 by 100 to 400 with a border of 4, so x = 498 is on the right
        // border and y = 101 on the lower one. Opposite corners share a pointer, and the last
        // point lies in the client.
        LONG x, y, pointer;
    } cases[] = {{498, 250, SPTR_SIZEWE}, {300, 101, SPTR_SIZENS}, {498, 101, SPTR_SIZENWSE},
                 {101, 101, SPTR_SIZENESW}, {101, 398, SPTR_SIZENWSE}, {300, 250, SPTR_ARROW}};
    for (auto c : cases) {
        PmtPointerMove(c.x, c.y);
        PmtRunUntilIdle();
        // FALSE asks for the system's own pointer and not a copy, so the two handles can be
        // compared directly.
        EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, c.pointer, FALSE)) << c.x << "," << c.y;
    }
}

// A dialog-like frame whose group box follows its size: neither the old
// sizing border nor the group box's old edge may stay on the screen.
TEST_F(Frame, SizingRepaintsWhatTheOldBordersCovered) {
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "Sized", 0, 0, 0, nullptr);
    WinSetWindowPos(frame, HWND_TOP, 100, 100, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    HWND group = WinCreateWindow(frame, WC_STATIC, "Group", SS_GROUPBOX | WS_VISIBLE, 10, 10, 200, 100, frame,
                                 HWND_TOP, 1, nullptr, nullptr);
    PmtRunUntilIdle();
    const ULONG background = WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0);
    // The bevel lines of the frame's right and top borders and of the box's
    // right edge, in screen coordinates less the frame's origin.
    const struct {
        const char *line;
        LONG x, y;
    } lines[] = {{"frame, right, inner", 296, 50}, {"frame, right, outer", 299, 50}, {"frame, top, inner", 150, 196},
                 {"frame, top, outer", 150, 199}, {"box, dark", 208, 50},        {"box, light", 209, 50}};
    // Makes sure that each point lies on a drawn line before sizing. Without this, a wrong
    // coordinate would read as background afterwards and pass.
    for (const auto &l : lines) ASSERT_NE(PmtReadPixel(100 + l.x, 100 + l.y), background) << l.line;

    // Both windows only grow, so the old lines at 296 to 299 and at 208 and 209 now lie inside
    // them, where plain background belongs.
    WinSetWindowPos(frame, 0, 0, 0, 400, 250, SWP_SIZE);
    WinSetWindowPos(group, 0, 0, 0, 300, 150, SWP_SIZE);
    PmtRunUntilIdle();
    for (const auto &l : lines) EXPECT_EQ(PmtReadPixel(100 + l.x, 100 + l.y), background) << l.line;
}

// A smaller host window: frames keep their top-left corner on the screen,
// so title bars stay in reach, and ones pushed off come back.
TEST_F(Frame, FramesKeepTheirTopLeftCornerWhenTheDesktopShrinks) {
    HWND near = make(FCF_TITLEBAR | FCF_SIZEBORDER);  // 100, 100, 400 x 300
    WinSetWindowPos(near, 0, 100, 400, 400, 300, SWP_MOVE);
    HWND right = make(FCF_TITLEBAR | FCF_SIZEBORDER);
    WinSetWindowPos(right, 0, 900, 500, 100, 100, SWP_MOVE | SWP_SIZE);
    HWND low = make(FCF_TITLEBAR | FCF_SIZEBORDER);
    WinSetWindowPos(low, 0, 10, 10, 200, 150, SWP_MOVE | SWP_SIZE);
    HWND maximized = make(FCF_TITLEBAR | FCF_SIZEBORDER);
    WinSetWindowPos(maximized, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
    // Taken before the desktop shrinks, as the expected rectangle is worked out from this one.
    const RECTL wasMaximized = rectOf(maximized);
    ULONG flags = FCF_TITLEBAR | FCF_DLGBORDER;
    HWND owned = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "owned", 0, 0, 0, nullptr);
    WinSetOwner(owned, near);
    WinSetWindowPos(owned, HWND_TOP, 150, 450, 100, 100, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    PmtRunUntilIdle();

    PmtResizeDesktop(800, 400);  // 224 narrower, 368 lower
    PmtRunUntilIdle();
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 400);
    // The top was 68 below the old screen top, 768 - 700, and stays so: 400 - 332. In coordinates
    // from the bottom, y drops by 368.
    EXPECT_EQ(rectOf(near), (RECTL{100, 32, 500, 332}));
    // Two rules could move this frame, the shift of the desktop's frames and the one that has it
    // follow its owner. Applied once, y goes from 450 to 82.
    EXPECT_EQ(rectOf(owned), (RECTL{150, 82, 250, 182}));   // once, not twice
    EXPECT_EQ(rectOf(right), (RECTL{700, 132, 800, 232}));  // back from beyond the right edge
    // Shifted by 368, the whole frame would be below the screen, so it is raised until its bottom
    // is at 0.
    EXPECT_EQ(rectOf(low), (RECTL{10, 0, 210, 150}));       // its top came back on
    EXPECT_EQ(rectOf(maximized),
              (RECTL{wasMaximized.xLeft, wasMaximized.yBottom, wasMaximized.xRight - 224, wasMaximized.yTop - 368}));
}

TEST_F(Frame, ShellPositionCascadesNewWindows) {
    SWP first, second;
    // Each query uses up a place in the cascade, so the second answer is one step of 24 right and
    // 24 down from the first.
    ASSERT_TRUE(WinQueryTaskSizePos(hab, 0, &first));
    ASSERT_TRUE(WinQueryTaskSizePos(hab, 0, &second));
    EXPECT_EQ(second.x - first.x, 24);
    EXPECT_EQ(second.y - first.y, -24);
    EXPECT_EQ(second.cx, first.cx);
    EXPECT_LE(first.x + first.cx, kScreenCx);
    EXPECT_LE(first.y + first.cy, kScreenCy);
    // These bits would make the frame load a menu, an accelerator table and an icon from
    // resources, which this test does not supply.
    ULONG flags = FCF_STANDARD & ~(FCF_MENU | FCF_ACCELTABLE | FCF_ICON);
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kClient, "Shell", 0, 0, 0, nullptr);
    SWP s;
    WinQueryWindowPos(frame, &s);
    EXPECT_EQ(s.cx, first.cx);
    // Creating the frame takes the third place in the cascade, one step after the second query.
    EXPECT_EQ(s.x, second.x + 24);
    EXPECT_TRUE(WinIsWindowVisible(frame));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
}

}  // namespace
