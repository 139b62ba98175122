/* Frames demo: a standard frame window with a client. Mouse button 2 (or
   Shift+F10) opens a popup menu whose "Greeting" item is a conditional
   cascade: choosing it says hello in the default way, its button opens the
   choice. "Settings..." runs a modal dialog from a template; "Exit" asks
   in a message box first. Written as a PM program would be, against os2.h;
   the resources use the platform's C++ template form. */
#define INCL_WIN
#include <os2.h>
#include <os2res.h>

#include <cstdio>

namespace {

// Runs a frame whose client area shows one line of text and reacts to a popup menu. The menu and
// settings dialog are static templates registered before main. main creates the windows, loads the
// menu and prepares its submenu, then dispatches messages. Menu commands arrive at clientProc,
// which changes the shared text and repaints, runs the dialog, or starts closing. The dialog
// leaves its result in a shared flag that the next greeting reads.
enum : USHORT {
    kMenuPopup = 10, kGreeting = 100, kHello = 101, kGoodDay = 102, kWelcome = 103,
    kSettings = 110, kExit = 120,
    kDialog = 20, kNameLabel = 21, kLoud = 22, kQuiet = 23,
};

const os2res::MenuItem kGreetings[] = {{"~Hello", kHello}, {"Good ~day", kGoodDay}, {"~Welcome", kWelcome}};
// The Greeting row owns the submenu through its last field. The id kGreeting is also how main
// finds that submenu.
const os2res::MenuItem kPopup[] = {{"~Greeting", kGreeting, MIS_TEXT | MIS_SUBMENU, 0, kGreetings},
                                   {"~Settings...\tCtrl+S", kSettings},
                                   {nullptr, 0, MIS_SEPARATOR},
                                   {"E~xit\tF3", kExit}};
const os2res::MenuTemplate kMenu{kMenuPopup, kPopup};

const os2res::Control kControls[] = {
    {"#5", "How should the greeting sound?", kNameLabel, 6, 62, 150, 10, SS_TEXT | DT_LEFT | DT_VCENTER | WS_VISIBLE},
    {"#3", "~Loud", kLoud, 10, 46, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Quiet", kQuiet, 10, 34, 80, 10, BS_AUTORADIOBUTTON | WS_VISIBLE},
    {"#3", "~OK", DID_OK, 6, 6, 50, 14, BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Cancel", DID_CANCEL, 62, 6, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};
const os2res::DialogTemplate kSettingsDialog{kDialog, "Settings", 40, 40, 170, 90, FS_DLGBORDER,
                                             FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON, kControls};

const RESOURCEDEF kResources[] = {os2res::menuResource(kMenu), os2res::dialogResource(kSettingsDialog)};
const os2res::ModuleResources resources(NULLHANDLE, kResources);

// Loaded once by main and used by clientProc for each context menu.
HWND popup = NULLHANDLE;
// Changed only when the settings dialog is left with OK, and read by say and when that dialog
// opens.
BOOL loud = FALSE;
// The text WM_PAINT draws. Longer words would be cut to 63 characters and a closing zero by
// snprintf in say.
char said[64] = "Click mouse button 2 for the menu.";

MRESULT EXPENTRY settingsProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        // FALSE leaves the choice of the first focus to the dialog manager.
        case WM_INITDLG: WinCheckButton(hwnd, loud ? kLoud : kQuiet, 1); return MRFROMLONG(FALSE);
        case WM_COMMAND:
            // The button has to be read here, before WinDefDlgProc below dismisses the dialog.
            // Cancel skips this, so the earlier setting stays.
            if (SHORT1FROMMP(mp1) == DID_OK) loud = WinQueryButtonCheckstate(hwnd, kLoud);
            break;
        default: break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void say(HWND hwnd, const char *words) {
    // "Hello" becomes "Hello." or, when loud, "Hello!!!". The text is formatted at this moment, so
    // a changed setting shows only with the next greeting.
    std::snprintf(said, sizeof said, loud ? "%s!!!" : "%s.", words);
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

MRESULT EXPENTRY clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
            WinQueryWindowRect(hwnd, &r);
            WinFillRect(hps, &r, SYSCLR_WINDOW);
            WinDrawText(hps, -1, said, &r, SYSCLR_WINDOWTEXT, 0, DT_CENTER | DT_VCENTER);
            WinEndPaint(hps);
            return nullptr;
        }
        case WM_CONTEXTMENU: {
            POINTL at;
            // The position is in desktop coordinates, which suits the popup because its parent
            // below is HWND_DESKTOP. A menu opened from the keyboard also appears at the pointer.
            WinQueryPointerPos(HWND_DESKTOP, &at);
            // The client is the owner and so receives the WM_COMMAND of the chosen item. The
            // constrain flags keep the menu on the screen.
            WinPopupMenu(HWND_DESKTOP, hwnd, popup, at.x, at.y, 0,
                         PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
            return MRFROMLONG(TRUE);
        }
        case WM_COMMAND:
            switch (SHORT1FROMMP(mp1)) {
                case kHello: say(hwnd, "Hello"); break;
                case kGoodDay: say(hwnd, "Good day"); break;
                case kWelcome: say(hwnd, "Welcome"); break;
                case kSettings: WinDlgBox(HWND_DESKTOP, hwnd, settingsProc, NULLHANDLE, kDialog, nullptr); break;
                // Posting WM_CLOSE sends Exit through the same question as closing the frame.
                case kExit: WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr); break;
                default: break;
            }
            return nullptr;
        case WM_CLOSE:
            // Any answer but Yes falls through to the return and the window stays. The default
            // procedure would quit without asking, so this message must not reach it.
            if (WinMessageBox(HWND_DESKTOP, hwnd, "Do you really want to leave?", "Frames demo", 0,
                              MB_YESNO | MB_QUERY | MB_MOVEABLE) == MBID_YES)
                WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
            return nullptr;
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main() {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    // CS_SIZEREDRAW repaints the whole client after a resize, which centred text needs because it
    // moves with every change of size.
    WinRegisterClass(hab, "FramesDemo", clientProc, CS_SIZEREDRAW, 0);
    // With these three flags set, the frame would look for a menu, accelerator table and icon
    // among the resources, and kResources holds none for it.
    ULONG flags = FCF_STANDARD & ~(FCF_MENU | FCF_ACCELTABLE | FCF_ICON);
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "FramesDemo", "Frames demo", 0, NULLHANDLE, 1,
                                    &client);
    // Under HWND_OBJECT the menu exists without being displayed until WinPopupMenu brings it up.
    popup = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenuPopup);
    MENUITEM cascade;
    // The query fills in the item, including the handle of its submenu window, which the next
    // calls need.
    WinSendMsg(popup, MM_QUERYITEM, MPFROM2SHORT(kGreeting, FALSE), &cascade);
    // The new bit is added to the current style so that the submenu keeps its other bits. The
    // template sets only item styles, so this has to wait until the menu is loaded.
    WinSetWindowULong(cascade.hwndSubMenu, QWL_STYLE,
                      WinQueryWindowULong(cascade.hwndSubMenu, QWL_STYLE) | MS_CONDITIONALCASCADE);
    // Choosing Greeting itself now sends kHello, which is why clientProc has no case for
    // kGreeting.
    WinSendMsg(cascade.hwndSubMenu, MM_SETDEFAULTITEMID, MPFROMSHORT(kHello), nullptr);

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);

    // Destroying the frame also destroys the client, which is its child.
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
