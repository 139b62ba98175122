#include "controls/list_items.h"

void listItemText(HWND list, SHORT index, CHAR (&text)[kTextSize]) {
    text[0] = '\0';
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, kTextSize), MPFROMP(text));
}

SHORT listItemCount(HWND list) { return SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)); }

SHORT selectedAfter(HWND list, SHORT after) {
    return SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(after), 0));
}
