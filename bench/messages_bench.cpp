// Message throughput: WinSendMsg straight to a window procedure, and
// WinPostMsg followed by reading and dispatching through the queue.
#include <benchmark/benchmark.h>

#include "os2.h"
#include "os2test.h"

namespace {

MRESULT EXPENTRY counterProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) return MRFROMLONG(LONGFROMMP(mp1) + 1);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct Session {
    HAB hab;
    HMQ hmq;
    HWND window;
    Session() {
        PmtStartHeadless(1024, 768);
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "Counter", counterProc, 0, 0);
        window = WinCreateWindow(HWND_OBJECT, "Counter", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
    }
};

Session &session() {
    static Session s;
    return s;
}

void BM_SendMsg(benchmark::State &state) {
    HWND w = session().window;
    ULONG n = 0;
    for (auto _ : state) n = LONGFROMMR(WinSendMsg(w, WM_USER, MPFROMLONG(n), nullptr));
    benchmark::DoNotOptimize(n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendMsg);

// Posts a batch, then reads and dispatches it as a message loop would.
void BM_PostAndDispatch(benchmark::State &state) {
    Session &s = session();
    const int batch = static_cast<int>(state.range(0));
    QMSG q;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) WinPostMsg(s.window, WM_USER, MPFROMLONG(i), nullptr);
        while (WinPeekMsg(s.hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(s.hab, &q);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostAndDispatch)->Arg(1)->Arg(100)->Arg(10000);

// The bare cost the platform adds to: one indirect call per message.
void BM_DirectCall(benchmark::State &state) {
    HWND w = session().window;
    PFNWP proc = counterProc;
    benchmark::DoNotOptimize(proc);
    ULONG n = 0;
    for (auto _ : state) n = LONGFROMMR(proc(w, WM_USER, MPFROMLONG(n), nullptr));
    benchmark::DoNotOptimize(n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectCall);

}  // namespace
