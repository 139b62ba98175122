// The wait set: file descriptors of other services wake the message loop and
// their callbacks run on the PM thread; the platform's own timers never reach
// the program.
#include <unistd.h>

#include "kernel/desktop.h"
#include "kernel/message_queue.h"
#include "kernel/timers.h"
#include "kernel/wait_set.h"
#include "kernel_fixture.h"

namespace os2test {
namespace {

class WaitSet : public KernelTest {};

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        close(fds[0]);
        close(fds[1]);
    }
};

TEST_F(WaitSet, ReadyDescriptorRunsItsCallbackInsideGetMsg) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    Pipe p;
    os2::kernel::addWaitFd(p.fds[0], [&] {
        char c;
        ASSERT_EQ(read(p.fds[0], &c, 1), 1);
        os2::kernel::removeWaitFd(p.fds[0]);
        WinPostMsg(w, WM_APPTERMINATENOTIFY, MPFROMLONG(c), nullptr);
    });
    ASSERT_EQ(write(p.fds[1], "x", 1), 1);
    QMSG q{};
    // No timer is set: the headless loop waits for the descriptor rather than
    // shutting down.
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, static_cast<ULONG>(WM_APPTERMINATENOTIFY));
    EXPECT_EQ(LONGFROMMP(q.mp1), static_cast<ULONG>('x'));
}

TEST_F(WaitSet, PlatformTimersRunCallbacksAndAreNoMessages) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    int ticks = 0;
    ULONG id = os2::kernel::startSystemTimer(*os2::kernel::findQueue(hmq), 100, [&] { ++ticks; });
    WinStartTimer(hab, w, 1, 250);
    PmtAdvanceClock(250);
    PmtRunUntilIdle();
    EXPECT_EQ(ticks, 1);  // once, however late
    EXPECT_EQ(filtered({WM_TIMER}).size(), 1u);
    os2::kernel::stopSystemTimer(id);
    PmtAdvanceClock(1000);
    PmtRunUntilIdle();
    EXPECT_EQ(ticks, 1);
}

TEST_F(WaitSet, AlarmsAreRecordedHeadless) {
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_ERROR));
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_NOTE));
    EXPECT_FALSE(WinAlarm(HWND_DESKTOP, 99));
    EXPECT_EQ(os2::kernel::recordedAlarms(), (std::vector<unsigned long>{WA_ERROR, WA_NOTE}));
}

}  // namespace
}  // namespace os2test
