// Small helpers on dialog items: messages, texts and numbers by id.
#include <cstdio>
#include <cstdlib>

#include "os2.h"

extern "C" {

// Looks the item up by id on each call and hands the work to the ordinary window call, so a
// missing item gives a null, 0 or FALSE result. The number helpers go through the text helpers: a
// number lives in the item only as decimal window text.
MRESULT APIENTRY WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinSendMsg(item, msg, mp1, mp2) : nullptr;
}

ULONG APIENTRY WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    if (!item) {
        if (pszText && lMaxText > 0) pszText[0] = 0;
        return 0;
    }
    return static_cast<ULONG>(WinQueryWindowText(item, lMaxText, pszText));
}

LONG APIENTRY WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinQueryWindowTextLength(item) : 0;
}

BOOL APIENTRY WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinSetWindowText(item, pszText) : FALSE;
}

// A number of 16 bits, signed or not; FALSE for text that is not one.
BOOL APIENTRY WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT pResult, BOOL fSigned) {
    char buf[32];
    if (!pResult || !WinQueryDlgItemText(hwndDlg, idItem, sizeof buf, buf)) return FALSE;
    char *end = nullptr;
    long v = std::strtol(buf, &end, 10);
    while (end && *end == ' ') ++end;
    // Missing digits, leftover text or a value out of range fail and leave *pResult alone: "12 "
    // gives 12, "12x" and "70000" give FALSE. An unsigned 65535 passes and is stored as the same
    // 16 bits, which read as -1 in a SHORT.
    if (end == buf || (end && *end) || (fSigned ? (v < -32768 || v > 32767) : (v < 0 || v > 65535))) return FALSE;
    *pResult = static_cast<SHORT>(v);
    return TRUE;
}

BOOL APIENTRY WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned) {
    char buf[16];
    // 0xFFFF is written as "-1" with fSigned and as "65535" without it.
    std::snprintf(buf, sizeof buf, "%d", fSigned ? static_cast<int>(static_cast<SHORT>(usValue)) : static_cast<int>(usValue));
    return WinSetDlgItemText(hwndDlg, idItem, buf);
}

}  // extern "C"
