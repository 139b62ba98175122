// The program's window classes and subclassed controls on the headless
// desktop: dialog 100 made from the real classes, driven by pointer and
// keyboard input, with a dialog procedure that records what the controls
// report.
#include "controls/enhanced_classes.h"

#include <memory>
#include <set>
#include <vector>

#include "shell/main_messages.h"
#include "orveld/orveld.h"
#include "platform/frames/desktop_fixture.h"
#include "res/class_names.h"
#include "res/dialog_resources.h"
#include "res/resource_ids.h"

using namespace pmtest;

namespace {

// The parameters stay raw because their meaning depends on the message: the context menu and list
// reports carry the control's id in mp1 and its window in mp2, while WMU_BUBBLEHELP carries the
// window in mp1.
struct Report {
    ULONG msg;
    MPARAM mp1, mp2;
};

// What the dialog procedure saw; one test at a time.
std::vector<Report> reports;
// WM_CONTROL notices of the file list that arrived while listUpdating was
// set, and those that arrived while it was clear.
int noticesWhileUpdating, noticesOtherwise;
// Lets the dialog procedure reach the data of the running test. SetUp sets it before the dialog is
// loaded and TearDown clears it after the dialog is destroyed, because a file list notice in
// between reads through it.
AppData *testApp;

// The three reports end here with a null result. A WM_CONTROL notice is merely counted and then
// goes on to WinDefDlgProc like the rest.
MRESULT EXPENTRY recordingDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WMU_BUBBLEHELP:
        case WMU_CONTEXTMENU:
        case WMU_CONTROLNOTIFY: reports.push_back(Report{msg, mp1, mp2}); return nullptr;
        case WM_CONTROL:
            // The flag is read at the moment the notice arrives, so a deselection the program
            // makes under listUpdating can be told from a change the list makes by itself.
            if (SHORT1FROMMP(mp1) == ID_FILE_LIST)
                ++(testApp->browsing.listUpdating ? noticesWhileUpdating : noticesOtherwise);
            break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The standard static class, watched: whether its procedure saw a context
// menu request, and whether the report was posted before that.
PFNWP staticProc;
int staticContextMenus, staticContextMenusAfterReport;

// Stands in for the standard procedure under WC_STATIC and hands each message on to it, so static
// controls behave as before while their requests are counted.
MRESULT EXPENTRY watchedStaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTEXTMENU) {
        ++staticContextMenus;
        QMSG pending;
        // PM_NOREMOVE leaves the report in the queue for the dialog. The filter admits one message
        // for the parent window, so a hit means the report was posted before this procedure got
        // the request.
        if (WinPeekMsg(WinQueryAnchorBlock(hwnd), &pending, WinQueryWindow(hwnd, QW_PARENT), WMU_CONTEXTMENU,
                       WMU_CONTEXTMENU, PM_NOREMOVE))
            ++staticContextMenusAfterReport;
    }
    return staticProc(hwnd, msg, mp1, mp2);
}

int countOf(ULONG msg) {
    int n = 0;
    for (const Report &r : reports) n += r.msg == msg;
    return n;
}

// The point at (x, y) of a window, in desktop coordinates.
POINTL onDesktop(HWND hwnd, LONG x, LONG y) {
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return p;
}

POINTL centreOf(HWND hwnd) {
    SWP pos;
    WinQueryWindowPos(hwnd, &pos);
    return onDesktop(hwnd, pos.cx / 2, pos.cy / 2);
}

// Gives each test an active dialog with two filled lists and empty records. The order in SetUp
// matters: watch the static class, register the program's classes, set the application data, then
// load the dialog, whose controls need their classes registered by then.
class EnhancedClasses : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        ASSERT_TRUE(registerDialogResources());
        CLASSINFO info{};
        ASSERT_TRUE(WinQueryClassInfo(hab, WC_STATIC, &info));
        // Kept before the class is replaced, since watchedStaticProc calls through it.
        staticProc = info.pfnWindowProc;
        // Style and window data size are passed on unchanged, so the procedure is the one thing
        // that differs and controls of this class still get the window data they expect.
        ASSERT_TRUE(WinRegisterClass(hab, WC_STATIC, watchedStaticProc, info.flClassStyle, info.cbWindowData));
        ASSERT_TRUE(registerEnhancedClasses(hab));

        app = std::make_unique<AppData>();
        prepareAppData(app.get());
        // Both lists get the same 16 as their item height below, so the height in the settings
        // agrees with the rows on the screen.
        app->settings.general.fontHeight = kRowHeight;
        testApp = app.get();
        reports.clear();
        noticesWhileUpdating = noticesOtherwise = 0;
        staticContextMenus = staticContextMenusAfterReport = 0;

        dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, recordingDialogProc, NULLHANDLE, DLG_MAIN, nullptr);
        ASSERT_NE(dlg, 0u);
        ASSERT_TRUE(subclassControl(dlg, ID_SUBJECT, entryFieldProc));
        ASSERT_TRUE(subclassFileList(dlg, app.get(), fileListProc));
        // The loop relies on the ids from ID_DRIVE_LABEL to ID_FILE_LIST being consecutive.
        for (USHORT id = ID_DRIVE_LABEL; id <= ID_FILE_LIST; ++id) WinShowWindow(WinWindowFromID(dlg, id), TRUE);
        for (USHORT id : {ID_DRIVE_LIST, ID_FILE_LIST}) {
            HWND list = WinWindowFromID(dlg, id);
            // A fixed height lets rowOf compute where a row lies. The six items inserted next get
            // the indexes 0 to 5.
            WinSendMsg(list, LM_SETITEMHEIGHT, MPFROMLONG(kRowHeight), nullptr);
            for (const char *text : {"a", "b", "c", "d", "e", "f"})
                WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text));
        }
        // Without SWP_SIZE the two zeros are ignored, so the dialog keeps its size.
        WinSetWindowPos(dlg, HWND_TOP, 10, 10, 0, 0, SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
        PmtRunUntilIdle();
        // Loading, filling and activating can send messages of their own. They are dropped once
        // the queue is idle, so a test counts what it caused itself.
        reports.clear();
        noticesOtherwise = 0;
    }

    void TearDown() override {
        WinDestroyWindow(dlg);
        testApp = nullptr;
        Desktop::TearDown();
    }

    HWND item(USHORT id) const { return WinWindowFromID(dlg, id); }

    // A click that never makes a double click with the one before.
    static void singleClick(POINTL at, ULONG button = 1) {
        // Moves the fixture's clock one millisecond past the double click time, so no real time is
        // spent waiting.
        PmtAdvanceClock(static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME)) + 1);
        click(at.x, at.y, button);
        PmtRunUntilIdle();
    }

    // The middle of row `row` of a list whose first row is item 0.
    static POINTL rowOf(HWND list, LONG row) {
        SWP pos;
        WinQueryWindowPos(list, &pos);
        // Window coordinates grow upwards, so rows are counted down from the top edge. Row 2 gives
        // cy - 32 - 8, which is 40 below the top and the middle of the band from 32 to 48.
        return onDesktop(list, pos.cx / 2, pos.cy - row * kRowHeight - kRowHeight / 2);
    }

    static std::set<SHORT> selection(HWND list) {
        std::set<SHORT> selected;
        // LIT_FIRST starts the search, each index found continues it, and the negative LIT_NONE
        // ends it. With items 1 and 3 selected the replies are 1, 3 and LIT_NONE; with nothing
        // selected the loop ends at once.
        for (SHORT i = SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)); i >= 0;
             i = SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(i), nullptr)))
            selected.insert(i);
        return selected;
    }

    static constexpr LONG kRowHeight = 16;
    std::unique_ptr<AppData> app;
    HWND dlg = 0;
};

TEST_F(EnhancedClasses, ClassesKeepTheirBasesDataSizeAndStyleWithoutPublic) {
    const struct {
        PCSZ name, base;
        bool dropsPublic;
    } cases[] = {
        {WC_ZELHELPSTATUSBAR, WC_STATUSBAR, false}, {WC_ZELHELPBUTTON, WC_BUTTON, true},
        {WC_ZELMENULBOX, WC_LISTBOX, true},         {WC_ZELMENUSTATIC, WC_STATIC, true},
        {WC_ZELMENUMLE, WC_MLE, true},
    };
    for (const auto &c : cases) {
        CLASSINFO derived{}, base{};
        ASSERT_TRUE(WinQueryClassInfo(hab, c.name, &derived)) << c.name;
        ASSERT_TRUE(WinQueryClassInfo(hab, c.base, &base)) << c.name;
        EXPECT_EQ(derived.cbWindowData, base.cbWindowData) << c.name;
        // Masking out the one bit means that all other style bits of the base must survive in the
        // derived class.
        EXPECT_EQ(derived.flClassStyle, c.dropsPublic ? base.flClassStyle & ~CS_PUBLIC : base.flClassStyle) << c.name;
        // A different procedure shows that the class is more than its base under a second name.
        EXPECT_NE(derived.pfnWindowProc, base.pfnWindowProc) << c.name;
    }
}

TEST_F(EnhancedClasses, RightClickReportsTheContextMenuWithTheControlsId) {
    for (USHORT id : {ID_DRIVE_LABEL, ID_DRIVE_LIST, ID_FILE_LIST, ID_SUBJECT, ID_KEYPHRASES}) {
        reports.clear();
        POINTL at = centreOf(item(id));
        // TRUE makes the search go down into child windows. If another window covered the
        // control's centre, the click would test the wrong one, so the loop stops here.
        ASSERT_EQ(WinWindowFromPoint(HWND_DESKTOP, &at, TRUE), item(id)) << id;
        singleClick(at, 2);
        ASSERT_EQ(reports.size(), 1u) << id;
        EXPECT_EQ(reports[0].msg, WMU_CONTEXTMENU) << id;
        EXPECT_EQ(SHORT1FROMMP(reports[0].mp1), id);
        EXPECT_EQ(HWNDFROMMP(reports[0].mp2), item(id)) << id;
    }
    // The label's own class still gets the request, after the report.
    EXPECT_EQ(staticContextMenus, 1);
    EXPECT_EQ(staticContextMenusAfterReport, 1);
}

TEST_F(EnhancedClasses, ListsReportNavigationKeysOnceAfterTheRelease) {
    const struct {
        ULONG vk;
        int reports;
    } keys[] = {{VK_DOWN, 1}, {VK_UP, 1},  {VK_PAGEDOWN, 1}, {VK_PAGEUP, 1},
                {VK_HOME, 0}, {VK_END, 0}, {VK_LEFT, 0},     {VK_RIGHT, 0}};
    for (USHORT id : {ID_DRIVE_LIST, ID_FILE_LIST}) {
        // Keys go to the window with the focus. The queue is emptied before the first key so that
        // the focus change cannot add to the counts.
        WinSetFocus(HWND_DESKTOP, item(id));
        PmtRunUntilIdle();
        for (const auto &k : keys) {
            reports.clear();
            // Press and release are checked apart: a report sent on the press would otherwise pass
            // as the one expected after the release.
            PmtKey(k.vk, TRUE);
            PmtRunUntilIdle();
            EXPECT_EQ(countOf(WMU_CONTROLNOTIFY), 0) << id << " key " << k.vk << " pressed";
            PmtKey(k.vk, FALSE);
            PmtRunUntilIdle();
            ASSERT_EQ(countOf(WMU_CONTROLNOTIFY), k.reports) << id << " key " << k.vk << " released";
            if (k.reports) {
                EXPECT_EQ(SHORT1FROMMP(reports.back().mp1), id);
                EXPECT_EQ(HWNDFROMMP(reports.back().mp2), item(id));
            }
        }
    }
}

TEST_F(EnhancedClasses, ListsReportAClickRelease) {
    for (USHORT id : {ID_DRIVE_LIST, ID_FILE_LIST}) {
        reports.clear();
        singleClick(rowOf(item(id), 2));
        ASSERT_EQ(reports.size(), 1u) << id;
        EXPECT_EQ(reports[0].msg, WMU_CONTROLNOTIFY);
        EXPECT_EQ(SHORT1FROMMP(reports[0].mp1), id);
        EXPECT_EQ(HWNDFROMMP(reports[0].mp2), item(id));
        // The list still handles the click itself.
        EXPECT_EQ(selection(item(id)), std::set<SHORT>{2}) << id;
    }
}

// With {1, 3} selected, a plain click on 3 makes the program deselect everything under
// listUpdating; the list then selects 3, which leaves {3}. Shift, Ctrl, extendedSel 0, a click on
// an unselected row and a single selected row each leave the click to the list.
TEST_F(EnhancedClasses, PlainClickOnAMultipleSelectionClearsItFirstInExtendedSelection) {
    const struct {
        LONG extendedSel;
        ULONG modifier;  // held during the click, or 0
        std::set<SHORT> selected;
        SHORT clicked;
        bool clears;  // the program deselects, with listUpdating set
    } cases[] = {
        {1, 0, {1, 3}, 3, true},          {1, 0, {1, 3}, 1, true},      {1, 0, {0, 1, 4}, 0, true},
        {1, VK_SHIFT, {1, 3}, 3, false},  {1, VK_CTRL, {1, 3}, 3, false}, {0, 0, {1, 3}, 3, false},
        {1, 0, {1, 3}, 2, false},         {1, 0, {3}, 3, false},
    };
    HWND list = item(ID_FILE_LIST);
    for (const auto &c : cases) {
        app->settings.selection.extendedSel = c.extendedSel;
        // LIT_NONE with FALSE deselects every item, so no case inherits the selection of the one
        // before.
        WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
        for (SHORT i : c.selected) WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
        noticesWhileUpdating = 0;
        if (c.modifier) PmtKey(c.modifier, TRUE);
        singleClick(rowOf(list, c.clicked));
        if (c.modifier) PmtKey(c.modifier, FALSE);
        PmtRunUntilIdle();
        // Whether any notice came under listUpdating is what counts; how many the list sends while
        // it is cleared does not matter here.
        EXPECT_EQ(noticesWhileUpdating > 0, c.clears) << "click on " << c.clicked << " modifier " << c.modifier;
        if (c.clears) {
            EXPECT_EQ(selection(list), std::set<SHORT>{c.clicked});
        }
        // The flag has to be down again in each case, or later notices of the list would still be
        // taken for the program's own.
        EXPECT_FALSE(app->browsing.listUpdating);
    }
}

// The selection and the click are those of the first case above, where the program clears. Here
// the setting alone becomes 0 while the rows stay 16 high, so rowOf still hits row 3 and the list
// reduces the selection to {3} unaided.
TEST_F(EnhancedClasses, FontHeightZeroLeavesTheClickToTheList) {
    app->settings.selection.extendedSel = 1;
    app->settings.general.fontHeight = 0;
    HWND list = item(ID_FILE_LIST);
    for (SHORT i : {1, 3}) WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
    singleClick(rowOf(list, 3));
    EXPECT_EQ(noticesWhileUpdating, 0);
    EXPECT_EQ(selection(list), std::set<SHORT>{3});
}

TEST_F(EnhancedClasses, PointerMovementReportsOnlyWhileTheDialogIsActive) {
    // A second dialog that exists to take the activation away from the one under test.
    HWND other = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, DLG_MASK, nullptr);
    ASSERT_NE(other, 0u);
    for (USHORT id : {ID_OPEN_BROWSE, ID_LAST_WRITE}) {
        // Active first, which shows that the pointer reaches the control.
        for (bool dialogActive : {true, false}) {
            // Either dialog is activated in turn. The other one is put near the top right corner,
            // away from the controls the pointer goes to.
            if (dialogActive)
                WinSetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_ACTIVATE);
            else
                WinSetWindowPos(other, HWND_TOP, kScreenCx - 300, kScreenCy - 200, 0, 0,
                                SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
            // Parks the pointer in the top left corner, so the move that follows really enters the
            // control, also when the round before ended on it.
            PmtPointerMove(0, kScreenCy - 1);
            PmtRunUntilIdle();
            reports.clear();
            const POINTL at = centreOf(item(id));
            PmtPointerMove(at.x, at.y);
            PmtRunUntilIdle();
            EXPECT_EQ(countOf(WMU_BUBBLEHELP), dialogActive ? 1 : 0) << id;
            for (const Report &r : reports) EXPECT_EQ(HWNDFROMMP(r.mp1), item(id));
        }
    }
    // TearDown destroys the fixture's own dialog, so this one has to go here.
    WinDestroyWindow(other);
}

// Without an anchor block ORVELD's first registration fails, and with it
// the whole registration.
TEST(EnhancedRegistration, StopsWhenTheStatusBarClassFails) {
    // A plain TEST has no fixture, so the desktop and the anchor block are set up by hand.
    ASSERT_TRUE(PmtStartHeadless(kScreenCx, kScreenCy));
    HAB hab = WinInitialize(0);
    EXPECT_FALSE(registerEnhancedClasses(NULLHANDLE));
    CLASSINFO info{};
    // The list begins with the status bar's base class, which must be absent too. The valid anchor
    // block is used for the queries, so a miss comes from the class and not from the handle.
    for (PCSZ name : {WC_STATUSBAR, WC_ZELHELPSTATUSBAR, WC_ZELHELPBUTTON, WC_ZELMENULBOX, WC_ZELMENUSTATIC,
                      WC_ZELMENUMLE})
        EXPECT_FALSE(WinQueryClassInfo(hab, name, &info)) << name;
    WinTerminate(hab);
}

}  // namespace
