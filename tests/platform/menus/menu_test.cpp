// Menus: templates, item attributes in submenus, popup menus kept on the
// screen, conditional cascades with their default items, keyboard and
// pointer selection, and the messages the owner receives.
#include "os2res.h"
#include "platform/frames/desktop_fixture.h"

using namespace pmtest;

namespace {

// Describes one menu tree in static tables, loads it, and drives it with messages, keys and
// pointer clicks. The tables are registered as resource 200 during static initialisation, and
// SetUp loads a new menu from them for each test. Tests that need a menu on the screen open a
// submenu, File, as a popup owned by the client window, whose procedure notes the menu messages in
// the global ownerSaw. They then run the queue until it is idle and compare ownerSaw, either whole
// or reduced by commands(), because the choice reaches the owner through the queue.
enum : SHORT { kFile = 1, kSelect = 2, kBrowse = 101, kSelectAll = 102, kDeselectAll = 103, kMask = 104, kReport = 110, kSelected = 111, kAll = 112,
               kTree = 113, kExit = 120, kOptions = 3, kFont = 130 };

// The tilde stands before the mnemonic letter and the tab before the accelerator text. The
// separator is an item of its own and takes up a position.
const os2res::MenuItem kSelectItems[] = {{"~Browse\tCtrl+B", kBrowse}, {nullptr, 0, MIS_SEPARATOR},
                                         {"~Select all\tCtrl+A", kSelectAll}, {"~Deselect all", kDeselectAll},
                                         {"~Mask...", kMask}};
const os2res::MenuItem kReportItems[] = {{"~Selected files", kSelected}, {"~All files", kAll}, {"~Full file tree", kTree}};
const os2res::MenuItem kFileItems[] = {{"Se~lect", kSelect, MIS_TEXT | MIS_SUBMENU, 0, kSelectItems},
                                       {"~Report", kReport, MIS_TEXT | MIS_SUBMENU, 0, kReportItems},
                                       {nullptr, 0, MIS_SEPARATOR},
                                       {"E~xit\tF3", kExit}};
// Font starts out disabled, which lets the attribute test read a state that comes from the
// template alone.
const os2res::MenuItem kTop[] = {{"~File", kFile, MIS_TEXT | MIS_SUBMENU, 0, kFileItems},
                                 {"~Font", kFont, MIS_TEXT, MIA_DISABLED}};
const os2res::MenuTemplate kMenu{200, kTop};
const RESOURCEDEF kResources[] = {os2res::menuResource(kMenu)};
// Defined last because it takes the tables above, and objects in one file are initialised from top
// to bottom. Module 0 is the one SetUp names when it loads the menu.
const os2res::ModuleResources registered(0, kResources);

// One message as the owner saw it. source is filled for WM_COMMAND and stays 0 for the other
// kinds.
struct Message {
    ULONG msg;
    USHORT id;
    USHORT source;
    bool operator==(const Message &) const = default;
};
// GoogleTest uses this to print a failed comparison. The stream goes back to decimal after the
// message number, or the ids would come out in hexadecimal.
std::ostream &operator<<(std::ostream &o, const Message &m) {
    return o << "{" << std::hex << m.msg << std::dec << "," << m.id << "," << m.source << "}";
}
std::vector<Message> ownerSaw;

MRESULT EXPENTRY ownerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        // The low word of mp1 is the command and the low word of mp2 its source, which is
        // CMDSRC_MENU for a menu choice.
        case WM_COMMAND: ownerSaw.push_back({msg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)}); return nullptr;
        case WM_INITMENU:
        case WM_MENUSELECT:
        // For these three the low word of mp1 is the id of the menu or of the selected item; the
        // rest is dropped.
        case WM_MENUEND: ownerSaw.push_back({msg, SHORT1FROMMP(mp1), 0}); return nullptr;
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class Menu : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        // The vector is a global and outlives the fixture, so entries of the previous test have to
        // go.
        ownerSaw.clear();
        WinRegisterClass(hab, "MenuOwner", ownerProc, 0, 0);
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        // The client window's handle is stored in owner. The tests name that window, not the
        // frame, as the owner of their popups.
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "MenuOwner", "Owner", 0, 0, 0, &owner);
        WinSetWindowPos(frame, HWND_TOP, 50, 50, 600, 500, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        // Loaded under HWND_OBJECT, so the top level itself is not on the screen.
        menu = WinLoadMenu(HWND_OBJECT, 0, 200);
        ASSERT_NE(menu, 0u);
        PmtRunUntilIdle();
    }
    // TRUE makes the query search the submenus too, so the nested Select and Report are found from
    // the top-level menu just as File is.
    HWND submenu(SHORT id) {
        MENUITEM mi{};
        WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), &mi);
        return mi.hwndSubMenu;
    }
    // Returns those bits of mask that are set on the item. With deep false the search stays in the
    // top level, and an item further down gives 0.
    USHORT attr(SHORT id, USHORT mask, bool deep = true) {
        return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, deep), MPFROMSHORT(mask)));
    }
    // Keeps the order of arrival, so a test can make several choices and compare them in one list
    // at the end.
    std::vector<Message> commands() {
        std::vector<Message> out;
        for (const Message &m : ownerSaw)
            if (m.msg == WM_COMMAND) out.push_back(m);
        return out;
    }
    HWND frame = 0, owner = 0, menu = 0;
};

TEST_F(Menu, TemplateItemsTextsAndPositions) {
    // Counts the top level alone: File and Font. Positions start at 0, so position 2 is already
    // past the end and gives MIT_ERROR.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 2);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(1), nullptr)), kFont);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(2), nullptr)), MIT_ERROR);
    char text[64];
    // The length includes the tilde and the tab but not the terminating zero: 1 + 10 + 1 + 6 = 18.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(kSelectAll, sizeof text), text)), 18);
    EXPECT_STREQ(text, "~Select all\tCtrl+A");
    EXPECT_TRUE(WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(kExit), const_cast<char *>("~Quit")));
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(kExit, sizeof text), text);
    EXPECT_STREQ(text, "~Quit");
    // The separator counts: Select is 0, Report 1, the separator 2 and Exit 3.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(submenu(kFile), MM_ITEMPOSITIONFROMID, MPFROM2SHORT(kExit, FALSE), nullptr)), 3);

    // Deleting an item (and its submenu) from inside a submenu.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(kSelect, TRUE), nullptr)), 2);
    // The item went from File, which drops from four items to three. The 2 returned above is the
    // unchanged count of the menu that got the message.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(submenu(kFile), MM_QUERYITEMCOUNT, nullptr, nullptr)), 3);
}

TEST_F(Menu, AttributesAreFoundInSubmenusOnlyWhenAsked) {
    EXPECT_EQ(attr(kFont, MIA_DISABLED, false), MIA_DISABLED);
    // FALSE limits the search to the top level, where Select all is not found, so the call fails
    // and the attribute stays clear.
    EXPECT_FALSE(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kSelectAll, FALSE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
    EXPECT_EQ(attr(kSelectAll, MIA_DISABLED), 0);
    EXPECT_TRUE(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kSelectAll, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
    EXPECT_EQ(attr(kSelectAll, MIA_DISABLED | MIA_CHECKED), MIA_DISABLED);
    EXPECT_EQ(attr(kSelectAll, MIA_DISABLED, false), 0);  // not in the top level itself
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kBrowse, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
    EXPECT_EQ(attr(kBrowse, MIA_CHECKED), MIA_CHECKED);
    // The second parameter is a mask and the new value of the masked bits, so a value of 0 clears
    // the check mark.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kBrowse, TRUE), MPFROM2SHORT(MIA_CHECKED, 0));
    EXPECT_EQ(attr(kBrowse, MIA_CHECKED), 0);
}

TEST_F(Menu, PopupMenusAreKeptOnTheScreenWhenAsked) {
    SIZEL size{};
    // Coordinates count from the lower left corner of the screen. (-30, -20) lies outside it and
    // (1000, 740) near the opposite corner, where the menu runs over an edge unless it is
    // constrained.
    const struct {
        LONG x, y;
        ULONG fs;
        bool inside;
    } cases[] = {{1000, 740, PU_HCONSTRAIN | PU_VCONSTRAIN, true}, {-30, -20, PU_HCONSTRAIN | PU_VCONSTRAIN, true},
                 {1000, 740, PU_NONE, false}, {100, 100, PU_NONE, true}};
    for (auto c : cases) {
        ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, owner, submenu(kFile), c.x, c.y, 0, c.fs | PU_KEYBOARD));
        // WinPopupMenu returns while the menu is still up, so its place can be read before Escape
        // closes it.
        RECTL r = rectOf(submenu(kFile));
        size = SIZEL{r.xRight - r.xLeft, r.yTop - r.yBottom};
        const bool inside = r.xLeft >= 0 && r.yBottom >= 0 && r.xRight <= kScreenCx && r.yTop <= kScreenCy;
        EXPECT_EQ(inside, c.inside) << c.x << "," << c.y << " " << r;
        // Without PU_HCONSTRAIN the menu must start exactly at the x asked for; a constrained one
        // may have been shifted.
        if (c.inside && !(c.fs & PU_HCONSTRAIN)) {
            EXPECT_EQ(r.xLeft, c.x);
        }
        // The next case opens the same submenu window again, so it has to be closed first.
        press(VK_ESC);
        PmtRunUntilIdle();
        EXPECT_FALSE(WinIsWindowVisible(submenu(kFile)));
    }
    // An empty menu would fit on the screen trivially, so the last size measured must be a real
    // one.
    EXPECT_GT(size.cx, 50);
    EXPECT_TRUE(commands().empty());
}

TEST_F(Menu, KeyboardWalksIntoSubmenusAndChooses) {
    // No item is selected at first, as PU_SELECTITEM is not given, so the first Down lands on the
    // first item.
    WinPopupMenu(HWND_DESKTOP, owner, submenu(kFile), 200, 200, 0, PU_HCONSTRAIN | PU_VCONSTRAIN | PU_KEYBOARD);
    press(VK_DOWN);   // Select
    press(VK_RIGHT);  // into it: Browse
    press(VK_DOWN);   // over the separator: Select all
    press(VK_LEFT);   // back out
    press(VK_DOWN);   // Report
    press(VK_DOWN);   // Exit
    press(VK_ENTER);
    PmtRunUntilIdle();
    EXPECT_EQ(commands(), (std::vector<Message>{{WM_COMMAND, kExit, CMDSRC_MENU}}));
    EXPECT_EQ(ownerSaw.front(), (Message{WM_INITMENU, kFile, 0}));
    // The command arrives after the WM_MENUEND that closes the menu.
    EXPECT_EQ(ownerSaw.back().msg, static_cast<ULONG>(WM_COMMAND));
    EXPECT_FALSE(WinIsWindowVisible(submenu(kFile)));

    ownerSaw.clear();
    WinPopupMenu(HWND_DESKTOP, owner, submenu(kFile), 200, 200, 0, PU_KEYBOARD);
    // Once Select is open the keys go to it, so the next letter is matched against its items and
    // not against those of File.
    PmtType("l");  // the mnemonic of Se~lect opens it
    PmtType("s");  // ~Select all
    PmtRunUntilIdle();
    EXPECT_EQ(commands(), (std::vector<Message>{{WM_COMMAND, kSelectAll, CMDSRC_MENU}}));
}

TEST_F(Menu, ConditionalCascadeIssuesItsDefaultAndItsButtonOpensIt) {
    HWND report = submenu(kReport);
    // The new bit is added to the style read back, so that the other style bits survive.
    WinSetWindowULong(report, QWL_STYLE, WinQueryWindowULong(report, QWL_STYLE) | MS_CONDITIONALCASCADE);
    EXPECT_TRUE(WinSendMsg(report, MM_SETDEFAULTITEMID, MPFROMSHORT(kAll), nullptr));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(report, MM_QUERYDEFAULTITEMID, nullptr, nullptr)), kAll);
    // The default item carries the check mark. Setting another default moves the mark from All
    // files to Full file tree.
    EXPECT_EQ(attr(kAll, MIA_CHECKED), MIA_CHECKED);
    WinSendMsg(report, MM_SETDEFAULTITEMID, MPFROMSHORT(kTree), nullptr);
    EXPECT_EQ(attr(kAll, MIA_CHECKED), 0);
    EXPECT_EQ(attr(kTree, MIA_CHECKED), MIA_CHECKED);

    HWND file = submenu(kFile);
    // Enter on the cascade item issues the default item's command.
    WinPopupMenu(HWND_DESKTOP, owner, file, 200, 200, kReport, PU_SELECTITEM | PU_KEYBOARD);
    press(VK_ENTER);
    PmtRunUntilIdle();
    // Right opens the cascade; Enter then chooses the item under the cursor.
    WinPopupMenu(HWND_DESKTOP, owner, file, 200, 200, kReport, PU_SELECTITEM | PU_KEYBOARD);
    // The cascade opens with the cursor on its first item, Selected files, and not on the default,
    // so Enter gives kSelected this time.
    press(VK_RIGHT);
    press(VK_ENTER);
    PmtRunUntilIdle();
    // With the pointer: a click on the item text issues the default, a click
    // on its cascade button opens the submenu.
    WinPopupMenu(HWND_DESKTOP, owner, file, 200, 200, 0, PU_MOUSEBUTTON1 | PU_KEYBOARD);
    RECTL item{};
    WinSendMsg(file, MM_QUERYITEMRECT, MPFROM2SHORT(kReport, FALSE), &item);
    RECTL at = rectOf(file);
    // Item rectangles are relative to the menu window, so the window's own position is added to
    // get the middle of the item on the desktop.
    const LONG y = at.yBottom + (item.yBottom + item.yTop) / 2;
    click(at.xLeft + item.xLeft + 30, y);
    PmtRunUntilIdle();
    WinPopupMenu(HWND_DESKTOP, owner, file, 200, 200, 0, PU_MOUSEBUTTON1 | PU_KEYBOARD);
    // Five units from the right edge falls on the cascade button, while 30 from the left above
    // fell on the text. The old position still holds because the menu is opened at the same point
    // again.
    click(at.xLeft + item.xRight - 5, y);
    PmtRunUntilIdle();
    ASSERT_TRUE(WinIsWindowVisible(report));
    RECTL second{};
    WinSendMsg(report, MM_QUERYITEMRECT, MPFROM2SHORT(kSelected, FALSE), &second);
    RECTL r = rectOf(report);
    click(r.xLeft + second.xLeft + 10, r.yBottom + (second.yBottom + second.yTop) / 2);
    PmtRunUntilIdle();
    // In order: Enter on the cascade, Right then Enter, a click on the text, and a click on the
    // button followed by one on the first item.
    EXPECT_EQ(commands(), (std::vector<Message>{{WM_COMMAND, kTree, CMDSRC_MENU},
                                                {WM_COMMAND, kSelected, CMDSRC_MENU},
                                                {WM_COMMAND, kTree, CMDSRC_MENU},
                                                {WM_COMMAND, kSelected, CMDSRC_MENU}}));
}

TEST_F(Menu, ThePointerReachesEveryItemOfASubmenuBelowASeparator) {
    HWND file = submenu(kFile), select = submenu(kSelect);
    const SHORT items[] = {kBrowse, kSelectAll, kDeselectAll, kMask};
    for (SHORT id : items) {
        WinPopupMenu(HWND_DESKTOP, owner, file, 200, 300, 0, PU_MOUSEBUTTON1 | PU_KEYBOARD);
        RECTL item{};
        WinSendMsg(file, MM_QUERYITEMRECT, MPFROM2SHORT(kSelect, FALSE), &item);
        RECTL at = rectOf(file);
        click(at.xLeft + item.xLeft + 10, at.yBottom + (item.yBottom + item.yTop) / 2);
        PmtRunUntilIdle();
        // Select has no conditional cascade style, so a click on its text opens it instead of
        // issuing a command.
        ASSERT_TRUE(WinIsWindowVisible(select));
        WinSendMsg(select, MM_QUERYITEMRECT, MPFROM2SHORT(id, FALSE), &item);
        // From here on item and at describe the submenu. The click goes one unit above the item's
        // lower edge, where a small error in the item heights, the separator's included, would hit
        // a neighbour.
        at = rectOf(select);
        // The submenu reaches below the menu that holds the capture.
        click(at.xLeft + item.xLeft + 10, at.yBottom + item.yBottom + 1);
        PmtRunUntilIdle();
    }
    EXPECT_EQ(commands(), (std::vector<Message>{{WM_COMMAND, kBrowse, CMDSRC_MENU},
                                                {WM_COMMAND, kSelectAll, CMDSRC_MENU},
                                                {WM_COMMAND, kDeselectAll, CMDSRC_MENU},
                                                {WM_COMMAND, kMask, CMDSRC_MENU}}));
}

TEST_F(Menu, AClickOutsideDismissesWithoutCommand) {
    WinPopupMenu(HWND_DESKTOP, owner, submenu(kFile), 300, 300, 0, PU_MOUSEBUTTON1 | PU_KEYBOARD);
    // The popup holds the pointer capture, which is how a click far away from it still reaches it
    // and closes it.
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), submenu(kFile));
    click(900, 100);
    PmtRunUntilIdle();
    EXPECT_FALSE(WinIsWindowVisible(submenu(kFile)));
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(ownerSaw.back().msg, static_cast<ULONG>(WM_MENUEND));
    // The frame was activated in SetUp and must still be active after the popup has come and gone.
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
}

TEST_F(Menu, DisabledItemsDoNothing) {
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kExit, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    // Exit is preselected although it is disabled, so Enter is aimed straight at it.
    WinPopupMenu(HWND_DESKTOP, owner, submenu(kFile), 300, 300, kExit, PU_SELECTITEM | PU_KEYBOARD);
    press(VK_ENTER);
    PmtRunUntilIdle();
    // Enter on a disabled item leaves the menu open, which is why Escape has to close it below.
    EXPECT_TRUE(WinIsWindowVisible(submenu(kFile)));
    EXPECT_TRUE(commands().empty());
    press(VK_ESC);
    PmtRunUntilIdle();
}

TEST_F(Menu, TheOwnerSeesTheWholeConversation) {
    WinPopupMenu(HWND_DESKTOP, owner, submenu(kFile), 200, 200, 0, PU_KEYBOARD);
    press(VK_DOWN);   // Select
    press(VK_ENTER);  // opens it on its first item
    press(VK_ENTER);  // Browse
    PmtRunUntilIdle();
    // Each menu announces itself with WM_INITMENU before its first WM_MENUSELECT. There is a
    // single WM_MENUEND, for File where the popup began, and the command follows it.
    EXPECT_EQ(ownerSaw, (std::vector<Message>{{WM_INITMENU, kFile, 0},
                                              {WM_MENUSELECT, kSelect, 0},
                                              {WM_INITMENU, kSelect, 0},
                                              {WM_MENUSELECT, kBrowse, 0},
                                              {WM_MENUEND, kFile, 0},
                                              {WM_COMMAND, kBrowse, CMDSRC_MENU}}));
}

TEST_F(Menu, PositionOnItemPutsTheItemUnderThePoint) {
    HWND file = submenu(kFile);
    // PU_POSITIONONITEM places the menu so that Exit, and not the menu's corner, lies at (400,
    // 300).
    WinPopupMenu(HWND_DESKTOP, owner, file, 400, 300, kExit, PU_POSITIONONITEM | PU_SELECTITEM | PU_KEYBOARD);
    RECTL item{};
    WinSendMsg(file, MM_QUERYITEMRECT, MPFROM2SHORT(kExit, FALSE), &item);
    RECTL at = rectOf(file);
    // The point has to fall within the item's height, with the lower edge counted as inside and
    // the upper edge as outside.
    EXPECT_LE(at.yBottom + item.yBottom, 300);
    EXPECT_GT(at.yBottom + item.yTop, 300);
    EXPECT_LE(at.xLeft + item.xLeft, 400);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(file, MM_QUERYSELITEMID, nullptr, nullptr)), kExit);
    press(VK_ESC);
    PmtRunUntilIdle();
}

}  // namespace
