/*
 * Pumps messages and turns some quit requests into close requests.
 */
#include "shell/message_loop.h"

void runMessageLoop(HAB hab, HWND hwndMain) {
    QMSG qmsg;
    for (;;) {
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
        // WinGetMsg returned false for a WM_QUIT, whose fields are still in qmsg.
        if (qmsg.hwnd == NULLHANDLE)
            WinPostMsg(hwndMain, WM_CLOSE, MPFROMLONG(1), 0);
        else if (qmsg.hwnd == HWNDFROMMP(qmsg.mp2))
            WinPostMsg(qmsg.hwnd, WM_CLOSE, 0, 0);
        else
            return;
    }
}
