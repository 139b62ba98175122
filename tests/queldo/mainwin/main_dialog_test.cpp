// The main dialog's own handling in whole runs: taking over the settings the
// notebook edited, single-click opening, and the end of a run.
#include <cstring>
#include <string>
#include <vector>

#include "mainwin/main_dialog.h"
#include "shell/main_messages.h"
#include "mainwin/settings_takeover.h"
#include "queldo/program_run.h"
#include "res/resource_ids.h"
#include "shell/heap.h"

using namespace queldotest;

namespace {

class MainDialog : public ProgramRun {};

// The copy the notebook edits and hands over when it closes.
Settings settingsCopy;

// The step runs while the program is up, and its window is gone once run returns. What the step
// sees is therefore kept in locals and checked after the run, together with the values the program
// wrote to the profile.
TEST_F(MainDialog, EditedSettingsAreTakenOverAppliedAndStored) {
    writeProfile({{"gen", "nologo", "1"}});
    // It starts zeroed, so the checks that expect true also fail when the step never ran. The two
    // that expect false could not show that by themselves.
    struct Seen {
        bool readOnlyChecked, saveButtonEnabled, browseChecked, importDefaultChecked, descriptionItemEnabled;
        bool reportCheckedIn200, reportCheckedIn11100, preferencesEnabled, prefsCleared;
        LONG typed;
    } seen{};
    User user({[&] {
                   HWND main = mainWindow();
                   AppData *app = appDataOf(main);
                   // The step flips showFileSel from whatever the start gave it, so the check mark
                   // is compared with its earlier state and not with a fixed value.
                   const bool browseBefore = itemHas(app->hmenu11100, CMD_BROWSE, MIA_CHECKED);
                   // The notebook: a window of its own, and item 11113 disabled while it is open.
                   HWND notebook = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP,
                                                   1, nullptr, nullptr);
                   // A real window handle is stored here so that prefsCleared shows a change to
                   // NULLHANDLE and not a field that was empty all along.
                   app->settings.hwndPrefs = notebook;
                   // The TRUE beside the item's id makes the menu search its submenus too. The
                   // item has to be disabled beforehand, or finding it enabled afterwards would
                   // prove nothing.
                   WinSendMsg(app->hmenu11100, MM_SETITEMATTR, MPFROM2SHORT(CMD_GENERAL_PREFERENCES, TRUE),
                              MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
                   // This copy is taken after the notebook handle was stored and so contains it.
                   // The next test takes its copy earlier.
                   settingsCopy = app->settings;
                   settingsCopy.general.subjectLength = 100;
                   settingsCopy.general.readOnly = TRUE;
                   settingsCopy.selection.showFileSel = !settingsCopy.selection.showFileSel;
                   settingsCopy.selection.browseOnlyDir = FALSE;
                   settingsCopy.import.defaultImport = ID_IMPORT_ARCHIVE;
                   // With no description file name the matching import item is expected to be
                   // disabled.
                   settingsCopy.import.descFileName[0] = '\0';
                   settingsCopy.report.reportMode = ID_REPORT_TREE;
                   // WinSendMsg returns only after the window procedure has handled the message,
                   // so the menus and settings can be read on the very next lines.
                   WinSendMsg(main, WMU_APPLYSETTINGS, MPFROMP(&settingsCopy), 0);

                   seen.readOnlyChecked = itemHas(app->hmenu200, CMD_READ_ONLY_MODE, MIA_CHECKED);
                   seen.saveButtonEnabled = WinIsWindowEnabled(WinWindowFromID(main, ID_SAVE_ATTRIBUTES));
                   seen.browseChecked = itemHas(app->hmenu11100, CMD_BROWSE, MIA_CHECKED) != browseBefore;
                   seen.importDefaultChecked = itemHas(app->hmenu200, ID_IMPORT_ARCHIVE, MIA_CHECKED) &&
                                               !itemHas(app->hmenu200, ID_IMPORT_AUTOMATIC, MIA_CHECKED);
                   seen.descriptionItemEnabled = !itemHas(app->hmenu200, ID_IMPORT_DESCRIPTION_FILE, MIA_DISABLED);
                   seen.reportCheckedIn200 = itemHas(app->hmenu200, ID_REPORT_TREE, MIA_CHECKED) &&
                                             !itemHas(app->hmenu200, ID_REPORT_SELECTED, MIA_CHECKED);
                   seen.reportCheckedIn11100 = itemHas(app->hmenu11100, ID_REPORT_TREE, MIA_CHECKED);
                   seen.preferencesEnabled = !itemHas(app->hmenu11100, CMD_GENERAL_PREFERENCES, MIA_DISABLED);
                   seen.prefsCleared = app->settings.hwndPrefs == NULLHANDLE;

                   WinSendMsg(main, WM_CONTROL, 0, 0);  // a notice of no control is ignored
                   HWND subject = WinWindowFromID(main, ID_SUBJECT);
                   WinSendMsg(subject, EM_SETREADONLY, MPFROMSHORT(FALSE), 0);  // to type the limit's worth
                   WinSetFocus(HWND_DESKTOP, subject);
                   // 150 characters are typed against the new subjectLength of 100, so the field
                   // should stop at 100 and drop the last 50.
                   PmtType(std::string(150, 'x').c_str());
                   PmtRunUntilIdle();
                   seen.typed = WinQueryWindowTextLength(subject);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
    EXPECT_TRUE(seen.readOnlyChecked);
    EXPECT_FALSE(seen.saveButtonEnabled);
    EXPECT_TRUE(seen.browseChecked);
    EXPECT_TRUE(seen.importDefaultChecked);
    EXPECT_FALSE(seen.descriptionItemEnabled);
    EXPECT_TRUE(seen.reportCheckedIn200);
    EXPECT_TRUE(seen.reportCheckedIn11100);
    EXPECT_TRUE(seen.preferencesEnabled);
    EXPECT_TRUE(seen.prefsCleared);
    EXPECT_EQ(seen.typed, 100);
    EXPECT_EQ(stored("gen", "ronly"), "1");
    EXPECT_EQ(stored("gen", "subj"), "100");
    // The mode was set as ID_REPORT_TREE in the step and must reach the profile as this decimal
    // text.
    EXPECT_EQ(stored("rep", "mode"), "2510");
}

// The notebook copies the settings before its window exists, and the main
// window's own state goes on changing while it is open: the take-over
// keeps that state and takes only what the notebook edits.
TEST_F(MainDialog, ATakeOverKeepsWhatTheMainWindowChangedMeanwhile) {
    writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
    struct Seen {
        bool prefsCleared, masksKept, metricsOfTheNewFont, heightScaled;
        std::string font;
    } seen{};
    User user({[&] {
                   HWND main = mainWindow();
                   AppData *app = appDataOf(main);
                   // From here on the copy is out of date: it has no notebook handle and still
                   // refers to the mask list freed below. Taking either over would undo the
                   // window's own changes, and the mask pointer would lead to freed memory.
                   settingsCopy = app->settings;  // as the notebook opens
                   HWND notebook = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP,
                                                   1, nullptr, nullptr);
                   app->settings.hwndPrefs = notebook;
                   // Dialog 610 replaces the mask list while the notebook is open.
                   MaskSettings &masks = app->settings.masks;
                   // The settings own their mask list and it is released with queldoFree, so the
                   // new one must come from queldoAlloc and not from a literal or a local array.
                   auto *list = static_cast<PCHAR>(queldoAlloc(8));
                   std::memcpy(list, "*.txt\0\0", 7);
                   queldoFree(masks.maskList);
                   masks.maskList = list;
                   // The length counts both terminators: five characters of "*.txt", the zero that
                   // ends the mask and the zero that ends the list make 7.
                   masks.maskListLen = 7;
                   const LONG heightBefore = app->settings.swpMain.cy;
                   // Only the name changes in the copy. Its fontCharWidth and fontHeight still
                   // belong to the old font, so the take-over has to measure the new one.
                   std::strcpy(settingsCopy.general.fontName, "14.Courier");
                   WinSendMsg(main, WMU_APPLYSETTINGS, MPFROMP(&settingsCopy), 0);

                   seen.prefsCleared = app->settings.hwndPrefs == NULLHANDLE;
                   // The pointer itself is compared, so a list with the same text at another
                   // address would fail.
                   seen.masksKept = app->settings.masks.maskList == list && app->settings.masks.maskListLen == 7;
                   FONTMETRICS metrics{};
                   // The window's own presentation space gives the metrics of the font it now
                   // uses, so the expected numbers need no table.
                   HPS hps = WinGetPS(main);
                   GpiQueryFontMetrics(hps, sizeof metrics, &metrics);
                   WinReleasePS(hps);
                   seen.metricsOfTheNewFont = app->settings.general.fontCharWidth == metrics.lAveCharWidth &&
                                              app->settings.general.fontHeight == metrics.lMaxBaselineExt;
                   seen.heightScaled = app->settings.swpMain.cy != heightBefore;
                   seen.font = app->settings.general.fontName;
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
    EXPECT_TRUE(seen.prefsCleared);
    EXPECT_TRUE(seen.masksKept);
    EXPECT_TRUE(seen.metricsOfTheNewFont);
    EXPECT_TRUE(seen.heightScaled);
    EXPECT_EQ(seen.font, "14.Courier");
    EXPECT_EQ(stored("gen", "font"), "14.Courier");
}

// Extended selection turned off keeps the first selected file, alone and
// still shown.
TEST_F(MainDialog, ExtendedSelectionTurnedOffKeepsTheFirstFileAlone) {
    for (const char *name : {"sub/a.txt", "sub/b.txt", "sub/c.txt"}) writeFile(name);
    writeProfile({{"gen", "nologo", "1"}});
    std::vector<SHORT> selected;
    std::string title;
    User user({[] {
                   HWND list = WinWindowFromID(mainWindow(), ID_FILE_LIST);
                   // The file named on the command line, a.txt, is at index 1. Adding 2 and 3
                   // gives a selection of three, which the LN_ENTER notice then opens.
                   for (SHORT i : {2, 3}) WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
                   WinSendMsg(mainWindow(), WM_CONTROL, MPFROM2SHORT(ID_FILE_LIST, LN_ENTER), MPFROMHWND(list));
               },
               [&] {
                   settingsCopy = appDataOf(mainWindow())->settings;
                   settingsCopy.selection.extendedSel = FALSE;
                   WinSendMsg(mainWindow(), WMU_APPLYSETTINGS, MPFROMP(&settingsCopy), 0);
                   HWND list = WinWindowFromID(mainWindow(), ID_FILE_LIST);
                   // LIT_FIRST and LIT_NONE have the same value, so the end can be tested only
                   // after a query. Passing the last index found asks for the next selected item
                   // after it.
                   for (SHORT i = LIT_FIRST;
                        (i = SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(i), 0))) != LIT_NONE;)
                       selected.push_back(i);
                   char text[kTextSize] = "";
                   WinQueryWindowText(mainWindow(), sizeof text, text);
                   title = text;
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a.txt"}), 0);
    EXPECT_EQ(selected, std::vector<SHORT>{1});
    EXPECT_EQ(title, "D:\\sub\\a.txt");  // no longer "a.txt & ..."
}

// What the dialog is sent while the user clicks in a list.
std::vector<ULONG> listNotices;
// Both watching procedures pass messages on through this, so a test must set it from
// WinSubclassWindow for the window of its current run.
PFNWP mainProc = nullptr;

MRESULT EXPENTRY watchControlNotices(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL) listNotices.push_back(LONGFROMMP(mp1));
    return mainProc(hwnd, msg, mp1, mp2);
}

// The stored value "1" turns single-click opening on. The other number, "5", must count as off
// although it is not zero.
TEST_F(MainDialog, ASingleClickOpensOnlyWhenSetTo) {
    for (const char *openNotify : {"1", "5"}) {
        SCOPED_TRACE(openNotify);
        writeProfile({{"gen", "nologo", "1"}, {"sel", "1clk", openNotify}});
        // The list is global and would otherwise carry the first round's notice into the second.
        listNotices.clear();
        User user({[] {
                       HWND main = mainWindow();
                       mainProc = WinSubclassWindow(main, watchControlNotices);
                       HWND list = WinWindowFromID(main, ID_FILE_LIST);
                       WinPostMsg(main, WMU_CONTROLNOTIFY, MPFROMSHORT(ID_FILE_LIST), MPFROMHWND(list));
                   },
                   [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
        // Packed like mp1 of WM_CONTROL, with the control's id in the low 16 bits and the notice
        // code in the high 16. LN_ENTER is 5, so the value is 0x00050000 plus the id. Comparing
        // whole vectors also rules out a second notice.
        const std::vector<ULONG> opened{static_cast<ULONG>(ID_FILE_LIST) | (static_cast<ULONG>(LN_ENTER) << 16)};
        EXPECT_EQ(listNotices, std::string(openNotify) == "1" ? opened : std::vector<ULONG>{});
    }
}

// The source of the last command as each late command or menu left it.
std::vector<SHORT> sourcesAfter;

MRESULT EXPENTRY watchSources(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The dialog handles the message first, unlike in watchControlNotices, because the source it
    // leaves behind is what gets recorded.
    MRESULT result = mainProc(hwnd, msg, mp1, mp2);
    if (msg == WM_COMMAND || msg == WMU_CONTEXTMENU) sourcesAfter.push_back(appDataOf(hwnd)->sourceId);
    return result;
}

TEST_F(MainDialog, AfterTheCloseHasStartedCommandsAndMenusAreIgnored) {
    writeProfile({{"gen", "nologo", "1"}});
    sourcesAfter.clear();
    User user({[] {
        HWND main = mainWindow();
        mainProc = WinSubclassWindow(main, watchSources);
        // Posted messages keep their order, so the close is handled before the command and the
        // menu. It also ends the run, which is why no step presses F4.
        WinPostMsg(main, WM_CLOSE, 0, 0);
        WinPostMsg(main, WM_COMMAND, MPFROMSHORT(ID_FIND), 0);         // a tool button names itself the source
        WinPostMsg(main, WMU_CONTEXTMENU, MPFROMSHORT(ID_SUBJECT), 0);  // a menu names its field
    }});
    EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
    // Two entries show that both late messages did arrive. Had they been acted on, the values
    // would be ID_FIND and ID_SUBJECT instead of 1.
    EXPECT_EQ(sourcesAfter, (std::vector<SHORT>{1, 1}));  // as the start left it
}

}  // namespace
