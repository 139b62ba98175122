// Listing a folder of 30,000 files with DosFindFirst/DosFindNext against the
// bare readdir plus statx loop over the same folder. The "ratio" counter of
// the Ratio benchmarks is the platform's time over the bare time.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bare_listing.h"
#include "os2.h"

namespace {

constexpr int kFiles = 30000;

// Outlives the exit handler that removes the folder.
std::string madeFolder;

// The folder, made once and mapped as drive D:; removed at exit.
const std::string &folder() {
    static std::string path = [] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/os2bench.XXXXXX";
        std::string made = mkdtemp(pattern.data());
        for (int i = 0; i < kFiles; ++i) std::ofstream(made + "/file" + std::to_string(i) + ".txt") << i;
        setenv("OS2_DRIVES", ("C=/;D=" + made).c_str(), 1);
        madeFolder = made;
        std::atexit([] { std::filesystem::remove_all(madeFolder); });
        return made;
    }();
    return path;
}

// `perCall` entries per call into a buffer with room for them.
size_t listPlatform(ULONG perCall) {
    std::vector<uint8_t> buf(perCall * sizeof(FILEFINDBUF3));
    HDIR hdir = HDIR_CREATE;
    ULONG count = perCall;
    size_t n = 0;
    APIRET rc = DosFindFirst("D:\\*", &hdir, 0x37, buf.data(), static_cast<ULONG>(buf.size()), &count, FIL_STANDARD);
    while (rc == NO_ERROR) {
        n += count;
        count = perCall;
        rc = DosFindNext(hdir, buf.data(), static_cast<ULONG>(buf.size()), &count);
    }
    DosFindClose(hdir);
    return n;
}

void BM_ReaddirStatx(benchmark::State &state) {
    folder();
    for (auto _ : state) benchmark::DoNotOptimize(listFolderBare(folder()));
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_FindFirstNext(benchmark::State &state) {
    folder();
    for (auto _ : state) benchmark::DoNotOptimize(listPlatform(static_cast<ULONG>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_FindFirstNextRatio(benchmark::State &state) {
    folder();
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, platform{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(listFolderBare(folder()));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(listPlatform(static_cast<ULONG>(state.range(0))));
        auto t2 = Clock::now();
        bare += t1 - t0;
        platform += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(platform.count()) / static_cast<double>(bare.count());
}

}  // namespace

BENCHMARK(BM_ReaddirStatx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstNext)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstNextRatio)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
