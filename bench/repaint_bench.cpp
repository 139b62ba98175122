// A full repaint of a 1024x768 desktop holding one top-level window with
// 200 child windows: invalidation, WM_PAINT for every window, clipping and
// filling. The memory fill of the same area is the bare cost to compare with.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "os2.h"
#include "os2test.h"

namespace {

MRESULT EXPENTRY fillProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        RECTL r;
        HPS hps = WinBeginPaint(hwnd, 0, &r);
        WinFillRect(hps, &r, static_cast<LONG>(WinQueryWindowULong(hwnd, QWL_USER)));
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct Desktop {
    HAB hab;
    HWND top;
    Desktop() {
        PmtStartHeadless(1024, 768);
        hab = WinInitialize(0);
        WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "Fill", fillProc, 0, 4);
        top = WinCreateWindow(HWND_DESKTOP, "Fill", "", WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1024, 768, 0, HWND_TOP, 0,
                              nullptr, nullptr);
        WinSetWindowULong(top, QWL_USER, 15);
        // 20 columns by 10 rows of overlapping-free children.
        for (int i = 0; i < 200; ++i) {
            HWND c = WinCreateWindow(top, "Fill", "", WS_VISIBLE, (i % 20) * 51, (i / 20) * 76, 48, 72, top, HWND_TOP,
                                     i, nullptr, nullptr);
            WinSetWindowULong(c, QWL_USER, static_cast<ULONG>(1 + i % 14));
        }
        PmtRunUntilIdle();
    }
};

Desktop &desktop() {
    static Desktop d;
    return d;
}

void BM_FullRepaint200Children(benchmark::State &state) {
    Desktop &d = desktop();
    ULONG painted = 0;
    for (auto _ : state) {
        WinInvalidateRect(HWND_DESKTOP, nullptr, TRUE);
        painted = PmtRunUntilIdle();
    }
    state.counters["paints"] = painted;
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
    (void)d;
}
BENCHMARK(BM_FullRepaint200Children)->Unit(benchmark::kMicrosecond);

void BM_BareFill1024x768(benchmark::State &state) {
    std::vector<uint32_t> pixels(1024 * 768);
    uint32_t color = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), ++color);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
}
BENCHMARK(BM_BareFill1024x768)->Unit(benchmark::kMicrosecond);

}  // namespace
