// The main window's commands and context menus in whole runs: the user
// right-clicks, picks menu items by their mnemonics and watches the fields,
// the clipboard, the check marks, the messages and the profile.
#include <cstdint>
#include <cstring>

#include "mainwin/main_dialog.h"
#include "queldo/program_run.h"
#include "res/resource_ids.h"

using namespace queldotest;

namespace {

// Not a control's id: placeOf tests for it before it looks up any control.
constexpr USHORT kBackground = 0;  // a place of the dialog outside all its controls

// Looks the window up on every call, since a test may run the program several times and each run
// has its own main window.
HWND control(USHORT id) { return WinWindowFromID(mainWindow(), id); }

// A point of the group box that none of the controls it encloses covers.
POINTL freePlaceOfGroup(USHORT id) {
    SWP group;
    WinQueryWindowPos(control(id), &group);
    // Presentation Manager counts y upwards from the bottom, so this scan starts just below the
    // group's top edge and works down in steps of two.
    for (LONG y = group.y + group.cy - 3; y > group.y; y -= 2)
        for (LONG x = group.x + 3; x < group.x + group.cx - 3; x += 2) {
            POINTL at{x, y};
            // FALSE limits the search to the dialog's direct children, which is enough to tell the
            // group from the controls lying over it.
            HWND under = WinWindowFromPoint(mainWindow(), &at, FALSE);
            if (under != control(id) && under != mainWindow()) continue;
            // The scan works in the dialog's coordinates, but the pointer is moved in those of the
            // desktop.
            WinMapWindowPoints(mainWindow(), HWND_DESKTOP, &at, 1);
            return at;
        }
    // This records a failure without stopping the test, which goes on with the point 0, 0.
    ADD_FAILURE() << "no free place in the group box";
    return {};
}

// The centre of the group box may be covered by one of the controls it encloses, so the group and
// the background need a search for a free point.
POINTL placeOf(USHORT id) {
    if (id == kBackground) return freePlaceIn(mainWindow());
    if (id == ID_ATTRIBUTE_GROUP) return freePlaceOfGroup(id);
    return centreOf(control(id));
}

// The pointer has to be in place before the button goes down, because the place of the click
// decides which window gets the request.
void rightClick(POINTL at) {
    PmtPointerMove(at.x, at.y);
    PmtPointerButton(2, TRUE);
    PmtPointerButton(2, FALSE);
}

// The popup menu that is open now (its id is its resource's), or 0.
HWND openMenu() {
    // If both menus were open, only the text fields' menu would be returned; the context menu test
    // therefore checks separately that just one is.
    for (USHORT id : {MENU_TEXT_FIELDS, MENU_WINDOW})
        if (HWND menu = topLevelWindow(id)) return menu;
    return NULLHANDLE;
}

HAB hab() { return WinQueryAnchorBlock(mainWindow()); }

// A null text leaves the clipboard empty, which is how a test gets a disabled Paste item.
void setClipboard(const char *text) {
    WinOpenClipbrd(hab());
    WinEmptyClipbrd(hab());
    if (text) {
        PVOID mem = nullptr;
        // Clipboard data given as a pointer must lie in shared memory that can be given to other
        // processes. The extra byte is for the closing zero. Once set, the block belongs to the
        // clipboard and is not freed here.
        DosAllocSharedMem(&mem, nullptr, std::strlen(text) + 1, PAG_COMMIT | PAG_READ | PAG_WRITE | OBJ_GIVEABLE);
        std::strcpy(static_cast<char *>(mem), text);
        // The address travels as a ULONG, so it must fit into 32 bits.
        WinSetClipbrdData(hab(), static_cast<ULONG>(reinterpret_cast<uintptr_t>(mem)), CF_TEXT, CFI_POINTER);
    }
    WinCloseClipbrd(hab());
}

std::string clipboard() {
    WinOpenClipbrd(hab());
    const ULONG data = WinQueryClipbrdData(hab(), CF_TEXT);
    // The text is copied while the clipboard is still open, because the memory belongs to the
    // clipboard. "(none)" tells missing text apart from empty text.
    std::string text = data ? reinterpret_cast<const char *>(static_cast<uintptr_t>(data)) : "(none)";
    WinCloseClipbrd(hab());
    return text;
}

std::string textOf(USHORT id) {
    char text[256] = "";
    WinQueryDlgItemText(mainWindow(), id, sizeof text, text);
    return text;
}

// The subject is an entry field, which takes both ends of the selection packed into one parameter;
// the comment is a multi-line field, which takes them as two.
void select(USHORT id, SHORT first, SHORT last) {
    if (id == ID_SUBJECT)
        WinSendMsg(control(id), EM_SETSEL, MPFROM2SHORT(first, last), 0);
    else
        WinSendMsg(control(id), MLM_SETSEL, MPFROMLONG(first), MPFROMLONG(last));
}

// Menu items chosen the way a user picks them from the keyboard, one
// mnemonic per menu level.
void choose(const char *mnemonics) { PmtType(mnemonics); }

// Posted, not sent, so the step returns at once even if the command opens a message box that a
// later step has to answer.
void postCommand(USHORT id) { WinPostMsg(mainWindow(), WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE)); }

class Commands : public ProgramRun {
protected:
    // Runs the program with these steps after its window is up, then
    // exits with the Exit command, discarding any edits.
    void runWith(std::vector<User::Step> steps, std::vector<std::array<const char *, 3>> keys = {}) {
        // Added to the keys of every run, after those the test passes in.
        keys.push_back({"gen", "nologo", "1"});
        writeProfile(keys);
        // A failed assertion in here leaves only this step; the steps after it still run.
        steps.insert(steps.begin(), [] { ASSERT_NE(mainWindow(), 0u); });
        steps.push_back([] { postCommand(CMD_EXIT); });
        steps.push_back(discardEdits);
        User user(steps);
        EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
        // Copied because the user exists only inside this method, while the tests check the
        // results after it returns. Each run replaces those of the run before.
        messages = user.messages();
        icons = user.icons();
    }
    std::vector<std::string> messages;
    std::vector<std::string> icons;
};

// The expected source is either the control itself or DLG_MAIN, where the click is left to the
// dialog. The label is the mixed case: it gets the window's menu but is named as the source.
struct ContextCase {
    USHORT place;
    USHORT menu;
    bool importEnabled;
    SHORT source;  // the control the menu is for
};

// Controls that report the request themselves name it; the others leave it
// to the dialog.
const ContextCase kContextCases[] = {
    {ID_SUBJECT, MENU_TEXT_FIELDS, true, ID_SUBJECT},
    {ID_KEYPHRASES, MENU_TEXT_FIELDS, false, ID_KEYPHRASES},
    {ID_COMMENT, MENU_TEXT_FIELDS, true, ID_COMMENT},
    {ID_COMMENT_LABEL, MENU_WINDOW, false, ID_COMMENT_LABEL},
    {kBackground, MENU_WINDOW, false, DLG_MAIN},
    {ID_STATUS_BAR, MENU_WINDOW, false, DLG_MAIN},
    {ID_ATTRIBUTE_GROUP, MENU_WINDOW, false, DLG_MAIN},
    {ID_ARCHIVED, MENU_WINDOW, false, DLG_MAIN},
};

TEST_F(Commands, ARightClickOpensTheMenuOfThatPlaceWithTheEditItemsThatApply) {
    for (const ContextCase &c : kContextCases) {
        SCOPED_TRACE(c.place);
        USHORT menuId = 0;
        SHORT sourceId = 0;
        // Starts as true, and the ids as 0, so that a step that never ran cannot pass for a
        // correct result.
        bool bothMenus = true;
        // The steps may capture the case and the locals by reference, because runWith returns only
        // after the program has ended.
        runWith({[] { setClipboard(nullptr); },
                 [&c] { rightClick(placeOf(c.place)); },
                 [&] {
                     HWND menu = openMenu();
                     menuId = WinQueryWindowUShort(menu, QWS_ID);
                     bothMenus = topLevelWindow(MENU_TEXT_FIELDS) && topLevelWindow(MENU_WINDOW);
                     // Has to be read inside a step, while the main window and its data exist.
                     sourceId = appDataOf(mainWindow())->sourceId;
                     if (menu && c.menu == MENU_TEXT_FIELDS) {
                         // Nothing is selected or changed and the clipboard is empty, so none of
                         // the edit items has anything to act on.
                         for (USHORT item : {CMD_UNDO, CMD_CUT, CMD_COPY, CMD_CLEAR, CMD_PASTE})
                             EXPECT_TRUE(itemHas(menu, item, MIA_DISABLED)) << item;
                         EXPECT_EQ(itemHas(menu, CMD_IMPORT, MIA_DISABLED), !c.importEnabled);
                     }
                     // The menu is closed first so that the Exit command which runWith posts next
                     // does not meet an open menu.
                     press(VK_ESC);
                 }});
        EXPECT_EQ(menuId, c.menu);
        EXPECT_EQ(sourceId, c.source);
        EXPECT_FALSE(bothMenus);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(Commands, TheEditItemsFollowTheSelectionTheChangesAndTheClipboard) {
    for (USHORT field : {ID_SUBJECT, ID_COMMENT}) {
        SCOPED_TRACE(field);
        std::vector<std::pair<USHORT, bool>> enabled;
        // Together these steps meet the condition of every edit item: text on the clipboard for
        // Paste, a change for Undo, and a selection for Cut, Copy and Clear.
        runWith({[field] {
                     setClipboard("text");
                     WinSetDlgItemText(mainWindow(), field, "alpha beta");
                     // The change count is set directly in the program's data, without typing into
                     // the field.
                     appDataOf(mainWindow())->shown.subjectChanges = 1;
                     select(field, 0, 5);
                     rightClick(centreOf(control(field)));
                 },
                 [&] {
                     HWND menu = openMenu();
                     for (USHORT item : {CMD_UNDO, CMD_CUT, CMD_COPY, CMD_PASTE, CMD_CLEAR})
                         enabled.push_back({item, !itemHas(menu, item, MIA_DISABLED)});
                     press(VK_ESC);
                 }});
        for (auto [item, on] : enabled) EXPECT_TRUE(on) << item;
    }
}

// Each Edit command on "alpha beta" with "alpha" selected and "gamma" on the
// clipboard; the subject field's text before its last change is "before".
struct EditCase {
    // The test puts an "e" in front to open the submenu, so Cut is typed as "et".
    const char *mnemonic;  // in the Edit submenu
    const char *subjectText;
    const char *commentText;
    const char *clipboardText;
};

// Cut and Clear leave the same text and differ only on the clipboard: Cut puts "alpha" there,
// while Clear keeps "gamma".
const EditCase kEditCases[] = {
    {"t", " beta", " beta", "alpha"},          // Cut
    {"c", "alpha beta", "alpha beta", "alpha"},  // Copy
    {"p", "gamma beta", "gamma beta", "gamma"},  // Paste
    {"e", " beta", " beta", "gamma"},          // Clear
    {"u", "before", "", "gamma"},              // Undo: the comment's own undo takes back its text
};

TEST_F(Commands, TheEditCommandsActOnTheFieldTheMenuWasOpenedFor) {
    for (const EditCase &c : kEditCases) {
        for (USHORT field : {ID_SUBJECT, ID_COMMENT}) {
            SCOPED_TRACE(std::string(c.mnemonic) + " on " + std::to_string(field));
            std::string text, other, clip;
            const USHORT otherField = field == ID_SUBJECT ? ID_COMMENT : ID_SUBJECT;
            runWith({[field, otherField] {
                         setClipboard("gamma");
                         // Must come before the texts below. When the subject is under test,
                         // "alpha beta" then replaces "before", which makes "before" the text that
                         // Undo restores.
                         WinSetDlgItemText(mainWindow(), ID_SUBJECT, "before");  // what Undo brings back
                         WinSetDlgItemText(mainWindow(), otherField, "alpha beta");
                         // The other field gets the same text and selection, so a command sent to
                         // the wrong field would visibly change it.
                         select(otherField, 0, 5);
                         WinSetDlgItemText(mainWindow(), field, "alpha beta");
                         select(field, 0, 5);
                         rightClick(centreOf(control(field)));
                     },
                     [&c] { choose((std::string("e") + c.mnemonic).c_str()); },
                     [&] {
                         text = textOf(field);
                         other = textOf(otherField);
                         clip = clipboard();
                     }});
            EXPECT_EQ(text, field == ID_SUBJECT ? c.subjectText : c.commentText);
            // The field without the menu must stay as it was, whichever of the two that is.
            EXPECT_EQ(other, "alpha beta");
            EXPECT_EQ(clip, c.clipboardText);
        }
    }
}

TEST_F(Commands, ReadOnlyModeTogglesWithItsCheckMarkAndIsStoredAtExit) {
    for (const char *start : {"0", "1"}) {
        SCOPED_TRACE(start);
        bool checked200 = false, checked11100 = false, subjectReadOnly = false;
        runWith({[] { rightClick(freePlaceIn(mainWindow())); },
                 [] { choose("or"); },
                 [&] {
                     AppData *app = appDataOf(mainWindow());
                     // The item exists in two menus, and both check marks have to follow the one
                     // setting.
                     checked200 = itemHas(app->hmenu200, CMD_READ_ONLY_MODE, MIA_CHECKED);
                     checked11100 = itemHas(app->hmenu11100, CMD_READ_ONLY_MODE, MIA_CHECKED);
                     subjectReadOnly = LONGFROMMR(WinSendMsg(control(ID_SUBJECT), EM_QUERYREADONLY, 0, 0)) != 0;
                 }},
                {{"gen", "ronly", start}});
        // The command toggles, so a start at "0" must end switched on and stored as "1", and a
        // start at "1" the other way round.
        const bool on = std::strcmp(start, "0") == 0;
        EXPECT_EQ(checked200, on);
        EXPECT_EQ(checked11100, on);
        EXPECT_EQ(subjectReadOnly, on);
        EXPECT_EQ(stored("gen", "ronly"), on ? "1" : "0");
        // The next round then starts without the profile this one stored.
        std::filesystem::remove(host("my.ini"));
    }
}

TEST_F(Commands, EachReportItemShowsItsMessageOnly) {
    runWith({[] { postCommand(ID_REPORT_SELECTED); }, [] { postCommand(ID_REPORT_ALL); },
             [] { postCommand(ID_REPORT_TREE); }});
    EXPECT_EQ(messages, (std::vector<std::string>{"Menu-Report: Selected files detected",
                                                  "Menu-Report: All files detected",
                                                  "Menu-Report: Full tree detected"}));
    // Three icons for three commands, so no item may show a second box.
    EXPECT_EQ(icons, std::vector<std::string>(3, kErrorIcon));
}

TEST_F(Commands, ReportFindHelpAndTheLogWindowDoNothing) {
    // The two start values differ, so the comparison below fails if the steps never ran.
    int windowsBefore = -1, windowsAfter = -2;
    auto countWindows = [](int &count) {
        count = 0;
        HENUM walk = WinBeginEnumWindows(HWND_DESKTOP);
        while (HWND hwnd = WinGetNextWindow(walk)) count += WinIsWindowVisible(hwnd) ? 1 : 0;
        WinEndEnumWindows(walk);
    };
    SHORT sourceId = 0;
    runWith({[&] { countWindows(windowsBefore); },
             [] {
                 for (USHORT id : {ID_REPORT, ID_FIND, ID_LOG_WINDOW, CMD_FIND, CMD_HELP_INDEX, CMD_GENERAL_HELP,
                                   CMD_USING_HELP, CMD_KEYS_HELP})
                     postCommand(id);
             },
             [&] {
                 countWindows(windowsAfter);
                 sourceId = appDataOf(mainWindow())->sourceId;
             }});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(windowsAfter, windowsBefore);
    // Find is the second command posted, so the later ones, the log window's among them, must
    // leave the source as it is.
    EXPECT_EQ(sourceId, ID_FIND);  // the tool buttons name themselves the source
}

TEST_F(Commands, BrowseTwiceReturnsToTheStartingModeWithItsCheckMark) {
    std::vector<bool> checked;
    // Records the check mark before the first command and after each of the two.
    auto record = [&] { checked.push_back(itemHas(appDataOf(mainWindow())->hmenu11100, CMD_BROWSE, MIA_CHECKED)); };
    runWith({record, [] { rightClick(freePlaceIn(mainWindow())); }, [] { choose("flb"); }, record,
             [] { rightClick(freePlaceIn(mainWindow())); }, [] { choose("flb"); }, record});
    // An assertion, because the lines below index the three records. They compare with the first
    // record, not with a fixed value, so the test does not depend on the mode the program starts
    // in.
    ASSERT_EQ(checked.size(), 3u);
    EXPECT_NE(checked[1], checked[0]);
    EXPECT_EQ(checked[2], checked[0]);
}

}  // namespace
