// The test interface's view of message boxes (os2test.h).
#include <algorithm>
#include <cstring>

#include "dialogs/message_box.h"
#include "os2test.h"

using namespace os2;
using namespace os2::dialogs;

extern "C" {

// Boxes that are open but hidden are passed over, so 0 does not prove that none is open.
HWND PmtFindMessageBox(void) { return newestMessageBox(); }

BOOL PmtQueryMessageBoxText(PSZ buf, ULONG cb) {
    HWND box = newestMessageBox();
    if (!box || !buf || cb == 0) return FALSE;
    const std::string text = messageBoxText(box);
    // One byte is kept for the terminator: with cb 4, "Hello" is returned as "Hel" and the answer
    // is still TRUE.
    size_t n = std::min<size_t>(cb - 1, text.size());
    std::memcpy(buf, text.data(), n);
    buf[n] = 0;
    return TRUE;
}

BOOL PmtQueryMessageBoxTitle(PSZ buf, ULONG cb) {
    HWND box = newestMessageBox();
    if (!box || !buf || cb == 0) return FALSE;
    WinQueryWindowText(box, static_cast<LONG>(cb), buf);
    return TRUE;
}

BOOL PmtPressMessageBoxButton(ULONG mbid) {
    HWND button = WinWindowFromID(newestMessageBox(), mbid);
    if (!button || !WinIsWindowEnabled(button)) return FALSE;
    // Being sent rather than posted, the click is handled by the button before this returns.
    WinSendMsg(button, BM_CLICK, nullptr, nullptr);
    return TRUE;
}

}  // extern "C"
