#include "controls/control_window.h"

#include <algorithm>

namespace os2::controls {

MRESULT notifyOwner(HWND hwnd, USHORT code, MPARAM mp2) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    if (!owner) return nullptr;
    return WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), mp2);
}

std::string windowText(HWND hwnd) {
    LONG n = WinQueryWindowTextLength(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    LONG got = WinQueryWindowText(hwnd, n + 1, s.data());
    s.resize(static_cast<size_t>(std::max<LONG>(0, got)));
    return s;
}

KeyStroke keyStroke(MPARAM mp1, MPARAM mp2) {
    KeyStroke k;
    k.flags = SHORT1FROMMP(mp1);
    if (k.flags & KC_VIRTUALKEY) k.vk = SHORT2FROMMP(mp2);
    if (k.flags & KC_CHAR) {
        // The character's UTF-8 bytes, first byte lowest; with a virtual
        // key the high word is the key, so only two bytes can be there.
        ULONG bytes = LONGFROMMP(mp2);
        int count = (k.flags & KC_VIRTUALKEY) ? 2 : 4;
        for (int i = 0; i < count; ++i) {
            char c = static_cast<char>((bytes >> (8 * i)) & 0xFF);
            if (!c) break;
            k.text.push_back(c);
        }
    }
    return k;
}

}  // namespace os2::controls
