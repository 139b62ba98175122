// The Warp 4 look of a dialog, a popup menu with a submenu open and a
// message box: a few pixels checked here, and the screenshots kept in
// $OS2_SCREENSHOTS (or a temporary folder) for a person to look at.
#include <cstdlib>
#include <filesystem>

#include "os2res.h"
#include "platform/frames/desktop_fixture.h"

using namespace pmtest;

namespace {

// Positions and sizes are in dialog units, counted from the bottom left. The three buttons fill
// the width of 180 given in kDialog: 3 + 56 + 3 = 62 starts the second, 62 + 56 + 3 = 121 the
// third, which ends at 177 and leaves 3 on the right. The long text needs DT_WORDBREAK to wrap
// inside its 135 by 20 box.
const os2res::Control kControls[] = {
    {"#5", "#14", 202, 6, 30, 0, 0, SS_SYSICON | WS_VISIBLE},
    {"#5", "Some attribute has been modified, and the text wraps onto a second line.", 203, 40, 24, 135, 20,
     SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK | WS_VISIBLE},
    {"#3", "~Save", 204, 3, 3, 56, 16, BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Discard", 205, 62, 3, 56, 16, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Cancel", 206, 121, 3, 56, 16, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};
const os2res::DialogTemplate kDialog{200, "Save...", 100, 100, 180, 62, FS_DLGBORDER | FS_SCREENALIGN | WS_VISIBLE,
                                     FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON, kControls};

// The part after the tab is the key text shown at the right. Item 2509 is the checked one and is
// also made the default item in the popup test.
const os2res::MenuItem kReport[] = {{"~Selected files\tCtrl+S", 2508}, {"~All files\tCtrl+F", 2509, MIS_TEXT, MIA_CHECKED},
                                    {"~Full file tree\tCtrl+T", 2510}};
// Item 11107 owns kReport, so that array has to be declared first. A row with a null text and
// MIS_SEPARATOR is a dividing line.
const os2res::MenuItem kFile[] = {{"~Refresh", 11105}, {"~Save attributes...\tF2", 11106},
                                  {"~Report", 11107, MIS_TEXT | MIS_SUBMENU, 0, kReport},
                                  {"~Find...\tF7", 11111, MIS_TEXT, MIA_DISABLED}, {nullptr, 0, MIS_SEPARATOR},
                                  {"E~xit\tF3", 11112}};
const os2res::MenuTemplate kMenu{300, kFile};
const RESOURCEDEF kResources[] = {os2res::dialogResource(kDialog), os2res::menuResource(kMenu)};
// Built during static initialisation, before any test runs. It registers for module 0, which is
// the module WinLoadDlg and WinLoadMenu are given below with the ids 200 and 300.
const os2res::ModuleResources registered(0, kResources);

std::string shotPath(const char *name) {
    const char *dir = std::getenv("OS2_SCREENSHOTS");
    // An empty OS2_SCREENSHOTS counts as unset. The folder is created on demand, and
    // create_directories throws if it cannot be made, which fails the calling test.
    std::filesystem::path base = dir && *dir ? dir : std::filesystem::temp_directory_path() / "os2-look";
    std::filesystem::create_directories(base);
    return (base / name).string();
}

class Look : public Desktop {};

TEST_F(Look, Dialog) {
    // WinLoadDlg returns without running a modal loop, so the test itself must let the messages
    // run before the dialog is painted and can be read.
    HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, 0, 200, nullptr);
    PmtRunUntilIdle();
    ASSERT_TRUE(PmtSavePng(shotPath("dialog.png").c_str()));
    RECTL r = rectOf(d);
    // The title bar's rectangle is relative to its frame, so the frame's left and bottom are added
    // for the screen pixel. y grows upwards and the top and right edges are exclusive: the topmost
    // row is yTop - 1.
    RECTL title = rectOf(WinWindowFromID(d, FID_TITLEBAR));
    EXPECT_EQ(PmtReadPixel(r.xLeft + 20, r.yBottom + 40), 0xCCCCCCu);                 // dialog background
    EXPECT_EQ(PmtReadPixel(r.xLeft + title.xLeft + 3, r.yBottom + title.yBottom + 3),  // active title bar
              static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_ACTIVETITLE, 0)));
    EXPECT_EQ(PmtReadPixel(r.xLeft, r.yTop - 1), 0xFFFFFFu);   // raised border: light top left
    EXPECT_EQ(PmtReadPixel(r.xRight - 1, r.yBottom), 0x808080u);  // dark bottom right
}

TEST_F(Look, PopupMenuWithSubmenu) {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER;
    WinRegisterClass(hab, "LookClient", WinDefWindowProc, 0, 0);
    HWND client = 0;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "LookClient", "Lorquin", 0, 0, 0, &client);
    WinSetWindowPos(frame, HWND_TOP, 60, 200, 500, 360, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    HWND menu = WinLoadMenu(HWND_OBJECT, 0, 300);
    MENUITEM mi{};
    // The submenu has no handle of its own in this test until MM_QUERYITEM fills mi.hwndSubMenu;
    // the style change, the default item and the visibility check all need it.
    WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(11107, FALSE), &mi);
    // The new style bit is OR-ed into the style read back, so that the submenu's other bits
    // survive. With it the item has a default action, set to 2509 on the next line.
    WinSetWindowULong(mi.hwndSubMenu, QWL_STYLE, WinQueryWindowULong(mi.hwndSubMenu, QWL_STYLE) | MS_CONDITIONALCASCADE);
    WinSendMsg(mi.hwndSubMenu, MM_SETDEFAULTITEMID, MPFROMSHORT(2509), nullptr);
    // PU_SELECTITEM opens the popup with 11107 already selected, so a single Right key is enough
    // to open its submenu.
    WinPopupMenu(HWND_DESKTOP, client, menu, 200, 400, 11107, PU_SELECTITEM | PU_KEYBOARD | PU_HCONSTRAIN | PU_VCONSTRAIN);
    press(VK_RIGHT);
    PmtRunUntilIdle();
    ASSERT_TRUE(WinIsWindowVisible(mi.hwndSubMenu));
    ASSERT_TRUE(PmtSavePng(shotPath("popup-menu.png").c_str()));
    RECTL m = rectOf(menu);
    RECTL item{};
    WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(11107, FALSE), &item);
    // The item rectangle is relative to the menu window, hence the two additions. The sample lies
    // close to the item's corner, away from its text, where the highlight colour is plain.
    EXPECT_EQ(PmtReadPixel(m.xLeft + item.xLeft + 2, m.yBottom + item.yBottom + 1),
              static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENUHILITEBGND, 0)));
    EXPECT_EQ(PmtReadPixel(m.xLeft + 3, m.yBottom + 3), static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENU, 0)));
    // Two levels are open, the submenu and the popup, so Esc is sent once for each.
    press(VK_ESC);
    press(VK_ESC);
    PmtRunUntilIdle();
}

TEST_F(Look, MessageBox) {
    // WinMessageBox does not return until the box is answered, so the picture and the click must
    // come from a script step that runs while the box waits. The count of 1 afterwards proves that
    // the step ran.
    Script script({[] {
        ASSERT_TRUE(PmtSavePng(shotPath("message-box.png").c_str()));
        PmtPressMessageBoxButton(MBID_CANCEL);
    }});
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "The selected drive is not ready!", nullptr, 0,
                  MB_RETRYCANCEL | MB_ERROR | MB_MOVEABLE);
    EXPECT_EQ(script.done(), 1u);
}

TEST_F(Look, FrameWithIconAndButtons) {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_HIDEBUTTON | FCF_CLOSEBUTTON | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "Icon", 0, 0, 0, nullptr);
    HPOINTER icon = WinQuerySysPointer(HWND_DESKTOP, SPTR_ICONINFORMATION, FALSE);
    EXPECT_TRUE(WinSendMsg(frame, WM_SETICON, MPFROMLONG(icon), nullptr));
    // The frame must hand back the very handle it was given.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_QUERYICON, nullptr, nullptr)), static_cast<LONG>(icon));
    WinSetWindowPos(frame, HWND_TOP, 100, 100, 360, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    PmtRunUntilIdle();
    ASSERT_TRUE(PmtSavePng(shotPath("frame.png").c_str()));
    // The system menu button shows the icon: not only button grey inside.
    RECTL sys = rectOf(WinWindowFromID(frame, FID_SYSMENU));
    int coloured = 0;
    // Three pixels are skipped on each side to leave out the button's border. The offset of 100 is
    // the frame's position set above, as the button's rectangle is relative to the frame.
    for (LONG y = sys.yBottom + 3; y < sys.yTop - 3; ++y)
        for (LONG x = sys.xLeft + 3; x < sys.xRight - 3; ++x) {
            ULONG p = PmtReadPixel(100 + x, 100 + y);
            // The greys, black and white of a plain button do not count; more than ten other
            // pixels are taken as the icon.
            if (p != 0xCCCCCCu && p != 0x000000u && p != 0xFFFFFFu && p != 0x808080u) ++coloured;
        }
    EXPECT_GT(coloured, 10);
    // Four items: minimise, maximise, hide and close, from FCF_MINMAX, FCF_HIDEBUTTON and
    // FCF_CLOSEBUTTON together.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(WinWindowFromID(frame, FID_MINMAX), MM_QUERYITEMCOUNT, nullptr, nullptr)), 4);
}

}  // namespace
