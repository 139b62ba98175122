// The preferences notebook in whole runs: what it opens with, what its
// pages' Default and Undo show, their enabling rules, and what the close
// hands to the running program and its profile.
#include <functional>
#include <map>
#include <sys/xattr.h>

#include "queldo/browse/main_lists.h"
#include "queldo/prefs/notebook_run.h"
#include "shell/heap.h"

using namespace queldotest;

namespace {

// Adds nothing to its base; it gives these tests a suite name of their own.
class Notebook : public NotebookRun {};

// Turns a page's dialog id into its index in `pages`. It needs the main window and an open
// notebook, so it is called from user steps only; an id missing from the map makes `at` throw.
HWND pageOf(USHORT dialog) {
    static const std::map<USHORT, ULONG> kOrder = {{DLG_PAGE_GENERAL, 0}, {DLG_PAGE_SELECTION, 1},
                                                   {DLG_PAGE_IMPORT, 2},  {DLG_PAGE_UNARCHIVER, 3},
                                                   {DLG_PAGE_REPORT, 4},  {DLG_PAGE_REPORT_FORMAT, 5},
                                                   {DLG_PAGE_FIND, 6}};
    return appDataOf(mainWindow())->prefs.pages[kOrder.at(dialog)];
}

// The click is sent, not posted, so the control has handled it on return. The check box test
// relies on this: it reads the new check state straight after a click.
void clickOn(HWND page, USHORT id) {
    HWND control = WinWindowFromID(page, id);
    WinSendMsg(control, BM_CLICK, MPFROMSHORT(FALSE), 0);
}

void typeText(HWND page, USHORT id, const char *text) { WinSetDlgItemText(page, id, text); }

// A button can also answer 2 for the indeterminate state; only 1 counts as checked here.
bool checked(HWND page, USHORT id) { return SHORT1FROMMR(WinSendDlgItemMsg(page, id, BM_QUERYCHECK, 0, 0)) == 1; }
bool enabledIn(HWND page, USHORT id) { return WinIsWindowEnabled(WinWindowFromID(page, id)); }

// What a page shows: each control's check state, text and whether it is
// enabled, and the spin button's value.
std::string pageState(HWND page) {
    // Builds one line per child control: id, "disabled" if it is, the check mark, the spin value
    // and the quoted text, as in "2020 '5.System VIO'". Two states of a page can then be compared
    // as plain strings. The page's Undo, Default and Help buttons are left out, so their own state
    // cannot make two snapshots differ.
    std::string state;
    HENUM walk = WinBeginEnumWindows(page);
    while (HWND control = WinGetNextWindow(walk)) {
        const USHORT id = WinQueryWindowUShort(control, QWS_ID);
        if (id == ID_PAGE_UNDO || id == ID_PAGE_DEFAULT || id == ID_PAGE_HELP) continue;
        char text[300] = "";
        WinQueryWindowText(control, sizeof text, text);
        state += std::to_string(id) + (WinIsWindowEnabled(control) ? "" : " disabled");
        // The low four bits of a button's style hold its kind. The same bits mean something else
        // in other window classes, so the kind is tested only together with the class name, "#3"
        // being the button class.
        const ULONG style = WinQueryWindowULong(control, QWL_STYLE) & 0x0F;
        char className[16] = "";
        WinQueryClassName(control, sizeof className, className);
        if (std::string(className) == "#3" && (style == BS_AUTOCHECKBOX || style == BS_AUTORADIOBUTTON))
            state += checked(page, id) ? " [x]" : " [ ]";
        if (id == ID_SUBJECT_LENGTH) {
            // Stays -1 if the query fails, which then shows in the text. A buffer length of 0 asks
            // for the value as a number, and SPBQ_DONOTUPDATE leaves the spin button's contents as
            // they are.
            LONG value = -1;
            WinSendMsg(control, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
            state += " =" + std::to_string(value);
        }
        state += std::string(" '") + text + "'\n";
    }
    // Each enumeration begun has to be ended, or its handle is lost.
    WinEndEnumWindows(walk);
    return state;
}

// The unarchiver page is not in this list, so the helpers that loop over it leave that page alone.
constexpr USHORT kFormPages[] = {DLG_PAGE_GENERAL, DLG_PAGE_SELECTION, DLG_PAGE_IMPORT,
                                 DLG_PAGE_REPORT,  DLG_PAGE_REPORT_FORMAT, DLG_PAGE_FIND};

// Edits that change every page from the opening state.
void editEveryPage() {
    // Most of these steps are clicks that toggle, so a second call straight after the first would
    // take some of them back. The test that uses this therefore presses Default or Undo between
    // two calls.
    clickOn(pageOf(DLG_PAGE_GENERAL), ID_NO_LOGO);
    clickOn(pageOf(DLG_PAGE_GENERAL), ID_SUBJECT_LENGTH_DEFAULT);
    clickOn(pageOf(DLG_PAGE_SELECTION), ID_SHOW_FILE_SEL);
    clickOn(pageOf(DLG_PAGE_SELECTION), ID_SINGLE_CLICK);
    typeText(pageOf(DLG_PAGE_IMPORT), ID_DESC_FILE, "FILES.BBS");
    clickOn(pageOf(DLG_PAGE_IMPORT), ID_IMPORT_OTHER);
    clickOn(pageOf(DLG_PAGE_REPORT), ID_AUTO_REPORT);
    clickOn(pageOf(DLG_PAGE_REPORT_FORMAT), ID_REPORT_AUTO_SAVE);
    typeText(pageOf(DLG_PAGE_REPORT_FORMAT), ID_REPORT_SAVE_FILE, "report.txt");
    clickOn(pageOf(DLG_PAGE_FIND), ID_FIND_ENABLED);
}

void pressOnEveryPage(USHORT button) {
    for (USHORT page : kFormPages) WinSendMsg(pageOf(page), WM_COMMAND, MPFROMSHORT(button), 0);
}

std::map<USHORT, std::string> everyPage() {
    std::map<USHORT, std::string> states;
    for (USHORT page : kFormPages) states[page] = pageState(pageOf(page));
    return states;
}

// The first run opens the notebook on a nearly empty profile to record the built-in values. The
// second opens it on stored values that differ on each form page, edits, presses Default, edits
// and presses Undo twice over. The repeated Undo shows that neither an edit nor an earlier Undo
// moves the state it returns to.
TEST_F(Notebook, DefaultShowsTheBuiltInValuesAndUndoTheOpeningOnes) {
    writeProfile({{"gen", "nologo", "1"}});
    std::map<USHORT, std::string> builtIn;
    withNotebook({[&] {
        builtIn = everyPage();
        builtIn[DLG_PAGE_GENERAL].clear();  // the logo setting is not the default here: compared below
    }});
    writeProfile({{"gen", "nologo", "1"}, {"gen", "subj", "-60"}, {"gen", "font", "10.Courier"},
                  {"sel", "extsel", "0"}, {"sel", "1clk", "1"}, {"imp", "def_imp", "2209"},
                  {"imp", "imp_to", "2206"}, {"imp", "view", "0"}, {"rep", "autorep", "1"}, {"rep", "mode", "2510"},
                  {"rep", "form", "1"}, {"rep", "formprg", "fmt.exe"}, {"find", "flag", "1"}});
    std::map<USHORT, std::string> opened, afterDefault, afterUndo;
    withNotebook({[&] { opened = everyPage(); }, editEveryPage, [] { pressOnEveryPage(ID_PAGE_DEFAULT); },
                  [&] { afterDefault = everyPage(); }, editEveryPage, [] { pressOnEveryPage(ID_PAGE_UNDO); },
                  editEveryPage, [] { pressOnEveryPage(ID_PAGE_UNDO); }, [&] { afterUndo = everyPage(); }});
    for (USHORT page : kFormPages) {
        SCOPED_TRACE(page);
        if (page != DLG_PAGE_GENERAL) EXPECT_EQ(afterDefault[page], builtIn[page]);
        EXPECT_EQ(afterUndo[page], opened[page]);
        // Guards the two checks above: if the opening values equalled the built-in ones, Default
        // and Undo could be mixed up unnoticed.
        EXPECT_NE(opened[page], afterDefault[page]);
    }
    // The general page was skipped in the comparison with the built-in values, so three of its
    // controls are looked up by id instead. The spin button must be disabled and show 40, although
    // the profile held -60.
    EXPECT_NE(afterDefault[DLG_PAGE_GENERAL].find("2011 [ ]"), std::string::npos) << afterDefault[DLG_PAGE_GENERAL];
    EXPECT_NE(afterDefault[DLG_PAGE_GENERAL].find("2020 '5.System VIO'"), std::string::npos);
    EXPECT_NE(afterDefault[DLG_PAGE_GENERAL].find("2016 disabled =40"), std::string::npos);
}

// The notebook is closed by the step itself, so the close in withNotebook finds no window and does
// nothing. Equal pointers before and after show that closing without an edit keeps the database
// block already in use instead of putting a new one in its place.
TEST_F(Notebook, AnUntouchedCloseKeepsTheSettingsAndTheirDatabaseAndStoresItsPlace) {
    writeProfile({{"gen", "nologo", "1"}, {"gen", "subj", "-60"}, {"sel", "1clk", "1"}, {"imp", "4OS2", "FILES.BBS"}});
    PBYTE before = nullptr, after = nullptr;
    bool disabledWhileOpen = false, enabledAfter = false;
    std::vector<User::Step> steps{[&] {
        before = appDataOf(mainWindow())->settings.import.unarcData;
        disabledWhileOpen = itemHas(appDataOf(mainWindow())->hmenu11100, CMD_GENERAL_PREFERENCES, MIA_DISABLED) &&
                            itemHas(appDataOf(mainWindow())->hmenu200, CMD_GENERAL_PREFERENCES, MIA_DISABLED);
        // With SWP_MOVE alone, the zero size and the null window to insert behind are ignored.
        // Only the position changes, and the close must store it.
        WinSetWindowPos(topLevelWindow(DLG_PREFERENCES), NULLHANDLE, 123, 45, 0, 0, SWP_MOVE);
        WinSendMsg(topLevelWindow(DLG_PREFERENCES), WM_CLOSE, 0, 0);
    },
                                  [&] {
                                      after = appDataOf(mainWindow())->settings.import.unarcData;
                                      enabledAfter = !itemHas(appDataOf(mainWindow())->hmenu11100,
                                                              CMD_GENERAL_PREFERENCES, MIA_DISABLED);
                                  }};
    withNotebook(steps);
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(after, before);
    EXPECT_EQ(stored("gen", "subj"), "-60");
    EXPECT_EQ(stored("sel", "1clk"), "1");
    EXPECT_EQ(stored("imp", "4OS2"), "FILES.BBS");
    // The profile names no database, so this is the built-in one: two index slots of 16 bytes, one
    // for the entry and one for the end, and 37 bytes of strings make 69.
    EXPECT_EQ(storedSize("imp", "unarc"), 69u);
    const POINTL place = storedRecord<POINTL>("pos", "pref");
    EXPECT_EQ(place.x, 123);
    EXPECT_EQ(place.y, 45);
}

// The sign of "subj" tells whether the Default box is ticked, while the number stays: -60 becomes
// 60 when the box is cleared, and -25 survives untouched. "1clk" knows 1 for on and is written as
// 5 for off, so a stored 7 is shown as off and comes back as 5. Modes are stored as numbers such
// as 2210.
TEST_F(Notebook, WhatThePagesShowIsStored) {
    const struct {
        const char *what;
        std::vector<std::array<const char *, 3>> profile;
        std::function<void()> edit;
        const char *app, *key, *value;
    } cases[] = {
        {"subject length -60 to 60", {{"gen", "subj", "-60"}},
         [] { clickOn(pageOf(DLG_PAGE_GENERAL), ID_SUBJECT_LENGTH_DEFAULT); }, "gen", "subj", "60"},
        {"the standard subject length kept", {{"gen", "subj", "-25"}}, [] {}, "gen", "subj", "-25"},
        {"single click on", {}, [] { clickOn(pageOf(DLG_PAGE_SELECTION), ID_SINGLE_CLICK); }, "sel", "1clk", "1"},
        {"single click off", {{"sel", "1clk", "1"}}, [] { clickOn(pageOf(DLG_PAGE_SELECTION), ID_SINGLE_CLICK); },
         "sel", "1clk", "5"},
        {"a stored value other than 1 shows off", {{"sel", "1clk", "7"}}, [] {}, "sel", "1clk", "5"},
        {"select all, disabled, still stored", {{"sel", "allfiles", "1"}},
         [] { clickOn(pageOf(DLG_PAGE_SELECTION), ID_EXTENDED_SEL); }, "sel", "allfiles", "1"},
        {"a default import mode", {}, [] { clickOn(pageOf(DLG_PAGE_IMPORT), ID_IMPORT_ARCHIVE); }, "imp", "def_imp",
         "2210"},
        {"the user program", {}, [] { typeText(pageOf(DLG_PAGE_IMPORT), ID_PROGRAM, "unpack.exe"); }, "imp",
         "xtrprg", "unpack.exe"},
        {"the default report", {}, [] { clickOn(pageOf(DLG_PAGE_REPORT), ID_REPORT_TREE); }, "rep", "mode", "2510"},
        {"the find program", {}, [] { typeText(pageOf(DLG_PAGE_FIND), ID_PROGRAM, "grep"); }, "find", "prg", "grep"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::array<const char *, 3>> keys{{"gen", "nologo", "1"}};
        keys.insert(keys.end(), c.profile.begin(), c.profile.end());
        // Each run writes its settings to the profile. Removing the file keeps the values stored
        // for one case from becoming the starting values of the next.
        std::filesystem::remove(host("my.ini"));
        writeProfile(keys);
        withNotebook({c.edit});
        EXPECT_EQ(stored(c.app, c.key), c.value);
    }
}

// Emptying the description file name disables its mode and moves the mark to Automatic, but the
// displaced choice is remembered and returns with the text. Choosing Other in between drops that
// memory, so typing "X" leaves Other marked. The user-defined mode needs file, program and
// parameters; with two of the three it is still disabled.
TEST_F(Notebook, ModesWhoseSourceIsNotSetUpAreDisabledAndComeBack) {
    writeProfile({{"gen", "nologo", "1"}, {"imp", "def_imp", "2209"}});
    std::vector<std::string> seen;
    // Writes down the names of the marked modes, so two marks at once would show as
    // "AutomaticOther". The suffixes work in opposite ways: the 4DOS mode is mentioned when it is
    // disabled, the user mode when it is enabled.
    auto note = [&seen](const char *what) {
        HWND page = pageOf(DLG_PAGE_IMPORT);
        seen.push_back(std::string(what) + ": " + (checked(page, ID_IMPORT_DESCRIPTION_FILE) ? "4DOS" : "") +
                       (checked(page, ID_IMPORT_AUTOMATIC) ? "Automatic" : "") +
                       (checked(page, ID_IMPORT_OTHER) ? "Other" : "") +
                       (checked(page, ID_IMPORT_USER_DEFINED) ? "User" : "") +
                       (enabledIn(page, ID_IMPORT_DESCRIPTION_FILE) ? "" : ", 4DOS disabled") +
                       (enabledIn(page, ID_IMPORT_USER_DEFINED) ? ", User enabled" : ""));
    };
    // The page exists only once the notebook is open, so the first step fetches the handle and the
    // later ones share it by reference.
    HWND page = NULLHANDLE;
    withNotebook({[&] { page = pageOf(DLG_PAGE_IMPORT); },
                  [&] { typeText(page, ID_DESC_FILE, ""); note("emptied"); },
                  [&] { typeText(page, ID_DESC_FILE, "DESCRIPT.ION"); note("typed again"); },
                  [&] { typeText(page, ID_DESC_FILE, ""); clickOn(page, ID_IMPORT_OTHER); },
                  [&] { typeText(page, ID_DESC_FILE, "X"); note("Other chosen meanwhile"); },
                  [&] {
                      typeText(page, ID_FILE_TO_IMPORT, "out.txt");
                      typeText(page, ID_PROGRAM, "prog");
                      note("two of three");
                      // The third field completes the user-defined source. It has to come before
                      // the click, because until then the radio button is disabled.
                      typeText(page, ID_PARAMETERS, "%i");
                      clickOn(page, ID_IMPORT_USER_DEFINED);
                      typeText(page, ID_PROGRAM, "");
                      note("user program emptied");
                      typeText(page, ID_PROGRAM, "prog");
                      note("user program again");
                  }});
    EXPECT_EQ(seen, (std::vector<std::string>{"emptied: Automatic, 4DOS disabled", "typed again: 4DOS",
                                              "Other chosen meanwhile: Other", "two of three: Other",
                                              "user program emptied: Automatic",
                                              "user program again: User, User enabled"}));
    // The mode stored is the one that came back when the program was typed again, not Automatic,
    // which stood in for it meanwhile.
    EXPECT_EQ(stored("imp", "def_imp"), "2211");
}

// Each box is checked and then clicked, twice over. That covers both of its states whichever one
// it opens with, and leaves it as it was found.
TEST_F(Notebook, EachCheckBoxEnablesWhatItGoverns) {
    writeProfile({{"gen", "nologo", "1"}});
    struct Rule {
        USHORT page, box;
        std::vector<USHORT> governed;
    };
    const Rule rules[] = {
        {DLG_PAGE_GENERAL, ID_SUBJECT_LENGTH_DEFAULT, {ID_SUBJECT_LENGTH}},
        {DLG_PAGE_SELECTION, ID_EXTENDED_SEL, {ID_SELECT_ALL_FILES}},
        {DLG_PAGE_SELECTION, ID_SHOW_FILE_SEL, {ID_BROWSE_ONLY_DIR}},
        {DLG_PAGE_REPORT, ID_AUTO_REPORT, {ID_AUTO_REPORT_ONLY_DIR, ID_REPORT_SHOW, ID_REPORT_HIDE, ID_REPORT_SHOW_ONLY}},
        {DLG_PAGE_REPORT_FORMAT, ID_REPORT_FORMAT, {ID_PROGRAM_LABEL, ID_PROGRAM, ID_PARAMETERS_LABEL, ID_PARAMETERS}},
        {DLG_PAGE_REPORT_FORMAT, ID_REPORT_AUTO_SAVE, {ID_REPORT_SAVE_LABEL, ID_REPORT_SAVE_FILE}},
        {DLG_PAGE_FIND, ID_FIND_ENABLED, {ID_PROGRAM_LABEL, ID_PROGRAM, ID_PARAMETERS_LABEL, ID_PARAMETERS}},
    };
    // Mismatches are collected as "box control" id pairs, so a single run reports all of them.
    std::vector<std::string> wrong;
    withNotebook({[&] {
        for (const Rule &rule : rules) {
            HWND page = pageOf(rule.page);
            for (int click = 0; click < 2; ++click) {
                // The subject's Default box disables the spin button; every other box enables.
                const bool on = checked(page, rule.box) != (rule.box == ID_SUBJECT_LENGTH_DEFAULT);
                for (USHORT id : rule.governed)
                    if (enabledIn(page, id) != on) wrong.push_back(std::to_string(rule.box) + " " + std::to_string(id));
                clickOn(page, rule.box);
            }
        }
    }});
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

// The pages get their font when the notebook opens. withNotebook has already opened it under the
// real version, so the step closes it, sets the version in the settings and opens it again. Minor
// version 30 must give 8.Helv and 40 must give 9.WarpSans.
TEST_F(Notebook, AnOldSystemGivesThePagesHelv) {
    writeProfile({{"gen", "nologo", "1"}});
    for (ULONG minor : {30ul, 40ul}) {
        SCOPED_TRACE(minor);
        std::string font;
        withNotebook({[&] {
            WinSendMsg(topLevelWindow(DLG_PREFERENCES), WM_CLOSE, 0, 0);
            appDataOf(mainWindow())->settings.osMinorVersion = minor;
            command(CMD_GENERAL_PREFERENCES);
            char name[64] = "";
            // QPF_NOINHERIT asks for a font set on the page itself; one inherited from an owner
            // window would not count. If there is none, the name stays empty and the check fails.
            WinQueryPresParam(pageOf(DLG_PAGE_FIND), PP_FONTNAMESIZE, 0, nullptr, sizeof name, name, QPF_NOINHERIT);
            font = name;
        }});
        EXPECT_EQ(font, minor == 30 ? "8.Helv" : "9.WarpSans");
    }
}

// The first count is taken after one opening and closing, so windows that stay after the first use
// do not count as left behind. One window lost per round would raise the second count by 20.
TEST_F(Notebook, OpeningAndClosingLeavesNoWindowBehind) {
    writeProfile({{"gen", "nologo", "1"}});
    auto countWindows = [] {
        int count = 0;
        // Walks the direct children of the desktop only, so controls inside a window are not
        // counted.
        HENUM walk = WinBeginEnumWindows(HWND_DESKTOP);
        while (WinGetNextWindow(walk)) ++count;
        WinEndEnumWindows(walk);
        return count;
    };
    int before = 0, after = 0;
    std::vector<User::Step> steps{[&] {
        WinSendMsg(topLevelWindow(DLG_PREFERENCES), WM_CLOSE, 0, 0);
    }, [&] { before = countWindows(); }};
    for (int i = 0; i < 20; ++i) {
        steps.push_back([] { command(CMD_GENERAL_PREFERENCES); });
        steps.push_back([] { WinSendMsg(topLevelWindow(DLG_PREFERENCES), WM_CLOSE, 0, 0); });
    }
    steps.push_back([&] {
        after = countWindows();
        // Checked inside a step, because the application data is reached through the main window,
        // which is gone after the run.
        EXPECT_EQ(appDataOf(mainWindow())->settings.hwndPrefs, NULLHANDLE);
    });
    withNotebook(steps);
    EXPECT_EQ(after, before);
}

// The notebook was opened while read-only mode was off. Its close must not write that older value
// over the one the menu command has set since.
TEST_F(Notebook, ReadOnlyModeSwitchedMeanwhileByItsMenuItemStays) {
    writeProfile({{"gen", "nologo", "1"}});
    BOOL afterClose = FALSE;
    withNotebook({[] { WinSendMsg(mainWindow(), WM_COMMAND, MPFROMSHORT(CMD_READ_ONLY_MODE), 0); },
                  [&] {
                      WinSendMsg(topLevelWindow(DLG_PREFERENCES), WM_CLOSE, 0, 0);
                      afterClose = appDataOf(mainWindow())->settings.general.readOnly;
                  }});
    EXPECT_TRUE(afterClose);
    EXPECT_EQ(stored("gen", "ronly"), "1");
}

// The subject of 50 characters fits the opening limit of 60. Ticking Default lowers the limit to
// 40, yet the subject on display must keep its 50 characters. The profile then holds -60: the
// default is in force and the user's own number is kept.
TEST_F(Notebook, ALowerSubjectLimitNeverCutsTheShownSubject) {
    writeFile("long.txt", "x");
    const std::string subject(50, 's');
    // An OS/2 extended attribute of type ASCII begins with the type 0xFFFD and a 16-bit length,
    // both with the low byte first. For 50 characters the header is FD FF 32 00.
    std::string value = {char(0xFD), char(0xFF), char(subject.size()), 0};
    value += subject;
    // Fails on a host file system without user attributes; stopping here avoids a misleading
    // length later.
    ASSERT_EQ(setxattr(host("long.txt").c_str(), "user..SUBJECT", value.data(), value.size(), 0), 0);
    writeProfile({{"gen", "nologo", "1"}, {"gen", "subj", "60"}});
    LONG shown = 0;
    // withNotebook passes only the profile argument. This run also has to open a file, so it lists
    // its steps itself.
    User user({[] { command(CMD_GENERAL_PREFERENCES); },
               [] { clickOn(appDataOf(mainWindow())->prefs.pages[0], ID_SUBJECT_LENGTH_DEFAULT); },  // to 40
               [&] {
                   WinSendMsg(topLevelWindow(DLG_PREFERENCES), WM_CLOSE, 0, 0);
                   shown = WinQueryDlgItemTextLength(mainWindow(), ID_SUBJECT);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\long.txt"}), 0);
    EXPECT_EQ(shown, 50);
    EXPECT_EQ(stored("gen", "subj"), "-60");
}

// The mask dialog stores its list in the profile while the notebook is open. The close of the
// notebook, which comes later, must not undo that.
TEST_F(Notebook, MasksStoredWhileItIsOpenAreKept) {
    writeProfile({{"gen", "nologo", "1"}});
    withNotebook({[] { WinPostMsg(mainWindow(), WM_COMMAND, MPFROMSHORT(CMD_MASK), 0); },
                  [] {
                      HWND masks = topLevelWindow(DLG_MASK);
                      ASSERT_NE(masks, NULLHANDLE);
                      WinSetDlgItemText(masks, ID_MASK_COMBO, "*.diz");
                      // Store comes before OK, because OK ends the dialog.
                      WinSendMsg(masks, WM_COMMAND, MPFROMSHORT(ID_MASK_STORE), 0);
                      WinSendMsg(masks, WM_COMMAND, MPFROMSHORT(ID_MASK_OK), 0);
                  }});
    const std::string masks = storedBytes("mask", "ext");
    EXPECT_NE(masks.find("*.diz"), std::string::npos) << masks;
}

}  // namespace
