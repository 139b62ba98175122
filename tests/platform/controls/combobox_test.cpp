// Combo box: messages passed to its list and field, notifications on typing
// and picking, the simple and drop-down kinds.
#include "controls_fixture.h"

namespace os2test {
namespace {

// The id under which the owner hears the combo box; the expected notes below match only if
// WM_CONTROL carries it.
constexpr USHORT kId = 611;

class ComboBox : public ControlsTest {
protected:
    // Fills the list in sorted order whatever the insertion order: "*.cmd" is item 0, "*.exe" 1
    // and "*.txt" 2, which the tests below count on. The result must be stored in `combo` before
    // list() is used on a drop-down kind.
    HWND make(ULONG style = CBS_SIMPLE | WS_TABSTOP) {
        HWND h = control(WC_COMBOBOX, "", style, 20, 60, 230, 172, kId);
        for (const char *mask : {"*.txt", "*.cmd", "*.exe"})
            WinSendMsg(h, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(mask));
        // Drops notes that creating and filling the box may have caused, so a test sees just those
        // of its own actions.
        takeNotes();
        return h;
    }
    HWND entry(HWND h) { return WinWindowFromID(h, CBID_EDIT); }
    // Tries the child window first and falls back to the desktop search, so the same call serves
    // the simple and the drop-down kinds.
    HWND list(HWND h) {
        HWND l = WinWindowFromID(h, CBID_LIST);
        return l ? l : listOfDropDown();
    }
    // The dropped list lives on the desktop, owned by the combo box.
    HWND listOfDropDown() {
        // Compares owners with the member `combo`, not with an argument, and yields 0 if no window
        // matches. The loop runs to its end instead of returning early, so the enumeration handle
        // is released.
        HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
        HWND found = 0;
        while (HWND w = WinGetNextWindow(e))
            if (WinQueryWindow(w, QW_OWNER) == combo) found = w;
        WinEndEnumWindows(e);
        return found;
    }
    // The cast to SHORT turns the answer for no selection, 0xFFFF, into -1, which a check for >= 0
    // can catch.
    SHORT selection(HWND h) {
        return SHORT1FROMMR(WinSendMsg(h, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
    }
    HWND combo = 0;
};

TEST_F(ComboBox, ListAndEntryMessagesReachTheirChildren) {
    combo = make();
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(combo, LM_QUERYITEMCOUNT, nullptr, nullptr)), 3);
    char buf[16] = {};
    WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(0, sizeof buf), MPFROMP(buf));
    EXPECT_STREQ(buf, "*.cmd");
    // The limit goes to the combo box but has to act in its field: of the eight letters set next,
    // five remain.
    WinSendMsg(combo, EM_SETTEXTLIMIT, MPFROMSHORT(5), nullptr);
    WinSetWindowText(combo, "abcdefgh");
    EXPECT_EQ(text(entry(combo)), "abcde");
    EXPECT_EQ(text(combo), "abcde");
    EXPECT_TRUE(WinSendMsg(combo, CBM_ISLISTSHOWING, nullptr, nullptr));
}

TEST_F(ComboBox, TypingNotifiesEntryChanges) {
    combo = make();
    WinSetFocus(HWND_DESKTOP, combo);
    // Focus set on the combo box itself ends up in its field, so typed keys need no further step.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry(combo));
    takeNotes();
    PmtType("*.c");
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, CBN_EFCHANGE}, {kId, CBN_EFCHANGE}, {kId, CBN_EFCHANGE}}));
    EXPECT_EQ(text(combo), "*.c");
}

TEST_F(ComboBox, PickingFillsTheFieldThenNotifiesTheSelection) {
    combo = make();
    HWND lb = list(combo);
    RECTL r;
    WinQueryWindowRect(lb, &r);
    // Rows run from the top; this is the second one.
    click(lb, 20, r.yTop - 4 - 20);
    // Reads back which row the click hit instead of assuming an index, so the check doesn't depend
    // on the exact row height.
    const SHORT picked = selection(combo);
    ASSERT_GE(picked, 0);
    char want[16] = {};
    WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(picked, sizeof want), MPFROMP(want));
    EXPECT_EQ(text(combo), want);
    // The order matters: by the time the owner hears CBN_LBSELECT, the field has already announced
    // its new text.
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, CBN_EFCHANGE}, {kId, CBN_LBSELECT}}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry(combo));

    // The single click above moved the clock on, so this pair counts as a double click of its own.
    // Its earlier notes are left open; just the last is fixed.
    click(lb, 20, r.yTop - 4 - 20, true);
    std::vector<Note> notes = takeNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), (Note{kId, CBN_ENTER}));
}

TEST_F(ComboBox, ArrowKeysInTheFieldMoveTheListSelection) {
    combo = make();
    WinSetFocus(HWND_DESKTOP, combo);
    takeNotes();
    // Nothing is selected yet, so the first Down lands on item 0 rather than item 1.
    press(VK_DOWN);
    EXPECT_EQ(selection(combo), 0);
    EXPECT_EQ(text(combo), "*.cmd");
    press(VK_DOWN);
    EXPECT_EQ(text(combo), "*.exe");
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, CBN_EFCHANGE}, {kId, CBN_LBSELECT},
                                               {kId, CBN_EFCHANGE}, {kId, CBN_LBSELECT}}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry(combo));
}

TEST_F(ComboBox, ProgramSelectionUpdatesTheField) {
    combo = make();
    WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
    EXPECT_EQ(text(combo), "*.txt");
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, CBN_EFCHANGE}, {kId, CBN_LBSELECT}}));
}

TEST_F(ComboBox, DropDownShowsItsListOnDemand) {
    combo = make(CBS_DROPDOWN | WS_TABSTOP);
    SWP swp;
    WinQueryWindowPos(combo, &swp);
    // Created at y 60 with height 172, the box has its top edge at 232. Since y grows upwards,
    // shrinking to the field must raise y: a height of 24, say, would give y 208.
    EXPECT_LT(swp.cy, 40);            // only the field's height is left
    EXPECT_EQ(swp.y + swp.cy, 60 + 172);  // the top edge stays
    HWND lb = list(combo);
    ASSERT_TRUE(lb);
    // The list window exists before it is first shown, so `lb` can be fetched once and used
    // through the whole test.
    EXPECT_FALSE(WinIsWindowVisible(lb));
    EXPECT_FALSE(WinSendMsg(combo, CBM_ISLISTSHOWING, nullptr, nullptr));

    WinSendMsg(combo, CBM_SHOWLIST, MPFROMSHORT(TRUE), nullptr);
    EXPECT_TRUE(WinIsWindowVisible(lb));
    EXPECT_TRUE(WinSendMsg(combo, CBM_ISLISTSHOWING, nullptr, nullptr));
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, CBN_SHOWLIST}}));
    WinSendMsg(combo, CBM_SHOWLIST, MPFROMSHORT(FALSE), nullptr);
    EXPECT_FALSE(WinIsWindowVisible(lb));

    // The button toggles it; a click on an item picks it and closes the list.
    click(combo, swp.cx - 4, swp.cy / 2);
    EXPECT_TRUE(WinIsWindowVisible(lb));
    RECTL r;
    WinQueryWindowRect(lb, &r);
    // Six pixels below the top edge lies in the first row, hence "*.cmd" in the field.
    click(lb, 20, r.yTop - 6);
    EXPECT_FALSE(WinIsWindowVisible(lb));
    EXPECT_EQ(text(combo), "*.cmd");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry(combo));

    pressWith(VK_ALT, VK_DOWN);
    EXPECT_TRUE(WinIsWindowVisible(lb));
    press(VK_ESC);
    EXPECT_FALSE(WinIsWindowVisible(lb));
}

TEST_F(ComboBox, DropDownListIsNotTypedIntoButLettersPick) {
    combo = make(CBS_DROPDOWNLIST | WS_TABSTOP);
    // Replaces the masks from make() with words that differ in their first letter; LIT_END keeps
    // them in the order given.
    WinSendMsg(combo, LM_DELETEALL, nullptr, nullptr);
    for (const char *fruit : {"apple", "banana", "cherry"})
        WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(fruit));
    WinSetFocus(HWND_DESKTOP, combo);
    PmtType("b");
    PmtRunUntilIdle();
    // A field that took typing would now hold "b"; the whole word shows that the letter chose an
    // item.
    EXPECT_EQ(text(combo), "banana");
}

TEST_F(ComboBox, DisablingReachesBothChildren) {
    combo = make();
    WinEnableWindow(combo, FALSE);
    EXPECT_FALSE(WinIsWindowEnabled(entry(combo)));
    EXPECT_FALSE(WinIsWindowEnabled(list(combo)));
}

TEST_F(ComboBox, HiliteDrawsTheButtonPressedAndAnswersThePreviousState) {
    combo = make(CBS_DROPDOWN | WS_TABSTOP);
    SWP swp;
    WinQueryWindowPos(combo, &swp);
    // The button's top and right edges: light and dark when raised, swapped when pressed.
    auto pressed = [&] {
        // Samples one pixel on each edge, away from the corner they share. Both must be swapped to
        // count as pressed; if not, both must have the raised colours, so a half-drawn bevel fails
        // the test instead of passing as raised.
        const ULONG top = pixel(combo, swp.cx - 4, swp.cy - 1), right = pixel(combo, swp.cx - 1, swp.cy / 2);
        if (top == 0x808080u && right == 0xFFFFFFu) return true;
        EXPECT_EQ(top, 0xFFFFFFu);
        EXPECT_EQ(right, 0x808080u);
        return false;
    };
    EXPECT_FALSE(pressed());
    // Each step starts from the state the one before it left. Showing the list also presses the
    // button, so the CBM_HILITE FALSE after it answers TRUE and raises the button with the list
    // still open; hiding the list raises it again, so the last step answers FALSE. The
    // CBM_SHOWLIST rows expect TRUE in both directions, not the earlier state.
    struct Step {
        ULONG msg;
        BOOL on;
        BOOL answer;  // CBM_HILITE's: the state before
        bool pressedAfter;
    } steps[] = {
        {CBM_HILITE, TRUE, FALSE, true},   {CBM_HILITE, TRUE, TRUE, true},   {CBM_HILITE, FALSE, TRUE, false},
        {CBM_SHOWLIST, TRUE, TRUE, true},  {CBM_HILITE, FALSE, TRUE, false}, {CBM_HILITE, TRUE, FALSE, true},
        {CBM_SHOWLIST, FALSE, TRUE, false}, {CBM_HILITE, FALSE, FALSE, false},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(LONGFROMMR(WinSendMsg(combo, s.msg, MPFROMSHORT(s.on), nullptr)), ULONG(s.answer)) << s.msg;
        EXPECT_EQ(pressed(), s.pressedAfter) << s.msg << " " << s.on;
    }
    // Removes the first box before another with the same id and place is made.
    WinDestroyWindow(combo);
    combo = make(CBS_SIMPLE);  // no button to highlight
    EXPECT_FALSE(WinSendMsg(combo, CBM_HILITE, MPFROMSHORT(TRUE), nullptr));
    // Still FALSE after the TRUE above: the simple kind kept no highlight state.
    EXPECT_FALSE(WinSendMsg(combo, CBM_HILITE, MPFROMSHORT(FALSE), nullptr));
}

}  // namespace
}  // namespace os2test
