/*
 * Holds the timers of all queues in one list and finds the due ones by comparing clock times;
 * nothing here fires by itself. takeDueTimer hands out program timers as WM_TIMER, and
 * runDueSystemTimers runs platform timers, the ones with an onTick, as callbacks. A timer that
 * fires is set one period on from now, so missed ticks are dropped. Each timer holds a bare
 * pointer to its queue, which is why removeQueueTimers drops both kinds.
 */
#include "kernel/timers.h"

#include <algorithm>
#include <vector>

#include "kernel/anchor.h"
#include "kernel/clock.h"
#include "kernel/errors.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {

struct Timer {
    MessageQueue *queue = nullptr;
    HWND hwnd = 0;
    ULONG id = 0;
    ULONG period = 0;
    // A 32-bit clock time that may wrap; compare it through a signed difference, as isDue does.
    uint32_t due = 0;
    std::function<void()> onTick;  // set for platform timers
};

std::vector<Timer> timers;
// Ids of timers without a window, and of platform timers, come from here.
ULONG nextFreeId = 1;

// The signed difference survives the wrap of the clock: now 0xFFFFFFF0 and due 0x00000010 give
// -32, so not yet due. It holds while the two times are less than 2^31 ms apart.
bool isDue(const Timer &t, uint32_t now) { return static_cast<int32_t>(now - t.due) >= 0; }

// Counts from 1 to TID_USERMAX and starts over, passing ids still held by window-less timers of
// any queue. It never gives out 0, which startTimer takes as no id.
ULONG freshId() {
    for (;;) {
        ULONG id = nextFreeId;
        nextFreeId = nextFreeId >= TID_USERMAX ? 1 : nextFreeId + 1;
        bool used = std::any_of(timers.begin(), timers.end(), [&](const Timer &t) { return t.hwnd == 0 && t.id == id; });
        if (!used) return id;
    }
}

}  // namespace

// Callers must use the returned id: a window-less request for id 7 gets a fresh id unless timer 7
// already runs on this queue.
ULONG startTimer(MessageQueue &queue, HWND hwnd, ULONG id, ULONG periodMs) {
    if (hwnd == 0) {
        // A window-less timer keeps its id when restarted, else gets a new one.
        bool restarting = id && std::any_of(timers.begin(), timers.end(), [&](const Timer &t) {
            return !t.onTick && t.hwnd == 0 && t.id == id && t.queue == &queue;
        });
        if (!restarting) id = freshId();
    }
    // Dropping the old entry first keeps a restart from leaving two timers with the same window
    // and id.
    stopTimer(queue, hwnd, id);
    timers.push_back(Timer{&queue, hwnd, id, periodMs, clock::now() + periodMs, {}});
    return id;
}

// A window's timer is found by window and id alone, since it may sit on the window's queue and not
// the caller's. Without a window the queue has to match too.
bool stopTimer(MessageQueue &queue, HWND hwnd, ULONG id) {
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer &t) {
        return !t.onTick && t.hwnd == hwnd && t.id == id && (hwnd || t.queue == &queue);
    });
    if (it == timers.end()) return false;
    timers.erase(it);
    return true;
}

ULONG startSystemTimer(MessageQueue &queue, ULONG periodMs, std::function<void()> onTick) {
    ULONG id = freshId();
    timers.push_back(Timer{&queue, 0, id, periodMs, clock::now() + periodMs, std::move(onTick)});
    return id;
}

void stopSystemTimer(ULONG id) {
    std::erase_if(timers, [&](const Timer &t) { return t.onTick && t.id == id; });
}

int runDueSystemTimers(MessageQueue &queue) {
    uint32_t now = clock::now();
    std::vector<ULONG> due;
    for (Timer &t : timers)
        if (t.onTick && t.queue == &queue && isDue(t, now)) {
            // A period of 0 counts as 1 ms, so the timer is not due again at the same clock time.
            t.due = now + std::max<ULONG>(t.period, 1);
            due.push_back(t.id);
        }
    for (ULONG id : due) {
        // The callback may stop timers, so it is looked up again each time.
        auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer &t) { return t.onTick && t.id == id; });
        if (it == timers.end()) continue;
        // The copy keeps the callback alive while it runs, even if it stops its own timer.
        std::function<void()> tick = it->onTick;
        tick();
    }
    return static_cast<int>(due.size());
}

// Timers are tried in list order, not by due time. With `remove` false the due time stays, so the
// same tick can be read again.
bool takeDueTimer(MessageQueue &queue, const MessageFilter &filter, bool remove, QMSG &out) {
    uint32_t now = clock::now();
    for (Timer &t : timers) {
        if (t.onTick || t.queue != &queue || !isDue(t, now)) continue;
        QMSG m{t.hwnd, WM_TIMER, MPFROMSHORT(t.id), nullptr, now, {0, 0}, 0};
        if (!filter.accepts(m)) continue;
        // A timer that fell behind delivers one WM_TIMER, not one per period.
        if (remove) t.due = now + std::max<ULONG>(t.period, 1);
        out = m;
        return true;
    }
    return false;
}

std::optional<uint32_t> nextTimerDue() {
    std::optional<uint32_t> earliest;
    uint32_t now = clock::now();
    for (const Timer &t : timers) {
        // An overdue timer counts as due now: due at 900 and seen at 1000, it gives 1000.
        uint32_t due = isDue(t, now) ? now : t.due;
        if (!earliest || static_cast<int32_t>(due - *earliest) < 0) earliest = due;
    }
    return earliest;
}

void removeWindowTimers(HWND hwnd) {
    std::erase_if(timers, [&](const Timer &t) { return t.hwnd == hwnd && !t.onTick; });
}

void removeQueueTimers(MessageQueue *queue) {
    std::erase_if(timers, [&](const Timer &t) { return t.queue == queue; });
}

void clearTimers() {
    timers.clear();
    nextFreeId = 1;
}

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

ULONG APIENTRY WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
    MessageQueue *queue = currentQueue();
    if (!queue || !isAnchorBlock(hab)) {
        setError(PMERR_NO_MSG_QUEUE);
        return 0;
    }
    if (hwnd) {
        Window *w = windowOrError(hwnd);
        if (!w) return 0;
        // Above TID_USERMAX only the ids PM's own controls use are valid.
        const bool systemId = idTimer == TID_CURSOR || idTimer == TID_SCROLL || idTimer == TID_FLASHWINDOW;
        if (idTimer == 0 || (idTimer > TID_USERMAX && !systemId)) {
            setError(PMERR_PARAMETER_OUT_OF_RANGE);
            return 0;
        }
        // The timer goes to the window's own queue, which may not be the caller's.
        if (w->queue) queue = w->queue;
    }
    return startTimer(*queue, hwnd, idTimer, dtTimeout);
}

BOOL APIENTRY WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
    MessageQueue *queue = currentQueue();
    if (!queue) {
        setError(PMERR_NO_MSG_QUEUE);
        return FALSE;
    }
    if (hwnd && !windowOrError(hwnd)) return FALSE;
    if (!stopTimer(*queue, hwnd, idTimer)) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
