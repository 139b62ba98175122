// Multi-line edit: CR LF import and export, lengths, changed flag, undo,
// word wrap that follows the width, keys, limit and notifications.
#include <cstring>

#include "controls_fixture.h"
#include "os2res.h"

namespace os2test {
namespace {

// Id of the field under test, repeated in the expected notes.
constexpr USHORT kId = 130;

// Two multi-line fields in a dialog, one that leaves Tab to the dialog.
constexpr ULONG kField = MLS_BORDER | MLS_WORDWRAP | WS_VISIBLE | WS_TABSTOP;
const os2res::Control kFields[] = {
    {"#10", "", 1, 4, 40, 80, 30, kField | MLS_IGNORETAB | WS_GROUP},
    {"#10", "", 2, 4, 4, 80, 30, kField},
    {"#3", "OK", DID_OK, 90, 4, 40, 12, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
};
// The number 9130 is what WinLoadDlg asks for in the Tab test, so the two must agree.
const os2res::DialogTemplate kFieldDialog{9130, "Notes", 10, 10, 140, 80, FS_DLGBORDER | FS_SCREENALIGN, FCF_TITLEBAR,
                                          kFields};
const RESOURCEDEF kResources[] = {os2res::dialogResource(kFieldDialog)};
// Built before the tests run and kept until the program ends. It refers to the tables above it,
// which are initialised first because they come first in the file.
const os2res::ModuleResources registered(NULLHANDLE, kResources);

// Text positions inside the field count a line end as one character, while exported text has CR LF
// for it. The tests mix both counts, so "a\r\nb" has length 3 inside and 4 outside.
class Mle : public ControlsTest {
protected:
    // Without MLS_WORDWRAP in the default style, lines break only at line ends. Notes from
    // creation are dropped.
    HWND make(ULONG style = MLS_BORDER | MLS_VSCROLL, LONG cx = 200, LONG cy = 120) {
        HWND h = control(WC_MLE, "", style, 20, 20, cx, cy, kId);
        takeNotes();
        return h;
    }
    // The program's way of setting text: delete, import at 0, clear the flag.
    void setText(HWND h, std::string_view text) {
        // This length counts each line end as two, so it may be larger than the number of
        // positions, but never smaller, and the deletion reaches the end of the text.
        ULONG all = LONGFROMMR(WinSendMsg(h, MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(-1)));
        WinSendMsg(h, MLM_DELETE, MPFROMLONG(0), MPFROMLONG(all));
        // The field is given a writable pointer, which a string_view cannot offer, and the copy
        // has to live until the import is done.
        std::string buf(text);
        WinSendMsg(h, MLM_SETIMPORTEXPORT, MPFROMP(buf.data()), MPFROMLONG(buf.size()));
        IPT ipt = 0;
        WinSendMsg(h, MLM_IMPORT, MPFROMP(&ipt), MPFROMLONG(buf.size()));
        // The import itself marks the text as changed. Tests of the flag need it to start cleared.
        WinSendMsg(h, MLM_SETCHANGED, MPFROMSHORT(FALSE), nullptr);
    }
    // The buffer is sized by the formatted length, which includes both bytes of each line end.
    // MLM_EXPORT answers how many bytes it wrote, and the string is cut to that.
    std::string exportAll(HWND h) {
        ULONG n = LONGFROMMR(WinSendMsg(h, MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(-1)));
        std::string buf(n, '\0');
        WinSendMsg(h, MLM_SETIMPORTEXPORT, MPFROMP(buf.data()), MPFROMLONG(n));
        IPT ipt = 0;
        ULONG count = n;
        ULONG got = LONGFROMMR(WinSendMsg(h, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&count)));
        buf.resize(got);
        return buf;
    }
    // Counts lines as laid out, so a wrapped paragraph counts more than once.
    LONG lines(HWND h) { return LONGFROMMR(WinSendMsg(h, MLM_QUERYLINECOUNT, nullptr, nullptr)); }
    LONG cursor(HWND h) { return LONGFROMMR(WinSendMsg(h, MLM_QUERYSEL, MPFROMSHORT(MLFQS_CURSORSEL), nullptr)); }
};

TEST_F(Mle, ExportGivesCrLfLinesBothWays) {
    HWND mle = make();
    // insideLength counts one per line end: "one\ntwo\rthree" gives 3 + 1 + 3 + 1 + 5 = 13, while
    // its export takes 15 bytes.
    struct Case {
        std::string imported, exported;
        ULONG insideLength;
    } cases[] = {
        {"a\r\nb", "a\r\nb", 3},
        {"a\r\n", "a\r\n", 2},
        {"a\r\n\r\nb", "a\r\n\r\nb", 4},
        {"one\ntwo\rthree", "one\r\ntwo\r\nthree", 13},  // lone LF and CR end lines too
        {"", "", 0},
    };
    for (const Case &c : cases) {
        setText(mle, c.imported);
        EXPECT_EQ(exportAll(mle), c.exported);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, nullptr, nullptr)), c.insideLength);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(-1))),
                  c.exported.size());
    }
}

TEST_F(Mle, ExportInPiecesNeverSplitsALineEnd) {
    HWND mle = make();
    setText(mle, "ab\r\ncd");
    // Three bytes are too few for "ab" and a whole line end, so the first export has to stop
    // early.
    char buf[3];
    WinSendMsg(mle, MLM_SETIMPORTEXPORT, MPFROMP(buf), MPFROMLONG(sizeof buf));
    IPT ipt = 0;
    ULONG count = 6;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&count))), 2u);  // "ab", not "ab\r"
    EXPECT_EQ(ipt, 2);
    // The call moves ipt forward and lowers count by what it wrote, 6 - 2 = 4, so the next call
    // with the same variables carries on from there.
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&count))), 3u);  // "\r\ncd" partly
    EXPECT_EQ(std::string(buf, 3), "\r\nc");
}

TEST_F(Mle, ChangedFlagAndUndo) {
    HWND mle = make();
    setText(mle, "hello");
    EXPECT_FALSE(WinSendMsg(mle, MLM_QUERYCHANGED, nullptr, nullptr));
    // Forgets the import, so the typing below is the only thing left to undo.
    WinSendMsg(mle, MLM_RESETUNDO, nullptr, nullptr);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYUNDO, nullptr, nullptr)), 0u);
    WinSetFocus(HWND_DESKTOP, mle);
    // Puts the cursor after "hello", so that the typed text is appended.
    pressWith(VK_CTRL, VK_END);
    PmtType(" world");
    PmtRunUntilIdle();
    EXPECT_TRUE(WinSendMsg(mle, MLM_QUERYCHANGED, nullptr, nullptr));
    EXPECT_EQ(exportAll(mle), "hello world");
    // The low half names the message that made the change; the high half is TRUE for an undo and
    // FALSE for a redo.
    MRESULT q = WinSendMsg(mle, MLM_QUERYUNDO, nullptr, nullptr);
    EXPECT_EQ(SHORT1FROMMR(q), WM_CHAR);
    EXPECT_EQ(SHORT2FROMMR(q), TRUE);
    EXPECT_TRUE(WinSendMsg(mle, MLM_UNDO, nullptr, nullptr));  // the typing goes as one step
    EXPECT_EQ(exportAll(mle), "hello");
    EXPECT_EQ(SHORT2FROMMR(WinSendMsg(mle, MLM_QUERYUNDO, nullptr, nullptr)), FALSE);  // now a redo
    // A second MLM_UNDO takes back the first, which brings the typing back.
    EXPECT_TRUE(WinSendMsg(mle, MLM_UNDO, nullptr, nullptr));
    EXPECT_EQ(exportAll(mle), "hello world");
    EXPECT_TRUE(WinSendMsg(mle, MLM_SETCHANGED, MPFROMSHORT(FALSE), nullptr));  // answers the old flag
    EXPECT_FALSE(WinSendMsg(mle, MLM_QUERYCHANGED, nullptr, nullptr));
}

TEST_F(Mle, NotificationsOnChangeFocusAndOverflow) {
    HWND mle = make();
    // With room for four characters, "abcde" gives four changes and one overflow, and the "e" is
    // dropped.
    WinSendMsg(mle, MLM_SETTEXTLIMIT, MPFROMLONG(4), nullptr);
    WinSetFocus(HWND_DESKTOP, mle);
    PmtType("abcde");
    PmtRunUntilIdle();
    WinSetFocus(HWND_DESKTOP, owner);
    EXPECT_EQ(exportAll(mle), "abcd");
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, MLN_SETFOCUS},
                                              {kId, MLN_CHANGE},
                                              {kId, MLN_CHANGE},
                                              {kId, MLN_CHANGE},
                                              {kId, MLN_CHANGE},
                                              {kId, MLN_OVERFLOW},
                                              {kId, MLN_KILLFOCUS}}));
}

TEST_F(Mle, WordWrapReflowsWhenTheWidthChanges) {
    HWND mle = make(MLS_BORDER | MLS_WORDWRAP | MLS_VSCROLL, 300, 120);
    setText(mle, "the quick brown fox jumps over the lazy dog again and again\r\nsecond");
    const LONG wide = lines(mle);
    WinSetWindowPos(mle, 0, 0, 0, 120, 120, SWP_SIZE);
    const LONG narrow = lines(mle);
    EXPECT_GT(narrow, wide);
    // The CR LF alone already makes two lines.
    EXPECT_GE(wide, 2);
    // Wrapping never changes the text.
    EXPECT_EQ(exportAll(mle), "the quick brown fox jumps over the lazy dog again and again\r\nsecond");
    WinSetWindowPos(mle, 0, 0, 0, 300, 120, SWP_SIZE);
    // Same width, same count: the breaks come from the layout and are not stored in the text.
    EXPECT_EQ(lines(mle), wide);
}

TEST_F(Mle, CaretKeys) {
    HWND mle = make();
    setText(mle, "line0\r\nline1\r\nline2\r\nline3");
    WinSetFocus(HWND_DESKTOP, mle);
    // Each line takes five letters and one position for its end, so lines start at 0, 6, 12 and 18
    // and the text ends at 23. From 11, Down keeps column 5 and gives 17; Right then steps over
    // the line end to 18, where Home has nothing to do.
    struct Step {
        ULONG modifier, vk;
        LONG cursor;
    } steps[] = {
        {VK_CTRL, VK_HOME, 0}, {0, VK_DOWN, 6},  {0, VK_END, 11},         {0, VK_DOWN, 17},
        {0, VK_RIGHT, 18},     {0, VK_HOME, 18}, {VK_CTRL, VK_END, 23}, {0, VK_UP, 17},
    };
    for (const Step &s : steps) {
        if (s.modifier) pressWith(s.modifier, s.vk);
        else press(s.vk);
        EXPECT_EQ(cursor(mle), s.cursor) << s.vk;
    }
    // The cursor is at 17, the end of "line2". Enter adds a line there, and a single Backspace
    // removes the whole line end again.
    press(VK_ENTER);
    EXPECT_EQ(lines(mle), 5);
    press(VK_BACKSPACE);
    EXPECT_EQ(exportAll(mle), "line0\r\nline1\r\nline2\r\nline3");
}

TEST_F(Mle, ReadOnlySelectionClipboardAndLook) {
    HWND mle = make();
    setText(mle, "abc\r\ndef");
    // Positions 2 to 5 cover "c", the line end and "d", so the cut joins the two lines into
    // "abef".
    WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(2), MPFROMLONG(5));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MINSEL), nullptr)), 2u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), nullptr)), 5u);
    WinSendMsg(mle, MLM_CUT, nullptr, nullptr);
    EXPECT_EQ(exportAll(mle), "abef");
    WinSendMsg(mle, MLM_PASTE, nullptr, nullptr);
    EXPECT_EQ(exportAll(mle), "abc\r\ndef");
    // The answer is FALSE because the field was not read-only before.
    EXPECT_FALSE(WinSendMsg(mle, MLM_SETREADONLY, MPFROMSHORT(TRUE), nullptr));
    WinSetFocus(HWND_DESKTOP, mle);
    PmtType("x");
    PmtRunUntilIdle();
    EXPECT_EQ(exportAll(mle), "abc\r\ndef");
    EXPECT_EQ(pixel(mle, 100, 10), 0xFFFFCCu);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, WM_QUERYDLGCODE, nullptr, nullptr)), ULONG(DLGC_MLE));
}

TEST_F(Mle, LargeTextStaysWhole) {
    HWND mle = make(MLS_BORDER | MLS_VSCROLL | MLS_WORDWRAP);
    std::string big;
    for (int i = 0; i < 2000; ++i) big += "line " + std::to_string(i) + " with some words to wrap around\r\n";
    setText(mle, big);
    EXPECT_EQ(exportAll(mle), big);
    // Each of the 2000 lines ends in a line end, which leaves one empty line after the last;
    // wrapping can only add more.
    EXPECT_GE(lines(mle), 2001);
    // Equal ends select nothing, so the insertion adds one character and replaces none.
    WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(50000), MPFROMLONG(50000));
    WinSendMsg(mle, MLM_INSERT, MPFROMP("X"), nullptr);
    EXPECT_EQ(exportAll(mle).size(), big.size() + 1);
}

// Distances between the tops of the letters of consecutive lines, read
// from the screen in the MLE's first text column.
std::vector<LONG> lineSpacings(HWND mle, LONG height) {
    PmtRunUntilIdle();
    std::vector<LONG> tops;
    bool inkAbove = false;
    // y grows upward, so counting down scans from top to bottom. The limits keep the frame out of
    // the scan.
    for (LONG y = height - 4; y >= 3; --y) {
        bool ink = false;
        for (LONG x = 3; x < 12 && !ink; ++x) {
            POINTL p{x, y};
            WinMapWindowPoints(mle, HWND_DESKTOP, &p, 1);
            ink = PmtReadPixel(p.x, p.y) != 0xFFFFCCu;
        }
        // A letter's top is the first inked line below a blank one. This needs letters without a
        // horizontal gap, such as the "L" the test uses; a dotted letter would be counted twice.
        if (ink && !inkAbove) tops.push_back(y);
        inkAbove = ink;
    }
    std::vector<LONG> spacings;
    // One spacing fewer than there are tops; with no top or just one, the result is empty.
    for (size_t i = 1; i < tops.size(); ++i) spacings.push_back(tops[i - 1] - tops[i]);
    return spacings;
}

// A null font measures the font the window's presentation space comes with. Otherwise the font
// must be both created and selected, or the metrics would still be those of the old one. The copy
// is there because the parameter is const.
LONG baselineExtent(HWND mle, const FATTRS *font) {
    HPS hps = WinGetPS(mle);
    if (font) {
        FATTRS f = *font;
        GpiCreateLogFont(hps, nullptr, 1, &f);
        GpiSetCharSet(hps, 1);
    }
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    WinReleasePS(hps);
    return fm.lMaxBaselineExt;
}

TEST_F(Mle, SetFontLaysOutPaintsAndHitTestsInThatFont) {
    HWND mle = make(MLS_BORDER | MLS_VSCROLL | MLS_WORDWRAP, 240, 200);
    const char *paragraph = "a quick brown fox jumps over the lazy dog and runs far away from here";
    setText(mle, paragraph);
    const LONG wrappedSmall = lines(mle);
    const LONG small = baselineExtent(mle, nullptr);

    FATTRS big{};
    big.usRecordLength = sizeof big;
    std::strcpy(big.szFacename, "Courier");
    big.lMaxBaselineExt = 30;
    big.lAveCharWidth = 14;
    // The height the font really has, which need not equal the 30 asked for. The painted lines are
    // compared with this value.
    const LONG h = baselineExtent(mle, &big);
    ASSERT_GT(h, small);
    EXPECT_TRUE(WinSendMsg(mle, MLM_SETFONT, MPFROMP(&big), nullptr));
    EXPECT_GT(lines(mle), wrappedSmall);  // wider letters: the same text wraps into more lines
    EXPECT_EQ(exportAll(mle), paragraph);
    FATTRS got{};
    EXPECT_TRUE(WinSendMsg(mle, MLM_QUERYFONT, MPFROMP(&got), nullptr));
    EXPECT_STREQ(got.szFacename, "Courier");
    EXPECT_EQ(got.lMaxBaselineExt, 30);

    // Lines are painted one line height of the new font apart...
    setText(mle, "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9\r\nL10");
    WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(0), MPFROMLONG(0));  // the first line on top
    std::vector<LONG> spacings = lineSpacings(mle, 200);
    EXPECT_GE(spacings.size(), 4u);
    // Compares with a list of the same size filled with h, so every spacing must match.
    EXPECT_EQ(spacings, std::vector<LONG>(spacings.size(), h));
    // ...and a click in the third of them lands there.
    click(mle, 20, 200 - 3 - 2 * h - h / 2);
    // With h = 30 the click is at y = 200 - 3 - 60 - 15 = 122, the middle of the third line. Line
    // numbers start at 0, hence 2.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_LINEFROMCHAR, MPFROMLONG(cursor(mle)), nullptr)), 2u);

    // A font presentation parameter replaces it.
    WinSetFocus(HWND_DESKTOP, owner);  // no caret among the letters
    WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(0), MPFROMLONG(0));
    WinSetPresParam(mle, PP_FONTNAMESIZE, sizeof "9.WarpSans", const_cast<char *>("9.WarpSans"));
    spacings = lineSpacings(mle, 200);
    // Nine spacings mean that all ten lines fit in the window once the smaller font is back.
    EXPECT_EQ(spacings, std::vector<LONG>(9, small));
    EXPECT_TRUE(WinSendMsg(mle, MLM_QUERYFONT, MPFROMP(&got), nullptr));
    EXPECT_EQ(got.lMaxBaselineExt, small);
}

// MLS_IGNORETAB leaves Tab to the dialog, which moves the focus; without
// it Tab is typed.
TEST_F(Mle, IgnoreTabLeavesTabToTheDialog) {
    HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, 9130, nullptr);
    ASSERT_NE(d, 0u);
    // The dialog has to be visible and active for the keys to reach its fields.
    WinSetWindowPos(d, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, 1));
    press(VK_TAB);
    EXPECT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID), 2);
    EXPECT_EQ(exportAll(WinWindowFromID(d, 1)), "");
    press(VK_TAB);
    // The focus stays in the second field, which lacks MLS_IGNORETAB and takes the Tab as text.
    EXPECT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID), 2);
    EXPECT_EQ(exportAll(WinWindowFromID(d, 2)), "\t");
    WinDestroyWindow(d);
}

}  // namespace
}  // namespace os2test

namespace os2test {
namespace {

TEST_F(Mle, TheWheelScrollsTheTextUnderThePointer) {
    HWND h = make();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line\n";
    setText(h, text);
    // Brings the start of the text to the top, so that the scroll distance is measured from
    // position 0.
    WinSendMsg(h, MLM_SETFIRSTCHAR, MPFROMLONG(0), nullptr);
    POINTL at{60, 60};
    WinMapWindowPoints(h, HWND_DESKTOP, &at, 1);
    PmtPointerMove(at.x, at.y);
    PmtPointerWheel(0, -1);
    PmtRunUntilIdle();
    const LONG firstChar = LONGFROMMR(WinSendMsg(h, MLM_QUERYFIRSTCHAR, nullptr, nullptr));
    EXPECT_EQ(firstChar, 3 * 5);  // three lines of "line\n" down
    PmtPointerWheel(0, 1);
    PmtRunUntilIdle();
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, MLM_QUERYFIRSTCHAR, nullptr, nullptr)), 0);
}

}  // namespace
}  // namespace os2test
