// Sending and posting: order, re-entrancy, WM_PAINT and WM_TIMER after
// posted messages, WM_QUIT, and the idle hook driving a message loop.
#include "kernel_fixture.h"

namespace os2test {
namespace {

class Messages : public KernelTest {};

constexpr ULONG A = WM_USER + 1, B = WM_USER + 2, C = WM_USER + 3;

// Logs on entry, so the order of the log shows the nesting. A posts C before it sends B, then logs
// the marker 0xFFFF once B has returned; mp2 is always logged as 0.
MRESULT EXPENTRY reentrantProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    log().push_back(Message{hwnd, msg, LONGFROMMP(mp1), 0});
    if (msg == A) {
        WinPostMsg(hwnd, C, MPFROMLONG(1), nullptr);
        WinSendMsg(hwnd, B, MPFROMLONG(2), nullptr);
        log().push_back(Message{hwnd, 0xFFFF, 0, 0});  // back in A
        return MRFROMLONG(7);
    }
    if (msg == B) return MRFROMLONG(LONGFROMMP(mp1) * 10);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Sent messages run at once and nest; posted ones wait for the loop.
TEST_F(Messages, SentBeforePosted) {
    ASSERT_TRUE(WinRegisterClass(hab, "Reentrant", reentrantProc, 0, 0));
    HWND w = WinCreateWindow(HWND_OBJECT, "Reentrant", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
    log().clear();
    EXPECT_EQ(LONGFROMMR(WinSendMsg(w, A, MPFROMLONG(0), nullptr)), 7u);
    // C is missing although it was posted before B was sent: nothing has run the queue yet. The
    // single message then counted by PmtRunUntilIdle is C.
    std::vector<Message> expected = {{w, A, 0, 0}, {w, B, 2, 0}, {w, 0xFFFF, 0, 0}};
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(PmtRunUntilIdle(), 1u);
    expected.push_back({w, C, 1, 0});
    EXPECT_EQ(log(), expected);
}

TEST_F(Messages, PostedInOrderThenPaintThenTimer) {
    HWND w = make(HWND_DESKTOP, 10, 10, 50, 50);
    // Delivers the first paint of the new window, so that the WM_PAINT expected below can only
    // come from WinInvalidateRect.
    PmtRunUntilIdle();
    WinStartTimer(hab, w, 5, 10);
    // The timer is already due and the window already invalid when A and B are posted, so the
    // expected order shows priority, not order of arrival.
    PmtAdvanceClock(10);
    WinInvalidateRect(w, nullptr, FALSE);
    WinPostMsg(w, A, nullptr, nullptr);
    WinPostMsg(w, B, nullptr, nullptr);
    log().clear();
    PmtRunUntilIdle();
    std::vector<Message> expected = {{w, A, 0, 0}, {w, B, 0, 0}, {w, WM_PAINT, 0, 0}, {w, WM_TIMER, 5, 0}};
    EXPECT_EQ(log(), expected);
}

TEST_F(Messages, QuitKeepsWindowAndParameters) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    WinPostMsg(w, WM_QUIT, MPFROMLONG(3), MPFROMHWND(w));
    QMSG q{};
    // WM_QUIT makes WinGetMsg return FALSE, but the QMSG is filled in all the same.
    EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, static_cast<ULONG>(WM_QUIT));
    EXPECT_EQ(q.hwnd, w);
    EXPECT_EQ(LONGFROMMP(q.mp1), 3u);
    EXPECT_EQ(HWNDFROMMP(q.mp2), w);
}

TEST_F(Messages, CloseByDefaultPostsQuitForTheWindow) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    // recorderProc passes WM_CLOSE to WinDefWindowProc, which posts the WM_QUIT checked below.
    WinSendMsg(w, WM_CLOSE, nullptr, nullptr);
    QMSG q{};
    EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.hwnd, w);
    EXPECT_EQ(q.mp1, nullptr);
    EXPECT_EQ(q.mp2, nullptr);
}

TEST_F(Messages, PeekWithoutRemoveLeavesTheMessage) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    WinPostMsg(w, A, MPFROMLONG(9), nullptr);
    QMSG q{};
    EXPECT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(WinPeekMsg(hab, &q, 0, A, A, PM_REMOVE));
    EXPECT_EQ(LONGFROMMP(q.mp1), 9u);
    // The queue is empty now: the first peek left the message in place and the second took it.
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
}

TEST_F(Messages, FilterSkipsOtherMessages) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    WinPostMsg(w, A, nullptr, nullptr);
    WinPostMsg(w, B, nullptr, nullptr);
    QMSG q{};
    // B is taken ahead of A, which was posted earlier; A stays queued for the unfiltered peek.
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, B, B, PM_REMOVE));
    EXPECT_EQ(q.msg, B);
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(q.msg, A);
}

TEST_F(Messages, StaleHandleIsRefused) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    ASSERT_TRUE(WinDestroyWindow(w));
    EXPECT_FALSE(WinIsWindow(hab, w));
    EXPECT_FALSE(WinPostMsg(w, A, nullptr, nullptr));
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
    EXPECT_EQ(WinSendMsg(w, A, nullptr, nullptr), nullptr);
    HWND again = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    EXPECT_NE(again, w);  // the slot is reused under a new generation
    log().clear();
    // The old handle must not reach the window that now uses the slot, or its recorder would log
    // A.
    WinSendMsg(w, A, nullptr, nullptr);
    EXPECT_TRUE(log().empty());
}

TEST_F(Messages, TimersFollowTheTestClockAndRestartReplaces) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    EXPECT_EQ(WinStartTimer(hab, w, 1, 100), 1u);
    PmtAdvanceClock(99);
    PmtRunUntilIdle();
    EXPECT_TRUE(filtered({WM_TIMER}).empty());
    // The clock stands at 99, so the new period ends at 149 and the old due time of 100 no longer
    // counts. After the next 49 it is 148 and still silent.
    EXPECT_EQ(WinStartTimer(hab, w, 1, 50), 1u);  // restarted: the period begins anew
    PmtAdvanceClock(49);
    PmtRunUntilIdle();
    EXPECT_TRUE(filtered({WM_TIMER}).empty());
    PmtAdvanceClock(1);
    PmtRunUntilIdle();
    EXPECT_EQ(filtered({WM_TIMER}).size(), 1u);
    // Ten periods of 50 pass here, yet the count rises by one only.
    PmtAdvanceClock(500);  // a late timer ticks once, not once per period
    PmtRunUntilIdle();
    EXPECT_EQ(filtered({WM_TIMER}).size(), 2u);
    EXPECT_TRUE(WinStopTimer(hab, w, 1));
    PmtAdvanceClock(500);
    PmtRunUntilIdle();
    EXPECT_EQ(filtered({WM_TIMER}).size(), 2u);
    // The timer is already gone, so stopping it again reports FALSE.
    EXPECT_FALSE(WinStopTimer(hab, w, 1));
}

struct Script {
    HWND window;
    int step = 0;
};

// The step counts the calls. The first call posts A and returns TRUE, so the loop looks at the
// queue again. FALSE means the hook has nothing to add: the wait then moves the clock to the next
// timer, or shuts down if there is none.
BOOL scriptedHook(void *ctx) {
    auto *s = static_cast<Script *>(ctx);
    switch (s->step++) {
        case 0: WinPostMsg(s->window, A, nullptr, nullptr); return TRUE;
        case 1: return FALSE;  // nothing more: the clock moves to the timer
        default: return FALSE;
    }
}

TEST_F(Messages, IdleHookDrivesARealLoopUntilShutDown) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    WinStartTimer(hab, w, 2, 1000);
    Script script{w};
    PmtSetIdleHook(scriptedHook, &script);
    QMSG q{};
    std::vector<ULONG> seen;
    while (WinGetMsg(hab, &q, 0, 0, 0)) {
        seen.push_back(q.msg);
        // Stopping the timer at its first tick leaves nothing to wait for. Were it left running,
        // it would fall due again every 1000 and the loop would not end.
        if (q.msg == WM_TIMER) WinStopTimer(hab, w, 2);
        WinDispatchMsg(hab, &q);
    }
    EXPECT_EQ(seen, (std::vector<ULONG>{A, WM_TIMER}));
    EXPECT_EQ(q.hwnd, 0u);  // the system shut-down: nothing was left to happen
    EXPECT_EQ(WinGetCurrentTime(hab), 1000u);
}

TEST_F(Messages, CancelledShutdownAlwaysIsNotDeliveredAgain) {
    WinCancelShutdown(hmq, TRUE);
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    WinStartTimer(hab, w, 3, 10);
    QMSG q{};
    // No clock advance precedes this call, so the wait itself has to bring the timer due.
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));  // the timer, not a shut-down
    EXPECT_EQ(q.msg, static_cast<ULONG>(WM_TIMER));
}

}  // namespace
}  // namespace os2test
