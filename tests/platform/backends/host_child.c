/* A PM program for the host window tests: two frames, "First" and
   "Second" (owned by First), on the host's screen. It writes
   "ready W H" (the desktop's size) once its loop runs, then
   "place NAME x y cx cy" for each frame, and reports what reaches them:
   "activate NAME", "close NAME", "moved NAME x y", "command N". Lines on
   its standard input ask for things: "menu" opens a popup menu in First,
   "dialog" a dialog owned by First that disables it, as a modal one
   does, "where" the places again. */
#define INCL_WIN
#include <os2.h>

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#define WM_LOOPRUNS (WM_USER + 1)
#define TIMER_INPUT 1
#define ID_ITEM 42

static HWND first, second, menu;
static PFNWP frameProc;

static const char *nameOf(HWND frame) { return frame == first ? "First" : frame == second ? "Second" : "Dialog"; }

static void say(const char *text) {
    puts(text);
    fflush(stdout);
}

static void tellPlace(HWND frame) {
    SWP swp;
    char line[128];
    WinQueryWindowPos(frame, &swp);
    snprintf(line, sizeof line, "place %s %ld %ld %ld %ld", nameOf(frame), (long)swp.x, (long)swp.y, (long)swp.cx,
             (long)swp.cy);
    say(line);
}

static MRESULT EXPENTRY watchedFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    char line[128];
    if (msg == WM_ACTIVATE && SHORT1FROMMP(mp1)) {
        snprintf(line, sizeof line, "activate %s", nameOf(hwnd));
        say(line);
    }
    if (msg == WM_SYSCOMMAND && SHORT1FROMMP(mp1) == SC_CLOSE) {
        snprintf(line, sizeof line, "close %s", nameOf(hwnd));
        say(line);
        return 0;
    }
    if (msg == WM_MOVE) {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        snprintf(line, sizeof line, "moved %s %ld %ld", nameOf(hwnd), (long)swp.x, (long)swp.y);
        say(line);
    }
    return frameProc(hwnd, msg, mp1, mp2);
}

static void readInput(void) {
    static char pending[256];
    static size_t have = 0;
    ssize_t n = read(0, pending + have, sizeof pending - 1 - have);
    if (n <= 0) return;
    have += (size_t)n;
    pending[have] = 0;
    char *end;
    while ((end = strchr(pending, '\n'))) {
        *end = 0;
        if (strcmp(pending, "menu") == 0) {
            WinPopupMenu(HWND_DESKTOP, first, menu, 120, 200, ID_ITEM, PU_KEYBOARD | PU_MOUSEBUTTON1);
            say("menu open");
        } else if (strcmp(pending, "dialog") == 0) {
            /* As a modal dialog does: its owner disabled while it is up. */
            ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
            HWND dialog = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, NULL, "Dialog", 0, NULLHANDLE, 0, NULL);
            WinSetOwner(dialog, first);
            WinSubclassWindow(dialog, watchedFrameProc);
            WinEnableWindow(first, FALSE);
            WinSetWindowPos(dialog, HWND_TOP, 150, 150, 220, 120, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
            say("dialog open");
        } else if (strcmp(pending, "where") == 0) {
            tellPlace(first);
            tellPlace(second);
        }
        memmove(pending, end + 1, have - (size_t)(end + 1 - pending) + 1);
        have -= (size_t)(end + 1 - pending);
    }
}

static MRESULT EXPENTRY clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    char line[64];
    switch (msg) {
        case WM_LOOPRUNS:
            snprintf(line, sizeof line, "ready %ld %ld", WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                     WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
            say(line);
            tellPlace(first);
            tellPlace(second);
            return 0;
        case WM_TIMER: readInput(); return 0;
        case WM_COMMAND:
            snprintf(line, sizeof line, "command %d", SHORT1FROMMP(mp1));
            say(line);
            return 0;
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
            WinFillRect(hps, &r, CLR_WHITE);
            WinEndPaint(hps);
            return 0;
        }
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

static HWND makeFrame(HAB hab, const char *title, LONG x, LONG y, LONG cx, LONG cy, HWND owner, HWND *client) {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "HostChild", title, 0, NULLHANDLE, 0, client);
    if (owner) WinSetOwner(frame, owner);
    frameProc = WinSubclassWindow(frame, watchedFrameProc);
    WinSetWindowPos(frame, HWND_TOP, x, y, cx, cy, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    (void)hab;
    return frame;
}

int main(void) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    QMSG qmsg;
    HWND client = NULLHANDLE, otherClient = NULLHANDLE;
    MENUITEM item = {MIT_END, MIS_TEXT, 0, ID_ITEM, NULLHANDLE, 0};

    fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    WinRegisterClass(hab, "HostChild", clientProc, CS_SIZEREDRAW, 0);
    first = makeFrame(hab, "First", 60, 80, 320, 200, NULLHANDLE, &client);
    second = makeFrame(hab, "Second", 420, 80, 200, 160, first, &otherClient);
    menu = WinCreateWindow(HWND_OBJECT, WC_MENU, "", 0, 0, 0, 0, 0, client, HWND_TOP, 500, NULL, NULL);
    WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP("Pick me"));
    WinStartTimer(hab, client, TIMER_INPUT, 20);
    WinPostMsg(client, WM_LOOPRUNS, 0, 0);
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    say("quit");
    WinDestroyWindow(second);
    WinDestroyWindow(first);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
