/* A small PM program for the display tests: one window on the desktop. It
   writes "ready" once its message loop runs and "quit" when WinGetMsg ends
   the loop, then ends normally. Given "alarm", it first sounds every alarm
   and a DosBeep. */
#define INCL_WIN
#define INCL_DOSPROCESS
#include <os2.h>

#include <stdio.h>
#include <string.h>

#define WM_LOOPRUNS (WM_USER + 1)

static MRESULT EXPENTRY childProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_LOOPRUNS) {
        puts("ready");
        fflush(stdout);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

int main(int argc, char **argv) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    QMSG qmsg;
    HWND hwnd;

    WinRegisterClass(hab, "DisplayChild", childProc, 0, 0);
    hwnd = WinCreateWindow(HWND_DESKTOP, "DisplayChild", "", WS_VISIBLE, 20, 20, 200, 100, NULLHANDLE, HWND_TOP, 1,
                           NULL, NULL);
    if (argc > 1 && strcmp(argv[1], "alarm") == 0) {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        WinAlarm(HWND_DESKTOP, WA_NOTE);
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        DosBeep(440, 100);
    }
    WinPostMsg(hwnd, WM_LOOPRUNS, 0, 0);
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    puts("quit");
    fflush(stdout);

    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
