// Entering a folder of 30,000 files: the program, from Enter on the
// folder's item in the folder list until the lists are filled, the first
// file is chosen and everything pending (painting included) is done, beside
// the bare readdir plus statx loop over the same folder in the same run, and
// beside the loop that also reads each file's user.DOSATTRIB, as the
// attributes need. Each iteration is a whole run of the program, of which
// only the entering is timed. Counters: the times, the program's ratio to
// each loop, the system calls per listed file of the program and of the
// needs-only loop, where they can be counted, and the process's peak
// resident memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <sys/resource.h>

#include "bare_listing.h"
#include "os2.h"
#include "os2test.h"
#include "program_bench.h"
#include "res/resource_ids.h"
#include "syscall_counter.h"

namespace {

constexpr int kFiles = 30000;

const std::string &bigFolder() { return benchFolder("big", kFiles); }

HWND mainWindow() { return benchWindow(DLG_MAIN); }

SHORT itemCount(HWND list) { return SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)); }

// The user, with the root of D: listed: once the main window is shown,
// selects "big" in the folder list, and when that is painted presses Enter
// on it; the next idle time ends the entering.
struct FolderEntry {
    enum class Step { WaitForWindow, Press, Entering, Finished } step = Step::WaitForWindow;
    BenchClock::time_point pressed, done;
    SHORT files = 0;
    SyscallCounter *counter = nullptr;
    uint64_t calls = 0;

    static BOOL idle(void *self) {
        auto *entry = static_cast<FolderEntry *>(self);
        HWND main = mainWindow();
        switch (entry->step) {
        case Step::WaitForWindow:
            if (main) entry->step = selectBig(main) ? Step::Press : Step::Finished;
            if (entry->step == Step::Finished) WinPostMsg(main, WM_CLOSE, 0, 0);
            return TRUE;
        case Step::Press:
            entry->step = Step::Entering;
            entry->pressed = BenchClock::now();
            entry->counter->start();
            PmtKey(VK_NEWLINE, TRUE);
            PmtKey(VK_NEWLINE, FALSE);
            return TRUE;
        case Step::Entering:
            entry->calls = entry->counter->stop();
            entry->done = BenchClock::now();
            entry->step = Step::Finished;
            entry->files = itemCount(WinWindowFromID(main, ID_FILE_LIST));
            WinPostMsg(main, WM_CLOSE, 0, 0);
            return TRUE;
        case Step::Finished:
            return FALSE;
        }
        return FALSE;
    }

    static bool selectBig(HWND main) {
        HWND folders = WinWindowFromID(main, ID_FOLDER_LIST);
        for (SHORT i = 0, count = itemCount(folders); i < count; ++i) {
            char text[16] = "";
            WinSendMsg(folders, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
            if (std::string(text) != "big") continue;
            WinSendMsg(folders, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
            WinSendMsg(folders, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
            WinSetFocus(HWND_DESKTOP, folders);
            return true;
        }
        return false;
    }
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void QueldoEntersFolderOf30000Files(benchmark::State &state) {
    bigFolder();
    SyscallCounter counter;
    BenchClock::duration bare{}, needs{}, program{};
    uint64_t programCalls = 0, needsCalls = 0;
    for (auto _ : state) {
        FolderEntry entry;
        entry.counter = &counter;
        runBenchProgram("D:\\", &FolderEntry::idle, &entry);
        if (entry.files != kFiles + 1) {
            state.SkipWithError("the file list does not hold the folder's files and \".\"");
            break;
        }
        program += entry.done - entry.pressed;
        programCalls += entry.calls;
        state.SetIterationTime(std::chrono::duration<double>(entry.done - entry.pressed).count());

        BenchClock::time_point begin = BenchClock::now();
        benchmark::DoNotOptimize(listFolderBare(bigFolder()));
        bare += BenchClock::now() - begin;

        begin = BenchClock::now();
        counter.start();
        benchmark::DoNotOptimize(listFolderBare(bigFolder(), true));
        needsCalls += counter.stop();
        needs += BenchClock::now() - begin;
    }
    reportBesideBare(state, program, bare);
    reportBesideNeedsOnly(state, program, needs);
    const double files = static_cast<double>(kFiles) * static_cast<double>(state.iterations());
    reportSyscallsPer(state, "syscalls_per_file", counter, programCalls, files);
    reportSyscallsPer(state, "needs_syscalls_per_file", counter, needsCalls, files);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(QueldoEntersFolderOf30000Files)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
