// The multiple-file save of 10,000 files, giving each the archived
// attribute and one extended attribute (.COMMENTS): the program, from OK
// in dialog 400 until the walk is done, beside two loops over the same
// files in the same run: the bare one that only writes (setxattr and
// utimensat), and the one that makes the calls the work needs (statx, the
// user.DOSATTRIB read, setxattr; the archived bit is already the files'
// own, so user.DOSATTRIB is not written). Each iteration is a whole run of
// the program, of which only the walk is timed. Counters: the times, the
// program's ratio to each loop, and the system calls per file of the walk
// and of the needs-only loop, where they can be counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "os2.h"
#include "os2test.h"
#include "program_bench.h"
#include "res/resource_ids.h"
#include "syscall_counter.h"

namespace {

constexpr int kFiles = 10000;
constexpr char kComment[] = "saved by the benchmark";

const std::string &manyFolder() { return benchFolder("many", kFiles, "file "); }

// The stored comment, in the platform's name and value layout.
std::string commentValue() {
    std::string value = {'\xDF', '\xFF', 0, 0, 1, 0, '\xFD', '\xFF', static_cast<char>(sizeof kComment - 1), 0};
    return value + kComment;
}

std::string fileOf(const std::string &folder, int i) { return folder + "/file" + std::to_string(i) + ".txt"; }

// What the walk writes to one file, done directly: the comment and the
// times set.
void saveBare(const std::string &folder) {
    const std::string value = commentValue();
    const struct timespec keep[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    for (int i = 0; i < kFiles; ++i) {
        const std::string file = fileOf(folder, i);
        setxattr(file.c_str(), "user..COMMENTS", value.data(), value.size(), 0);
        utimensat(AT_FDCWD, file.c_str(), keep, 0);
    }
}

// The calls the save needs of one file: its status and stored attributes
// read, the comment written.
void saveNeedsOnly(const std::string &folder) {
    const std::string value = commentValue();
    for (int i = 0; i < kFiles; ++i) {
        const std::string file = fileOf(folder, i);
        struct statx st;
        statx(AT_FDCWD, file.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st);
        char attrib[128];
        benchmark::DoNotOptimize(getxattr(file.c_str(), "user.DOSATTRIB", attrib, sizeof attrib));
        setxattr(file.c_str(), "user..COMMENTS", value.data(), value.size(), 0);
    }
}

// The user: selects every file, types the comment, checks the archived box
// and saves; in dialog 400 chooses the attribute and the comments and
// presses OK; the next idle time after the walk ends the save.
struct SaveAll {
    enum class Step { WaitForWindow, Save, Choose, Saving, Finished } step = Step::WaitForWindow;
    BenchClock::time_point pressed, done;
    SyscallCounter *counter = nullptr;
    uint64_t calls = 0;

    static BOOL idle(void *self) {
        auto *user = static_cast<SaveAll *>(self);
        HWND main = benchWindow(DLG_MAIN);
        switch (user->step) {
        case Step::WaitForWindow:
            if (!main) return TRUE;
            WinSendMsg(main, WM_COMMAND, MPFROMSHORT(CMD_SELECT_ALL), 0);
            WinSetDlgItemText(main, ID_COMMENT, kComment);
            WinCheckButton(main, ID_ARCHIVED, TRUE);
            user->step = Step::Save;
            return TRUE;
        case Step::Save:
            user->step = Step::Choose;
            WinPostMsg(main, WM_COMMAND, MPFROMSHORT(ID_SAVE_ATTRIBUTES), 0);
            return TRUE;
        case Step::Choose: {
            HWND dialog = benchWindow(DLG_MULTIPLE_SAVE);
            if (!dialog) return TRUE;
            WinCheckButton(dialog, ID_MULTI_ARCHIVED, TRUE);
            WinCheckButton(dialog, ID_MULTI_COMMENTS, TRUE);
            user->step = Step::Saving;
            user->pressed = BenchClock::now();
            user->counter->start();
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(ID_MULTI_OK), 0);
            return TRUE;
        }
        case Step::Saving:
            if (benchWindow(DLG_MULTIPLE_SAVE)) return TRUE;
            user->calls = user->counter->stop();
            user->done = BenchClock::now();
            user->step = Step::Finished;
            WinPostMsg(main, WM_CLOSE, 0, 0);
            return TRUE;
        case Step::Finished:
            // Whatever is still asked at the close is answered with Discard.
            if (HWND question = benchWindow(DLG_SAVE_QUESTION)) {
                WinPostMsg(question, WM_COMMAND, MPFROMSHORT(ID_DISCARD), 0);
                return TRUE;
            }
            return FALSE;
        }
        return FALSE;
    }
};

void QueldoSaves10000Files(benchmark::State &state) {
    manyFolder();
    SyscallCounter counter;
    BenchClock::duration bare{}, needs{}, program{};
    uint64_t programCalls = 0, needsCalls = 0;
    for (auto _ : state) {
        SaveAll user;
        user.counter = &counter;
        runBenchProgram("D:\\many", &SaveAll::idle, &user);
        if (user.step != SaveAll::Step::Finished) {
            state.SkipWithError("the save did not run to its end");
            break;
        }
        program += user.done - user.pressed;
        programCalls += user.calls;
        state.SetIterationTime(std::chrono::duration<double>(user.done - user.pressed).count());

        BenchClock::time_point begin = BenchClock::now();
        saveBare(manyFolder());
        bare += BenchClock::now() - begin;

        begin = BenchClock::now();
        counter.start();
        saveNeedsOnly(manyFolder());
        needsCalls += counter.stop();
        needs += BenchClock::now() - begin;
    }
    reportBesideBare(state, program, bare);
    reportBesideNeedsOnly(state, program, needs);
    const double files = static_cast<double>(kFiles) * static_cast<double>(state.iterations());
    reportSyscallsPer(state, "syscalls_per_file", counter, programCalls, files);
    reportSyscallsPer(state, "needs_syscalls_per_file", counter, needsCalls, files);
}
BENCHMARK(QueldoSaves10000Files)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
