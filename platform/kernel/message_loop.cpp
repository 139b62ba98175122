/*
 * Runs the loop behind message retrieval. Each pass services the wait set, host events and system
 * timers, then tries the message sources in order of priority; only when all are empty does it
 * present the display, call the idle hook and finally wait. It also holds the message filter, the
 * window procedure call, and the posting, purging and shutdown steps that work on the queues
 * directly.
 */
#include "kernel/message_loop.h"

#include <algorithm>

#include "kernel/clock.h"
#include "kernel/desktop.h"
#include "kernel/input.h"
#include "kernel/paint.h"
#include "kernel/timers.h"
#include "kernel/wait_set_internal.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {

IdleHook idleHook = nullptr;
void *idleContext = nullptr;

bool takePosted(MessageQueue &queue, const MessageFilter &filter, bool remove, QMSG &out) {
    auto it = std::find_if(queue.posted.begin(), queue.posted.end(), [&](const QMSG &m) { return filter.accepts(m); });
    if (it == queue.posted.end()) return false;
    out = *it;
    if (remove) queue.posted.erase(it);
    return true;
}

// Nothing is due and the hook (if any) has nothing to add: on the headless
// desktop time jumps to the next timer, or, when nothing can ever happen
// again, the session shuts down; on a host display the loop sleeps.
void whenIdle(MessageQueue &queue) {
    if (!isHeadless()) {
        int timeout = -1;
        // The signed cast turns an overdue timer into a negative number, which is raised to 0: due
        // at 1000 and now 1010 gives -10, so no wait.
        if (auto due = nextTimerDue()) timeout = std::max<int32_t>(0, static_cast<int32_t>(*due - clock::now()));
        backend().wait(timeout);
        return;
    }
    if (pollWaitFds(0) > 0) return;
    if (auto due = nextTimerDue()) {
        // With the clock at 500 and a timer due at 800, time jumps by 300 and the next pass finds
        // the timer due.
        clock::advance(*due - clock::now());
        return;
    }
    if (hasWaitFds()) {
        // A child program may still end: wait for it rather than shut down.
        pollWaitFds(-1);
        return;
    }
    deliverShutdown();
    // This queue refused shut-downs for good: only a signal can end the wait.
    if (queue.posted.empty()) pollWaitFds(-1);
}

}  // namespace

bool MessageFilter::accepts(const QMSG &m) const {
    // WM_QUIT passes both the range and the window test, so a filtered loop can still end.
    if ((first || last) && m.msg != WM_QUIT) {
        // A range with first above last is inverted and rejects only what lies strictly between:
        // first 0x200 and last 0x100 drop 0x101 to 0x1FF.
        if (first <= last ? (m.msg < first || m.msg > last) : (m.msg > last && m.msg < first)) return false;
    }
    if (window && m.msg != WM_QUIT) {
        if (m.hwnd != window) {
            // Messages for descendants of the filter window match too; if either window is gone,
            // nothing does.
            Window *w = findWindow(m.hwnd);
            Window *f = findWindow(window);
            if (!w || !f || !isDescendant(*w, *f)) return false;
        }
    }
    return true;
}

bool nextMessage(MessageQueue &queue, QMSG &out, const MessageFilter &filter, bool remove, bool block) {
    bool hookIdle = false;
    for (;;) {
        pollWaitFds(0);
        backend().pollEvents();
        runDueSystemTimers(queue);
        // Short-circuit evaluation sets the priority: a later source is not consulted while an
        // earlier one has a match.
        if (takePosted(queue, filter, remove, out) || takeInput(queue, filter, remove, out) ||
            takePaint(queue, filter, out) || takeDueTimer(queue, filter, remove, out))
            break;
        backend().present();
        if (!block) return false;
        if (idleHook && !hookIdle) {
            // A hook that answers nonzero is called again after another pass. On zero, one more
            // pass picks up whatever it produced before the loop waits.
            hookIdle = !idleHook(idleContext);
            continue;
        }
        // Reset so that the hook gets its turn again after the wait.
        hookIdle = false;
        whenIdle(queue);
    }
    // Paints are given their time and pointer position here, at retrieval.
    if (out.msg == WM_PAINT) {
        out.time = clock::now();
        out.ptl = pointerPosition();
    }
    // A peek without removal leaves the last retrieved message as it was.
    if (remove) queue.lastRetrieved = out;
    return true;
}

MRESULT callWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window *w = findWindow(hwnd);
    if (!w) return nullptr;
    PFNWP proc = w->procedure ? w->procedure : WinDefWindowProc;
    return proc(hwnd, msg, mp1, mp2);
}

void postToQueue(MessageQueue &queue, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    queue.posted.push_back(QMSG{hwnd, msg, mp1, mp2, clock::now(), pointerPosition(), 0});
}

void purgeWindowMessages(HWND hwnd) {
    for (MessageQueue *q : allQueues()) {
        // Both lists are cleaned in every queue, since input may have been put in the reading
        // thread's queue.
        auto doomed = [&](const QMSG &m) { return m.hwnd == hwnd && m.msg != WM_QUIT; };
        std::erase_if(q->posted, doomed);
        std::erase_if(q->input, doomed);
    }
}

std::vector<MessageQueue *> deliverShutdown() {
    std::vector<MessageQueue *> told;
    for (MessageQueue *q : allQueues())
        if (!q->cancelShutdownAlways) {
            // This only posts; each program ends when it reads the message.
            postToQueue(*q, 0, WM_QUIT, nullptr, nullptr);
            told.push_back(q);
        }
    return told;
}

void setIdleHook(IdleHook hook, void *ctx) {
    idleHook = hook;
    idleContext = ctx;
}

}  // namespace os2::kernel
