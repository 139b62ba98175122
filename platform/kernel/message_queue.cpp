#include "kernel/message_queue.h"

#include "core/handle_table.h"
#include "kernel/anchor.h"
#include "kernel/desktop.h"
#include "kernel/errors.h"
#include "kernel/timers.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {
HandleTable<MessageQueue> &queues() {
    static HandleTable<MessageQueue> table(HandleKind::Queue);
    return table;
}
}  // namespace

MessageQueue *currentQueue() {
    MessageQueue *found = nullptr;
    auto self = std::this_thread::get_id();
    queues().forEach([&](uint32_t, MessageQueue &q) {
        if (q.thread == self) found = &q;
    });
    return found;
}

MessageQueue *findQueue(HMQ hmq) { return queues().get(hmq); }

std::vector<MessageQueue *> allQueues() {
    std::vector<MessageQueue *> all;
    queues().forEach([&](uint32_t, MessageQueue &q) { all.push_back(&q); });
    return all;
}

void destroyQueue(MessageQueue &queue) {
    // Windows of the queue die with it, top-level windows first so that
    // each destruction takes its children along.
    std::vector<HWND> doomed;
    for (Window *root : {&desktopWindow(), &objectWindow()})
        for (Window *w : root->children)
            if (w->queue == &queue) doomed.push_back(w->handle);
    for (HWND h : doomed) WinDestroyWindow(h);
    removeQueueTimers(&queue);
    queues().remove(queue.handle);
}

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

HMQ APIENTRY WinCreateMsgQueue(HAB hab, LONG) {
    if (!isAnchorBlock(hab)) {
        setError(PMERR_INVALID_HAB);
        return 0;
    }
    // A program that ended its loop and closed the host window may start anew.
    startDesktop();
    if (MessageQueue *existing = currentQueue()) {
        setError(PMERR_MSG_QUEUE_ALREADY_EXISTS);
        return existing->handle;
    }
    auto queue = std::make_unique<MessageQueue>();
    queue->hab = hab;
    queue->thread = std::this_thread::get_id();
    MessageQueue *raw = queue.get();
    HMQ handle = queues().add(std::move(queue));
    if (handle) raw->handle = handle;
    return handle;
}

BOOL APIENTRY WinDestroyMsgQueue(HMQ hmq) {
    MessageQueue *q = findQueue(hmq);
    if (!q) {
        setError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    destroyQueue(*q);
    // The program's loop has ended: with no queue left the host window goes.
    if (allQueues().empty() && desktopRunning() && !isHeadless()) stopDesktop();
    return TRUE;
}

HAB APIENTRY WinQueryAnchorBlock(HWND hwnd) {
    Window *w = windowOrError(hwnd);
    if (!w) return 0;
    if (w->queue) return w->queue->hab;
    return currentAnchorBlock();
}

BOOL APIENTRY WinCancelShutdown(HMQ hmq, BOOL fCancelAlways) {
    MessageQueue *q = findQueue(hmq);
    if (!q) {
        setError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    // Refusing the shut-down in progress needs nothing here: its WM_QUIT has
    // been read, and the loop simply goes on (a session ended from outside
    // still ends after its grace period, kernel/session_end.h).
    if (fCancelAlways) q->cancelShutdownAlways = true;
    return TRUE;
}

}  // extern "C"
