// Standard controls: sorted list insertion next to one sort of the same
// names, typing into a 100 KB multi-line edit, and list scrolling.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <strings.h>
#include <vector>

#include "controls/list_items.h"
#include "os2.h"
#include "os2test.h"

namespace {

// Times list and edit controls on two levels: plain containers without a window, and real control
// windows driven by messages. The windowed benchmarks call desktop() first, because a window needs
// the headless screen, the anchor block and the message queue, which are set up once in that order
// and then shared. The list benchmarks draw on one cached set of names, so their times can be
// compared. Each windowed benchmark makes its own control, includes the pending painting in the
// timed part through PmtRunUntilIdle, and destroys the control at the end.
struct Desktop {
    HAB hab;
    HMQ hmq;
    Desktop() {
        PmtStartHeadless(800, 600);
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
    }
};

Desktop &desktop() {
    static Desktop d;
    return d;
}

// 32,767 file names in random order, as a folder listing gives them.
const std::vector<std::string> &fileNames() {
    static std::vector<std::string> names = [] {
        // A fixed seed gives the same names in the same order on every run with the same library.
        std::mt19937 rng(42);
        const char *ext[] = {".TXT", ".exe", ".zip", ".cmd", ".INI", ".dll", ".c", ".h"};
        std::uniform_int_distribution<int> len(3, 12), ch(0, 35), e(0, 7);
        std::vector<std::string> out;
        for (int i = 0; i < 32767; ++i) {
            std::string n;
            for (int k = len(rng); k > 0; --k) {
                int c = ch(rng);
                // Odd i gives capitals and even i small letters, so sorting has to fold case; c =
                // 30 becomes the digit '4'.
                n.push_back(c < 26 ? static_cast<char>((i & 1 ? 'A' : 'a') + c) : static_cast<char>('0' + c - 26));
            }
            out.push_back(n + ext[e(rng)]);
        }
        return out;
    }();
    return names;
}

void SortOnce(benchmark::State &state) {
    for (auto _ : state) {
        // Sorting works in place, so each iteration needs a fresh unsorted copy; its cost is part
        // of the time.
        std::vector<std::string> copy = fileNames();
        std::sort(copy.begin(), copy.end(),
                  [](const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(SortOnce)->Unit(benchmark::kMillisecond);

void SortedItemsOneByOne(benchmark::State &state) {
    for (auto _ : state) {
        os2::controls::ListItems items;
        for (const std::string &n : fileNames()) items.insertSorted({n, 0, false}, false);
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(SortedItemsOneByOne)->Unit(benchmark::kMillisecond);

void ListBoxSortedInsertMessages(benchmark::State &state) {
    desktop();
    HWND lb = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", WS_VISIBLE, 10, 10, 300, 400, 0, HWND_TOP, 1, nullptr, nullptr);
    for (auto _ : state) {
        for (const std::string &n : fileNames())
            WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(n.c_str()));
        PmtRunUntilIdle();
        // Emptying the list is not timed, but without it the next iteration would insert into an
        // already full list.
        state.PauseTiming();
        WinSendMsg(lb, LM_DELETEALL, nullptr, nullptr);
        state.ResumeTiming();
    }
    WinDestroyWindow(lb);
}
BENCHMARK(ListBoxSortedInsertMessages)->Unit(benchmark::kMillisecond);

void ListBoxScrollByPage(benchmark::State &state) {
    desktop();
    HWND lb = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", WS_VISIBLE, 10, 10, 300, 400, 0, HWND_TOP, 1, nullptr, nullptr);
    for (const std::string &n : fileNames()) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(n.c_str()));
    SHORT top = 0;
    for (auto _ : state) {
        // Steps through 0, 25, ... 31975 and back to 0, which stays below the 32,767 items and
        // within a SHORT.
        top = static_cast<SHORT>((top + 25) % 32000);
        WinSendMsg(lb, LM_SETTOPINDEX, MPFROMSHORT(top), nullptr);
        PmtRunUntilIdle();  // paints the newly visible rows
    }
    WinDestroyWindow(lb);
}
BENCHMARK(ListBoxScrollByPage)->Unit(benchmark::kMicrosecond);

void MleTypingInto100KB(benchmark::State &state) {
    desktop();
    HWND mle = WinCreateWindow(HWND_DESKTOP, WC_MLE, "", WS_VISIBLE | MLS_BORDER | MLS_VSCROLL | MLS_WORDWRAP, 10, 10,
                               400, 300, 0, HWND_TOP, 1, nullptr, nullptr);
    std::string text;
    while (text.size() < 100 * 1024) text += "Some words of a comment that wrap at the edge of the field.\r\n";
    // The transfer buffer must be set before MLM_IMPORT, which reads from it; text therefore has
    // to stay alive until then.
    WinSendMsg(mle, MLM_SETIMPORTEXPORT, MPFROMP(text.data()), MPFROMLONG(text.size()));
    IPT ipt = 0;
    WinSendMsg(mle, MLM_IMPORT, MPFROMP(&ipt), MPFROMLONG(text.size()));
    // Equal ends make an empty selection, so typing inserts in the middle of the text and replaces
    // nothing.
    WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(50 * 1024), MPFROMLONG(50 * 1024));
    WinSetFocus(HWND_DESKTOP, mle);
    for (auto _ : state) {
        WinSendMsg(mle, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROMCHAR('x'));
        PmtRunUntilIdle();  // the repaint the keystroke causes
    }
    WinDestroyWindow(mle);
}
BENCHMARK(MleTypingInto100KB)->Unit(benchmark::kMicrosecond);

}  // namespace
