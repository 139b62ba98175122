// List box: sorted insertion, selection messages and walks, extended
// selection by mouse and keyboard, LN_ENTER, owner drawing, capacity.
#include <cstring>
#include <utility>

#include "controls_fixture.h"

namespace os2test {
namespace {

// Control id shared by most tests here. The expected notes and the WM_CONTROL values are built
// from it, so it has to match the id passed when the list is created.
constexpr USHORT kId = 106;

// The helpers share one geometry: make() creates a list 200 wide and 160 high, and rowY, inkSpan
// and many literal coordinates in the tests repeat those two numbers. y grows upward, so row 0
// lies just below y = 160. Changing the size in make() means changing them all.
class ListBox : public ControlsTest {
protected:
    // Takes the notes away after the insertions, so a test that compares takeNotes() exactly sees
    // just what it caused itself.
    HWND make(ULONG style = 0, std::initializer_list<const char *> items = {}) {
        HWND h = control(WC_LISTBOX, "", style, 20, 20, 200, 160, kId);
        for (const char *i : items) WinSendMsg(h, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(i));
        takeNotes();
        return h;
    }
    // The buffer size travels in the high half of mp1 beside the index. The buffer starts zeroed,
    // so an item that yields no text comes back as an empty string.
    std::string item(HWND h, SHORT i) {
        char buf[256] = {};
        WinSendMsg(h, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof buf), MPFROMP(buf));
        return buf;
    }
    // Passing LIT_FIRST asks for the first selected item, and passing an index asks for the next
    // one after it, so the result is in ascending order whatever order the items were selected in.
    // The walk ends when the list answers LIT_NONE, which is negative; hence the casts back to
    // SHORT.
    std::vector<SHORT> selection(HWND h) {
        std::vector<SHORT> out;
        for (SHORT i = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(h, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
             i != LIT_NONE; i = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(h, LM_QUERYSELECTION, MPFROMSHORT(i), nullptr))))
            out.push_back(i);
        return out;
    }
    // Measured through the list's own presentation space, so it follows the list's font. rowY
    // builds on it: with a height of 16, row 2 has its middle at 160 - 32 - 8 = 120.
    LONG rowHeight(HWND h) {
        HPS hps = WinGetPS(h);
        FONTMETRICS fm{};
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        WinReleasePS(hps);
        return fm.lMaxBaselineExt;
    }
    // y of the middle of row `row` (from the top), in list coordinates.
    LONG rowY(HWND h, int row) { return 160 - row * rowHeight(h) - rowHeight(h) / 2; }
    // The modifier goes down before the click and up after it. The final run handles the key
    // release before the caller looks at the list, so the next click is not taken as a modified
    // one.
    void clickWith(ULONG modifier, HWND h, LONG x, LONG y) {
        PmtKey(modifier, TRUE);
        click(h, x, y);
        PmtKey(modifier, FALSE);
        PmtRunUntilIdle();
    }
    // Leftmost and rightmost x (list coordinates) of text ink in row `row`,
    // between the frame and the vertical scroll bar; {-1, -1} when blank.
    std::pair<LONG, LONG> inkSpan(HWND h, int row) {
        // Pending painting has to reach the screen first, because the pixels are read from there.
        PmtRunUntilIdle();
        const LONG sbWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL), height = rowHeight(h);
        std::pair<LONG, LONG> span{-1, -1};
        // Leaves out the lowest and the highest pixel line of the row. With a height of 16, row 0
        // is scanned from y = 145 to 158, which keeps the frame line at 159 from counting as ink.
        for (LONG y = 160 - (row + 1) * height + 1; y < 160 - row * height - 1; ++y)
            for (LONG x = 1; x < 200 - 1 - sbWidth; ++x) {
                // The point is built anew for each pixel because WinMapWindowPoints overwrites it
                // with desktop coordinates.
                POINTL p{x, y};
                WinMapWindowPoints(h, HWND_DESKTOP, &p, 1);
                // Whatever differs from the plain background counts as ink, so the row must not be
                // highlighted or the whole width would be reported.
                if (PmtReadPixel(p.x, p.y) == kListBack) continue;
                if (span.first < 0 || x < span.first) span.first = x;
                span.second = std::max(span.second, x);
            }
        return span;
    }
    // Runs the queue before reading, since report() posts its messages and they arrive later than
    // the call that caused them. The exchange leaves an empty record, so each call returns what
    // came since the one before.
    std::vector<std::pair<ULONG, ULONG>> takeArrivals() {
        PmtRunUntilIdle();
        return std::exchange(hooks().arrivals, {});
    }
    // The plain background as an RGB value. inkSpan tells text from blank by it, so it has to stay
    // equal to the colour the list paints.
    static constexpr ULONG kListBack = 0xFFFFCC;
};

// The binary search the program runs over a sorted list (findListItem).
SHORT findListItem(HWND list, const char *text) {
    // Returns the index of a match, or a negative number that encodes where the text would go. On
    // an empty list high starts at -1, the loop is skipped and the result is -1, meaning position
    // 0.
    SHORT low = 0, high = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr))) - 1;
    while (low <= high) {
        // The sum is computed as int, so two large SHORT indexes do not overflow before the
        // division.
        SHORT mid = (low + high) / 2;
        char buf[256];
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(mid, sizeof buf), MPFROMP(buf));
        // The search discards half the range on this result, so the list must sort by the same
        // order. strcasecmp compares lower-case letters, which puts '_' (0x5F) before 'a' (0x61);
        // folding to upper case would put it after 'Z' and lose "_under".
        int c = strcasecmp(text, buf);
        if (c < 0) high = mid - 1;
        else if (c > 0) low = mid + 1;
        else return mid;
    }
    // The added 1 keeps an insertion point of 0 apart from a hit at index 0.
    return -(low + 1);
}

TEST_F(ListBox, SortedInsertionIgnoresCaseAndTheProgramsSearchFindsEveryItem) {
    HWND lb = make();
    const char *names[] = {"readme.TXT", ".", "Zeta", "alpha", "BETA", "_under", "config.sys", "Alpha2", "zz", "b"};
    // Each insertion relies on the list being sorted already, so all the names go in with the same
    // sort order.
    for (const char *n : names) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(n));
    const char *expected[] = {".", "_under", "alpha", "Alpha2", "b", "BETA", "config.sys", "readme.TXT", "Zeta", "zz"};
    for (SHORT i = 0; i < 10; ++i) EXPECT_EQ(item(lb, i), expected[i]);
    for (const char *n : names) EXPECT_GE(findListItem(lb, n), 0) << n;
    EXPECT_EQ(findListItem(lb, "CONFIG.SYS"), 6);
    // The search looks at 4 ("b"), 7 ("readme.TXT"), 5 ("BETA") and 6 ("config.sys"), and ends
    // with low = 6.
    EXPECT_EQ(findListItem(lb, "c"), -(6 + 1));  // would go before config.sys
}

TEST_F(ListBox, InsertPositionsAndDescendingOrder) {
    HWND lb = make();
    // The cases build on each other in one list. After "m", "a" and "z" it holds z, m, a; "x" at 1
    // gives z, x, m, a; "end" lands at 4. Position 7 lies beyond the five items and is refused.
    // The result is the index at which the item ended up.
    struct Case {
        SHORT where;
        const char *text;
        SHORT result;
    } cases[] = {
        {LIT_END, "m", 0}, {LIT_SORTDESCENDING, "a", 1}, {LIT_SORTDESCENDING, "z", 0},
        {1, "x", 1},       {LIT_END, "end", 4},          {7, "bad", LIT_ERROR},
    };
    for (const Case &c : cases)
        EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(c.where), MPFROMP(c.text)))),
                  c.result)
            << c.text;
    EXPECT_EQ(item(lb, 0), "z");
    EXPECT_EQ(item(lb, 1), "x");
    EXPECT_EQ(item(lb, 2), "m");
    EXPECT_EQ(item(lb, 3), "a");
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(4), nullptr)), 3);
    // The answer is the number of items left. Five minus one is 4, which also shows that the
    // refused "bad" was not added.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(lb, LM_DELETEITEM, MPFROMSHORT(0), nullptr)), 4);
    EXPECT_EQ(item(lb, 0), "x");
    EXPECT_TRUE(WinSendMsg(lb, LM_SETITEMTEXT, MPFROMSHORT(0), MPFROMP("y")));
    EXPECT_EQ(item(lb, 0), "y");
    // Item 1 is "m" by now, as the deletion moved the items after "z" up by one.
    WinSendMsg(lb, LM_SETITEMHANDLE, MPFROMSHORT(1), MPFROMLONG(0xCAFE));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(1), nullptr)), 0xCAFEu);
    WinSendMsg(lb, LM_DELETEALL, nullptr, nullptr);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYITEMCOUNT, nullptr, nullptr)), 0);
}

TEST_F(ListBox, HoldsAtMost32767ItemsAndFailsCleanlyBeyond) {
    HWND lb = make();
    // 32767 is the largest SHORT, so the count and the highest index, 32766, still fit the signed
    // 16-bit values the messages carry.
    for (int i = 0; i < 32767; ++i) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("x"));
    // The error codes are negative, so the unsigned half of the answer is cast to SHORT before the
    // comparison. The checks after it show that the refused insertion changed neither the count
    // nor the last item.
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("y")))),
              LIT_MEMERROR);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYITEMCOUNT, nullptr, nullptr)), 32767);
    EXPECT_EQ(item(lb, 32766), "x");
}

TEST_F(ListBox, ProgramSelectionNotifiesAndQuerySelectionWalks) {
    HWND lb = make(LS_MULTIPLESEL, {"a", "b", "c", "d", "e", "f"});
    // The order 4, 1, 2 tells two things apart: the walk reports items by index, while LIT_CURSOR
    // answers 2, the item selected last.
    for (SHORT i : {4, 1, 2}) WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
    EXPECT_EQ(takeNotes(), (std::vector<Note>(3, Note{kId, LN_SELECT})));
    EXPECT_EQ(selection(lb), (std::vector<SHORT>{1, 2, 4}));
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYSELECTION, MPFROMSHORT(LIT_CURSOR), nullptr))), 2);
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(FALSE));
    EXPECT_EQ(selection(lb), (std::vector<SHORT>{1, 4}));
    // LIT_NONE in place of an index deselects every item at once.
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
    EXPECT_EQ(selection(lb), std::vector<SHORT>{});
}

TEST_F(ListBox, SingleSelectionReplacesAndScrollsIntoView) {
    HWND lb = make();
    for (int i = 0; i < 100; ++i) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("item"));
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(3), MPFROMSHORT(TRUE));
    // Without a multiple selection style, selecting 80 drops 3. It also has to scroll, as 80 lies
    // far below the first page.
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(80), MPFROMSHORT(TRUE));
    EXPECT_EQ(selection(lb), std::vector<SHORT>{80});
    SHORT top = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYTOPINDEX, nullptr, nullptr)));
    EXPECT_LE(top, 80);
    // Together with the check before it, this puts item 80 within the rows that fit. With a row
    // height of 16, ten rows fit and the top index must lie between 71 and 80.
    EXPECT_GT(top + 160 / rowHeight(lb), 80);
    // Item 80 goes out of view here; the selection does not hold the top index back.
    EXPECT_TRUE(WinSendMsg(lb, LM_SETTOPINDEX, MPFROMSHORT(10), nullptr));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYTOPINDEX, nullptr, nullptr)), 10);
}

TEST_F(ListBox, ClickRowFollowsTheWindowHeightAndFontHeight) {
    HWND lb = make();
    for (int i = 0; i < 30; ++i) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("row"));
    // A top index other than 0 makes the last term of the formula count.
    WinSendMsg(lb, LM_SETTOPINDEX, MPFROMSHORT(2), nullptr);
    const LONG h = rowHeight(lb);
    // The program's own row formula: (height - y) / fontHeight + top.
    for (LONG y : std::vector<LONG>{159, 160 - h, 160 - h - 1, 160 - 2 * h, 160 - 3 * h + 1}) {
        // The heights sit at the edges of rows. With h = 16, y = 159 gives 1 / 16 + 2 = 2, y = 144
        // gives 16 / 16 + 2 = 3, y = 143 still gives 3, and y = 128 and 113 both give 4. So y =
        // 160 - h already belongs to the second row.
        click(lb, 50, y);
        EXPECT_EQ(selection(lb), std::vector<SHORT>{static_cast<SHORT>((160 - y) / h + 2)}) << y;
    }
}

TEST_F(ListBox, ExtendedSelectionWithCtrlAndShift) {
    HWND lb = make(LS_EXTENDEDSEL, {"a", "b", "c", "d", "e", "f", "g"});
    click(lb, 50, rowY(lb, 1));
    EXPECT_EQ(selection(lb), std::vector<SHORT>{1});
    // Ctrl adds item 3 without dropping item 1.
    clickWith(VK_CTRL, lb, 50, rowY(lb, 3));
    EXPECT_EQ(selection(lb), (std::vector<SHORT>{1, 3}));
    clickWith(VK_CTRL, lb, 50, rowY(lb, 1));  // toggles off
    EXPECT_EQ(selection(lb), (std::vector<SHORT>{3}));
    // Item 1 became the anchor although the last Ctrl click deselected it. Shift replaces the
    // selection with the whole range, so 3 stays in as part of it.
    clickWith(VK_SHIFT, lb, 50, rowY(lb, 5));  // from the anchor (1) to 5
    EXPECT_EQ(selection(lb), (std::vector<SHORT>{1, 2, 3, 4, 5}));
    // Extends by keyboard from the same anchor: the cursor goes from 5 to 6 while the anchor stays
    // at 1.
    pressWith(VK_SHIFT, VK_DOWN);
    EXPECT_EQ(selection(lb), (std::vector<SHORT>{1, 2, 3, 4, 5, 6}));
    click(lb, 50, rowY(lb, 2));  // a plain click selects one
    EXPECT_EQ(selection(lb), std::vector<SHORT>{2});
    pressWith(VK_CTRL, VK_DOWN);  // moves the cursor only
    press(VK_SPACE);              // Space selects the cursor's item alone
    EXPECT_EQ(selection(lb), std::vector<SHORT>{3});
    // Dragging selects a range.
    drag(lb, {50, rowY(lb, 0)}, {50, rowY(lb, 2)});
    // Item 3, selected before the drag, is gone: dragging without a modifier replaces the old
    // selection.
    EXPECT_EQ(selection(lb), (std::vector<SHORT>{0, 1, 2}));
}

TEST_F(ListBox, EnterOnDoubleClickAndEnterKey) {
    HWND lb = make(0, {"one", "two", "three"});
    // The last argument makes it a double click.
    click(lb, 50, rowY(lb, 1), true);
    std::vector<Note> notes = takeNotes();
    // back() needs at least one note. Only the last one is compared, because the click may report
    // a selection before LN_ENTER.
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), (Note{kId, LN_ENTER}));
    EXPECT_EQ(selection(lb), std::vector<SHORT>{1});
    // No focus is set in this test, so the key reaches the list only because the click gave it the
    // focus.
    press(VK_ENTER);
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, LN_ENTER}}));
}

TEST_F(ListBox, KeyboardNavigationAndFirstLetter) {
    HWND lb = make(0, {"apple", "banana", "blueberry", "cherry", "date"});
    WinSetFocus(HWND_DESKTOP, lb);
    // Drops the notes that the focus change caused.
    takeNotes();
    // The steps share one list and each starts from the selection before it. Down with nothing
    // selected picks item 0. Typing "b" goes to the next match after the current item: 1, then 2,
    // then round again to 1, where "B" shows that case is ignored. All five items fit on a page,
    // so Page Down ends at item 4.
    struct Step {
        ULONG vk;
        const char *typed;
        SHORT selected;
    } steps[] = {{VK_DOWN, nullptr, 0}, {VK_DOWN, nullptr, 1}, {VK_END, nullptr, 4}, {VK_HOME, nullptr, 0},
                 {0, "b", 1},           {0, "b", 2},           {0, "B", 1},          {VK_PAGEDOWN, nullptr, 4}};
    for (const Step &s : steps) {
        // A vk of 0 marks a step that types a character instead of pressing a key.
        if (s.vk) press(s.vk);
        else {
            PmtType(s.typed);
            PmtRunUntilIdle();
        }
        EXPECT_EQ(selection(lb), std::vector<SHORT>{s.selected});
    }
    WinSetFocus(HWND_DESKTOP, owner);
    std::vector<Note> notes = takeNotes();
    // The selection notes of the steps come first, so only the last note is compared.
    EXPECT_EQ(notes.back(), (Note{kId, LN_KILLFOCUS}));
}

// Scrolling by the user (keys that move the cursor out of view, the scroll
// bar) notifies LN_SCROLL.
TEST_F(ListBox, UserScrollingNotifies) {
    HWND lb = make();
    // Forty rows are more than 160 pixels can show, so there is something to scroll.
    for (int i = 0; i < 40; ++i) {
        const std::string text = "item " + std::to_string(i);
        WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
    }
    WinSetFocus(HWND_DESKTOP, lb);
    takeNotes();
    // Counting also takes the notes away, so each call covers what happened since the previous
    // one.
    auto scrolls = [&] {
        size_t n = 0;
        for (const Note &note : takeNotes()) n += note.code == LN_SCROLL;
        return n;
    };
    auto top = [&] { return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYTOPINDEX, nullptr, nullptr))); };
    press(VK_DOWN);
    EXPECT_EQ(scrolls(), 0u);  // the cursor stays in view
    press(VK_END);
    // The jump to the last item counts as one scroll, however many rows it passes.
    EXPECT_EQ(scrolls(), 1u);
    EXPECT_GT(top(), 0);
    WinSendMsg(lb, LM_SETTOPINDEX, MPFROMSHORT(3), nullptr);
    EXPECT_EQ(top(), 3);
    // Drops whatever notes LM_SETTOPINDEX caused, so the next count covers the scroll bar message
    // alone.
    takeNotes();
    // Sent straight to the list in the form a scroll bar uses, with the command in the high half
    // of mp2. One line down takes the top index from 3 to 4.
    WinSendMsg(lb, WM_VSCROLL, MPFROMSHORT(0), MPFROM2SHORT(0, SB_LINEDOWN));
    EXPECT_EQ(top(), 4);
    EXPECT_EQ(scrolls(), 1u);
}

TEST_F(ListBox, SearchString) {
    HWND lb = make(0, {"Alpha", "beta", "alphabet", "gamma"});
    // start names the item after which the search begins, and LIT_FIRST begins at the top. So
    // "alp" from 0 skips "Alpha" and finds 2, and from 2 it passes the end and wraps to 0. With no
    // flags the whole text must match, case ignored.
    struct Case {
        USHORT flags;
        SHORT start;
        const char *text;
        SHORT found;
    } cases[] = {
        {0, LIT_FIRST, "BETA", 1},          {LSS_CASESENSITIVE, LIT_FIRST, "BETA", LIT_NONE},
        {LSS_PREFIX, LIT_FIRST, "alp", 0}, {LSS_PREFIX, 0, "alp", 2},
        {LSS_SUBSTRING, LIT_FIRST, "mm", 3}, {LSS_PREFIX, 2, "alp", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(
                      WinSendMsg(lb, LM_SEARCHSTRING, MPFROM2SHORT(c.flags, c.start), MPFROMP(c.text)))),
                  c.found)
            << c.text << " " << c.flags;
}

TEST_F(ListBox, OwnerDrawnItemsWithTheOwnersHighlight) {
    // Set before make(), so the owner can answer with the row height when the list asks. At 20
    // pixels, rows 0, 1 and 2 have their middles at 160 - 10, 160 - 30 and 160 - 50.
    hooks().measureItem = 20;
    int drawn = 0;
    hooks().drawItem = [&](MPARAM, MPARAM mp2) {
        auto *oi = static_cast<POWNERITEM>(PVOIDFROMMP(mp2));
        ++drawn;
        RECTL r = oi->rclItem;
        // Switches the presentation space to RGB, so that the numbers given to WinFillRect are
        // read as colours and not as colour indexes.
        GpiCreateLogColorTable(oi->hps, 0, LCOLF_RGB, 0, 0, nullptr);
        WinFillRect(oi->hps, &r, oi->fsState ? 0x00FF00 : 0xFFFFFF);
        // Has to follow the fill, which still reads fsState. With both states cleared, the list
        // sees no highlight left to add.
        if (oi->idItem == 1) oi->fsState = oi->fsStateOld = FALSE;  // item 1: the owner's highlight only
        // TRUE tells the list that the owner has drawn the item, so it does not draw the text
        // itself.
        return MRFROMLONG(TRUE);
    };
    HWND lb = make(LS_OWNERDRAW | LS_MULTIPLESEL);
    for (int i = 0; i < 500; ++i) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("x"));
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    // Forgets the drawing done during set-up. What follows counts one repaint: eight rows fit in
    // 160 pixels, and the limit of 9 leaves room for one more.
    drawn = 0;
    WinInvalidateRect(lb, nullptr, FALSE);
    // Item 0 left its state: the list inverts the owner's green; item 1 stays green.
    EXPECT_EQ(pixel(lb, 50, 160 - 10), 0xFF00FFu);
    EXPECT_EQ(pixel(lb, 50, 160 - 30), 0x00FF00u);
    EXPECT_EQ(pixel(lb, 50, 160 - 50), 0xFFFFFFu);
    // Only the rows that can be seen are drawn.
    EXPECT_LE(drawn, 160 / 20 + 1);
}

TEST_F(ListBox, LookAndDisabledText) {
    HWND lb = make(0, {"first"});
    // With one item, a point 20 pixels above the bottom lies below the last row.
    EXPECT_EQ(pixel(lb, 150, 20), 0xFFFFCCu);  // list background
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    // x = 150 lies to the right of the short text, so the pixel shows the highlight and not a
    // letter.
    EXPECT_EQ(pixel(lb, 150, 160 - rowHeight(lb) / 2), 0x000080u);  // highlighted row
    LONG sbWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
    EXPECT_NE(pixel(lb, 200 - sbWidth / 2, 80), 0xFFFFCCu);  // the scroll bar
}

TEST_F(ListBox, ThinSunkenFrameInsideTheWindowRectangle) {
    HWND lb = make(0, {"first", "second"});
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    const LONG sb = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
    // The window covers x 0 to 199 and y 0 to 159, and the frame takes one pixel on each side. The
    // scroll bar ends at 198, so a bar 16 wide covers 183 to 198 and the last list column is 182,
    // which is 198 - sb.
    struct Spot {
        LONG x, y;
        ULONG rgb;
        const char *what;
    } spots[] = {
        {0, 80, 0x808080, "left edge: dark"},
        {100, 159, 0x808080, "top edge: dark"},
        {100, 0, 0xFFFFFF, "bottom edge: light"},
        {199, 80, 0xFFFFFF, "right edge beside the scroll bar: light"},
        {100, 158, 0x000080, "the selected first row starts under the frame"},
        {1, 20, kListBack, "inside the frame"},
        {198 - sb, 20, kListBack, "last column before the scroll bar"},
    };
    for (const Spot &s : spots) EXPECT_EQ(pixel(lb, s.x, s.y), s.rgb) << s.what;
    EXPECT_NE(pixel(lb, 198 - sb + 1, 20), kListBack);  // the scroll bar, inside the frame
}

TEST_F(ListBox, HorizontalScrollBarReachesTheEndOfTheWidestItem) {
    // The spaces leave no ink, so the row looks blank until the list has scrolled far enough to
    // bring the letters in.
    const std::string wide = std::string(80, ' ') + "WWWW";
    HWND lb = make(LS_HORZSCROLL, {"short", wide.c_str()});
    const auto start = inkSpan(lb, 0);
    // A blank row would give -1 and make the later comparisons with start meaningless.
    ASSERT_GE(start.first, 1);
    EXPECT_EQ(inkSpan(lb, 1), (std::pair<LONG, LONG>{-1, -1}));  // the letters lie beyond the right edge
    const LONG sbw = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL), sbh = WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
    EXPECT_NE(pixel(lb, 100, 1 + sbh / 2), kListBack);  // the horizontal bar along the bottom

    click(lb, 198 - sbw - sbh / 2, 1 + sbh / 2);  // its right arrow: one step
    // One step is 8 pixels. The right end of the text is compared because the left end may be cut
    // off at the frame.
    EXPECT_EQ(inkSpan(lb, 0).second, start.second - 8);
    WinSetFocus(HWND_DESKTOP, lb);
    press(VK_LEFT);  // Left and Right scroll too
    EXPECT_EQ(inkSpan(lb, 0), start);

    // 32767 is far beyond the range, so the list has to stop at the furthest useful position.
    WinSendMsg(lb, WM_HSCROLL, nullptr, MPFROM2SHORT(32767, SB_SLIDERPOSITION));
    const auto end = inkSpan(lb, 1);
    // The last visible column is 198 - sbw. With a bar 16 wide, the ink must end between 175 and
    // 182.
    EXPECT_GT(end.second, 198 - sbw - 8);  // the last letter is in view at the right
    EXPECT_LT(end.second, 199 - sbw);
    press(VK_RIGHT);  // nothing lies further right
    EXPECT_EQ(inkSpan(lb, 1), end);

    WinSendMsg(lb, LM_DELETEITEM, MPFROMSHORT(1), nullptr);  // the rest fits: back to the start
    EXPECT_EQ(inkSpan(lb, 0), start);
}

// The way the program's list classes work on top of the list box: a
// superclass that reports button releases and navigation-key releases to the
// parent after the list has handled them, and a subclassed file list that
// keeps its record at QWL_USER and clears a multiple selection itself when
// an item of it is clicked without Shift or Ctrl.
constexpr ULONG kContextMenu = WM_USER + 5, kControlNotify = WM_USER + 6;

// The flags are in the low half of mp1 and the virtual key in the high half of mp2. The key value
// counts only when KC_VIRTUALKEY is set, and KC_KEYUP keeps presses out. Home, End, Left and Right
// are not included.
bool navigationRelease(MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1), vk = SHORT2FROMMP(mp2);
    return (flags & KC_KEYUP) && (flags & KC_VIRTUALKEY) &&
           (vk == VK_UP || vk == VK_DOWN || vk == VK_PAGEUP || vk == VK_PAGEDOWN);
}

// Posted, not sent, so the parent gets it after the list has finished with the current message. It
// carries the control's id and its window handle.
void report(HWND hwnd, ULONG msg) {
    WinPostMsg(WinQueryWindow(hwnd, QW_PARENT), msg, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)), MPFROMHWND(hwnd));
}

// The window procedure needs it from the first message of a window, so it must be set before a
// window of the class is created.
PFNWP baseListProc = nullptr;

MRESULT EXPENTRY menuListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTEXTMENU) report(hwnd, kContextMenu);
    if (msg == WM_BUTTON1UP || (msg == WM_CHAR && navigationRelease(mp1, mp2))) {
        // The list goes first, so the parent finds the new selection when the report arrives. A
        // WM_CONTEXTMENU, in contrast, is reported first and then still passed on below.
        MRESULT r = baseListProc(hwnd, msg, mp1, mp2);
        report(hwnd, kControlNotify);
        return r;
    }
    return baseListProc(hwnd, msg, mp1, mp2);
}

// The procedure reads this record on every message. fontHeight is used as a divisor and must not
// be 0.
struct FileListSubclass {
    PFNWP previousProc;
    LONG fontHeight;
    bool listUpdating;
    int deselectedByRule;
};

MRESULT EXPENTRY fileListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The previous procedure is reached through this record, so the pointer must be at QWL_USER
    // before the window gets its next message.
    auto *rec = static_cast<FileListSubclass *>(WinQueryWindowPtr(hwnd, QWL_USER));
    if (msg == WM_BUTTON1DOWN && !(SHORT2FROMMP(mp2) & (KC_SHIFT | KC_CTRL))) {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        const SHORT top = SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYTOPINDEX, nullptr, nullptr));
        // The same row formula as the program's. With a height of 160, a font height of 16, top
        // index 3 and y = 104, it gives 56 / 16 + 3 = 6.
        const SHORT clicked = static_cast<SHORT>((ULONG(swp.cy) - SHORT2FROMMP(mp1)) / ULONG(rec->fontHeight) + top);
        int count = 0;
        bool hit = false;
        // Walks only until it knows both whether the clicked item is selected and whether at least
        // two are. With 4, 5 and 6 selected and 4 clicked, it counts 4 and 5 and stops at 6. A
        // negative index means no further selected item.
        for (SHORT i = SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
             i >= 0 && (i <= clicked || count < 2);
             i = SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMSHORT(i), nullptr))) {
            ++count;
            hit |= i == clicked;
        }
        // A click on an unselected item, or on the only selected one, is left to the list.
        // Deselecting i does not disturb the walk, because the next query looks for items after i.
        if (hit && count >= 2)
            for (SHORT i = SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)); i >= 0;
                 i = SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMSHORT(i), nullptr))) {
                rec->listUpdating = true;
                WinSendMsg(hwnd, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(FALSE));
                rec->listUpdating = false;
                ++rec->deselectedByRule;
            }
    }
    if (msg == WM_BUTTON1UP || (msg == WM_CHAR && navigationRelease(mp1, mp2))) {
        MRESULT r = rec->previousProc(hwnd, msg, mp1, mp2);
        report(hwnd, kControlNotify);
        return r;
    }
    // A button press ends up here even when the rule has cleared the selection, so the list still
    // selects the clicked item itself.
    return rec->previousProc(hwnd, msg, mp1, mp2);
}

TEST_F(ListBox, SuperclassReportsReleasesAfterTheListHandledThem) {
    CLASSINFO base{};
    ASSERT_TRUE(WinQueryClassInfo(hab, WC_LISTBOX, &base));
    baseListProc = base.pfnWindowProc;
    // The new class takes over the list's styles and its count of extra window bytes, since the
    // list's own procedure runs on these windows too and relies on them. Without CS_PUBLIC it is a
    // private class.
    ASSERT_TRUE(WinRegisterClass(hab, "ZELmenuLbox", menuListProc, base.flClassStyle & ~CS_PUBLIC, base.cbWindowData));
    HWND lb = control("ZELmenuLbox", "", LS_NOADJUSTPOS, 20, 20, 200, 160, 102);
    for (const char *d : {"[A]", "[C]", "[D]", "[E]"}) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(d));
    WinSetFocus(HWND_DESKTOP, lb);
    // Drops what creation and the focus change sent.
    takeArrivals();
    using Arrivals = std::vector<std::pair<ULONG, ULONG>>;
    // WM_CONTROL carries the id in the low half of its first parameter and the notification code
    // in the high half.
    const ULONG select = LONGFROMMP(MPFROM2SHORT(102, LN_SELECT));

    press(VK_DOWN);
    // The key press changes the selection and its release causes the report, hence this order.
    EXPECT_EQ(takeArrivals(), (Arrivals{{WM_CONTROL, select}, {kControlNotify, 102}}));
    for (ULONG vk : {VK_HOME, VK_END, VK_LEFT, VK_RIGHT}) {
        press(vk);
        // These keys may change the selection and send WM_CONTROL, so just the missing report is
        // checked.
        for (const auto &a : takeArrivals()) EXPECT_NE(a.first, kControlNotify) << vk;
    }
    click(lb, 50, rowY(lb, 1));
    EXPECT_EQ(takeArrivals(), (Arrivals{{WM_CONTROL, select}, {kControlNotify, 102}}));
    POINTL p{50, rowY(lb, 2)};
    WinMapWindowPoints(lb, HWND_DESKTOP, &p, 1);
    PmtPointerMove(p.x, p.y);
    PmtPointerButton(2, TRUE);
    PmtPointerButton(2, FALSE);
    Arrivals menu = takeArrivals();
    EXPECT_EQ(std::count(menu.begin(), menu.end(), std::make_pair(kContextMenu, ULONG(102))), 1);
    // The right click was on row 2, yet the selection stays on item 1.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)), 1);
}

TEST_F(ListBox, SubclassedFileListClearsAMultipleSelectionOnAPlainClick) {
    HWND lb = make(LS_EXTENDEDSEL);
    for (int i = 0; i < 20; ++i) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("file"));
    // previousProc is filled in by the next statement, since only the subclassing call returns it.
    FileListSubclass rec{nullptr, rowHeight(lb), false, 0};
    rec.previousProc = WinSubclassWindow(lb, fileListProc);
    WinSetWindowPtr(lb, QWL_USER, &rec);
    // Makes rows and items differ: row r now shows item r + 3.
    WinSendMsg(lb, LM_SETTOPINDEX, MPFROMSHORT(3), nullptr);
    for (SHORT i : {4, 5, 6}) WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
    takeNotes();
    takeArrivals();
    using Arrivals = std::vector<std::pair<ULONG, ULONG>>;
    const std::pair<ULONG, ULONG> select{WM_CONTROL, LONGFROMMP(MPFROM2SHORT(kId, LN_SELECT))},
        notify{kControlNotify, kId};

    // Shift keeps the rule out: the list extends from its anchor (6) to row 2 = item 5.
    clickWith(VK_SHIFT, lb, 50, rowY(lb, 2));
    EXPECT_EQ(rec.deselectedByRule, 0);
    EXPECT_EQ(selection(lb), (std::vector<SHORT>{5, 6}));
    takeArrivals();

    // A plain click on item 6 (row 3 below top index 3): the rule clears
    // both selected items, then the list selects the clicked one.
    click(lb, 50, rowY(lb, 3));
    EXPECT_EQ(rec.deselectedByRule, 2);
    EXPECT_EQ(selection(lb), std::vector<SHORT>{6});
    // Each deselection sends its own LN_SELECT, the list's new selection sends the third, and the
    // report comes with the button release.
    EXPECT_EQ(takeArrivals(), (Arrivals{select, select, select, notify}));

    // The only selected item clicked again: nothing to clear, nothing changes.
    click(lb, 50, rowY(lb, 3));
    EXPECT_EQ(rec.deselectedByRule, 2);
    EXPECT_EQ(takeArrivals(), (Arrivals{notify}));

    WinSetFocus(HWND_DESKTOP, lb);
    takeArrivals();
    press(VK_DOWN);
    EXPECT_EQ(selection(lb), std::vector<SHORT>{7});
    EXPECT_EQ(takeArrivals(), (Arrivals{select, notify}));
    // The record is a local variable, so the old procedure has to be back before it goes out of
    // scope; the list still gets messages after that.
    WinSubclassWindow(lb, rec.previousProc);
}

}  // namespace
}  // namespace os2test

namespace os2test {
namespace {

// The wheel scrolls the list under the pointer three lines a step, also
// over its scroll bar.
TEST_F(ListBox, TheWheelScrollsTheListUnderThePointer) {
    HWND h = make();
    for (int i = 0; i < 50; ++i) WinSendMsg(h, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("item"));
    auto topIndex = [h] { return SHORT1FROMMR(WinSendMsg(h, LM_QUERYTOPINDEX, nullptr, nullptr)); };
    // x = 195 falls on the vertical scroll bar. The point is a copy, so it can be mapped to
    // desktop coordinates in place.
    for (POINTL at : {POINTL{50, 80}, POINTL{195, 80}}) {  // the items, the scroll bar
        WinMapWindowPoints(h, HWND_DESKTOP, &at, 1);
        PmtPointerMove(at.x, at.y);
        PmtPointerWheel(0, -2);
        PmtRunUntilIdle();
        // Two steps of three lines from 0 give 6, and one step back gives 3.
        EXPECT_EQ(topIndex(), 6);
        PmtPointerWheel(0, 1);
        PmtRunUntilIdle();
        EXPECT_EQ(topIndex(), 3);
        // The second pass expects the same numbers, so it has to start from the top again.
        WinSendMsg(h, LM_SETTOPINDEX, MPFROMSHORT(0), nullptr);
    }
}

}  // namespace
}  // namespace os2test
