/* A window procedure in plain C that reads its parameters through the
   record macros, as a C program for PM does. */
#include "message_records.h"

RECORDSSEEN recordsSeenInC;

MRESULT EXPENTRY recordsProcInC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CHAR:
        if (!(CHARMSG(&msg)->fs & KC_KEYUP)) recordsSeenInC.chr = *CHARMSG(&msg);
        return (MRESULT) TRUE;
    case WM_MOUSEMOVE:
        recordsSeenInC.mouse = *MOUSEMSG(&msg);
        break;
    case WM_COMMAND:
        recordsSeenInC.command = *COMMANDMSG(&msg);
        return 0;
    default:
        break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
