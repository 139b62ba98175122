/* A small PM program for the display tests: one window on the desktop. It
   writes "ready" once its message loop runs and "quit" when WinGetMsg ends
   the loop, then ends normally. */
#define INCL_WIN
#include <os2.h>

#include <stdio.h>

#define WM_LOOPRUNS (WM_USER + 1)

static MRESULT EXPENTRY childProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_LOOPRUNS) {
        puts("ready");
        fflush(stdout);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

int main(void) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    QMSG qmsg;
    HWND hwnd;

    WinRegisterClass(hab, "DisplayChild", childProc, 0, 0);
    hwnd = WinCreateWindow(HWND_DESKTOP, "DisplayChild", "", WS_VISIBLE, 20, 20, 200, 100, NULLHANDLE, HWND_TOP, 1,
                           NULL, NULL);
    WinPostMsg(hwnd, WM_LOOPRUNS, 0, 0);
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    puts("quit");
    fflush(stdout);

    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
