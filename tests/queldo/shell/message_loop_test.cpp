// The message loop turns the system's requests to end into close requests
// to the main window, and ends on the main window's own WM_QUIT.
#include "shell/message_loop.h"
#include "shell_fixture.h"

using namespace queldotest;

namespace {

std::vector<LONG> closes;  // mp1 of each WM_CLOSE the main window received

// Closes on the first request, as the close handling does: WM_QUIT to
// itself with both parameters 0.
MRESULT EXPENTRY mainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CLOSE) {
        closes.push_back(LONGFROMMP(mp1));
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class MessageLoop : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        closes.clear();
        WinRegisterClass(hab, "QueldoLoopTest", mainProc, 0, 0);
        hwndMain = WinCreateWindow(HWND_DESKTOP, "QueldoLoopTest", "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 1,
                                   nullptr, nullptr);
        ASSERT_NE(hwndMain, 0u);
    }
    HWND hwndMain = 0;
};

TEST_F(MessageLoop, SystemShutdownBecomesACloseWithFirstParameterOne) {
    // With nothing to do and no idle hook, the headless desktop shuts down.
    runMessageLoop(hab, hwndMain);
    EXPECT_EQ(closes, std::vector<LONG>{1});
}

TEST_F(MessageLoop, CloseFromOutsideBecomesACloseWithFirstParameterZero) {
    WinPostMsg(hwndMain, WM_QUIT, 0, MPFROMHWND(hwndMain));
    runMessageLoop(hab, hwndMain);
    EXPECT_EQ(closes, std::vector<LONG>{0});
}

}  // namespace
