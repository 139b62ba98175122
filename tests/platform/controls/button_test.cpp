// Buttons: auto radio groups keep one checked button, answer its index and
// follow the cursor; check boxes and
// 3-state boxes by pointer, Space and program; bitmap push buttons take
// their bitmap's size and show it at rest, pressed and disabled.
#include "controls_fixture.h"
#include "os2res.h"
#include "platform/gpi/os2_files.h"

namespace os2test {
namespace {

using gpitest::Bytes;

const std::vector<uint32_t> kColors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
const std::map<ULONG, char> kLegend = {{0xCCCCCC, '.'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}, {0x0000FF, 'b'}, {0xFFFF00, 'y'}};

// 18 x 18 and 8 x 4 plain red pictures, and a 4 x 2 of four colours
// (16-colour rows, bottom row first, padded to four bytes).
const Bytes kLarge = gpitest::bitmapFile({BFT_BMAP, 18, 18, 4, kColors, Bytes(18 * 12, 0)});
const Bytes kSmall = gpitest::bitmapFile({BFT_BMAP, 8, 4, 4, kColors, Bytes(4 * 4, 0)});
const Bytes kFour = gpitest::bitmapFile({BFT_BMAP, 4, 2, 4, kColors, {0x32, 0x10, 0, 0, 0x01, 0x23, 0, 0}});

constexpr ULONG kBitmapButton = BS_PUSHBUTTON | BS_BITMAP | BS_AUTOSIZE | BS_NOPOINTERFOCUS;
const os2res::Control kToolBar[] = {
    {"#3", "#9100", 1, 4, 4, -1, -1, kBitmapButton | WS_VISIBLE},
    {"#3", "#9101", 2, 40, 4, -1, -1, kBitmapButton | WS_VISIBLE},
};
const os2res::DialogTemplate kToolBarDialog{9100, "Tools", 10, 10, 100, 40, FS_DLGBORDER | FS_SCREENALIGN, FCF_TITLEBAR,
                                            kToolBar};
constexpr ULONG kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
const os2res::Control kRadios[] = {
    {"#3", "~Name", 1, 4, 44, 60, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {"#3", "~Date", 2, 4, 30, 60, 10, kRadio},
    {"#3", "~Size", 3, 4, 16, 60, 10, kRadio | BS_NOCURSORSELECT},
    {"#3", "OK", DID_OK, 4, 2, 40, 12, BS_PUSHBUTTON | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
};
const os2res::DialogTemplate kRadioDialog{9101, "Sort", 10, 10, 100, 60, FS_DLGBORDER | FS_SCREENALIGN, FCF_TITLEBAR,
                                          kRadios};
const RESOURCEDEF kResources[] = {
    os2res::fileResource(RT_BITMAP, 9100, kLarge),
    os2res::fileResource(RT_BITMAP, 9101, kSmall),
    os2res::fileResource(RT_BITMAP, 9102, kFour),
    os2res::dialogResource(kToolBarDialog),
    os2res::dialogResource(kRadioDialog),
};
const os2res::ModuleResources registered(NULLHANDLE, kResources);

class Button : public ControlsTest {
protected:
    static SIZEL sizeOf(HWND hwnd) {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        return SIZEL{swp.cx, swp.cy};
    }
};

TEST_F(Button, AutoRadioGroupKeepsOneChecked) {
    const ULONG radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    HWND a = control(WC_BUTTON, "A", radio | WS_GROUP | WS_TABSTOP, 10, 10, 80, 20, 1);
    HWND b = control(WC_BUTTON, "B", radio, 10, 40, 80, 20, 2);
    HWND c = control(WC_BUTTON, "C", radio, 10, 70, 80, 20, 3);
    HWND other = control(WC_BUTTON, "D", radio | WS_GROUP | WS_TABSTOP, 10, 100, 80, 20, 4);
    for (HWND h : {a, b, c, other})  // dialog order: the first item on top
        WinSetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER);
    auto checks = [&] {
        std::vector<ULONG> out;
        for (HWND h : {a, b, c, other}) out.push_back(LONGFROMMR(WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)));
        return out;
    };
    WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    WinSendMsg(a, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    EXPECT_EQ(checks(), (std::vector<ULONG>{1, 0, 0, 1}));
    WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(1), nullptr);  // by the program
    EXPECT_EQ(checks(), (std::vector<ULONG>{0, 1, 0, 1}));
    click(c, 10, 10);  // by the pointer
    EXPECT_EQ(checks(), (std::vector<ULONG>{0, 0, 1, 1}));
    EXPECT_EQ(takeNotes().back(), (Note{3, BN_CLICKED}));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(a, BM_QUERYCHECKINDEX, nullptr, nullptr)), 2);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(other, BM_QUERYCHECKINDEX, nullptr, nullptr)), 0);
    click(b, 10, 10, true);
    EXPECT_EQ(checks(), (std::vector<ULONG>{0, 1, 0, 1}));
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{2, BN_CLICKED}, {2, BN_DBLCLICKED}}));
    WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(0), nullptr);
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(other, BM_QUERYCHECKINDEX, nullptr, nullptr))), -1);
}

// Arrow keys in a dialog move along the group and select each auto radio
// button they reach, except one with BS_NOCURSORSELECT.
TEST_F(Button, CursorSelectsRadioButtonsItMovesTo) {
    HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, 9101, nullptr);
    ASSERT_NE(d, 0u);
    WinSetWindowPos(d, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    WinCheckButton(d, 1, 1);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, 1));
    auto state = [&] {
        return std::pair{WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID),
                         static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(d, 1, BM_QUERYCHECKINDEX, nullptr, nullptr)))};
    };
    press(VK_DOWN);
    EXPECT_EQ(state(), (std::pair<USHORT, SHORT>{2, 1}));
    press(VK_DOWN);
    EXPECT_EQ(state(), (std::pair<USHORT, SHORT>{3, 1}));  // focus moved, the check stayed
    press(VK_DOWN);
    EXPECT_EQ(state(), (std::pair<USHORT, SHORT>{1, 0}));  // round to the first
    WinDestroyWindow(d);
}

// Actions: 'p' a pointer click, 's' Space, a digit BM_SETCHECK with it.
// Users' actions notify BN_CLICKED on every style; only the auto styles
// change their own state.
TEST_F(Button, CheckBoxesFollowTheirStyle) {
    struct Case {
        const char *name;
        ULONG style;
        const char *actions;
        std::vector<USHORT> checks;  // BM_QUERYCHECK after each action
    };
    const Case cases[] = {
        {"check box", BS_CHECKBOX, "ps1p0", {0, 0, 1, 1, 0}},
        {"auto check box", BS_AUTOCHECKBOX, "ps1p", {1, 0, 1, 0}},
        {"3-state", BS_3STATE, "ps2p1", {0, 0, 2, 2, 1}},
        {"auto 3-state", BS_AUTO3STATE, "pspp2p", {1, 2, 0, 1, 2, 0}},
    };
    USHORT id = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND box = control(WC_BUTTON, "Box", c.style | WS_TABSTOP, 10, 10, 100, 20, ++id);
        std::vector<USHORT> checks;
        std::vector<Note> expectedNotes;
        USHORT now = 0;
        for (const char *a = c.actions; *a; ++a) {
            if (*a == 'p' || *a == 's') {
                if (*a == 'p') click(box, 5, 10);
                if (*a == 's') {
                    WinSetFocus(HWND_DESKTOP, box);
                    press(VK_SPACE);
                }
                expectedNotes.push_back(Note{id, BN_CLICKED});
            } else {
                // BM_SETCHECK answers the state it replaces.
                EXPECT_EQ(LONGFROMMR(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(*a - '0'), nullptr)), now);
            }
            now = SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, nullptr, nullptr));
            checks.push_back(now);
        }
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(takeNotes(), expectedNotes);
        WinDestroyWindow(box);
    }
}

// BS_AUTOSIZE: the bitmap plus a 3-pixel frame (the bevel and room for the
// pressed shift), whatever size the button was created with.
TEST_F(Button, BitmapButtonsTakeTheirBitmapsSize) {
    struct Case {
        const char *text;
        ULONG style;
        LONG cx, cy;
        SIZEL expected;
    };
    const Case cases[] = {
        {"#9100", kBitmapButton, 0, 0, {24, 24}},
        {"#9101", kBitmapButton, 0, 0, {14, 10}},
        {"#9101", kBitmapButton, 60, 30, {14, 10}},
        {"#9101", kBitmapButton & ~BS_AUTOSIZE, 60, 30, {60, 30}},
    };
    USHORT id = 20;
    for (const Case &c : cases) {
        HWND b = control(WC_BUTTON, c.text, c.style, 10, 10, c.cx, c.cy, ++id);
        const SIZEL size = sizeOf(b);
        EXPECT_EQ(std::make_pair(size.cx, size.cy), std::make_pair(c.expected.cx, c.expected.cy)) << c.text << " " << c.cx;
        WinDestroyWindow(b);
    }

    // A new text names a new bitmap; BM_AUTOSIZE fits the button to it.
    HWND b = control(WC_BUTTON, "#9100", kBitmapButton, 10, 10, 0, 0, 30);
    WinSetWindowText(b, "#9101");
    EXPECT_TRUE(WinSendMsg(b, BM_AUTOSIZE, nullptr, nullptr));
    EXPECT_EQ(sizeOf(b).cx, 14);

    // In a dialog template, sizes of -1 leave the size to the button.
    HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, 9100, nullptr);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(sizeOf(WinWindowFromID(d, 1)).cx, 24);
    EXPECT_EQ(sizeOf(WinWindowFromID(d, 2)).cy, 10);
    WinDestroyWindow(d);
}

// Without a bitmap BS_AUTOSIZE fits the text, also on a BS_BITMAP button
// whose bitmap is missing.
TEST_F(Button, AutosizeFitsTheText) {
    HWND ok = control(WC_BUTTON, "~OK", BS_PUSHBUTTON | BS_AUTOSIZE, 10, 10, 0, 0, 50);
    HWND longer = control(WC_BUTTON, "Select all files", BS_PUSHBUTTON | BS_AUTOSIZE, 10, 40, 0, 0, 51);
    HWND missing = control(WC_BUTTON, "Select all files", kBitmapButton, 10, 70, 0, 0, 52);
    HWND box = control(WC_BUTTON, "Select all files", BS_AUTOCHECKBOX | BS_AUTOSIZE, 10, 100, 0, 0, 53);
    EXPECT_GT(sizeOf(ok).cy, 10);
    EXPECT_GT(sizeOf(longer).cx, 2 * sizeOf(ok).cx);
    EXPECT_EQ(sizeOf(missing).cx, sizeOf(longer).cx);
    EXPECT_GT(sizeOf(box).cx, sizeOf(longer).cx);  // the box and its gap come first
}

// A 4 x 2 picture in a 10 x 8 button: centred inside the bevel, one pixel
// right and down while pressed, every other pixel while disabled.
TEST_F(Button, BitmapFaceAtRestPressedAndDisabled) {
    HWND b = control(WC_BUTTON, "#9102", kBitmapButton, 20, 20, 0, 0, 40);
    ASSERT_EQ(sizeOf(b).cx, 10);
    const RECTL inside{2, 2, 8, 6};
    EXPECT_EQ(pixelMap(b, inside, kLegend), (std::vector<std::string>{
                                                "......",
                                                ".rgby.",
                                                ".ybgr.",
                                                "......",
                                            }));
    WinSendMsg(b, BM_SETHILITE, MPFROMSHORT(TRUE), nullptr);
    EXPECT_EQ(pixelMap(b, inside, kLegend), (std::vector<std::string>{
                                                "......",
                                                "......",
                                                "..rgby",
                                                "..ybgr",
                                            }));
    WinSendMsg(b, BM_SETHILITE, MPFROMSHORT(FALSE), nullptr);
    WinEnableWindow(b, FALSE);
    EXPECT_EQ(pixelMap(b, inside, kLegend), (std::vector<std::string>{
                                                "......",
                                                "..g.y.",
                                                ".y.g..",
                                                "......",
                                            }));
}

}  // namespace
}  // namespace os2test

namespace os2test {
namespace {

// The button with the focus shows PM's dotted rectangle around its text:
// a push button, a check box and a radio button alike.
TEST_F(Button, TheFocusShowsADottedRectangleAroundTheText) {
    for (ULONG style : {ULONG{BS_PUSHBUTTON}, ULONG{BS_AUTOCHECKBOX}, ULONG{BS_AUTORADIOBUTTON}}) {
        SCOPED_TRACE(style);
        HWND b = control(WC_BUTTON, "Archive", style | WS_TABSTOP | WS_VISIBLE, 20, 20, 120, 24, 7);
        auto dark = [this, b] {
            std::vector<std::pair<LONG, LONG>> at;
            for (LONG y = 0; y < 24; ++y)
                for (LONG x = 0; x < 120; ++x)
                    if (pixel(b, x, y) == 0x000000u) at.emplace_back(x, y);
            return at;
        };
        const auto without = dark();
        WinSetFocus(HWND_DESKTOP, b);
        const auto with = dark();
        // The ring: whole rows of alternate dots above and below the text.
        std::map<LONG, int> perRow;
        for (auto [x, y] : with)
            if (std::find(without.begin(), without.end(), std::make_pair(x, y)) == without.end()) ++perRow[y];
        ASSERT_GE(perRow.size(), 2u);
        EXPECT_GE(perRow.begin()->second, 15);
        EXPECT_GE(perRow.rbegin()->second, 15);
        WinDestroyWindow(b);
    }
}

}  // namespace
}  // namespace os2test
