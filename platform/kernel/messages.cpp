// The message calls of the API: sending, posting, reading and dispatching.
#include "kernel/anchor.h"
#include "kernel/clock.h"
#include "kernel/errors.h"
#include "kernel/message_loop.h"
#include "kernel/paint.h"
#include "kernel/window_tree.h"

using namespace os2;
using namespace os2::kernel;

namespace {

// A window with no queue of its own falls back to the caller's current queue. That can be null
// too, so both users of the result check it.
MessageQueue *queueOfWindow(const Window &w) { return w.queue ? w.queue : currentQueue(); }

MessageQueue *callerQueue() {
    MessageQueue *q = currentQueue();
    if (!q) setError(PMERR_NO_MSG_QUEUE);
    return q;
}

// Walks handles instead of Window pointers, since a procedure called for one child can destroy
// another. Each handle is looked up just before use, and one that is gone is skipped.
void broadcast(Window &parent, ULONG msg, MPARAM mp1, MPARAM mp2, ULONG rgf) {
    for (HWND h : handlesOf(parent.children)) {
        Window *w = findWindow(h);
        if (!w) continue;
        if (rgf & BMSG_SEND)
            callWindowProc(h, msg, mp1, mp2);
        else if (MessageQueue *q = queueOfWindow(*w))
            postToQueue(*q, h, msg, mp1, mp2);
        // The send above may have destroyed this window, so `w` must not be used here. The handle
        // is looked up afresh before descending.
        if (rgf & BMSG_DESCENDANTS)
            if (Window *again = findWindow(h)) broadcast(*again, msg, mp1, mp2, rgf);
    }
}

}  // namespace

extern "C" {

MRESULT APIENTRY WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!windowOrError(hwnd)) return nullptr;
    return callWindowProc(hwnd, msg, mp1, mp2);
}

BOOL APIENTRY WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MessageQueue *q = nullptr;
    // A zero window handle addresses the caller's own queue. The message keeps hwnd 0, so
    // WinDispatchMsg will not pass it to a procedure and the program's loop has to handle it
    // itself.
    if (hwnd == 0) {
        q = callerQueue();
    } else if (Window *w = windowOrError(hwnd)) {
        q = queueOfWindow(*w);
        if (!q) setError(PMERR_NO_MSG_QUEUE);
    }
    if (!q) return FALSE;
    postToQueue(*q, hwnd, msg, mp1, mp2);
    return TRUE;
}

BOOL APIENTRY WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MessageQueue *q = findQueue(hmq);
    if (!q) {
        setError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    postToQueue(*q, 0, msg, mp1, mp2);
    return TRUE;
}

BOOL APIENTRY WinGetMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast) {
    MessageQueue *q = callerQueue();
    if (!q || !pqmsg) return FALSE;
    // The last two arguments are remove and wait: this call takes the message and blocks until
    // there is one, while WinPeekMsg removes on PM_REMOVE and does not block.
    nextMessage(*q, *pqmsg, MessageFilter{hwndFilter, msgFilterFirst, msgFilterLast}, true, true);
    // WM_QUIT is still stored in the caller's buffer; the FALSE result is what ends a message
    // loop. A missing queue or buffer gives FALSE as well.
    return pqmsg->msg != WM_QUIT;
}

BOOL APIENTRY WinPeekMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl) {
    MessageQueue *q = callerQueue();
    if (!q || !pqmsg) return FALSE;
    return nextMessage(*q, *pqmsg, MessageFilter{hwndFilter, msgFilterFirst, msgFilterLast}, (fl & PM_REMOVE) != 0,
                       false);
}

MRESULT APIENTRY WinDispatchMsg(HAB, PQMSG pqmsg) {
    if (!pqmsg || pqmsg->hwnd == 0) return nullptr;
    if (!windowOrError(pqmsg->hwnd)) return nullptr;
    // WM_PAINT takes the route through dispatchPaint, which clears an update region the procedure
    // left untouched. Called directly, such a window would be reported by takePaint again and
    // again.
    if (pqmsg->msg == WM_PAINT) return dispatchPaint(pqmsg->hwnd);
    return callWindowProc(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

BOOL APIENTRY WinQueryMsgPos(HAB, PPOINTL pptl) {
    MessageQueue *q = callerQueue();
    if (!q || !pptl) return FALSE;
    *pptl = q->lastRetrieved.ptl;
    return TRUE;
}

ULONG APIENTRY WinQueryMsgTime(HAB) {
    MessageQueue *q = callerQueue();
    return q ? q->lastRetrieved.time : 0;
}

ULONG APIENTRY WinGetCurrentTime(HAB) { return clock::now(); }

BOOL APIENTRY WinBroadcastMsg(HWND hwndParent, ULONG msg, MPARAM mp1, MPARAM mp2, ULONG rgf) {
    Window *parent = windowOrError(hwndParent);
    if (!parent) return FALSE;
    broadcast(*parent, msg, mp1, mp2, rgf);
    return TRUE;
}

}  // extern "C"
