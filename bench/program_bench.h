// What the benchmarks that run the whole program share: drive D: made once
// in a temporary folder, and the program's windows found on the desktop.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "os2.h"
#include "os2test.h"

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
