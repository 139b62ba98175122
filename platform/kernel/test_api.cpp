// The test interface of os2test.h.
#include "os2test.h"

#include "gpi/png_writer.h"
#include "kernel/clock.h"
#include "kernel/desktop.h"
#include "kernel/input.h"
#include "kernel/message_loop.h"
#include "os2.h"

using namespace os2;
using namespace os2::kernel;

extern "C" {

// Has to come before WinCreateMsgQueue, which starts the desktop: once that runs, or for a size of
// zero or less, the answer is FALSE and nothing is requested.
BOOL PmtStartHeadless(LONG cx, LONG cy) {
    if (desktopRunning() || cx <= 0 || cy <= 0) return FALSE;
    requestHeadless(cx, cy);
    return TRUE;
}

ULONG PmtRunUntilIdle(void) {
    MessageQueue *q = currentQueue();
    if (!q) return 0;
    ULONG dispatched = 0;
    QMSG m;
    // Reads without blocking and with an empty filter, so messages posted by the handlers
    // themselves are dispatched in the same call.
    while (nextMessage(*q, m, MessageFilter{}, true, false)) {
        // The read has already removed WM_QUIT, so it goes back to the front, uncounted. With two
        // messages ahead of it this call answers 2, and the next one stops at once with 0.
        if (m.msg == WM_QUIT) {
            // Left for the program's own loop to read.
            q->posted.push_front(m);
            break;
        }
        WinDispatchMsg(q->hab, &m);
        ++dispatched;
    }
    return dispatched;
}

void PmtSetIdleHook(BOOL (*hook)(void *ctx), void *ctx) { setIdleHook(hook, ctx); }

void PmtAdvanceClock(ULONG ms) { clock::advance(ms); }

// Only queues the raw event; hit testing and the resulting messages follow when the queue is read,
// for example by PmtRunUntilIdle.
void PmtPointerMove(LONG x, LONG y) { queuePointerMove(x, y); }

void PmtPointerButton(ULONG button, BOOL down) { queueButton(button, down != FALSE); }

void PmtPointerWheel(LONG right, LONG up) { queueWheel(right, up); }

// Scan code and character are derived from the virtual key, each 0 when it has none; the key is
// never marked as a repeat.
void PmtKey(ULONG vk, BOOL down) { queueKey(vk, scanCodeOfVirtualKey(vk), down != FALSE, false, characterOfVirtualKey(vk)); }

void PmtType(const char *utf8) {
    if (utf8) queueText(utf8);
}

void PmtResizeDesktop(LONG cx, LONG cy) { resizeDesktop(cx, cy); }

// The mask clears the top byte: 0xFF008080 reads as 0x008080.
ULONG PmtReadPixel(LONG x, LONG y) { return desktopSurface().pixel(x, y) & 0xFFFFFF; }

BOOL PmtSavePng(const char *hostPath) {
    if (!hostPath || !desktopRunning()) return FALSE;
    return gpi::writePng(desktopSurface(), desktopSurface().bounds(), hostPath);
}

}  // extern "C"
