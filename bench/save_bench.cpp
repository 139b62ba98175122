// The multiple-file save of 10,000 files, giving each the archived
// attribute and one extended attribute (.COMMENTS): the program, from OK
// in dialog 400 until the walk is done, beside the bare loop that does the
// same to the same files with setxattr and utimensat, in the same run.
// Each iteration is a whole run of the program, of which only the walk is
// timed. Counters: both times and their ratio (program over bare).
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

namespace {

constexpr int kFiles = 10000;
constexpr char kComment[] = "saved by the benchmark";

const std::string &manyFolder() { return benchFolder("many", kFiles, "file "); }

// What the walk does to one file, done directly: the stored comment (the
// platform's name and value layout) and the times set.
void saveBare(const std::string &folder) {
    std::string value = {'\xDF', '\xFF', 0, 0, 1, 0, '\xFD', '\xFF', static_cast<char>(sizeof kComment - 1), 0};
    value += kComment;
    const struct timespec keep[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    for (int i = 0; i < kFiles; ++i) {
        const std::string file = folder + "/file" + std::to_string(i) + ".txt";
        setxattr(file.c_str(), "user..COMMENTS", value.data(), value.size(), 0);
        utimensat(AT_FDCWD, file.c_str(), keep, 0);
    }
}

// The user: selects every file, types the comment, checks the archived box
// and saves; in dialog 400 chooses the attribute and the comments and
// presses OK; the next idle time after the walk ends the save.
struct SaveAll {
    enum class Step { WaitForWindow, Save, Choose, Saving, Finished } step = Step::WaitForWindow;
    BenchClock::time_point pressed, done;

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
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(ID_MULTI_OK), 0);
            return TRUE;
        }
        case Step::Saving:
            if (benchWindow(DLG_MULTIPLE_SAVE)) return TRUE;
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
    BenchClock::duration bare{}, program{};
    for (auto _ : state) {
        SaveAll user;
        runBenchProgram("D:\\many", &SaveAll::idle, &user);
        if (user.step != SaveAll::Step::Finished) {
            state.SkipWithError("the save did not run to its end");
            break;
        }
        program += user.done - user.pressed;
        state.SetIterationTime(std::chrono::duration<double>(user.done - user.pressed).count());

        const BenchClock::time_point begin = BenchClock::now();
        saveBare(manyFolder());
        bare += BenchClock::now() - begin;
    }
    reportBesideBare(state, program, bare);
}
BENCHMARK(QueldoSaves10000Files)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
