// The date and time dialog: run directly on words of the test's own, for
// the limits, the field order, the packing and the ways it ends; and in a
// whole run, opened by the panel's date commands.
#include "attrs/date_dialog.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "attrs/file_status.h"
#include "kernel/desktop.h"
#include "mainwin/control_positions.h"
#include "queldo/browse/main_lists.h"
#include "res/dialog_resources.h"

using namespace queldotest;

namespace {

// Dates are written here with the calendar year; packedDate turns it into the stored offset, so
// 1996 becomes 16.
struct Date {
    USHORT day, month, year;  // year in full
};

struct Time {
    USHORT hours, minutes, seconds;
};

// The year field has seven bits, so 1980 to 2107 can be stored as 0 to 127. Day and month are not
// checked, which lets a test store day 0 or month 0.
FDATE packedDate(Date d) {
    FDATE date{};
    date.day = d.day;
    date.month = d.month;
    date.year = static_cast<USHORT>(d.year - 1980);
    return date;
}

// Seconds are kept in units of two, so an odd value loses one: 59 is stored as 29 and stands for
// 58.
FTIME packedTime(Time t) {
    FTIME time{};
    time.hours = t.hours;
    time.minutes = t.minutes;
    time.twosecs = t.seconds / 2;
    return time;
}

// Gives the packed bit fields as one word, so that a single comparison covers every bit. The copy
// through memcpy avoids reading the structure through a pointer of another type.
template <typename Packed>
USHORT wordOf(Packed packed) {
    static_assert(sizeof packed == sizeof(USHORT));
    USHORT word;
    std::memcpy(&word, &packed, sizeof word);
    return word;
}

// Looked up anew at each call, so a step can compare it with NULLHANDLE to see whether the dialog
// is still open.
HWND dateDialog() { return topLevelWindow(DLG_DATE_TIME); }

HWND spin(USHORT id) { return WinWindowFromID(dateDialog(), id); }

// What the user sees in the spin button, as a number.
LONG shown(USHORT id) {
    // Stays -1 if nothing answers the message, a value that no field of the dialog shows. The
    // buffer length of 0 below asks for a number instead of text, and SPBQ_DONOTUPDATE keeps the
    // query from changing the field.
    LONG value = -1;
    WinSendMsg(spin(id), SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    return value;
}

LONG upperLimit(USHORT id) {
    // Both start at -1, so an unanswered query cannot pass for a real limit.
    LONG upper = -1, lower = -1;
    WinSendMsg(spin(id), SPBM_QUERYLIMITS, MPFROMP(&upper), MPFROMP(&lower));
    return upper;
}

// A spin of the arrows to that value.
void spinTo(USHORT id, LONG value) { WinSendMsg(spin(id), SPBM_SETCURRENTVALUE, MPFROMLONG(value), 0); }

// Text typed over the field's whole text.
void typeInto(USHORT id, const char *text) {
    // The field has the focus before its text changes, as with a user, so that setting the focus
    // elsewhere afterwards makes the field lose it.
    WinSetFocus(HWND_DESKTOP, spin(id));
    WinSetDlgItemText(dateDialog(), id, text);
}

// Clicks with the pointer on the middle of the button instead of sending its command, so a
// disabled button behaves as it would for a user.
void clickButton(USHORT id) { click(centreOf(WinWindowFromID(dateDialog(), id))); }

bool okEnabled() { return WinIsWindowEnabled(WinWindowFromID(dateDialog(), ID_DATE_OK)) != FALSE; }

// The focus may be in the spin button or in a child of it, such as its entry field; both count as
// being in the field.
bool focusIn(USHORT id) {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    return focus == spin(id) || WinQueryWindow(focus, QW_PARENT) == spin(id);
}

// One spin of a field: its id and the value it is set to, given as two digits for the year.
struct Change {
    USHORT id;
    LONG value;
};

// Runs the dialog procedure modally on the fixture's own date and time. The dialog gets pointers
// to them, so after run() returns they show what OK stored or that nothing was stored. A test sets
// date, time and osMinorVersion before it calls run().
class DateDialog : public Shell {
protected:
    // The user profile the dialog reads its title font from is one of the
    // test's own.
    void SetUp() override {
        configFolder = os2test::makeTempFolder();
        ASSERT_FALSE(configFolder.empty());
        // Set before Shell::SetUp so that the profile is looked for in this folder from the start.
        setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
        Shell::SetUp();
        ASSERT_TRUE(registerDialogResources());
    }
    void TearDown() override {
        // The shell ends before its folder is removed.
        Shell::TearDown();
        os2test::removeTree(configFolder);
    }
    // Runs the dialog on the two words, playing the steps; its result.
    ULONG run(std::vector<User::Step> steps, ULONG dateFormat = 1) {
        DateDialogParams params{sizeof params, osMinorVersion, &time, &date, dateFormat, 30, 40, "Creation date:"};
        // The user must exist before WinDlgBox, which does not return until the dialog has ended,
        // and must outlive that call. The last step has to end the dialog, or run() would not come
        // back.
        User user(std::move(steps));
        return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, dateDialogProc, NULLHANDLE, DLG_DATE_TIME, &params);
    }
    // A leap day, so that changing only the year can already make the day invalid.
    FDATE date = packedDate({29, 2, 1996});
    FTIME time = packedTime({13, 45, 10});
    ULONG osMinorVersion = 40;
    std::string configFolder;
};

// The arguments are the month and the year counted from 1980: 16 is 1996, 17 is 1997. Year 20 is
// 2000, a leap year because 400 divides it; year 120 is 2100, which is none.
TEST(DaysInMonth, FollowsTheGregorianLeapYears) {
    const std::pair<std::pair<USHORT, USHORT>, USHORT> cases[] = {
        {{2, 16}, 29},  {{2, 17}, 28},  {{2, 20}, 29}, {{2, 120}, 28}, {{2, 0}, 29}, {{4, 5}, 30},
        {{11, 5}, 30},  {{1, 5}, 31},   {{12, 5}, 31}, {{9, 5}, 30},
    };
    for (const auto &[args, days] : cases) {
        SCOPED_TRACE(std::to_string(args.first) + "/" + std::to_string(args.second));
        EXPECT_EQ(daysInMonth(args.first, args.second), days);
    }
}

// A starting date, one change, and then the upper limit of the day field and the day it shows
// after that change.
struct LimitCase {
    Date start;
    Change change;
    LONG dayLimit, day;
};

TEST_F(DateDialog, AShorterMonthLowersTheDaysLimitAndTheDay) {
    // A day above the new limit drops to it, as 31 March 1996 becomes 29 in February. A day within
    // it stays: 15 April 2001 keeps 15, and 28 February 1997 keeps 28 when the limit rises to 29
    // in 1996.
    const LimitCase cases[] = {
        {{29, 2, 1996}, {ID_YEAR, 97}, 28, 28},  {{31, 3, 1999}, {ID_MONTH, 2}, 28, 28},
        {{31, 3, 1996}, {ID_MONTH, 2}, 29, 29},  {{31, 1, 2001}, {ID_MONTH, 4}, 30, 30},
        {{15, 4, 2001}, {ID_MONTH, 2}, 28, 15},  {{31, 1, 2100}, {ID_MONTH, 2}, 28, 28},  // 2100 is no leap year
        {{28, 2, 1997}, {ID_YEAR, 96}, 29, 28},
    };
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.start.day) + "." + std::to_string(c.start.month) + "." +
                     std::to_string(c.start.year));
        date = packedDate(c.start);
        // The steps store what they see here, because the dialog's windows are gone once run()
        // returns.
        LONG limitAtOpening = 0, dayAtOpening = 0, limit = 0, day = 0;
        const ULONG result = run({[&] {
                                      limitAtOpening = upperLimit(ID_DAY);
                                      dayAtOpening = shown(ID_DAY);
                                      spinTo(c.change.id, c.change.value);
                                      limit = upperLimit(ID_DAY);
                                      day = shown(ID_DAY);
                                  },
                                  [] { clickButton(ID_DATE_OK); }});
        // The limit at opening already follows the stored month and year instead of starting at
        // 31.
        EXPECT_EQ(limitAtOpening, daysInMonth(c.start.month, c.start.year - 1980));
        EXPECT_EQ(dayAtOpening, c.start.day);
        EXPECT_EQ(limit, c.dayLimit);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(result, 1u);
        // The lowered day is also what OK stores, although the user changed only the month or the
        // year.
        EXPECT_EQ(date.day, c.day);
    }
}

TEST_F(DateDialog, TheDateFieldsStandInTheCountrysOrder) {
    // Format 0 is month, day, year; 1 is day, month, year; 2 is year, month, day. A value outside
    // these, here 7, gets the order of format 0.
    const std::pair<ULONG, std::vector<USHORT>> cases[] = {
        {0, {ID_MONTH, ID_DAY, ID_YEAR}},
        {1, {ID_DAY, ID_MONTH, ID_YEAR}},
        {2, {ID_YEAR, ID_MONTH, ID_DAY}},
        {7, {ID_MONTH, ID_DAY, ID_YEAR}},
    };
    for (const auto &[format, order] : cases) {
        SCOPED_TRACE(format);
        std::vector<USHORT> fields{ID_DAY, ID_MONTH, ID_YEAR};
        std::vector<bool> labelsAbove;
        run({[&] {
                 auto xOf = [](USHORT id) {
                     SWP swp;
                     WinQueryWindowPos(spin(id), &swp);
                     return swp.x;
                 };
                 // Sorting the ids by the x position of their fields turns the layout into a left
                 // to right order that can be compared with the expected one.
                 std::sort(fields.begin(), fields.end(), [&](USHORT a, USHORT b) { return xOf(a) < xOf(b); });
                 for (USHORT id : fields) {
                     SWP label, field;
                     // Each label's id is one less than the id of its field.
                     WinQueryWindowPos(WinWindowFromID(dateDialog(), id - 1), &label);
                     WinQueryWindowPos(spin(id), &field);
                     // In PM y grows upwards, so a label above its field has the greater y.
                     labelsAbove.push_back(label.x == field.x && label.y > field.y);
                 }
             },
             [] { press(VK_ESC); }},
            format);
        EXPECT_EQ(fields, order);
        EXPECT_EQ(labelsAbove, std::vector<bool>(3, true));
    }
}

// Gives only a font set on the window itself: QPF_NOINHERIT keeps an owner's font from being
// reported in its place. Without one the result is the empty string.
std::string fontOf(HWND hwnd) {
    char font[64] = "";
    ULONG found = 0;
    WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &found, sizeof font, font, QPF_NOINHERIT);
    return font;
}

// titleFont is both what the test writes to the user profile and what it expects on the title bar;
// dialogFont depends on the system version alone.
struct FontCase {
    ULONG osMinorVersion;
    const char *titleFont;  // the user's
    const char *dialogFont;
};

TEST_F(DateDialog, TakesTheOlderSystemsFontAndTheUsersTitleFont) {
    const FontCase cases[] = {
        {30, "12.Helv", "8.Helv"},
        {40, "10.System Proportional", "9.WarpSans"},
    };
    for (const FontCase &c : cases) {
        SCOPED_TRACE(c.osMinorVersion);
        // Written before the dialog opens, so that this round's dialog finds this round's font.
        PrfWriteProfileString(HINI_USER, "PM_SystemFonts", "WindowTitles", c.titleFont);
        osMinorVersion = c.osMinorVersion;
        std::string dialogFont, titleBarFont;
        run({[&] {
                 dialogFont = fontOf(dateDialog());
                 titleBarFont = fontOf(WinWindowFromID(dateDialog(), FID_TITLEBAR));
             },
             [] { press(VK_ESC); }});
        EXPECT_EQ(dialogFont, c.dialogFont);
        EXPECT_EQ(titleBarFont, c.titleFont);
    }
}

// The starting values, the changes in the order they are made, and the date and time expected
// after OK.
struct PackCase {
    const char *name;
    Date startDate;
    Time startTime;
    std::vector<Change> changes;
    Date date;
    Time time;
};

// Two digits from 80 to 99 mean 1980 to 1999, and 0 to 79 mean 2000 to 2079. The opening year is
// kept whole while its digits are unchanged or restored: 2080 spun to 81 and back stays 2080, but
// 2100 spun to 1 becomes 2001. Stored values out of range are brought into it, as 31:63 becomes
// 23:59.
TEST_F(DateDialog, OkPacksTheChangedValuesIntoTheirBits) {
    const PackCase cases[] = {
        {"odd seconds", {29, 2, 1996}, {13, 45, 10}, {{ID_SECOND, 59}}, {29, 2, 1996}, {13, 45, 58}},
        {"year 05", {29, 2, 1996}, {13, 45, 10}, {{ID_YEAR, 5}}, {28, 2, 2005}, {13, 45, 10}},
        {"year 85", {1, 7, 2010}, {13, 45, 10}, {{ID_YEAR, 85}}, {1, 7, 1985}, {13, 45, 10}},
        {"year 79", {1, 7, 2010}, {13, 45, 10}, {{ID_YEAR, 79}}, {1, 7, 2079}, {13, 45, 10}},
        {"all", {1, 1, 1980}, {0, 0, 0}, {{ID_HOUR, 23}, {ID_MINUTE, 59}, {ID_SECOND, 31}, {ID_DAY, 31}, {ID_MONTH, 12},
                                           {ID_YEAR, 99}},
         {31, 12, 1999}, {23, 59, 30}},
        {"2100, time only", {15, 6, 2100}, {13, 45, 10}, {{ID_HOUR, 8}}, {15, 6, 2100}, {8, 45, 10}},
        {"2107, day only", {15, 6, 2107}, {13, 45, 10}, {{ID_DAY, 3}}, {3, 6, 2107}, {13, 45, 10}},
        {"2080, year back and forth", {15, 6, 2080}, {13, 45, 10}, {{ID_YEAR, 81}, {ID_YEAR, 80}}, {15, 6, 2080},
         {13, 45, 10}},
        {"stored out of range", {0, 0, 1990}, {31, 63, 10}, {{ID_SECOND, 20}}, {1, 1, 1990}, {23, 59, 20}},
        {"2100 to 2001", {15, 6, 2100}, {13, 45, 10}, {{ID_YEAR, 1}}, {15, 6, 2001}, {13, 45, 10}},
    };
    for (const PackCase &c : cases) {
        SCOPED_TRACE(c.name);
        date = packedDate(c.startDate);
        time = packedTime(c.startTime);
        const ULONG result = run({[&] {
                                      // The order matters: a day is set under the limit of the
                                      // month and year shown at that moment. In the case "all",
                                      // day 31 is set while January is shown, and December allows
                                      // it too.
                                      for (const Change &change : c.changes) spinTo(change.id, change.value);
                                  },
                                  [] { clickButton(ID_DATE_OK); }});
        EXPECT_EQ(result, 1u);
        // Comparing whole words also shows that the fields the user did not touch kept their bits.
        EXPECT_EQ(wordOf(date), wordOf(packedDate(c.date)));
        EXPECT_EQ(wordOf(time), wordOf(packedTime(c.time)));
    }
}

TEST_F(DateDialog, AYearTwoDigitsCannotShowOpensWithItsLastTwo) {
    date = packedDate({15, 6, 2100});
    // Starts at -1 because the expected answer is 0, the last two digits of 2100.
    LONG year = -1;
    run({[&] { year = shown(ID_YEAR); }, [] { press(VK_ESC); }});
    EXPECT_EQ(year, 0);
}

// A way to leave the dialog without OK, with a name for the failure trace.
struct Ending {
    const char *name;
    std::function<void()> end;
};

// Before a change, neither Enter, nor OK's command, nor a click on OK may close the dialog. After
// a change OK is enabled, and each other ending must still return 0 and discard that change, so
// each round starts from the same words.
TEST_F(DateDialog, OkWaitsForAChangeAndTheOtherEndingsLeaveTheWordsAlone) {
    const Ending endings[] = {
        {"Cancel", [] { clickButton(ID_DATE_CANCEL); }},
        {"Esc", [] { press(VK_ESC); }},
        {"close", [] { WinPostMsg(dateDialog(), WM_CLOSE, 0, 0); }},
    };
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        const USHORT dateBefore = wordOf(date), timeBefore = wordOf(time);
        std::vector<bool> okSeen;
        bool openAfterEnter = false, openAfterClick = false;  // OK's command and a click on it
        const ULONG result = run({[&] { okSeen.push_back(okEnabled()); },
                                  [] { press(VK_NEWLINE); },
                                  [&] {
                                      openAfterEnter = dateDialog() != NULLHANDLE;
                                      // Sent straight to the dialog, past the disabled button, so
                                      // the dialog procedure itself has to refuse the command.
                                      WinSendMsg(dateDialog(), WM_COMMAND, MPFROMSHORT(ID_DATE_OK), 0);
                                      clickButton(ID_DATE_OK);
                                  },
                                  [&] {
                                      openAfterClick = dateDialog() != NULLHANDLE;
                                      // The fixture's time has minute 45, so 7 is a real change
                                      // and enables OK.
                                      spinTo(ID_MINUTE, 7);
                                      okSeen.push_back(okEnabled());
                                  },
                                  ending.end});
        EXPECT_EQ(okSeen, (std::vector<bool>{false, true}));
        EXPECT_TRUE(openAfterEnter);
        EXPECT_TRUE(openAfterClick);
        EXPECT_EQ(result, 0u);
        EXPECT_EQ(wordOf(date), dateBefore);
        EXPECT_EQ(wordOf(time), timeBefore);
    }
}

// A field and a text for it that lies outside the field's range.
struct TypedCase {
    USHORT id;
    const char *text;
};

TEST_F(DateDialog, OkRefusesATypedValueOutOfItsRange) {
    // The date is 29 February 1996, so day 30 is out of range although other months have it. The
    // other values lie just past a limit or further out: hour 24, minute 60, second 75, month 13
    // and 0, year -1.
    const TypedCase cases[] = {
        {ID_HOUR, "24"}, {ID_MINUTE, "60"}, {ID_SECOND, "75"}, {ID_DAY, "30"},
        {ID_DAY, "0"},   {ID_MONTH, "13"},  {ID_MONTH, "0"},   {ID_YEAR, "-1"},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        const USHORT dateBefore = wordOf(date), timeBefore = wordOf(time);
        // The recorded alarms pile up over the rounds, so only those after this count belong to
        // the present one.
        const size_t alarmsBefore = os2::kernel::recordedAlarms().size();
        bool stayedOpen = false, focused = false;
        const ULONG result = run({[&] {
                                      spinTo(ID_HOUR, 1);  // a valid change first, so that OK is enabled
                                      typeInto(c.id, c.text);
                                      // The focus is moved to a field other than the one under
                                      // test; finding it back there later shows that the dialog
                                      // moved it. The hour serves for this unless it is the tested
                                      // field, and then the minute does.
                                      WinSetFocus(HWND_DESKTOP, spin(ID_HOUR == c.id ? ID_MINUTE : ID_HOUR));
                                      clickButton(ID_DATE_OK);
                                  },
                                  [&] {
                                      // Both are noted before Esc closes the dialog, after which
                                      // there would be nothing to look at.
                                      stayedOpen = dateDialog() != NULLHANDLE;
                                      focused = focusIn(c.id);
                                      press(VK_ESC);
                                  }});
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused);
        const std::vector<unsigned long> &alarms = os2::kernel::recordedAlarms();
        // One error alarm for the refused OK, and not a second one for the same value.
        EXPECT_EQ(std::count(alarms.begin() + static_cast<long>(alarmsBefore), alarms.end(), WA_ERROR), 1);
        EXPECT_EQ(result, 0u);
        EXPECT_EQ(wordOf(date), dateBefore);
        EXPECT_EQ(wordOf(time), timeBefore);
    }
}

// Walks the desktop's direct children, where the dialog lives as a top-level window, and counts
// the visible ones with its id. The enumeration handle has to be released after the walk.
int visibleDateDialogs() {
    int count = 0;
    HENUM walk = WinBeginEnumWindows(HWND_DESKTOP);
    while (HWND hwnd = WinGetNextWindow(walk))
        if (WinQueryWindowUShort(hwnd, QWS_ID) == DLG_DATE_TIME && WinIsWindowVisible(hwnd)) ++count;
    WinEndEnumWindows(walk);
    return count;
}

std::string dialogTitle() { return titleOf(dateDialog()); }

// Runs the whole program, so the dialog is opened by the main window's commands and works on the
// panel's own stamps.
class DateCommands : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        writeProfile({{"gen", "nologo", "1"}});
    }
};

// Changes the creation hour and accepts it, then opens the other two dialogs and leaves them with
// Esc. The text of the ID_LAST_WRITE line is emptied beforehand as a marker: OK must fill it
// again, and Esc must leave it empty.
TEST_F(DateCommands, EachDateLineEditsItsOwnStampOneDialogAtATime) {
    std::vector<std::string> titles;
    POINTL at{}, expected{};
    int dialogsAfterSecondCommand = 0;
    FILESTATUS3 before{}, after{};
    BOOL editedBefore = TRUE, editedAfter = FALSE;
    std::string panelAfterOk, panelLine;
    User user({[&] {
                   WinSetDlgItemText(mainWindow(), ID_LAST_WRITE, "");
                   // A copy of the stamps, taken before the dialog opens, since the panel's own
                   // are changed by OK.
                   before = appDataOf(mainWindow())->shown.editStatus;
                   editedBefore = appDataOf(mainWindow())->shown.datesEdited;
                   command(ID_CREATION);
               },
               [] { keepScreenshot("date-dialog.png"); },
               [&] {
                   titles.push_back(dialogTitle());
                   SWP dialog, main;
                   WinQueryWindowPos(dateDialog(), &dialog);
                   WinQueryWindowPos(mainWindow(), &main);
                   const SWP &group = appDataOf(mainWindow())->settings.general.ctlPos[AttributeGroup];
                   at = {dialog.x, dialog.y};
                   // The dialog's lower left corner belongs 3 pels to the right of the attribute
                   // group and level with its bottom; the group's position is relative to the main
                   // window, so that window's origin is added.
                   expected = {main.x + group.x + group.cx + 3, main.y + group.y};
                   // Given while the creation dialog is still open: it must not bring up a second
                   // one.
                   command(ID_LAST_WRITE);
                   dialogsAfterSecondCommand = visibleDateDialogs();
                   // The remainder keeps the hour valid, turning 23 into 0, and the value always
                   // differs from the old one, which enables OK for the Enter below.
                   spinTo(ID_HOUR, (shown(ID_HOUR) + 1) % 24);
                   press(VK_NEWLINE);
               },
               [&] {
                   after = appDataOf(mainWindow())->shown.editStatus;
                   editedAfter = appDataOf(mainWindow())->shown.datesEdited;
                   panelAfterOk = titleOf(WinWindowFromID(mainWindow(), ID_LAST_WRITE));
                   // Emptied again, so that a refresh after the coming Esc would show.
                   WinSetDlgItemText(mainWindow(), ID_LAST_WRITE, "");
                   command(ID_LAST_WRITE);
               },
               [&] {
                   titles.push_back(dialogTitle());
                   press(VK_ESC);
               },
               [] { command(ID_LAST_ACCESS); },
               [&] {
                   titles.push_back(dialogTitle());
                   press(VK_ESC);
               },
               [&] {
                   panelLine = titleOf(WinWindowFromID(mainWindow(), ID_LAST_WRITE));
                   press(VK_F4, true);
               },
               discardEdits});  // the edited date is not kept
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\"}), 0);
    // The titles come in the order of the commands that opened a dialog; the ID_LAST_WRITE command
    // refused earlier adds none.
    EXPECT_EQ(titles, (std::vector<std::string>{"Creation date & time:", "Last changed date & time:",
                                                "Last access date & time:"}));
    EXPECT_EQ(at.x, expected.x);
    EXPECT_EQ(at.y, expected.y);
    EXPECT_EQ(dialogsAfterSecondCommand, 1);
    EXPECT_FALSE(editedBefore);
    EXPECT_TRUE(editedAfter);
    // The changed hour lands in the creation stamp, with the same wrap at midnight as in the step.
    EXPECT_EQ(after.ftimeCreation.hours, (before.ftimeCreation.hours + 1) % 24);
    // The last write time is untouched, although its command was given while the creation dialog
    // was open.
    EXPECT_EQ(wordOf(after.ftimeLastWrite), wordOf(before.ftimeLastWrite));
    EXPECT_NE(panelAfterOk, "");
    EXPECT_EQ(panelLine, "");  // Esc leaves the panel as it was
}

}  // namespace
