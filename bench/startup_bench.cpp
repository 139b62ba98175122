// Start-up: the program from its entry function to its first painted main
// window (no logo, no profile yet), beside the platform's bare start of one
// frame window in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mainwin/main_dialog.h"
#include "os2.h"
#include "os2test.h"
#include "res/resource_ids.h"
#include "shell/queldo_main.h"

namespace {

using Clock = std::chrono::steady_clock;

// A drive path on the default drive C: (the host's root).
std::string drivePath(const std::filesystem::path &host) {
    std::string path = "C:" + host.string();
    for (char &c : path)
        if (c == '/') c = '\\';
    return path;
}

struct ProgramStart {
    Clock::time_point shown;
    bool seen = false;

    static BOOL idle(void *self) {
        auto *start = static_cast<ProgramStart *>(self);
        if (start->seen) return FALSE;
        HENUM walk = WinBeginEnumWindows(HWND_DESKTOP);
        while (HWND hwnd = WinGetNextWindow(walk)) {
            if (WinQueryWindowUShort(hwnd, QWS_ID) == DLG_MAIN && WinIsWindowVisible(hwnd)) {
                start->shown = Clock::now();  // everything pending, its painting included, is done
                start->seen = true;
                WinPostMsg(hwnd, WM_CLOSE, 0, 0);
                break;
            }
        }
        WinEndEnumWindows(walk);
        return TRUE;
    }
};

void QueldoStartToFirstPaint(benchmark::State &state) {
    // Asked before TMP names a drive path, which the host could not use.
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "queldo-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // An empty profile that only turns the logo off.
        const std::string profile = drivePath(folder / "queldo.ini");
        PmtStartHeadless(1024, 768);
        {
            HAB hab = WinInitialize(0);
            HINI hini = PrfOpenProfile(hab, profile.c_str());
            PrfWriteProfileString(hini, "gen", "nologo", "1");
            PrfCloseProfile(hini);
            WinTerminate(hab);
        }
        setenv("TMP", drivePath(folder).c_str(), 1);
        std::string option = "-p" + profile;
        char *argv[] = {const_cast<char *>("queldo"), option.data()};

        ProgramStart start;
        PmtStartHeadless(1024, 768);
        PmtSetIdleHook(&ProgramStart::idle, &start);
        const Clock::time_point begin = Clock::now();
        queldoMain(2, argv);
        PmtSetIdleHook(nullptr, nullptr);
        state.SetIterationTime(std::chrono::duration<double>(start.shown - begin).count());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(QueldoStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BareFrameStartToFirstPaint(benchmark::State &state) {
    for (auto _ : state) {
        PmtStartHeadless(1024, 768);
        const Clock::time_point begin = Clock::now();
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;
        HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "Bench", 0, 0, 0, nullptr);
        WinSetWindowPos(frame, HWND_TOP, 100, 100, 600, 400, SWP_MOVE | SWP_SIZE | SWP_SHOW);
        PmtRunUntilIdle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        WinDestroyWindow(frame);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }
}
BENCHMARK(BareFrameStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
