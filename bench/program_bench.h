// What the benchmarks that run the whole program share: drive D: made once
// in a temporary folder, and the program's windows found on the desktop.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "os2.h"
#include "os2test.h"
#include "shell/queldo_main.h"

inline constexpr char kBenchProfile[] = "D:\\my.ini";

// Drive D: (removed at exit) with the program's temporary folder, a
// profile that turns the logo off, and `folder` holding `files` files
// file<i>.txt, each holding `content` (when given) and its number. Made on
// the first call; returns the folder's host path.
inline const std::string &benchFolder(const char *folder, int files, const char *content = nullptr) {
    static std::string driveRoot;  // outlives the exit handler that removes it
    static const std::string path = [&] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/queldobench.XXXXXX";
        driveRoot = mkdtemp(pattern.data());
        std::atexit([] { std::filesystem::remove_all(driveRoot); });
        std::filesystem::create_directory(driveRoot + "/tmp");
        const std::string made = driveRoot + "/" + folder;
        std::filesystem::create_directory(made);
        for (int i = 0; i < files; ++i) {
            std::ofstream file(made + "/file" + std::to_string(i) + ".txt");
            if (content) file << content << i;
        }
        setenv("OS2_DRIVES", ("C=/;D=" + driveRoot).c_str(), 1);
        setenv("TMP", "D:\\tmp", 1);
        PmtStartHeadless(1024, 768);
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kBenchProfile);
        PrfWriteProfileString(hini, "gen", "nologo", "1");
        PrfCloseProfile(hini);
        WinTerminate(hab);
        return made;
    }();
    return path;
}

// The shown top-level window of that id (a dialog's id is its template's),
// or 0.
inline HWND benchWindow(USHORT id) {
    HENUM walk = WinBeginEnumWindows(HWND_DESKTOP);
    HWND found = NULLHANDLE;
    while (HWND hwnd = WinGetNextWindow(walk)) {
        if (WinQueryWindowUShort(hwnd, QWS_ID) == id && WinIsWindowVisible(hwnd)) {
            found = hwnd;
            break;
        }
    }
    WinEndEnumWindows(walk);
    return found;
}

using BenchClock = std::chrono::steady_clock;

// One whole run of the program, started in `start` with the profile above,
// while `idle` plays the user.
inline void runBenchProgram(const char *start, BOOL (*idle)(void *user), void *user) {
    std::string option = std::string("-p") + kBenchProfile;
    char *argv[] = {const_cast<char *>("queldo"), option.data(), const_cast<char *>(start)};
    PmtStartHeadless(1024, 768);
    PmtSetIdleHook(idle, user);
    queldoMain(3, argv);
    PmtSetIdleHook(nullptr, nullptr);
}

// The counters of the program's times beside the bare loop's: both per
// iteration and their ratio (program over bare).
inline void reportBesideBare(benchmark::State &state, BenchClock::duration program, BenchClock::duration bare) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["program_ms"] = std::chrono::duration<double, std::milli>(program).count() / iterations;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / iterations;
    state.counters["ratio"] = static_cast<double>(program.count()) / static_cast<double>(bare.count());
}

// The same beside a loop that makes just the system calls the work needs.
inline void reportBesideNeedsOnly(benchmark::State &state, BenchClock::duration program, BenchClock::duration needs) {
    state.counters["needs_ms"] =
        std::chrono::duration<double, std::milli>(needs).count() / static_cast<double>(state.iterations());
    state.counters["needs_ratio"] = static_cast<double>(program.count()) / static_cast<double>(needs.count());
}
