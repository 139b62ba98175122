// Entry field: notifications, text limit, keyboard editing, mouse selection,
// clipboard keys and the look.
#include <cstring>

#include "clipboard/clipboard_text.h"
#include "controls_fixture.h"

namespace os2test {
namespace {

// Notes are compared by this id. Fields made with another one, such as 119 or kId + 1, exist
// beside a kId field or are not checked for notes.
constexpr USHORT kId = 118;

class EntryField : public ControlsTest {
protected:
    // Drops the notes raised up to and including creation, so a later takeNotes() shows only what
    // the test itself caused.
    HWND make(PCSZ text = "", ULONG style = ES_MARGIN | ES_AUTOSCROLL) {
        HWND h = control(WC_ENTRYFIELD, text, style, 20, 20, 200, 24, kId);
        takeNotes();
        return h;
    }
    // Start and end of the selection come packed in the two halves of one result. They are byte
    // offsets: a selected "é" after "a" is {1, 3}. Equal values mean a bare cursor.
    std::pair<int, int> sel(HWND h) {
        MRESULT r = WinSendMsg(h, EM_QUERYSEL, nullptr, nullptr);
        return {SHORT1FROMMR(r), SHORT2FROMMR(r)};
    }
    // Gaining the focus selects the whole text, so typing or pasting right after this call
    // replaces it. The EN_SETFOCUS note is dropped here; tests that want to see it call
    // WinSetFocus themselves.
    void focus(HWND h) {
        WinSetFocus(HWND_DESKTOP, h);
        takeNotes();
    }
    void putClipboard(const char *s) { os2::clipboard::putText(s); }
    std::string clipboardText() {
        WinOpenClipbrd(hab);
        ULONG p = WinQueryClipbrdData(hab, CF_TEXT);
        // The text is copied into the string before the close, because the memory belongs to the
        // clipboard. No CF_TEXT data gives an empty string.
        std::string s = p ? reinterpret_cast<const char *>(static_cast<uintptr_t>(p)) : "";
        WinCloseClipbrd(hab);
        return s;
    }
};

TEST_F(EntryField, ProgramSetTextNotifiesAndMarksChanged) {
    HWND ef = make("old");
    // The text given at creation does not count as a change.
    EXPECT_FALSE(WinSendMsg(ef, EM_QUERYCHANGED, nullptr, nullptr));
    WinSetWindowText(ef, "new text");
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, EN_CHANGE}}));
    EXPECT_EQ(text(ef), "new text");
    EXPECT_TRUE(WinSendMsg(ef, EM_QUERYCHANGED, nullptr, nullptr));
    EXPECT_FALSE(WinSendMsg(ef, EM_QUERYCHANGED, nullptr, nullptr));  // answering cleared it
}

TEST_F(EntryField, FocusNotifiesAndSelectsAll) {
    HWND ef = make("hello");
    WinSetFocus(HWND_DESKTOP, ef);
    EXPECT_EQ(sel(ef), std::make_pair(0, 5));
    WinSetFocus(HWND_DESKTOP, owner);
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, EN_SETFOCUS}, {kId, EN_KILLFOCUS}}));
}

TEST_F(EntryField, TypingStopsAtTheDefaultLimitOf32) {
    HWND ef = make();
    focus(ef);
    // 40 characters are typed into a limit of 32: the first 32 each send EN_CHANGE, the other 8
    // each send EN_OVERFLOW and leave the text alone.
    PmtType("0123456789012345678901234567890123456789");
    PmtRunUntilIdle();
    EXPECT_EQ(text(ef), "01234567890123456789012345678901");
    std::vector<Note> notes = takeNotes();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), Note{kId, EN_CHANGE}), 32);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), Note{kId, EN_OVERFLOW}), 8);
}

TEST_F(EntryField, PasteIsCutToTheLimitWithoutSplittingCharacters) {
    // The limit counts bytes. "a" and one "é" take 1 + 2 = 3 of the 4 bytes; the second "é" would
    // need 5, so it is dropped whole. Text after a line break is dropped as well, but that is not
    // an overflow.
    struct Case {
        const char *before, *clip;
        USHORT limit;
        const char *after;
        bool overflow;
    } cases[] = {
        {"", "abcdefgh", 5, "abcde", true},
        {"", "a\xC3\xA9\xC3\xA9", 4, "a\xC3\xA9", true},  // "aéé" into 4 bytes: "aé"
        {"xy", "abc", 5, "abc", false},                    // replaces the whole (selected) text
        {"", "line1\r\nline2", 32, "line1", false},       // one line only
    };
    for (const Case &c : cases) {
        HWND ef = make(c.before);
        WinSendMsg(ef, EM_SETTEXTLIMIT, MPFROMSHORT(c.limit), nullptr);
        focus(ef);
        putClipboard(c.clip);
        WinSendMsg(ef, EM_PASTE, nullptr, nullptr);
        EXPECT_EQ(text(ef), c.after) << c.clip;
        std::vector<Note> notes = takeNotes();
        // Only whether an overflow was reported matters here, not how often.
        EXPECT_EQ(std::count(notes.begin(), notes.end(), Note{kId, EN_OVERFLOW}) > 0, c.overflow) << c.clip;
        WinDestroyWindow(ef);
    }
}

TEST_F(EntryField, KeyboardEditing) {
    // A step is one of three things: typed text when vk is 0, a key with a modifier held, or a
    // plain key.
    struct Step {
        ULONG modifier;  // 0 or VK_SHIFT / VK_CTRL
        ULONG vk;        // 0: type `typed`
        const char *typed;
    };
    // The selection is in bytes. In the first case End puts the cursor at 11, Ctrl+Left takes it
    // back to the word start at 6, and Shift+End extends to 11. In the second, Ctrl+Right stops at
    // 6 and four typed characters move the cursor to 10. Insert switches to overtyping, so "XY"
    // replaces "ab". Backspace after "é" removes both of its bytes.
    struct Case {
        const char *start;
        std::vector<Step> steps;
        const char *text;
        std::pair<int, int> sel;
    } cases[] = {
        {"hello world", {{0, VK_END, nullptr}, {VK_CTRL, VK_LEFT, nullptr}, {VK_SHIFT, VK_END, nullptr}}, "hello world", {6, 11}},
        {"hello world", {{0, VK_HOME, nullptr}, {VK_CTRL, VK_RIGHT, nullptr}, {0, 0, "big "}}, "hello big world", {10, 10}},
        {"abc", {{0, VK_HOME, nullptr}, {0, VK_INSERT, nullptr}, {0, 0, "XY"}}, "XYc", {2, 2}},
        {"a\xC3\xA9z", {{0, VK_END, nullptr}, {0, VK_LEFT, nullptr}, {0, VK_BACKSPACE, nullptr}}, "az", {1, 1}},
        {"a\xC3\xA9z", {{0, VK_HOME, nullptr}, {0, VK_RIGHT, nullptr}, {VK_SHIFT, VK_RIGHT, nullptr}}, "a\xC3\xA9z", {1, 3}},
        {"abc", {{0, VK_HOME, nullptr}, {0, VK_DELETE, nullptr}}, "bc", {0, 0}},
    };
    for (const Case &c : cases) {
        HWND ef = make(c.start);
        // This selects the whole text, which is why the steps of each case begin with Home or End:
        // without that the first edit would replace everything.
        focus(ef);
        for (const Step &s : c.steps) {
            if (s.vk == 0) {
                PmtType(s.typed);
                PmtRunUntilIdle();
            } else if (s.modifier) {
                pressWith(s.modifier, s.vk);
            } else {
                press(s.vk);
            }
        }
        EXPECT_EQ(text(ef), c.text) << c.start;
        EXPECT_EQ(sel(ef), c.sel) << c.start;
        WinDestroyWindow(ef);
    }
}

TEST_F(EntryField, ClipboardKeys) {
    HWND ef = make("copy me");
    focus(ef);  // selects everything
    pressWith(VK_CTRL, VK_INSERT);
    EXPECT_EQ(clipboardText(), "copy me");
    // Home drops the selection, so Shift+Right then selects just the "c".
    press(VK_HOME);
    pressWith(VK_SHIFT, VK_RIGHT);
    pressWith(VK_SHIFT, VK_DELETE);  // cut "c"
    EXPECT_EQ(text(ef), "opy me");
    EXPECT_EQ(clipboardText(), "c");
    press(VK_END);
    pressWith(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(text(ef), "opy mec");
}

TEST_F(EntryField, ReadOnlyRefusesEditsButMovesTheCursor) {
    HWND ef = make("fixed");
    // The answer is the state before the call, hence FALSE here while the query that follows says
    // TRUE.
    EXPECT_FALSE(WinSendMsg(ef, EM_SETREADONLY, MPFROMSHORT(TRUE), nullptr));
    EXPECT_TRUE(WinSendMsg(ef, EM_QUERYREADONLY, nullptr, nullptr));
    focus(ef);
    press(VK_END);
    PmtType("x");
    press(VK_BACKSPACE);
    PmtRunUntilIdle();
    EXPECT_EQ(text(ef), "fixed");
    EXPECT_EQ(sel(ef), std::make_pair(5, 5));
    // Refused typing is silent: neither EN_CHANGE nor EN_OVERFLOW is sent.
    EXPECT_EQ(takeNotes(), std::vector<Note>{});
}

TEST_F(EntryField, MouseClickDragAndDoubleClick) {
    HWND ef = make("alpha beta gamma", 0);
    HPS hps = WinGetPS(ef);
    // 16 characters have 17 positions: the start of each one and the end of the last.
    POINTL pos[17];
    GpiQueryCharStringPos(hps, 0, 16, const_cast<PCH>("alpha beta gamma"), nullptr, pos);
    WinReleasePS(hps);
    const LONG y = 12;
    // Measured as a distance from pos[0], so the result does not depend on where the presentation
    // space would start drawing.
    auto xOf = [&](int i) { return 1 + pos[i].x - pos[0].x; };  // text starts 1 pixel in
    // One pixel past the left edge of character 6 is still nearest to that edge, so the cursor
    // lands before the "b".
    click(ef, xOf(6) + 1, y);
    EXPECT_EQ(sel(ef), std::make_pair(6, 6));
    // Character 8 is the "t" of "beta", which covers 6 to 9. The word is selected without the
    // blank after it.
    click(ef, xOf(8) + 1, y, true);
    EXPECT_EQ(sel(ef), std::make_pair(6, 10));  // "beta"
    // Lets time pass so that the press starting the drag is not joined to the clicks before it.
    PmtAdvanceClock(1000);
    drag(ef, {xOf(0) + 1, y}, {xOf(5) + 1, y});
    EXPECT_EQ(sel(ef), std::make_pair(0, 5));
}

// The focus leaving an edit control in the middle of a drag ends the drag
// and frees the pointer, in the entry field as in the MLE.
TEST_F(EntryField, FocusLostWhileDraggingReleasesThePointer) {
    HWND other = make("other");
    const struct {
        const char *what;
        PCSZ cls;
    } cases[] = {{"entry field", WC_ENTRYFIELD}, {"MLE", WC_MLE}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HWND edit = control(c.cls, "some text", 0, 20, 60, 200, 24, 119);
        POINTL p{10, 12};
        // The pointer functions take desktop coordinates, so the point inside the control is
        // mapped first.
        WinMapWindowPoints(edit, HWND_DESKTOP, &p, 1);
        PmtPointerMove(p.x, p.y);
        PmtPointerButton(1, TRUE);
        PmtRunUntilIdle();
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), edit);
        // The button is still down when the focus moves away; its release comes afterwards, and
        // then no window may hold the capture.
        WinSetFocus(HWND_DESKTOP, other);
        PmtPointerButton(1, FALSE);
        PmtRunUntilIdle();
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
        WinDestroyWindow(edit);
        PmtAdvanceClock(1000);
    }
}

TEST_F(EntryField, SelectionAndFirstCharMessages) {
    HWND ef = make("0123456789");
    EXPECT_TRUE(WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(2, 5), nullptr));
    EXPECT_EQ(sel(ef), std::make_pair(2, 5));
    // Removes bytes 2 to 4, "234"; the end of a selection is exclusive.
    WinSendMsg(ef, EM_CLEAR, nullptr, nullptr);
    EXPECT_EQ(text(ef), "0156789");
    EXPECT_TRUE(WinSendMsg(ef, EM_SETINSERTMODE, MPFROMSHORT(FALSE), nullptr));  // was insert
    // The answer is again the previous mode, which the line above had just set to overtype.
    EXPECT_FALSE(WinSendMsg(ef, EM_SETINSERTMODE, MPFROMSHORT(TRUE), nullptr));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(ef, EM_QUERYFIRSTCHAR, nullptr, nullptr)), 0);
}

TEST_F(EntryField, LongTextScrollsToKeepTheCursorVisible) {
    HWND ef = make("", ES_MARGIN | ES_AUTOSCROLL);
    // The typed text has 70 characters and would stop at the default limit of 32.
    WinSendMsg(ef, EM_SETTEXTLIMIT, MPFROMSHORT(200), nullptr);
    focus(ef);
    PmtType("the quick brown fox jumps over the lazy dog and keeps running far away");
    PmtRunUntilIdle();
    EXPECT_GT(SHORT1FROMMR(WinSendMsg(ef, EM_QUERYFIRSTCHAR, nullptr, nullptr)), 0);
    press(VK_HOME);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(ef, EM_QUERYFIRSTCHAR, nullptr, nullptr)), 0);
}

TEST_F(EntryField, Warp4LookPaleYellowSunkenAndPresentationColours) {
    HWND ef = make("", ES_MARGIN);
    // Window coordinates count up from the bottom, so in this 24-pixel field row 23 is the top
    // edge and row 0 the bottom one.
    EXPECT_EQ(pixel(ef, 100, 12), 0xFFFFCCu);  // inside: pale yellow
    EXPECT_EQ(pixel(ef, 100, 23), 0x808080u);  // top edge: dark (sunken)
    EXPECT_EQ(pixel(ef, 100, 0), 0xFFFFFFu);   // bottom edge: light
    LONG blue = 0x0000FF;
    WinSetPresParam(ef, PP_BACKGROUNDCOLOR, sizeof blue, &blue);
    EXPECT_EQ(pixel(ef, 100, 12), 0x0000FFu);
}

// A field one line of the font high (as dialog 100 places its subject)
// shows accents, dots and descenders whole: as many rows of ink as a tall
// field shows.
TEST_F(EntryField, ALowFieldShowsTheWholeHeightOfItsText) {
    const char *text = "iij \xC3\xBC\xC3\xBF \xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA9\xC3\xA8 \xC3\xB1 gjpqy \xC3\x84\xC3\x96";
    HWND tall = control(WC_ENTRYFIELD, text, ES_MARGIN, 20, 100, 300, 60, kId);
    HPS hps = WinGetPS(tall);
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    WinReleasePS(hps);
    HWND low = control(WC_ENTRYFIELD, text, ES_MARGIN, 20, 20, 300, fm.lMaxBaselineExt + 1, kId + 1);
    // Counts the rows holding at least one black pixel; a row's scan stops at the first one found.
    auto inkRows = [this](HWND h, LONG cy) {
        int rows = 0;
        for (LONG y = 0; y < cy; ++y) {
            bool ink = false;
            for (LONG x = 0; x < 300 && !ink; ++x) ink = pixel(h, x, y) == 0x000000u;
            rows += ink;
        }
        return rows;
    };
    const int whole = inkRows(tall, 60);
    // Makes sure the tall field really shows text, since two blank fields would also agree in the
    // comparison below.
    EXPECT_GE(whole, fm.lMaxAscender);
    EXPECT_EQ(inkRows(low, fm.lMaxBaselineExt + 1), whole);
}

TEST_F(EntryField, CreationDataAndDialogCode) {
    // The second member is the text limit: 4 cuts "abcdef" to "abcd" already at creation.
    ENTRYFDATA d{sizeof(ENTRYFDATA), 4, 0, 0};
    HWND ef = control(WC_ENTRYFIELD, "abcdef", 0, 0, 0, 100, 20, 7, &d);
    EXPECT_EQ(text(ef), "abcd");
    EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, WM_QUERYDLGCODE, nullptr, nullptr)), ULONG(DLGC_ENTRYFIELD));
}

TEST_F(EntryField, AutoSizeFitsTheHeightToTheFontAtCreationAndOnFontChange) {
    auto fontHeight = [](HWND h) {
        HPS hps = WinGetPS(h);
        FONTMETRICS fm{};
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        WinReleasePS(hps);
        return fm.lMaxBaselineExt;
    };
    auto pos = [](HWND h) {
        SWP swp{};
        WinQueryWindowPos(h, &swp);
        return swp;
    };
    // An inset of -1 marks the style without ES_AUTOSIZE, whose height must stay at the 50 it was
    // created with. With an inset of 3 the height is the font's plus 6.
    struct Case {
        ULONG style;
        LONG inset;  // frame and blank line above and below the text
    } cases[] = {{ES_AUTOSIZE | ES_MARGIN, 3}, {ES_AUTOSIZE, 1}, {ES_MARGIN, -1}};
    for (const Case &c : cases) {
        // The round before left a font on the owner, which the new field would inherit.
        WinRemovePresParam(owner, PP_FONTNAMESIZE);
        HWND ef = control(WC_ENTRYFIELD, "abc", c.style, 20, 40, 150, 50, kId);
        // Measures the field's current font at each call, so the expected height follows the font
        // changes below.
        auto expected = [&] { return c.inset < 0 ? 50 : fontHeight(ef) + 2 * c.inset; };
        const LONG small = expected();
        EXPECT_EQ(pos(ef).cy, small) << c.style;
        EXPECT_EQ(pos(ef).cx, 150);
        EXPECT_EQ(pos(ef).y, 40);  // the lower left corner stays
        // A font of its own, then one inherited from the owner.
        WinSetPresParam(ef, PP_FONTNAMESIZE, sizeof "24.Helv", const_cast<char *>("24.Helv"));
        EXPECT_EQ(pos(ef).cy, expected()) << c.style;
        if (c.inset > 0) {
            EXPECT_GT(pos(ef).cy, small);
        }
        // The field's own font has to go first, or it would hide the one inherited from the owner.
        WinRemovePresParam(ef, PP_FONTNAMESIZE);
        WinSetPresParam(owner, PP_FONTNAMESIZE, sizeof "14.Courier", const_cast<char *>("14.Courier"));
        EXPECT_EQ(pos(ef).cy, expected()) << c.style;
        EXPECT_EQ(pos(ef).y, 40);
        WinDestroyWindow(ef);
    }
}

}  // namespace
}  // namespace os2test
