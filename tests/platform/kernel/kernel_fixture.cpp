/*
 * Gives each test a headless desktop, an anchor block, a queue and a window class whose procedure
 * logs messages before default processing. The log is a single static vector that outlives a test,
 * so SetUp empties it, and tests clear it again once their own windows exist.
 */
#include "kernel_fixture.h"

namespace os2test {

namespace {

MRESULT EXPENTRY recorderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Parameters that point at records are logged as 0: addresses differ per run.
    bool pointer1 = msg == WM_ADJUSTWINDOWPOS || msg == WM_WINDOWPOSCHANGED;
    bool pointer2 = msg == WM_CREATE;
    if (!quiet(msg)) log().push_back(Message{hwnd, msg, pointer1 ? 0 : LONGFROMMP(mp1), pointer2 ? 0 : LONGFROMMP(mp2)});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

std::vector<Message> &log() {
    static std::vector<Message> messages;
    return messages;
}

std::vector<Message> filtered(std::initializer_list<ULONG> wanted) {
    std::vector<Message> out;
    for (const Message &m : log())
        for (ULONG w : wanted)
            if (m.msg == w) out.push_back(m);
    return out;
}

void KernelTest::SetUp() {
    ASSERT_TRUE(PmtStartHeadless(640, 480));
    hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, 0u);
    ASSERT_TRUE(WinRegisterClass(hab, "Recorder", recorderProc, 0, 8));
    log().clear();
}

void KernelTest::TearDown() {
    // The hook's context may be a local variable of the test body, which is gone by now, so the
    // hook is removed before anything else is torn down.
    PmtSetIdleHook(nullptr, nullptr);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

HWND KernelTest::make(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style, HWND owner, ULONG id) {
    return WinCreateWindow(parent, "Recorder", "", style, x, y, cx, cy, owner, HWND_TOP, id, nullptr, nullptr);
}

}  // namespace os2test
