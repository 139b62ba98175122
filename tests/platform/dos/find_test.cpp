// DosFindFirst/DosFindNext/DosFindClose on real folders.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "dos/wildcard.h"
#include "drive_fixture.h"

using namespace os2test;

namespace {

// Runs directory searches against real host files and compares the names, sizes and result codes
// that come back. Most tests go through names(), which drives one search from DosFindFirst to
// ERROR_NO_MORE_FILES and closes it, with setAttributes preparing the files for the filter. Others
// call the search functions directly to look at packed buffers, buffers that are too small and
// failing calls. The pattern matcher is also tested alone, and host names with characters OS/2
// reserves are followed through search, query, attribute change and current directory.
class Find : public DriveD {
protected:
    // Names found by one-entry-per-call searches, as the file lists do.
    std::set<std::string> names(const char *spec, ULONG attributes) {
        std::set<std::string> out;
        HDIR hdir = HDIR_CREATE;
        FILEFINDBUF3 buf;
        ULONG count = 1;
        // An hdir of HDIR_CREATE asks for a new search handle, which the call writes back and the
        // later calls use.
        APIRET rc = DosFindFirst(spec, &hdir, attributes, &buf, sizeof buf, &count, FIL_STANDARD);
        while (rc == NO_ERROR) {
            EXPECT_EQ(count, 1u);
            EXPECT_EQ(buf.cchName, strlen(buf.achName));
            out.insert(buf.achName);
            // count is both input and output: entries wanted going in, entries returned coming
            // out. It is set again before each call so that the request stays at one.
            count = 1;
            rc = DosFindNext(hdir, &buf, sizeof buf, &count);
        }
        EXPECT_EQ(rc, ERROR_NO_MORE_FILES);
        // A first call that finds nothing leaves no open search, so there is a handle to close
        // only if a name was collected.
        if (!out.empty()) {
            EXPECT_EQ(DosFindClose(hdir), NO_ERROR);
        }
        return out;
    }

    // Replaces the whole attribute set and keeps the times, which come from the query. A failing
    // ASSERT leaves just this helper; the calling test goes on.
    void setAttributes(const char *path, ULONG attributes) {
        FILESTATUS3 status;
        ASSERT_EQ(DosQueryPathInfo(path, FIL_STANDARD, &status, sizeof status), NO_ERROR);
        status.attrFile = attributes;
        ASSERT_EQ(DosSetPathInfo(path, FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
    }
};

}  // namespace

TEST_F(Find, AttributeFilterAsOs2AppliesIt) {
    writeFile("Sub/plain.txt");
    // No attribute is set on this file: the leading dot alone must make it count as hidden.
    writeFile("Sub/.hidden");
    writeFile("Sub/sys.bin");
    writeFile("Sub/ro.txt");
    std::filesystem::create_directories(host("Sub/Folder"));
    setAttributes("D:\\Sub\\sys.bin", FILE_SYSTEM);
    // FILE_ARCHIVED is named again because the new value replaces the old one, and the
    // MUST_HAVE_ARCHIVED row expects ro.txt.
    setAttributes("D:\\Sub\\ro.txt", FILE_READONLY | FILE_ARCHIVED);

    using Names = std::set<std::string>;
    struct Case {
        // Hidden, system and directory bits let in entries that are otherwise left out, while the
        // MUST_HAVE bits shut out entries lacking the attribute. Read-only files need no bit, so
        // ro.txt shows up under FILE_NORMAL.
        ULONG attributes;
        Names expected;
    } cases[] = {
        {FILE_NORMAL, {"plain.txt", "ro.txt"}},
        {FILE_HIDDEN, {"plain.txt", "ro.txt", ".hidden"}},
        {FILE_SYSTEM, {"plain.txt", "ro.txt", "sys.bin"}},
        {FILE_DIRECTORY, {".", "..", "Folder", "plain.txt", "ro.txt"}},
        {0x37, {".", "..", "Folder", "plain.txt", "ro.txt", ".hidden", "sys.bin"}},
        {MUST_HAVE_DIRECTORY | FILE_DIRECTORY, {".", "..", "Folder"}},
        {MUST_HAVE_READONLY, {"ro.txt"}},
        {MUST_HAVE_ARCHIVED | FILE_HIDDEN, {"plain.txt", "ro.txt", ".hidden"}},
    };
    for (const Case &c : cases) EXPECT_EQ(names("D:\\Sub\\*", c.attributes), c.expected) << std::hex << c.attributes;
    EXPECT_EQ(names("D:\\Sub\\*.TXT", 0x37), (Names{"plain.txt", "ro.txt"}));
    // The search ignores case but reports the host's own spelling.
    EXPECT_EQ(names("D:\\SUB\\PLAIN.TXT", 0x37), (Names{"plain.txt"}));
}

TEST_F(Find, DotEntriesOnlyBelowTheRoot) {
    writeFile("a.txt");
    std::filesystem::create_directories(host("Sub"));
    EXPECT_EQ(names("D:\\*", 0x37), (std::set<std::string>{"a.txt", "Sub"}));
    EXPECT_EQ(names("D:\\Sub\\*", 0x37), (std::set<std::string>{".", ".."}));
}

TEST_F(Find, ManyEntriesPerCallAndNoEntryLostToASmallBuffer) {
    // File fN.dat is N bytes long, so a size can be checked against the digit in the name: f3.dat
    // must report 3.
    for (int i = 0; i < 5; ++i) writeFile("f" + std::to_string(i) + ".dat", std::string(i, 'x'));
    std::vector<uint8_t> buf(4096);
    HDIR hdir = HDIR_CREATE;
    ULONG count = 100;
    ASSERT_EQ(DosFindFirst("D:\\*.dat", &hdir, FILE_NORMAL, buf.data(), static_cast<ULONG>(buf.size()), &count, FIL_STANDARD),
              NO_ERROR);
    EXPECT_EQ(count, 5u);
    std::set<std::string> seen;
    size_t offset = 0;
    for (ULONG i = 0; i < count; ++i) {
        // oNextEntryOffset counts from the start of its own entry, so the offsets are added up.
        // Multiples of 4 keep the next struct aligned, and 0 marks the last entry.
        auto *entry = reinterpret_cast<FILEFINDBUF3 *>(buf.data() + offset);
        seen.insert(entry->achName);
        EXPECT_EQ(entry->cbFile, static_cast<ULONG>(entry->achName[1] - '0'));
        EXPECT_EQ(entry->oNextEntryOffset % 4, 0u);
        EXPECT_EQ(entry->oNextEntryOffset == 0, i + 1 == count);
        offset += entry->oNextEntryOffset;
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(DosFindClose(hdir), NO_ERROR);
    EXPECT_EQ(DosFindClose(hdir), ERROR_INVALID_HANDLE);

    // A buffer too small for the next entry keeps it for the next call.
    hdir = HDIR_SYSTEM;
    count = 1;
    // 40 bytes hold one record with a six-character name; the 20 tried next are less than the
    // fixed fields alone need.
    ASSERT_EQ(DosFindFirst("D:\\*.dat", &hdir, FILE_NORMAL, buf.data(), 40, &count, FIL_STANDARD), NO_ERROR);
    count = 1;
    EXPECT_EQ(DosFindNext(HDIR_SYSTEM, buf.data(), 20, &count), ERROR_BUFFER_OVERFLOW);
    ULONG rest = 0;
    for (count = 1; DosFindNext(HDIR_SYSTEM, buf.data(), 40, &count) == NO_ERROR; count = 1) ++rest;
    // DosFindFirst took one of the five files and the overflowing call none. Had that call used up
    // its entry, 3 would be left.
    EXPECT_EQ(rest, 4u);
    EXPECT_EQ(DosFindClose(HDIR_SYSTEM), NO_ERROR);
}

TEST_F(Find, FailuresComeBackAsCodes) {
    HDIR hdir = HDIR_CREATE;
    FILEFINDBUF3 buf;
    ULONG count = 1;
    EXPECT_EQ(DosFindFirst("D:\\*.none", &hdir, 0x37, &buf, sizeof buf, &count, FIL_STANDARD), ERROR_NO_MORE_FILES);
    count = 1;
    EXPECT_EQ(DosFindFirst("D:\\missing\\*", &hdir, 0x37, &buf, sizeof buf, &count, FIL_STANDARD), ERROR_PATH_NOT_FOUND);
    count = 1;
    EXPECT_EQ(DosFindFirst("D:\\*", &hdir, 0x37, &buf, sizeof buf, &count, 3), ERROR_INVALID_LEVEL);
    // The failed searches left hdir as it was, which is also why one variable serves the three
    // calls with no close between them.
    EXPECT_EQ(hdir, HDIR_CREATE);
}

TEST_F(Find, FifoIsListedAndReadingItNeverBlocks) {
    // Nothing ever opens the pipe for writing. A plain blocking open for reading would wait for a
    // writer, and the test would hang here instead of failing.
    ASSERT_EQ(mkfifo(host("pipe").c_str(), 0600), 0);
    EXPECT_EQ(names("D:\\*", 0x37), (std::set<std::string>{"pipe"}));
    HFILE hf;
    ULONG action;
    ASSERT_EQ(DosOpen("D:\\pipe", &hf, &action, 0, 0, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                      OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr),
              NO_ERROR);
    char byte;
    // Starting from 99 shows that the 0 checked below was written by DosRead.
    ULONG got = 99;
    EXPECT_EQ(DosRead(hf, &byte, 1, &got), NO_ERROR);
    EXPECT_EQ(got, 0u);
    FILESTATUS3 status;
    EXPECT_EQ(DosQueryFileInfo(hf, FIL_STANDARD, &status, sizeof status), NO_ERROR);
    EXPECT_EQ(DosClose(hf), NO_ERROR);
}

TEST(Wildcards, Os2PatternRules) {
    struct Case {
        const char *pattern, *name;
        bool matches;
    } cases[] = {
        {"*", "README", true},       {"*.*", "README", true},    {"*.*", ".profile", true},
        {"*.txt", "A.TXT", true},    {"*.txt", "a.txt.bak", false}, {"a?c", "abc", true},
        {"a?c", "ac", false},        {"abc??", "abc", true},     {"abc?.txt", "abc.txt", true},
        {"abc.*", "abc", true},      {"*.", "abc", true},        {"*.", "abc.d", false},
        {"a*b*c", "aXXbYYc", true},  {"a*b*c", "aXXbYY", false}, {"FILE", "file", true},
        {"*", ".", true},            {"*.*", "..", true},        {"??", "..", true},
        {"a?c", "a\xC3\xBC" "c", true},  // one character, two bytes
        {"a?c", "a\xEF\x80\xA1" "c", true},  // the mapped '*' of a host name
        {"a?c", "a\xFC" "c", true},   // a byte that is no UTF-8
    };
    for (const Case &c : cases) EXPECT_EQ(os2::dos::matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// Host names holding characters an OS/2 name cannot: each is listed under
// its own OS/2 name, which reaches that file and no other, and never acts
// as a separator, a drive or a wildcard.
TEST_F(Find, HostNamesWithOs2SeparatorsAndWildcardsAreMappedBothWays) {
    const struct {
        // The literals are split after a hex escape because the escape takes in every hex digit
        // that follows: "\xA6b" would be one escape, not a byte and a letter.
        const char *host, *os2;
    } kNames[] = {
        {"a\\b", "a\xEF\x80\xA6" "b"},
        {"10:30 notes.txt", "10\xEF\x80\xA2" "30 notes.txt"},
        {"we*rd.txt", "we\xEF\x80\xA1" "rd.txt"},
        {"tab\there", "tab\xEF\x80\x89" "here"},
        {"q\"<>?|", "q\xEF\x80\xA0\xEF\x80\xA3\xEF\x80\xA4\xEF\x80\xA5\xEF\x80\xA7"},
        {"caf\xE9", "caf\xE9"},  // no UTF-8: as it is
    };
    std::filesystem::create_directories(host("Sub/a"));
    // A decoy: with the backslash in the host name "a\b" taken as a separator, the path would lead
    // to this file in folder a.
    writeFile("Sub/a/b", "not this one");
    writeFile("Sub/b", "nor this one");
    std::set<std::string> expected{".", "..", "b", "a"};
    for (const auto &n : kNames) {
        // Each file holds its own host name, so the size check below tells which file was reached:
        // 3 bytes for "a\b", 12 for the decoy.
        writeFile(std::string("Sub/") + n.host, n.host);
        expected.insert(n.os2);
    }
    EXPECT_EQ(names("D:\\Sub\\*", FILE_DIRECTORY | 0x27), expected);
    for (const auto &n : kNames) {
        SCOPED_TRACE(n.host);
        const std::string path = std::string("D:\\Sub\\") + n.os2;
        FILESTATUS3 status;
        ASSERT_EQ(DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status), NO_ERROR);
        EXPECT_EQ(status.cbFile, std::strlen(n.host));
        EXPECT_EQ(names(path.c_str(), 0x27), std::set<std::string>{n.os2});  // no wildcard
        char full[CCHMAXPATH];
        ASSERT_EQ(DosQueryPathInfo(path.c_str(), FIL_QUERYFULLNAME, full, sizeof full), NO_ERROR);
        EXPECT_EQ(std::string(full), path);
        status.attrFile = FILE_HIDDEN;
        ASSERT_EQ(DosSetPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
        // Looking up the xattr by host name proves that the change landed on this file; the decoys
        // are checked after the loop for having none.
        EXPECT_FALSE(xattr(std::string("Sub/") + n.host, "user.DOSATTRIB").empty());
    }
    EXPECT_TRUE(xattr("Sub/a/b", "user.DOSATTRIB").empty());
    EXPECT_TRUE(xattr("Sub/b", "user.DOSATTRIB").empty());
    // A folder of such a name is current under its OS/2 name.
    std::filesystem::create_directories(host("Sub/x:y"));
    ASSERT_EQ(DosSetCurrentDir("D:\\Sub\\x\xEF\x80\xA2y"), NO_ERROR);
    char current[CCHMAXPATH];
    ULONG cb = sizeof current;
    // Drive 4 is D, counting from A as 1. The result has neither the drive nor a leading
    // backslash.
    ASSERT_EQ(DosQueryCurrentDir(4, reinterpret_cast<PBYTE>(current), &cb), NO_ERROR);
    EXPECT_STREQ(current, "Sub\\x\xEF\x80\xA2y");
}
