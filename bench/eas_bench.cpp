// Reading the three text EAs of 10,000 files with DosQueryPathInfo level 3
// (one GEA2LIST of three names per file) against three bare getxattr calls
// per file. The "ratio" counter is the platform's time over the bare time.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/xattr.h>
#include <vector>

#include "os2.h"

namespace {

// Compares the two ways of reading on one shared set of files. folder() makes the files and maps
// their folder as drive D:, so each benchmark calls it before its loop, both to keep the setup out
// of the time and because the platform's paths depend on the mapping. The bare reader then uses
// host paths and the other one D: paths to the same files.
constexpr int kFiles = 10000;
const char *const kNames[] = {".SUBJECT", ".KEYPHRASES", ".COMMENTS"};

// Outlives the exit handler that removes the folder.
std::string madeFolder;

const std::string &folder() {
    static std::string path = [] {
        // mkdtemp writes the final name into this string, so it has to be modifiable.
        std::string pattern = std::filesystem::temp_directory_path().string() + "/os2bench.XXXXXX";
        std::string made = mkdtemp(pattern.data());
        const uint8_t value[] = {0xFD, 0xFF, 5, 0, 'h', 'e', 'l', 'l', 'o'};
        for (int i = 0; i < kFiles; ++i) {
            std::string file = made + "/f" + std::to_string(i);
            std::ofstream(file) << i;
            for (const char *name : kNames) setxattr(file.c_str(), (std::string("user.") + name).c_str(), value, sizeof value, 0);
        }
        setenv("OS2_DRIVES", ("C=/;D=" + made).c_str(), 1);
        madeFolder = made;
        // Registered before path is fully constructed, so path is already destroyed when this
        // handler runs; hence the separate madeFolder.
        std::atexit([] { std::filesystem::remove_all(madeFolder); });
        return made;
    }();
    return path;
}

// Builds the packed request: a 4-byte total size, then per name a 4-byte offset to the next entry,
// a length byte and the name with its zero. Entries start on 4-byte boundaries, here at 4, 20 and
// 40, and the total is 55 bytes.
std::vector<uint8_t> geaList() {
    std::vector<uint8_t> list(4);
    size_t previous = 0;
    for (size_t i = 0; i < 3; ++i) {
        while (i && list.size() % 4) list.push_back(0);
        size_t at = list.size();
        if (i) {
            // The offset counts from the start of the previous entry, padding included: 20 - 4 =
            // 16 for the first. The last entry keeps 0, which ends the list.
            uint32_t next = static_cast<uint32_t>(at - previous);
            std::memcpy(list.data() + previous, &next, 4);
        }
        list.insert(list.end(), {0, 0, 0, 0, static_cast<uint8_t>(std::strlen(kNames[i]))});
        list.insert(list.end(), kNames[i], kNames[i] + std::strlen(kNames[i]) + 1);
        previous = at;
    }
    uint32_t cb = static_cast<uint32_t>(list.size());
    std::memcpy(list.data(), &cb, 4);
    return list;
}

void readBare() {
    char value[65536];
    for (int i = 0; i < kFiles; ++i) {
        std::string file = folder() + "/f" + std::to_string(i);
        for (const char *name : kNames)
            benchmark::DoNotOptimize(getxattr(file.c_str(), (std::string("user.") + name).c_str(), value, sizeof value));
    }
}

void readPlatform() {
    static std::vector<uint8_t> gea = geaList();
    static std::vector<uint8_t> fea(65536);
    for (int i = 0; i < kFiles; ++i) {
        std::string file = "D:\\f" + std::to_string(i);
        // On input this field tells the call how much room the buffer has, and the call overwrites
        // the buffer, so it is set again for each file.
        uint32_t room = 65535;
        std::memcpy(fea.data(), &room, 4);
        EAOP2 op{reinterpret_cast<PGEA2LIST>(gea.data()), reinterpret_cast<PFEA2LIST>(fea.data()), 0};
        benchmark::DoNotOptimize(DosQueryPathInfo(file.c_str(), FIL_QUERYEASFROMLIST, &op, CB_EAOP2_MIN));
    }
}

void BM_BareGetxattr(benchmark::State &state) {
    folder();
    for (auto _ : state) readBare();
    // An item is one file, thus three attributes.
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_QueryEasFromList(benchmark::State &state) {
    folder();
    for (auto _ : state) readPlatform();
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_QueryEasRatio(benchmark::State &state) {
    folder();
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, platform{};
    // Both readers run in every iteration, so changes in the machine's load affect both sums; the
    // ratio is taken from the sums, not averaged per iteration.
    for (auto _ : state) {
        auto t0 = Clock::now();
        readBare();
        auto t1 = Clock::now();
        readPlatform();
        auto t2 = Clock::now();
        bare += t1 - t0;
        platform += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(platform.count()) / static_cast<double>(bare.count());
}

}  // namespace

BENCHMARK(BM_BareGetxattr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryEasFromList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryEasRatio)->Unit(benchmark::kMillisecond);
