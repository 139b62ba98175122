#include "kernel_fixture.h"

namespace os2test {

namespace {

MRESULT EXPENTRY recorderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!quiet(msg)) log().push_back(Message{hwnd, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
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
    PmtSetIdleHook(nullptr, nullptr);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

HWND KernelTest::make(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style, HWND owner, ULONG id) {
    return WinCreateWindow(parent, "Recorder", "", style, x, y, cx, cy, owner, HWND_TOP, id, nullptr, nullptr);
}

}  // namespace os2test
