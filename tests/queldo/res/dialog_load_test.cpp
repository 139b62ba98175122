// The program's dialogs and popup menus loaded on the headless desktop,
// with ORVELD's classes and plain stand-ins for the program's own classes.
// Set OS2_SCREENSHOTS to a folder to keep pictures of dialogs 100 and 2000.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "orveld/orveld.h"
#include "platform/frames/desktop_fixture.h"
#include "queldo/screenshot.h"
#include "res/class_names.h"
#include "res/dialog_resources.h"
#include "res/resource_ids.h"

using namespace pmtest;
using queldotest::keepScreenshot;

namespace {

// Loads the program's dialog templates and popup menus through the ordinary PM calls and compares
// the windows that result with the template data or with fixed lists. The fixture first brings up
// the desktop, then registers the resources and the window classes the controls name, since a
// dialog cannot be built from a class nobody has registered. Each test loads what it needs, finds
// controls by their ids, and destroys the window before it loads the next. No dialog procedure of
// the program is passed, so what is seen comes from the templates and the control classes.
class DialogLoad : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        ASSERT_TRUE(registerDialogResources());
        ASSERT_TRUE(RegisterStatusBarClass(hab));
        ASSERT_TRUE(RegisterGroupBox3DClass(hab));
        // Stand-ins that behave as their base classes.
        const std::pair<const char *, PCSZ> standIns[] = {
            {WC_ZELHELPSTATUSBAR, WC_STATUSBAR}, {WC_ZELHELPBUTTON, WC_BUTTON}, {WC_ZELMENULBOX, WC_LISTBOX},
            {WC_ZELMENUSTATIC, WC_STATIC},       {WC_ZELMENUMLE, WC_MLE},
        };
        for (auto [name, base] : standIns) {
            CLASSINFO info{};
            ASSERT_TRUE(WinQueryClassInfo(hab, base, &info)) << name;
            ASSERT_TRUE(WinRegisterClass(hab, name, info.pfnWindowProc, info.flClassStyle & ~CS_PUBLIC,
                                         info.cbWindowData))
                << name;
        }
    }

    // The registered data is the DialogTemplate object itself, so a cast is enough and nothing is
    // parsed or copied. The id must be a registered one: the lookup result is dereferenced at
    // once.
    static const os2res::DialogTemplate &dialogTemplate(ULONG id) {
        return *static_cast<const os2res::DialogTemplate *>(PmrFindResource(NULLHANDLE, RT_DIALOG, id)->pData);
    }
};

TEST_F(DialogLoad, EveryDialogLoadsWithAllItsControls) {
    const USHORT ids[] = {DLG_MAIN,           DLG_SAVE_QUESTION,   DLG_DATE_TIME,          DLG_MULTIPLE_SAVE,
                          DLG_SAVE_PROGRESS,  DLG_PRODUCT_INFO,    DLG_MASK,               DLG_PREFERENCES,
                          DLG_PAGE_GENERAL,   DLG_PAGE_SELECTION,  DLG_PAGE_IMPORT,        DLG_PAGE_UNARCHIVER,
                          DLG_PAGE_REPORT,    DLG_PAGE_REPORT_FORMAT, DLG_PAGE_FIND};
    for (USHORT id : ids) {
        HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, id, nullptr);
        ASSERT_NE(dlg, 0u) << "dialog " << id;
        EXPECT_EQ(WinQueryWindowUShort(dlg, QWS_ID), id);
        EXPECT_EQ(WinIsWindowVisible(dlg), (dialogTemplate(id).style & WS_VISIBLE) != 0) << "dialog " << id;
        for (const os2res::Control &c : dialogTemplate(id).controls) {
            HWND item = WinWindowFromID(dlg, c.id);
            ASSERT_NE(item, 0u) << "dialog " << id << " control " << c.id;
            // Reads the control's own style bit, unlike the check of the dialog above.
            // WinIsWindowVisible also asks about the parents, so in a dialog that loads hidden,
            // such as DLG_MAIN, it would be false for every control.
            EXPECT_EQ((WinQueryWindowULong(item, QWL_STYLE) & WS_VISIBLE) != 0, (c.style & WS_VISIBLE) != 0)
                << "dialog " << id << " control " << c.id;
        }
        WinDestroyWindow(dlg);
    }
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: a control
// with yTop 100 under a title bar with yBottom 100 passes, one with yTop 101 fails.
bool overlaps(const RECTL &a, const RECTL &b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

TEST_F(DialogLoad, NoControlReachesUnderTheTitleBar) {
    const USHORT ids[] = {DLG_SAVE_QUESTION, DLG_DATE_TIME, DLG_MULTIPLE_SAVE, DLG_SAVE_PROGRESS, DLG_MASK};
    for (USHORT id : ids) {
        HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, id, nullptr);
        ASSERT_NE(dlg, 0u);
        // The title bar is a child of the frame, a sibling of the controls, so nothing in PM keeps
        // a control placed too high in the template from lying behind it.
        const RECTL title = rectOf(WinWindowFromID(dlg, FID_TITLEBAR));
        for (const os2res::Control &c : dialogTemplate(id).controls)
            EXPECT_FALSE(overlaps(rectOf(WinWindowFromID(dlg, c.id)), title)) << "dialog " << id << " control " << c.id;
        WinDestroyWindow(dlg);
    }
}

TEST_F(DialogLoad, DefaultButtons) {
    const std::pair<USHORT, USHORT> cases[] = {
        {DLG_DATE_TIME, ID_DATE_OK}, {DLG_MULTIPLE_SAVE, ID_MULTI_OK}, {DLG_MASK, ID_MASK_OK}};
    for (auto [dialog, button] : cases) {
        HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, dialog, nullptr);
        ASSERT_NE(dlg, 0u);
        // The frame keeps the handle of its default button in this window word, which is what
        // Enter acts on.
        EXPECT_EQ(WinQueryWindowULong(dlg, QWL_DEFBUTTON), WinWindowFromID(dlg, button)) << dialog;
        WinDestroyWindow(dlg);
    }
}

TEST_F(DialogLoad, TabOrderOfTheDateDialogAndTheMainDialog) {
    auto tabOrder = [](HWND dlg) {
        std::vector<USHORT> ids;
        // The enumeration is circular: after the last tab stop it hands back the first one. For
        // the date dialog it gives hour, day, cancel, then hour again, where the walk stops with
        // three ids.
        HWND first = WinEnumDlgItem(dlg, 0, EDI_FIRSTTABITEM);
        // The limit of 40 ends the walk should it fall into a circle that does not contain the
        // first item.
        for (HWND h = first; h && ids.size() < 40; h = WinEnumDlgItem(dlg, h, EDI_NEXTTABITEM)) {
            if (!ids.empty() && h == first) break;
            ids.push_back(WinQueryWindowUShort(h, QWS_ID));
        }
        return ids;
    };
    HWND date = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, DLG_DATE_TIME, nullptr);
    ASSERT_NE(date, 0u);
    // OK waits for a change, so it is not yet a tab stop.
    EXPECT_EQ(tabOrder(date), (std::vector<USHORT>{ID_HOUR, ID_DAY, ID_DATE_CANCEL}));
    WinDestroyWindow(date);

    HWND main = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, DLG_MAIN, nullptr);
    ASSERT_NE(main, 0u);
    // The template has no WS_VISIBLE, so the dialog must be shown before a picture of it can be
    // taken.
    WinShowWindow(main, TRUE);
    // The template marks more controls than these as tab stops (106, 108 and 118 among them), but
    // in the state the dialog loads in only two are reached.
    EXPECT_EQ(tabOrder(main), (std::vector<USHORT>{ID_ARCHIVED, ID_SUBJECT}));
    keepScreenshot("dialog-100.png");
    WinDestroyWindow(main);
}

TEST_F(DialogLoad, NotebookTakesItsPages) {
    HWND frame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, DLG_PREFERENCES, nullptr);
    ASSERT_NE(frame, 0u);
    HWND book = WinWindowFromID(frame, ID_NOTEBOOK);
    const struct {
        USHORT dialog, style;
        const char *tab;
    } pages[] = {{DLG_PAGE_GENERAL, 0x8140, "~General"},    {DLG_PAGE_SELECTION, 0x8140, "~Selection"},
                 {DLG_PAGE_IMPORT, 0x8141, "~Import"},      {DLG_PAGE_UNARCHIVER, 0x0101, nullptr},
                 {DLG_PAGE_REPORT, 0x8141, "~Report"},      {DLG_PAGE_REPORT_FORMAT, 0x0101, nullptr},
                 {DLG_PAGE_FIND, 0x8140, "~Find"}};
    // Zero goes with BKA_FIRST for the first page; after that it holds the id of the page just
    // inserted, and BKA_NEXT puts the new one behind it. The notebook thus keeps the order of the
    // table.
    ULONG previous = 0;
    for (const auto &p : pages) {
        ULONG page = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(previous),
                                           MPFROM2SHORT(p.style, previous ? BKA_NEXT : BKA_FIRST)));
        ASSERT_NE(page, 0u);
        HWND dlg = WinLoadDlg(frame, frame, nullptr, NULLHANDLE, p.dialog, nullptr);
        ASSERT_NE(dlg, 0u) << p.dialog;
        // The page must exist before its dialog can be attached, since the message names it by the
        // id that the insertion returned.
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(page), MPFROMHWND(dlg));
        if (p.tab) WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(page), MPFROMP(p.tab));
        previous = page;
    }
    // With page id 0 and BKA_END the notebook counts from its first page to its last, the two
    // pages without tab text included.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, nullptr, MPFROMSHORT(BKA_END))), 7);
    // Without SWP_SIZE the two zeros for width and height are ignored and the frame keeps the size
    // from its template.
    WinSetWindowPos(frame, HWND_TOP, 20, 20, 0, 0, SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    keepScreenshot("dialog-2000.png");
    WinDestroyWindow(frame);
}

// The text of a menu item, searched in the submenus too; empty when the
// menu has no such item.
std::string itemText(HWND menu, USHORT id) {
    // Also bounds the comparison: the buffer size goes along with the query, so a text of 64
    // characters or more would come back cut.
    char text[64] = "";
    if (LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), text)) > 0) return text;
    const LONG count = LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < count; ++i) {
        MENUITEM mi{};
        const SHORT itemId = SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), nullptr));
        // Positions are turned into ids first because MM_QUERYITEM looks items up by id. FALSE
        // confines it to this menu, and the recursion below goes down one level at a time.
        WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(itemId, FALSE), &mi);
        if (mi.hwndSubMenu)
            if (std::string found = itemText(mi.hwndSubMenu, id); !found.empty()) return found;
    }
    return {};
}

TEST_F(DialogLoad, PopupMenuTexts) {
    struct Case {
        USHORT menu, item;
        const char *text;  // empty: not in that menu
    } const cases[] = {
        {MENU_TEXT_FIELDS, CMD_BROWSE, "~Browse\tCtrl+B"},
        {MENU_WINDOW, CMD_BROWSE, "~Browse\tF2"},
        {MENU_TEXT_FIELDS, CMD_SELECT_ALL, "~Select all\tCtrl+A"},
        {MENU_WINDOW, CMD_MASK, "~Mask..."},
        {MENU_TEXT_FIELDS, CMD_FONT, "~Font\tF8"},
        {MENU_WINDOW, CMD_FONT, "~Font"},
        {MENU_WINDOW, ID_REPORT_TREE, "~Full file tree\tCtrl+T"},
        {MENU_WINDOW, CMD_EXIT, "E~xit\tF3"},
        {MENU_TEXT_FIELDS, CMD_UNDO, "~Undo\tCtrl+BackSpace"},
        {MENU_TEXT_FIELDS, ID_IMPORT_DESCRIPTION_FILE, "~4DOS-4OS/2 comment\tCtrl+4"},
        {MENU_WINDOW, CMD_UNDO, ""},
        {MENU_WINDOW, CMD_IMPORT, ""},
        {MENU_WINDOW, CMD_PRODUCT_INFO, "~Product information"},
    };
    for (const Case &c : cases) {
        HWND menu = WinLoadMenu(HWND_OBJECT, NULLHANDLE, c.menu);
        ASSERT_NE(menu, 0u);
        // An expected empty text means that neither the menu nor a submenu has the item. The same
        // command may differ by menu: CMD_BROWSE shows Ctrl+B in one and F2 in the other.
        EXPECT_EQ(itemText(menu, c.item), c.text) << c.menu << "/" << c.item;
        WinDestroyWindow(menu);
    }
}

}  // namespace
