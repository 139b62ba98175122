// Termination signals end the session: the program gets the system
// shut-down, and still ends when it cannot or will not answer it. Each case
// that ends the process runs in a child made by a death test.
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "kernel_fixture.h"

namespace os2test {
namespace {

class SessionEnd : public KernelTest {
protected:
    void SetUp() override {
        // As a program starts them, whatever the test runner inherited.
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::signal(signal, SIG_DFL);
        KernelTest::SetUp();
        // A timer far off keeps the headless loop from shutting down the
        // session for want of anything to happen.
        WinStartTimer(hab, make(HWND_OBJECT, 0, 0, 0, 0, 0), 1, 60000);
    }
    // Whether the next WinGetMsg is the system shut-down.
    bool nextIsShutdown() {
        QMSG q{};
        return !WinGetMsg(hab, &q, 0, 0, 0) && q.msg == WM_QUIT && q.hwnd == 0;
    }
};

class SessionEndDeathTest : public SessionEnd {};

TEST_F(SessionEndDeathTest, EachTerminationSignalIsTheSystemShutdown) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                raise(signal);
                _exit(nextIsShutdown() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(SessionEndDeathTest, ASecondSignalEndsTheProcessAtOnce) {
    EXPECT_EXIT(
        {
            raise(SIGTERM);
            raise(SIGHUP);
            _exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "");
}

TEST_F(SessionEndDeathTest, WithNoQueueToTakeTheShutdownTheSignalEndsTheProcess) {
    EXPECT_EXIT(
        {
            WinCancelShutdown(hmq, TRUE);
            raise(SIGTERM);
            PmtRunUntilIdle();
            _exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST_F(SessionEndDeathTest, AProgramThatGoesOnAfterTheShutdownEndsAfterAGracePeriod) {
    EXPECT_EXIT(
        {
            raise(SIGTERM);
            if (!nextIsShutdown()) _exit(1);
            WinCancelShutdown(hmq, FALSE);
            QMSG q{};
            // The loop goes on; the headless clock runs to the end of the grace.
            for (int i = 0; i < 1000; ++i) WinGetMsg(hab, &q, 0, 0, 0);
            _exit(2);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST_F(SessionEnd, TheProgramsOwnHandlersStayAndTheDefaultReturnsAtTheEnd) {
    struct sigaction current {};
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_NE(current.sa_handler, SIG_DFL);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);

    struct sigaction own {};
    own.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &own, nullptr);
    ASSERT_TRUE(PmtStartHeadless(640, 480));
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    sigaction(SIGHUP, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
    raise(SIGHUP);  // ignored, as the program asked
    EXPECT_EQ(PmtRunUntilIdle(), 0u);
    QMSG q{};
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    own.sa_handler = SIG_DFL;
    sigaction(SIGHUP, &own, nullptr);
}

}  // namespace
}  // namespace os2test
