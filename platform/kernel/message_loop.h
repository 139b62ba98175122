// Reading a queue: posted messages, then input, then paints, then timers,
// as PM orders them; and waiting on the one wait set when nothing is due.
#pragma once

#include "kernel/message_queue.h"

namespace os2::kernel {

struct MessageFilter {
    HWND window = 0;  // 0: every window
    ULONG first = 0, last = 0;  // both 0: every message

    bool accepts(const QMSG &m) const;
};

// Finds the next message for `queue`. With `block`, waits (and runs the
// idle rules) until there is one; otherwise answers false when none is due.
bool nextMessage(MessageQueue &queue, QMSG &out, const MessageFilter &filter, bool remove, bool block);

// The window procedure call behind WinSendMsg and WinDispatchMsg.
MRESULT callWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

void postToQueue(MessageQueue &queue, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Drops posted and input messages for a window that is being destroyed
// (WM_QUIT keeps its window handle only as data and stays).
void purgeWindowMessages(HWND hwnd);

// A system shut-down: WM_QUIT without a window to every queue that has not
// cancelled shut-downs for good. Answers the queues it reached.
std::vector<MessageQueue *> deliverShutdown();

using IdleHook = BOOL (*)(void *ctx);
void setIdleHook(IdleHook hook, void *ctx);

}  // namespace os2::kernel
