// Profiles on real files: the OS/2 INI layout byte for byte, the query and
// write semantics, refusal of corrupt files, atomic replacement.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "os2.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends v low byte first, the byte order the profile layout uses for its numbers: 77 becomes 4D
// 00 00 00.
void put32(Bytes &b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(Bytes &b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The closing NUL is part of the stored text, so length fields written beside it count one more
// than the visible characters: "gen" has length 4.
void putText(Bytes &b, const std::string &s) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

// The profile {gen: subj = "-40", pos: mask = 8 bytes} laid out by hand.
Bytes handBuiltProfile() {
    // The offsets below are typed in as absolute file positions, so changing the length of one
    // text moves everything after it. An application record takes 20 bytes and a key record 24:
    // "gen" at 20 puts its name at 40 and its key at 44, and that key puts its name at 68.
    Bytes b;
    put32(b, 0xFFFFFFFF), put32(b, 20), put32(b, 0 /* size, below */), put32(b, 0), put32(b, 0);
    // application "gen" at 20, name at 40, its key at 44
    put32(b, 77), put32(b, 44), put32(b, 0), put16(b, 4), put16(b, 4), put32(b, 40);
    putText(b, "gen");
    // key "subj" at 44, name at 68, value at 73
    put32(b, 0), put32(b, 0), put16(b, 5), put16(b, 5), put32(b, 68), put16(b, 4), put16(b, 4), put32(b, 73);
    putText(b, "subj");
    putText(b, "-40");
    // application "pos" at 77, name at 97, key at 101; key name at 125, value at 130
    put32(b, 0), put32(b, 101), put32(b, 0), put16(b, 4), put16(b, 4), put32(b, 97);
    putText(b, "pos");
    put32(b, 0), put32(b, 0), put16(b, 5), put16(b, 5), put32(b, 125), put16(b, 8), put16(b, 8), put32(b, 130);
    putText(b, "mask");
    // A binary value has no NUL added. These 8 bytes start at 130, so the profile ends at 138.
    for (uint8_t v : {1, 0, 0, 0, 2, 0, 0, 0}) b.push_back(v);
    uint32_t size = static_cast<uint32_t>(b.size());
    // The size field at offset 8 can only be filled in once everything is laid out; here it
    // becomes 138. The copy uses the machine's own byte order, which equals that of put32 on a
    // little-endian machine.
    memcpy(b.data() + 8, &size, 4);
    return b;
}

class Profiles : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("OS2_DRIVES", "C=/", 1);
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/os2prf.XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/test.ini";
        // Moves the user profile into the temporary folder, so the test that writes
        // HINI_USERPROFILE leaves the real one of the person running it alone.
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Bytes fileBytes() const {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void writeBytes(const Bytes &b) const {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Returns the answer up to its first NUL, so it suits single values but not the lists of
    // names, which hold several NULs. The default differs from an empty text so that a missing key
    // can be told from an empty value.
    std::string text(HINI hini, const char *app, const char *key, const char *def = "default") {
        char buf[256];
        PrfQueryProfileString(hini, app, key, def, buf, sizeof buf);
        return buf;
    }

    std::string folder, path;
};

}  // namespace

TEST_F(Profiles, TextsIntegersAndBinaryRoundTrip) {
    HINI hini = PrfOpenProfile(NULLHANDLE, path.c_str());
    ASSERT_NE(hini, NULLHANDLE);
    ASSERT_TRUE(PrfCloseProfile(hini));
    EXPECT_FALSE(std::filesystem::exists(path));  // created at the first write only

    hini = PrfOpenProfile(NULLHANDLE, path.c_str());
    Bytes swp(36);
    // The first byte is 0 and the last is 35 * 7 = 245, so a value handled as text would be cut at
    // once, and no two bytes are alike.
    for (size_t i = 0; i < swp.size(); ++i) swp[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(PrfWriteProfileData(hini, "pos", "main", swp.data(), 36));
    ASSERT_TRUE(PrfWriteProfileString(hini, "gen", "subj", "-25"));
    ASSERT_TRUE(PrfWriteProfileString(hini, "gen", "path", "C:\\OS2\\APPS"));
    ASSERT_TRUE(PrfWriteProfileString(hini, "gen", "font", "abc"));
    ASSERT_TRUE(PrfWriteProfileString(hini, "gone", "key", "x"));
    ASSERT_TRUE(PrfCloseProfile(hini));

    // Opening again makes the queries below answer from what the close left in the file.
    hini = PrfOpenProfile(NULLHANDLE, path.c_str());
    ASSERT_NE(hini, NULLHANDLE);
    EXPECT_EQ(PrfQueryProfileInt(hini, "gen", "subj", 7), -25);
    EXPECT_EQ(PrfQueryProfileInt(hini, "gen", "font", 7), 7);     // no number: the default
    EXPECT_EQ(PrfQueryProfileInt(hini, "gen", "missing", 7), 7);  // no key: the default
    EXPECT_EQ(text(hini, "gen", "path"), "C:\\OS2\\APPS");
    EXPECT_EQ(text(hini, "gen", "missing"), "default");
    EXPECT_EQ(text(hini, "gen", "missing", ""), "");  // an empty default copies nothing

    Bytes back(36);
    ULONG cb = 36;
    ASSERT_TRUE(PrfQueryProfileData(hini, "pos", "main", back.data(), &cb));
    EXPECT_EQ(cb, 36u);
    EXPECT_EQ(back, swp);
    // cb carries the buffer size in and the value's size out, so it is set again before each
    // query. One byte less than the 36 stored is refused, not cut.
    cb = 35;
    EXPECT_FALSE(PrfQueryProfileData(hini, "pos", "main", back.data(), &cb));  // does not fit
    cb = 36;
    EXPECT_FALSE(PrfQueryProfileData(hini, "pos", "none", back.data(), &cb));
    ULONG size = 0;
    ASSERT_TRUE(PrfQueryProfileSize(hini, "gen", "path", &size));
    EXPECT_EQ(size, 12u);  // the text and its NUL

    ASSERT_TRUE(PrfWriteProfileString(hini, "gen", "font", nullptr));  // null value: the key goes
    ASSERT_TRUE(PrfWriteProfileString(hini, "gone", nullptr, nullptr));  // null key: the application goes
    char list[64];
    ULONG n = PrfQueryProfileString(hini, nullptr, nullptr, "", list, sizeof list);
    // Names come in the order they were first written, each with its NUL, and one more NUL ends
    // the list. The returned count includes that last one: 4 + 4 + 1 = 9. The explicit length is
    // needed because std::string would otherwise stop after "pos".
    EXPECT_EQ(std::string(list, n), std::string("pos\0gen\0\0", 9));
    n = PrfQueryProfileString(hini, "gen", nullptr, "", list, sizeof list);
    EXPECT_EQ(std::string(list, n), std::string("subj\0path\0\0", 11));
    ASSERT_TRUE(PrfCloseProfile(hini));
    // The first close used up the handle, so a second one must fail.
    EXPECT_FALSE(PrfCloseProfile(hini));
}

TEST_F(Profiles, AHandBuiltProfileReadsAndIsWrittenTheSameWay) {
    Bytes built = handBuiltProfile();
    writeBytes(built);
    HINI hini = PrfOpenProfile(NULLHANDLE, path.c_str());
    ASSERT_NE(hini, NULLHANDLE);
    EXPECT_EQ(PrfQueryProfileInt(hini, "gen", "subj", 0), -40);
    // Two 32-bit numbers fill the 8 stored bytes exactly: 1 0 0 0 reads as x = 1 and 2 0 0 0 as y
    // = 2.
    POINTL ptl{};
    ULONG cb = sizeof ptl;
    ASSERT_TRUE(PrfQueryProfileData(hini, "pos", "mask", &ptl, &cb));
    EXPECT_EQ(ptl.x, 1);
    EXPECT_EQ(ptl.y, 2);
    // A rewrite of the same values gives the same bytes.
    ASSERT_TRUE(PrfWriteProfileString(hini, "gen", "subj", "-40"));
    ASSERT_TRUE(PrfCloseProfile(hini));
    EXPECT_EQ(fileBytes(), built);
}

TEST_F(Profiles, CorruptFilesAreRefusedAndLeftUntouched) {
    // Each spoiler changes only the bytes for its own fault, at offsets taken from
    // handBuiltProfile, so they must follow any change of that layout. Where another check could
    // fire first, the fields are kept in step: "value past the end" sets both copies of the length
    // to 200, and "cut short" also sets the size field to 60.
    struct Case {
        const char *what;
        std::function<void(Bytes &)> spoil;
    } cases[] = {
        {"bad signature", [](Bytes &b) { b[0] = 0; }},
        {"size field disagrees", [](Bytes &b) { b[8] += 1; }},
        {"first application outside", [](Bytes &b) { b[4] = 200; }},
        {"name lengths disagree", [](Bytes &b) { b[32] = 5; }},
        {"application list loops", [](Bytes &b) { b[77] = 20; }},
        {"key list loops", [](Bytes &b) { b[101] = 101; }},
        {"name without its NUL", [](Bytes &b) { b[43] = 'x'; }},
        {"value past the end", [](Bytes &b) { b[117] = 200; b[119] = 200; }},
        {"cut short", [](Bytes &b) { b.resize(60); b[8] = 60; }},
        {"empty", [](Bytes &b) { b.clear(); }},
    };
    for (const Case &c : cases) {
        Bytes bad = handBuiltProfile();
        c.spoil(bad);
        writeBytes(bad);
        EXPECT_EQ(PrfOpenProfile(NULLHANDLE, path.c_str()), NULLHANDLE) << c.what;
        // A refused open yields the null handle, so this is what a program that ignores the
        // failure would do; that write must fail too.
        EXPECT_FALSE(PrfWriteProfileString(NULLHANDLE, "gen", "subj", "1")) << c.what;
        EXPECT_EQ(fileBytes(), bad) << c.what;
    }
}

TEST_F(Profiles, AWriteInterruptedBeforeTheRenameLeavesTheOldFile) {
    Bytes old = handBuiltProfile();
    // Killed while writing the temporary file, or failing to write it.
    for (bool killed : {true, false}) {
        // Each pass starts from a fresh folder, since the killed child may leave its temporary
        // file there and the second pass counts files.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        writeBytes(old);
        pid_t child = fork();
        if (child == 0) {
            // Passing the file size limit raises SIGXFSZ. By default that kills the process in the
            // middle of the write; when ignored, the write fails with an error that the close can
            // report.
            signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
            HINI hini = PrfOpenProfile(NULLHANDLE, path.c_str());
            std::string big(20000, 'v');
            PrfWriteProfileString(hini, "gen", "big", big.c_str());
            // The limit comes after the write call and before the close, so it hits the saving of
            // the file. The 20000 byte value cannot fit in 4096 bytes.
            struct rlimit limit = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            // The exit code is turned round: 0 means the close failed, as wanted. _exit skips the
            // exit handlers and buffers inherited from the test process.
            _exit(PrfCloseProfile(hini) ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (killed) EXPECT_TRUE(WIFSIGNALED(status));
        else EXPECT_EQ(WEXITSTATUS(status), 0);  // the close reported the failure
        EXPECT_EQ(fileBytes(), old) << killed;
        if (!killed) {
            size_t files = 0;
            for (auto &entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
            EXPECT_EQ(files, 1u);  // no temporary file left behind
        }
    }
}

TEST_F(Profiles, UserProfileIsWrittenAtOnceAndSearchedByTheNullHandle) {
    ASSERT_TRUE(PrfWriteProfileString(HINI_USERPROFILE, "PM_SystemFonts", "WindowTitles", "9.WarpSans Bold"));
    // No close comes before this check, so the write itself must have created the file and its
    // folders.
    EXPECT_TRUE(std::filesystem::exists(folder + "/config/os2platform/os2.ini"));
    EXPECT_EQ(text(HINI_PROFILE, "PM_SystemFonts", "WindowTitles"), "9.WarpSans Bold");
    EXPECT_FALSE(PrfWriteProfileString(HINI_PROFILE, "x", "y", "z"));  // two profiles: no writes
}
