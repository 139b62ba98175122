// Static controls: a group box draws its frame and caption only; SS_BITMAP
// statics show the bitmap their text names or the program hands them; a
// label's mnemonic moves the focus to the control after it.
#include "controls_fixture.h"
#include "os2res.h"
#include "platform/gpi/os2_files.h"

namespace os2test {
namespace {

using gpitest::Bytes;

const std::vector<uint32_t> kColors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
const std::map<ULONG, char> kLegend = {{0xCCCCCC, '.'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}, {0x0000FF, 'b'}, {0xFFFF00, 'y'}};

// A 4 x 2 picture of four colours and a 2 x 1 blue one (16-colour rows,
// bottom row first, padded to four bytes).
const Bytes kFour = gpitest::bitmapFile({BFT_BMAP, 4, 2, 4, kColors, {0x32, 0x10, 0, 0, 0x01, 0x23, 0, 0}});
const Bytes kBlue = gpitest::bitmapFile({BFT_BMAP, 2, 1, 4, kColors, {0x22, 0, 0, 0}});

enum : USHORT { kName = 20, kField, kKey, kNotes, kDone, kPlain, kHidden, kLast };
constexpr ULONG kLabel = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC | WS_VISIBLE;
const os2res::Control kLabels[] = {
    {"#5", "~Name:", kName, 4, 60, 30, 8, kLabel | WS_GROUP},
    {"#6", "", kField, 40, 60, 60, 8, ES_MARGIN | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
    {"#5", "~Key phrases:", kKey, 4, 46, 30, 8, kLabel},
    {"#10", "", kNotes, 40, 30, 60, 24, MLS_BORDER | WS_VISIBLE},  // not a tab stop
    {"#3", "Done", kDone, 4, 4, 40, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
    {"#5", "Plain ~x", kPlain, 50, 4, 30, 8, (kLabel & ~DT_MNEMONIC) | WS_GROUP},
    {"#5", "~Hidden", kHidden, 80, 4, 30, 8, kLabel & ~WS_VISIBLE},
    {"#3", "Last", kLast, 110, 4, 40, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
};
const os2res::DialogTemplate kLabelDialog{9200, "Labels", 10, 10, 160, 80, FS_DLGBORDER | FS_SCREENALIGN, FCF_TITLEBAR,
                                          kLabels};
const RESOURCEDEF kResources[] = {
    os2res::fileResource(RT_BITMAP, 9200, kFour),
    os2res::fileResource(RT_BITMAP, 9201, kBlue),
    os2res::dialogResource(kLabelDialog),
};
const os2res::ModuleResources registered(NULLHANDLE, kResources);

class Static : public ControlsTest {};

TEST_F(Static, GroupBoxLeavesTheControlsInsideVisible) {
    HWND field = control(WC_ENTRYFIELD, "", WS_VISIBLE, 40, 40, 100, 30, 10);
    control(WC_STATIC, "Group", WS_VISIBLE | SS_GROUPBOX, 20, 20, 200, 120, 11);
    EXPECT_NE(pixel(field, 50, 15), 0xCCCCCCu);  // the pale-yellow field, not the dialog background
}

TEST_F(Static, ThePointerPassesAGroupBoxToTheControlsUnderIt) {
    control(WC_BUTTON, "Check", WS_VISIBLE | BS_AUTOCHECKBOX, 40, 40, 100, 20, 10);
    HWND group = control(WC_STATIC, "Group", WS_VISIBLE | SS_GROUPBOX, 20, 20, 200, 120, 11);
    WinSetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    click(WinWindowFromID(owner, 10), 50, 10);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(owner, 10, BM_QUERYCHECK, 0, 0)), 1);
}

// Group box and label colours come from presentation parameters, the
// owner's included; the box paints its inside except where controls lie.
TEST_F(Static, ColoursFromPresentationParameters) {
    const ULONG yellow = 0xFFFF00, blue = 0x0000FF, green = 0x00FF00;
    WinSetPresParam(owner, PP_BACKGROUNDCOLOR, sizeof yellow, const_cast<ULONG *>(&yellow));
    HWND field = control(WC_ENTRYFIELD, "", WS_VISIBLE, 40, 40, 100, 30, 10);
    WinSetPresParam(field, PP_BACKGROUNDCOLOR, sizeof green, const_cast<ULONG *>(&green));
    HWND box = control(WC_STATIC, "Group", WS_VISIBLE | SS_GROUPBOX, 20, 20, 200, 120, 11);
    HWND label = control(WC_STATIC, "", WS_VISIBLE | SS_TEXT, 250, 20, 40, 20, 13);
    WinSetPresParam(label, PP_BACKGROUNDCOLOR, sizeof blue, const_cast<ULONG *>(&blue));
    EXPECT_EQ(pixel(box, 100, 60), yellow);  // inside the frame, beside the field
    EXPECT_EQ(pixel(box, 10, 5), yellow);
    EXPECT_EQ(pixel(field, 50, 15), green);  // the field still shows
    EXPECT_EQ(pixel(label, 20, 10), blue);
}

// The named bitmap centred on the dialog background; a bitmap handed over
// with SM_SETHANDLE replaces it and stays the program's.
TEST_F(Static, BitmapFromTheTextOrTheProgram) {
    HWND s = control(WC_STATIC, "#9200", SS_BITMAP, 20, 20, 8, 4, 12);
    const RECTL all{0, 0, 8, 4};
    EXPECT_EQ(pixelMap(s, all, kLegend), (std::vector<std::string>{
                                             "........",
                                             "..rgby..",
                                             "..ybgr..",
                                             "........",
                                         }));
    HPS hps = WinGetPS(HWND_DESKTOP);
    HBITMAP blue = GpiLoadBitmap(hps, NULLHANDLE, 9201, 0, 0);
    WinReleasePS(hps);
    ASSERT_NE(blue, NULLHANDLE);
    EXPECT_TRUE(WinSendMsg(s, SM_SETHANDLE, MPFROMLONG(blue), nullptr));
    EXPECT_EQ(static_cast<HBITMAP>(LONGFROMMR(WinSendMsg(s, SM_QUERYHANDLE, nullptr, nullptr))), blue);
    EXPECT_EQ(pixelMap(s, all, kLegend), (std::vector<std::string>{
                                             "........",
                                             "........",
                                             "...bb...",
                                             "........",
                                         }));
    WinDestroyWindow(s);
    EXPECT_TRUE(GpiDeleteBitmap(blue));
}

// Created 0 x 0 or with SS_AUTOSIZE, a bitmap static takes the bitmap's
// size; without a bitmap it keeps its own.
TEST_F(Static, BitmapStaticsWithoutASizeTakeTheBitmaps) {
    HWND zero = control(WC_STATIC, "#9200", SS_BITMAP, 20, 20, 0, 0, 13);
    HWND autosize = control(WC_STATIC, "#9200", SS_BITMAP | SS_AUTOSIZE, 20, 40, 30, 30, 14);
    HWND missing = control(WC_STATIC, "#9299", SS_BITMAP, 20, 60, 30, 30, 15);
    for (auto [hwnd, cx, cy] : {std::tuple{zero, 4, 2}, std::tuple{autosize, 4, 2}, std::tuple{missing, 30, 30}}) {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        EXPECT_EQ(std::make_pair(swp.cx, swp.cy), (std::pair<LONG, LONG>{cx, cy})) << WinQueryWindowUShort(hwnd, QWS_ID);
    }
    EXPECT_EQ(LONGFROMMR(WinSendMsg(missing, SM_QUERYHANDLE, nullptr, nullptr)), 0);

    // Smaller than its bitmap, a static shows the bitmap's middle.
    HWND small = control(WC_STATIC, "#9200", SS_BITMAP, 60, 20, 2, 2, 16);
    EXPECT_EQ(pixelMap(small, RECTL{0, 0, 2, 2}, kLegend), (std::vector<std::string>{"gb", "bg"}));
}

// A label claims its mnemonic only with DT_MNEMONIC and while visible; the
// letter alone works unless the focus takes typing, where Alt is needed. The
// focus goes to the next control that can take it, tab stop or not.
TEST_F(Static, LabelMnemonicMovesTheFocusToTheControlAfterIt) {
    struct Case {
        const char *name;
        USHORT from;
        bool alt;
        const char *letter;
        USHORT to;
        const char *fieldText;
    };
    const Case cases[] = {
        {"letter alone from a button", kDone, false, "n", kField, ""},
        {"Alt from the multi-line field", kNotes, true, "n", kField, ""},
        {"to a multi-line field that is no tab stop", kField, true, "k", kNotes, ""},
        {"typed into the field without Alt", kField, false, "k", kField, "k"},
        {"label without DT_MNEMONIC", kDone, false, "x", kDone, ""},
        {"hidden label", kDone, false, "h", kDone, ""},
    };
    HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, 9200, nullptr);
    ASSERT_NE(d, 0u);
    WinSetWindowPos(d, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WinSetDlgItemText(d, kField, "");
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, c.from));
        PmtRunUntilIdle();
        if (c.alt) PmtKey(VK_ALT, TRUE);
        PmtType(c.letter);
        if (c.alt) PmtKey(VK_ALT, FALSE);
        PmtRunUntilIdle();
        EXPECT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID), c.to);
        char text[16] = {};
        WinQueryDlgItemText(d, kField, sizeof text, text);
        EXPECT_STREQ(text, c.fieldText);
    }
    WinDestroyWindow(d);
}

}  // namespace
}  // namespace os2test
