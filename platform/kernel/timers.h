// Timers: WM_TIMER for program timers, callbacks for the platform's own
// (the grace period of a session ended from outside), which never reach
// program code.
#pragma once

#include <functional>
#include <optional>

#include "kernel/message_loop.h"

namespace os2::kernel {

// Answers the timer id, 0 on failure. Restarting an id replaces the timer.
ULONG startTimer(MessageQueue &queue, HWND hwnd, ULONG id, ULONG periodMs);
bool stopTimer(MessageQueue &queue, HWND hwnd, ULONG id);

// A timer of the platform: `onTick` runs on the PM thread while a message
// loop reads the queue. Answers its id for stopSystemTimer.
ULONG startSystemTimer(MessageQueue &queue, ULONG periodMs, std::function<void()> onTick);
void stopSystemTimer(ULONG id);

// Runs due platform timers; answers how many ran.
int runDueSystemTimers(MessageQueue &queue);
// The next due WM_TIMER for `queue`; with `remove` the timer starts its next
// period.
bool takeDueTimer(MessageQueue &queue, const MessageFilter &filter, bool remove, QMSG &out);
// When the earliest timer of any kind falls due.
std::optional<uint32_t> nextTimerDue();

void removeWindowTimers(HWND hwnd);
void removeQueueTimers(MessageQueue *queue);
void clearTimers();

}  // namespace os2::kernel
