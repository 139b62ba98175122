// A temporary host folder mapped as drive D:, for tests on real files.
// Each test runs in its own process, so the drive table is read afresh.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/xattr.h>
#include <vector>

#include "os2.h"

namespace os2test {

// Gives each test a fresh temporary host folder that Dos calls see as drive D:, with helpers that
// reach the same files from the host side. SetUp makes the folder, publishes the drive table in
// OS2_DRIVES and only then selects D:, so the variable is in place before that call needs it;
// TearDown removes the tree. The word, fdate and ftime helpers convert between packed OS/2 dates
// or times and plain numbers.
inline std::string makeTempFolder(const char *base = nullptr) {
    std::string pattern = std::string(base ? base : std::filesystem::temp_directory_path().c_str()) + "/os2dos.XXXXXX";
    char *made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Removes a tree even where tests took write bits away.
inline void removeTree(const std::string &path) {
    std::error_code ec;
    for (auto &entry : std::filesystem::recursive_directory_iterator(path, ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

class DriveD : public ::testing::Test {
protected:
    void SetUp() override {
        root = makeTempFolder();
        ASSERT_FALSE(root.empty());
        // root is already set when extraDrives runs, so an override can build on it; its text must
        // start with ';' to continue the list.
        std::string drives = "C=/;D=" + root + extraDrives();
        setenv("OS2_DRIVES", drives.c_str(), 1);
        ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
    }
    void TearDown() override { removeTree(root); }
    virtual std::string extraDrives() { return ""; }

    std::string host(const std::string &relative) const { return root + "/" + relative; }

    void writeFile(const std::string &relative, const std::string &content = "") const {
        std::filesystem::create_directories(std::filesystem::path(host(relative)).parent_path());
        std::ofstream(host(relative), std::ios::binary) << content;
    }

    std::vector<uint8_t> xattr(const std::string &relative, const std::string &name) const {
        std::vector<uint8_t> value(70000);
        ssize_t n = getxattr(host(relative).c_str(), name.c_str(), value.data(), value.size());
        // getxattr gives -1 on failure, so a missing attribute and an empty one both come back as
        // an empty vector.
        value.resize(n < 0 ? 0 : static_cast<size_t>(n));
        return value;
    }

    std::string root;
};

inline USHORT word(FDATE d) {
    USHORT w;
    memcpy(&w, &d, 2);
    return w;
}
inline USHORT word(FTIME t) {
    USHORT w;
    memcpy(&w, &t, 2);
    return w;
}
inline FDATE fdate(int year, int month, int day) {
    // For 2024-03-15 this is 44 << 9 | 3 << 5 | 15 = 22639.
    USHORT w = static_cast<USHORT>(((year - 1980) << 9) | (month << 5) | day);
    FDATE d;
    memcpy(&d, &w, 2);
    return d;
}
inline FTIME ftime(int hours, int minutes, int seconds) {
    // Seconds are kept in steps of two: 45 is stored as 22 and reads back as 44.
    USHORT w = static_cast<USHORT>((hours << 11) | (minutes << 5) | (seconds / 2));
    FTIME t;
    memcpy(&t, &w, 2);
    return t;
}

}  // namespace os2test
