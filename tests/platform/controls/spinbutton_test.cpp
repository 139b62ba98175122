// Spin button: limits, wrapping, zero padding, typed values, arrays, the
// notifications of keys and arrow clicks, master and servant.
#include "controls_fixture.h"

namespace os2test {
namespace {

// Drives a spin button with messages, typed keys and pointer clicks, then compares its value, the
// text in its entry field and the notifications its owner received. Tests build the control
// through make or hour, which discard the notifications of the setup, so a later takeNotes returns
// only what the test itself caused. The value and the text are read separately because they can
// differ: typed text stays as typed until a query writes the accepted value back.
constexpr USHORT kId = 302;
constexpr ULONG kDateStyle = SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTRIGHT | SPBS_PADWITHZEROS | WS_TABSTOP;

class SpinButton : public ControlsTest {
protected:
    // Control 304 is placed at x 120, clear of the default one, which spans 20 to 88, so that two
    // spin buttons can stand side by side.
    HWND make(ULONG style = kDateStyle, USHORT id = kId, LONG x = 20) {
        HWND h = control(WC_SPINBUTTON, "", style, x, 20, 68, 22, id);
        takeNotes();
        return h;
    }
    // The two-digit hour field of the date dialog at `value`.
    HWND hour(LONG value) {
        // The limits go in before the value, since a value outside the current limits is refused.
        // The upper limit is the first parameter and the lower one the second.
        HWND h = make();
        WinSendMsg(h, SPBM_SETTEXTLIMIT, MPFROMSHORT(2), nullptr);
        WinSendMsg(h, SPBM_SETLIMITS, MPFROMLONG(23), MPFROMLONG(0));
        WinSendMsg(h, SPBM_SETCURRENTVALUE, MPFROMLONG(value), nullptr);
        takeNotes();
        return h;
    }
    // Reading through this helper can change the control: with the default SPBQ_UPDATEIFVALID a
    // typed "3" becomes "03" in a padded field. Pass SPBQ_DONOTUPDATE to leave the text alone. If
    // the text is invalid, the result is still the last accepted value, and only `valid` tells the
    // two apart.
    LONG value(HWND h, USHORT how = SPBQ_UPDATEIFVALID, BOOL *valid = nullptr) {
        LONG v = -1;
        BOOL ok = LONGFROMMR(WinSendMsg(h, SPBM_QUERYVALUE, MPFROMP(&v), MPFROM2SHORT(0, how)));
        if (valid) *valid = ok;
        return v;
    }
    std::string shown(HWND h) {
        char buf[32] = {};
        WinSendMsg(h, SPBM_QUERYVALUE, MPFROMP(buf), MPFROM2SHORT(sizeof buf, SPBQ_DONOTUPDATE));
        return buf;
    }
    // The entry field is the spin button's topmost child. Text and focus belong to it, not to the
    // spin button's own window.
    HWND field(HWND h) { return WinQueryWindow(h, QW_TOP); }
    void focus(HWND h) {
        WinSetFocus(HWND_DESKTOP, h);
        takeNotes();
    }
    RECTL rect(HWND h) {
        RECTL r;
        WinQueryWindowRect(h, &r);
        return r;
    }
};

// Padding fills up to the text limit, and a minus sign counts towards it: -5 with a limit of 3
// gives "-05". Without SPBS_PADWITHZEROS the 5 stays "5". The limits reach down to -99 so that the
// negative value is accepted.
TEST_F(SpinButton, PadsWithZerosToTheTextLimit) {
    struct Case {
        ULONG style;
        USHORT limit;
        LONG value;
        const char *text;
    } cases[] = {
        {kDateStyle, 2, 5, "05"},  {kDateStyle, 2, 23, "23"}, {kDateStyle, 4, 7, "0007"},
        {kDateStyle, 3, -5, "-05"}, {SPBS_MASTER, 2, 5, "5"},
    };
    for (const Case &c : cases) {
        HWND h = make(c.style);
        WinSendMsg(h, SPBM_SETTEXTLIMIT, MPFROMSHORT(c.limit), nullptr);
        WinSendMsg(h, SPBM_SETLIMITS, MPFROMLONG(99), MPFROMLONG(-99));
        WinSendMsg(h, SPBM_SETCURRENTVALUE, MPFROMLONG(c.value), nullptr);
        EXPECT_EQ(text(field(h)), c.text) << c.value;
        WinDestroyWindow(h);
    }
}

TEST_F(SpinButton, ProgramValuesOutsideTheLimitsAreRefused) {
    HWND h = hour(12);
    EXPECT_FALSE(WinSendMsg(h, SPBM_SETCURRENTVALUE, MPFROMLONG(24), nullptr));
    EXPECT_EQ(value(h), 12);
    // Narrowing the limits moves the value to the nearest one.
    WinSendMsg(h, SPBM_SETLIMITS, MPFROMLONG(10), MPFROMLONG(1));
    EXPECT_EQ(value(h), 10);
    LONG upper = 0, lower = 0;
    WinSendMsg(h, SPBM_QUERYLIMITS, MPFROMP(&upper), MPFROMP(&lower));
    EXPECT_EQ(upper, 10);
    EXPECT_EQ(lower, 1);
}

// Single keys cross the limit in both directions, 23 to 00 and back. Larger steps wrap too: up 3
// from 23 passes 0 and 1 to reach 2, and down 5 from 2 passes 1, 0, 23 and 22 to reach 21.
TEST_F(SpinButton, ArrowKeysWrapAtTheLimitsAndNotify) {
    HWND h = hour(23);
    focus(h);
    press(VK_UP);
    EXPECT_EQ(text(field(h)), "00");
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, SPBN_UPARROW}, {kId, SPBN_CHANGE}, {kId, SPBN_ENDSPIN}}));
    press(VK_DOWN);
    EXPECT_EQ(text(field(h)), "23");
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, SPBN_DOWNARROW}, {kId, SPBN_CHANGE}, {kId, SPBN_ENDSPIN}}));
    WinSendMsg(h, SPBM_SPINUP, MPFROMLONG(3), nullptr);
    EXPECT_EQ(value(h), 2);
    WinSendMsg(h, SPBM_SPINDOWN, MPFROMLONG(5), nullptr);
    EXPECT_EQ(value(h), 21);
}

TEST_F(SpinButton, ArrowButtonsSpinAndTheFieldKeepsTheFocus) {
    HWND h = hour(0);
    RECTL r = rect(h);
    // The up arrow is at the top right and the down arrow at the bottom right; y grows upwards, so
    // yTop - 3 is just under the top edge.
    click(h, r.xRight - 3, r.yTop - 3);
    EXPECT_EQ(value(h), 1);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field(h));
    takeNotes();
    // Two clicks from 1 go to 0 and then wrap to 23. Each click has its own release, hence an
    // SPBN_ENDSPIN after each step.
    click(h, r.xRight - 3, 2);
    click(h, r.xRight - 3, 2);
    EXPECT_EQ(text(field(h)), "23");
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, SPBN_DOWNARROW}, {kId, SPBN_CHANGE}, {kId, SPBN_ENDSPIN},
                                               {kId, SPBN_DOWNARROW}, {kId, SPBN_CHANGE}, {kId, SPBN_ENDSPIN}}));
}

// A held up arrow spins once, again after the first delay, then at the
// repeat rate; with SPBS_FASTSPIN the step doubles every ten repeats.
TEST_F(SpinButton, HeldArrowRepeatsFasterWithFastSpin) {
    struct Case {
        ULONG style;
        int repeats;
        // The press and the first delay give one spin each, so 1 repeat ends at 3 and 25 repeats
        // at 27. With fast spin those same 27 spins are ten of 1, ten of 2 and seven of 4, which
        // makes 58.
        LONG expected;
    } const cases[] = {{kDateStyle, 1, 3}, {kDateStyle, 25, 27}, {kDateStyle | SPBS_FASTSPIN, 25, 10 * 1 + 10 * 2 + 7 * 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        HWND h = make(c.style);
        WinSendMsg(h, SPBM_SETLIMITS, MPFROMLONG(1000), MPFROMLONG(0));
        WinSendMsg(h, SPBM_SETCURRENTVALUE, MPFROMLONG(0), nullptr);
        RECTL r = rect(h);
        POINTL p{r.xRight - 3, r.yTop - 3};
        WinMapWindowPoints(h, HWND_DESKTOP, &p, 1);
        PmtPointerMove(p.x, p.y);
        PmtPointerButton(1, TRUE);
        PmtRunUntilIdle();
        PmtAdvanceClock(400);
        PmtRunUntilIdle();
        // The clock moves one repeat interval at a time, because a timer fires only once per
        // advance; a single jump of 25 intervals would not give 25 spins.
        for (int i = 0; i < c.repeats; ++i) {
            PmtAdvanceClock(80);
            PmtRunUntilIdle();
        }
        PmtPointerButton(1, FALSE);
        PmtRunUntilIdle();
        EXPECT_EQ(value(h), c.expected);
        WinDestroyWindow(h);
        PmtAdvanceClock(1000);
    }
}

TEST_F(SpinButton, TypedValuesAreCheckedAgainstTheLimits) {
    HWND h = hour(7);
    focus(h);
    PmtType("3");  // the whole text is selected on focus, so this replaces it
    PmtRunUntilIdle();
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, SPBN_CHANGE}}));
    BOOL valid = FALSE;
    EXPECT_EQ(value(h, SPBQ_DONOTUPDATE, &valid), 3);
    EXPECT_TRUE(valid);
    EXPECT_EQ(text(field(h)), "3");
    EXPECT_EQ(value(h, SPBQ_UPDATEIFVALID, &valid), 3);
    EXPECT_EQ(text(field(h)), "03");

    // 42 is above the limit of 23, so both queries report it as invalid and return 3. They differ
    // in the field: SPBQ_UPDATEIFVALID leaves "42" there, while SPBQ_ALWAYSUPDATE puts back "03".
    WinSetWindowText(field(h), "42");
    EXPECT_EQ(value(h, SPBQ_UPDATEIFVALID, &valid), 3);
    EXPECT_FALSE(valid);
    EXPECT_EQ(text(field(h)), "42");
    EXPECT_EQ(value(h, SPBQ_ALWAYSUPDATE, &valid), 3);
    EXPECT_FALSE(valid);
    EXPECT_EQ(text(field(h)), "03");
}

// The first accepted digit replaces the selected "07". The letters are dropped, 1 and 2 fill the
// limit of two characters, and the 3 no longer fits.
TEST_F(SpinButton, NumericOnlyRefusesLettersAndTheTextLimitHolds) {
    HWND h = hour(7);
    focus(h);
    PmtType("a1b2c3");
    PmtRunUntilIdle();
    EXPECT_EQ(text(field(h)), "12");
}

TEST_F(SpinButton, ReadOnlyFieldStillSpins) {
    HWND h = make(SPBS_MASTER | SPBS_READONLY);
    // Raising the lower limit to 1 also gives the field its starting text "1", as no value is set
    // here.
    WinSendMsg(h, SPBM_SETLIMITS, MPFROMLONG(3), MPFROMLONG(1));
    focus(h);
    PmtType("2");
    PmtRunUntilIdle();
    EXPECT_EQ(text(field(h)), "1");
    press(VK_UP);
    EXPECT_EQ(text(field(h)), "2");
}

// With an array the value is the index of the choice, so "Mar" reads as 2. Text set from outside
// is looked up among the choices: "Feb" gives 1, and "May" matches none, so the index stays at 1
// and the query reports failure.
TEST_F(SpinButton, ArraysSpinThroughTheirChoices) {
    static const char *const kMonths[] = {"Jan", "Feb", "Mar"};
    HWND h = make(SPBS_MASTER);
    WinSendMsg(h, SPBM_SETARRAY, MPFROMP(kMonths), MPFROMLONG(3));
    EXPECT_EQ(text(field(h)), "Jan");
    WinSendMsg(h, SPBM_SPINDOWN, MPFROMLONG(1), nullptr);
    EXPECT_EQ(text(field(h)), "Mar");
    EXPECT_EQ(value(h), 2);
    WinSetWindowText(field(h), "Feb");
    EXPECT_EQ(value(h), 1);
    WinSetWindowText(field(h), "May");
    BOOL valid = TRUE;
    EXPECT_EQ(value(h, SPBQ_UPDATEIFVALID, &valid), 1);
    EXPECT_FALSE(valid);
}

TEST_F(SpinButton, FocusNotificationsComeFromTheSpinButton) {
    HWND h = hour(1);
    HWND other = make(kDateStyle, 304, 120);
    focus(other);
    WinSetFocus(HWND_DESKTOP, h);
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{304, SPBN_KILLFOCUS}, {kId, SPBN_SETFOCUS}}));
}

TEST_F(SpinButton, MasterArrowsSpinTheFocusedServant) {
    HWND master = hour(1);
    HWND servant = make(SPBS_SERVANT | SPBS_NUMERICONLY, 304, 120);
    WinSendMsg(servant, SPBM_SETLIMITS, MPFROMLONG(59), MPFROMLONG(0));
    WinSendMsg(servant, SPBM_SETMASTER, MPFROMHWND(master), nullptr);
    // The servant must have the focus before the click, as that is what directs the master's
    // arrows to it. The master's value staying at 1 shows that it did not spin as well.
    focus(servant);
    RECTL r = rect(master);
    click(master, r.xRight - 3, r.yTop - 3);
    EXPECT_EQ(value(servant), 1);
    EXPECT_EQ(value(master), 1);
    // A servant has no arrows: its field reaches its right edge.
    SWP swp;
    WinQueryWindowPos(field(servant), &swp);
    EXPECT_EQ(swp.x + swp.cx, rect(servant).xRight - 2);
}

TEST_F(SpinButton, DisablingGreysTheArrows) {
    HWND h = hour(1);
    RECTL r = rect(h);
    // Sampled before disabling, at a point on the up arrow, to have the enabled colour for
    // comparison.
    const ULONG enabledInk = pixel(h, r.xRight - 8, r.yTop - 6);
    WinEnableWindow(h, FALSE);
    EXPECT_FALSE(WinIsWindowEnabled(field(h)));
    EXPECT_NE(pixel(h, r.xRight - 8, r.yTop - 6), enabledInk);
}

}  // namespace
}  // namespace os2test
