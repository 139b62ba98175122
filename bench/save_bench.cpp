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
#include "shell/queldo_main.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    Clock::time_point pressed, done;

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
            user->pressed = Clock::now();
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(ID_MULTI_OK), 0);
            return TRUE;
        }
        case Step::Saving:
            if (benchWindow(DLG_MULTIPLE_SAVE)) return TRUE;
            user->done = Clock::now();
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
    Clock::duration bare{}, program{};
    for (auto _ : state) {
        std::string option = std::string("-p") + kBenchProfile;
        char *argv[] = {const_cast<char *>("queldo"), option.data(), const_cast<char *>("D:\\many")};
        SaveAll user;
        PmtStartHeadless(1024, 768);
        PmtSetIdleHook(&SaveAll::idle, &user);
        queldoMain(3, argv);
        PmtSetIdleHook(nullptr, nullptr);
        if (user.step != SaveAll::Step::Finished) {
            state.SkipWithError("the save did not run to its end");
            break;
        }
        program += user.done - user.pressed;
        state.SetIterationTime(std::chrono::duration<double>(user.done - user.pressed).count());

        const Clock::time_point begin = Clock::now();
        saveBare(manyFolder());
        bare += Clock::now() - begin;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["program_ms"] = std::chrono::duration<double, std::milli>(program).count() / iterations;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / iterations;
    state.counters["ratio"] = static_cast<double>(program.count()) / static_cast<double>(bare.count());
}
BENCHMARK(QueldoSaves10000Files)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
