// Attributes, dates and user.DOSATTRIB.
#include <ctime>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos/dos_attrib.h"
#include "drive_fixture.h"

using namespace os2test;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low n bytes of v, least significant first: put(b, 0x11, 4) adds 11 00 00 00. n must
// not exceed 8, since a shift by 64 bits or more is undefined.
void put(Bytes &b, uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// NTTIME of a local date and time.
uint64_t ntTime(int year, int month, int day, int h, int m, int s) {
    struct tm t {};
    t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = h, t.tm_min = m, t.tm_sec = s;
    // A negative value lets mktime work out whether summer time held on that date. With 0, summer
    // dates would come out an hour off in zones that have it.
    t.tm_isdst = -1;
    // NTTIME counts 100-nanosecond steps from 1601-01-01 UTC, and 11644473600 seconds lie between
    // that day and 1970-01-01. A time before 1970 is negative here, but the unsigned sum wraps
    // back to the right value: -1 gives 11644473599 seconds.
    return (static_cast<uint64_t>(mktime(&t)) + 11644473600ULL) * 10000000ULL;
}

// Undoes the scaling of ntTime, so both helpers share one conversion through mktime. ntTime holds
// whole seconds, so the division drops nothing.
time_t localTime(int year, int month, int day, int h, int m, int s) {
    return static_cast<time_t>(ntTime(year, month, day, h, m, s) / 10000000ULL - 11644473600ULL);
}

// Every test starts with file.txt on the test drive. The helpers look at a file from two sides:
// status and set go through the Dos calls, hostStat reads the host's own record, so a test can
// tell what was stored from what is merely reported.
class Attributes : public DriveD {
protected:
    void SetUp() override {
        DriveD::SetUp();
        // Five bytes, which the defaults test expects back as cbFile.
        writeFile("file.txt", "12345");
    }
    // A failed query marks the test as failed but does not end it; the caller goes on with the
    // structure as the call left it, zeroed beforehand.
    FILESTATUS3 status(const char *path) {
        FILESTATUS3 s{};
        EXPECT_EQ(DosQueryPathInfo(path, FIL_STANDARD, &s, sizeof s), NO_ERROR);
        return s;
    }
    // Works on a copy because the call takes a writable buffer while callers pass a const status.
    // The return code is handed on unchecked, so tests can expect errors as well.
    APIRET set(const char *path, const FILESTATUS3 &s) {
        FILESTATUS3 copy = s;
        return DosSetPathInfo(path, FIL_STANDARD, &copy, sizeof copy, 0);
    }
    struct stat hostStat(const std::string &relative) {
        struct stat st {};
        stat(host(relative).c_str(), &st);
        return st;
    }
};

}  // namespace

// With no stored attribute the bits are derived from the file itself: a plain file is archived, a
// leading dot adds hidden, and a folder carries the directory bit alone, with size 0.
TEST_F(Attributes, DefaultsWithoutDosAttrib) {
    writeFile(".config");
    std::filesystem::create_directories(host("Dir"));
    EXPECT_EQ(status("file.txt").attrFile, ULONG{FILE_ARCHIVED});
    EXPECT_EQ(status("file.txt").cbFile, 5u);
    EXPECT_EQ(status(".config").attrFile, ULONG{FILE_ARCHIVED | FILE_HIDDEN});
    EXPECT_EQ(status("Dir").attrFile, ULONG{FILE_DIRECTORY});
    EXPECT_EQ(status("Dir").cbFile, 0u);
}

TEST_F(Attributes, SizesPastFourGigabytesAtTheLargeLevel) {
    writeFile("big.img");
    constexpr uint64_t kSize = (5ull << 30) + 3;  // sparse: no disk space is taken
    std::filesystem::resize_file(host("big.img"), kSize);
    // The size field has 32 bits. The true size is 0x140000003, whose low half would read as
    // 0x40000003, about 1 GB; the largest value is expected instead of that cut one.
    EXPECT_EQ(status("big.img").cbFile, 0xFFFFFFFFu);
    FILESTATUS4L large{};
    ASSERT_EQ(DosQueryPathInfo("D:\\big.img", FIL_QUERYEASIZEL, &large, sizeof large), NO_ERROR);
    EXPECT_EQ(static_cast<uint64_t>(large.cbFile), kSize);
    EXPECT_EQ(large.attrFile, ULONG{FILE_ARCHIVED});
    EXPECT_EQ(large.cbList, 4u);  // the empty list
    // The level decides how much room is needed: a buffer that fits only FILESTATUS4 is refused
    // instead of being filled in part.
    EXPECT_EQ(DosQueryPathInfo("D:\\big.img", FIL_QUERYEASIZEL, &large, sizeof(FILESTATUS4)), ERROR_BUFFER_OVERFLOW);
}

TEST_F(Attributes, WritesDosAttribVersion4ByteForByte) {
    // Starting from the queried status sends the write and access stamps back as they were, so
    // only the attributes and the creation stamp are new.
    FILESTATUS3 s = status("file.txt");
    s.attrFile = FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
    s.fdateCreation = fdate(2001, 2, 3);
    // The second is even because an FTIME counts two-second steps; 5 or 7 would not survive the
    // round trip checked at the end.
    s.ftimeCreation = ftime(4, 5, 6);
    ASSERT_EQ(set("file.txt", s), NO_ERROR);

    Bytes expected;
    put(expected, 0, 2);      // empty hex string, padded
    put(expected, 4, 2);      // version, 16 bits
    put(expected, 4, 4);      // version, 32 bits
    put(expected, 0x11, 4);   // valid: attributes, creation time
    put(expected, 0x26, 4);   // hidden, system, archived
    put(expected, 0, 8);      // itime
    // This brings the value to 2 + 2 + 4 + 4 + 4 + 8 + 8 = 32 bytes. The whole value is compared,
    // so a stray byte after the creation time would fail too.
    put(expected, ntTime(2001, 2, 3, 4, 5, 6), 8);
    EXPECT_EQ(xattr("file.txt", "user.DOSATTRIB"), expected);
    EXPECT_EQ(status("file.txt").attrFile, s.attrFile);
    EXPECT_EQ(word(status("file.txt").fdateCreation), word(s.fdateCreation));
    EXPECT_EQ(word(status("file.txt").ftimeCreation), word(s.ftimeCreation));
}

TEST_F(Attributes, ReadsEveryDosAttribFormAndKeepsItime) {
    // An even second again, so the stamp can be compared exactly after it has been turned into
    // FTIME steps.
    uint64_t created = ntTime(1999, 12, 31, 23, 59, 58);
    // Version 3 is the long form: a six-byte hex string part, the two version fields, the valid
    // mask, the attributes, then 4 + 8 + 8 bytes the decoder has to step over to reach the
    // creation time. It takes 56 bytes in all.
    Bytes v3;
    for (char c : std::string("0x22")) v3.push_back(static_cast<uint8_t>(c));
    put(v3, 0, 2);  // NUL and padding to even
    put(v3, 3, 2), put(v3, 3, 4), put(v3, 0x11, 4), put(v3, 0x22, 4), put(v3, 0, 4);
    put(v3, 5, 8), put(v3, 4096, 8), put(v3, created, 8), put(v3, created, 8);
    Bytes v4;
    // The mask 0x51 is 0x11 plus 0x40, the bit that marks the itime as valid. The odd value 0x1234
    // is there to be recognised when the file is rewritten below.
    put(v4, 0, 2), put(v4, 4, 2), put(v4, 4, 4), put(v4, 0x51, 4), put(v4, 0x21, 4), put(v4, 0x1234, 8), put(v4, created, 8);
    Bytes v5;
    // Version 5 has no itime field, so the creation time follows the attributes directly and the
    // value is 24 bytes long.
    put(v5, 0, 2), put(v5, 5, 2), put(v5, 5, 4), put(v5, 0x11, 4), put(v5, 0x24, 4), put(v5, created, 8);
    // The oldest form is text alone, here with a single digit: 6 is hidden (2) plus system (4).
    // The archived default must not be added to it.
    Bytes hex = {'0', 'x', '6', 0};
    // Older Samba: the hex string, then version 1 or 2.
    Bytes v1 = {'0', 'x', '2', '3', 0, 0};
    put(v1, 1, 2), put(v1, 1, 4), put(v1, 0x23, 4), put(v1, 0, 4), put(v1, 5, 8), put(v1, 4096, 8);
    put(v1, created, 8), put(v1, created, 8);
    Bytes v2 = {'0', 'x', '2', '6', 0, 0};
    put(v2, 2, 2), put(v2, 2, 4), put(v2, 0, 4), put(v2, 0x26, 4), put(v2, 0, 4), put(v2, 5, 8), put(v2, 4096, 8);
    put(v2, created, 8), put(v2, created, 8), put(v2, created, 8);
    for (char c : std::string("name.txt")) v2.push_back(static_cast<uint8_t>(c));
    v2.push_back(0);
    // A blob of a version unknown here: its hex string still holds the bits.
    Bytes v9 = {'0', 'x', '2', '7', 0, 0};
    // The bits come from the text in front: 0x27 is 0x01 + 0x02 + 0x04 + 0x20, read-only, hidden,
    // system and archived. Without that text an unknown version is refused, as the decoding test
    // checks.
    put(v9, 9, 2), put(v9, 9, 4), put(v9, 0, 8);
    // Longer values than the first read takes, as later versions may store.
    Bytes v4Padded = v4, v4Long = v4;
    // resize fills up with zero bytes, so the 32 bytes of version 4 stay in front and the decoder
    // has to ignore the tail.
    v4Padded.resize(200);
    v4Long.resize(3000);

    struct Case {
        const char *form;
        Bytes value;
        ULONG attributes;
        // False only skips the creation check for that form; it does not claim that the stamp is
        // absent.
        bool hasCreation;
    } cases[] = {
        {"version 3", v3, FILE_HIDDEN | FILE_ARCHIVED, true},
        {"version 4", v4, FILE_READONLY | FILE_ARCHIVED, true},
        {"version 5", v5, FILE_SYSTEM | FILE_ARCHIVED, true},
        {"hex string", hex, FILE_HIDDEN | FILE_SYSTEM, false},
        {"version 1", v1, FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED, true},
        {"version 2", v2, FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED, false},
        {"unknown version, hex string", v9, FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED, false},
        {"version 4, 200 bytes", v4Padded, FILE_READONLY | FILE_ARCHIVED, true},
        {"version 4, 3000 bytes", v4Long, FILE_READONLY | FILE_ARCHIVED, true},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(setxattr(host("file.txt").c_str(), "user.DOSATTRIB", c.value.data(), c.value.size(), 0), 0);
        // Read-only can also come from a missing owner write bit. Mode 0644 has that bit, so a
        // read-only result here can come only from the stored value.
        chmod(host("file.txt").c_str(), 0644);
        FILESTATUS3 s = status("file.txt");
        EXPECT_EQ(s.attrFile, c.attributes) << c.form;
        if (c.hasCreation) {
            EXPECT_EQ(word(s.fdateCreation), word(fdate(1999, 12, 31))) << c.form;
            EXPECT_EQ(word(s.ftimeCreation), word(ftime(23, 59, 58))) << c.form;
        }
    }

    // Rewriting keeps the itime read, and writes version 4.
    ASSERT_EQ(setxattr(host("file.txt").c_str(), "user.DOSATTRIB", v4.data(), v4.size(), 0), 0);
    // The query reports read-only and archived from v4. Asking for hidden alone then has to drop
    // both bits while the creation time and itime stay.
    FILESTATUS3 s = status("file.txt");
    s.attrFile = FILE_HIDDEN;
    ASSERT_EQ(set("file.txt", s), NO_ERROR);
    auto decoded = os2::dos::decodeDosAttrib(xattr("file.txt", "user.DOSATTRIB"));
    // Must stop the test on failure, since the lines after it dereference the result.
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->itime, std::optional<uint64_t>(0x1234));
    EXPECT_EQ(decoded->attributes, std::optional<uint32_t>(FILE_HIDDEN));
    EXPECT_EQ(decoded->createTime, std::optional<uint64_t>(created));
    // 32 bytes is the version 4 layout with its itime; a version 5 value would have 24.
    EXPECT_EQ(xattr("file.txt", "user.DOSATTRIB").size(), 32u);
}

// A save's status write may take what the query before it read, but only
// while nothing else has changed the files: after a rename or a delete the
// path names another file, whose own status counts.
TEST_F(Attributes, WhatAQueryReadIsNotUsedAfterTheFilesChanged) {
    const struct {
        const char *call;
        // Returns void because the ASSERT macros inside contain a plain return.
        std::function<void()> replace;  // puts a plain file in file.txt's place
    } cases[] = {
        {"DosMove", [&] {
             // The attribute travels with the renamed file to old.txt, and the plain file takes
             // over the name.
             ASSERT_EQ(DosMove("file.txt", "old.txt"), NO_ERROR);
             ASSERT_EQ(DosMove("plain.txt", "file.txt"), NO_ERROR);
         }},
        {"DosDelete", [&] {
             ASSERT_EQ(DosDelete("file.txt"), NO_ERROR);
             HFILE hf = 0;
             ULONG action = 0;
             ASSERT_EQ(DosOpen("file.txt", &hf, &action, 0, FILE_ARCHIVED, OPEN_ACTION_CREATE_IF_NEW,
                               OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, nullptr),
                       NO_ERROR);
             DosClose(hf);
             // Removes, directly on the host, whatever attribute the create call may have stored,
             // so the new file is as plain as in the other case. The result is ignored because
             // there may be none.
             removexattr(host("file.txt").c_str(), "user.DOSATTRIB");
         }},
    };
    for (const auto &c : cases) {
        // Both files are written anew in each round, because the case before has renamed or
        // deleted them.
        writeFile("file.txt", "12345");
        writeFile("plain.txt", "plain");
        FILESTATUS3 s = status("file.txt");
        s.attrFile = FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
        ASSERT_EQ(set("file.txt", s), NO_ERROR);

        // This query sees hidden, system and archived. If the write below still relied on it, the
        // request for archived alone would look like a change and store an attribute.
        FILESTATUS3 read = status("file.txt");
        c.replace();
        // Only the archived bit, which the new file has already: nothing to store.
        read.attrFile = FILE_ARCHIVED;
        // Zero words mean "leave the stamp alone". The old file's creation time would otherwise
        // have to be stored for the new one.
        read.fdateCreation = FDATE{}, read.ftimeCreation = FTIME{};
        ASSERT_EQ(set("file.txt", read), NO_ERROR) << c.call;
        EXPECT_TRUE(xattr("file.txt", "user.DOSATTRIB").empty()) << c.call;
        EXPECT_EQ(status("file.txt").attrFile, ULONG{FILE_ARCHIVED}) << c.call;
        // Only the DosMove case leaves old.txt behind; remove simply returns false when there is
        // none.
        std::filesystem::remove(host("old.txt"));
    }
}

// Needs no drive or file, since the decoder works on bytes alone.
TEST(DosAttribDecoding, MalformedValuesAreRejected) {
    std::vector<Bytes> bad = {
        {},
        {'0', 'x', 'z', 0},
        {0, 0, 4, 0, 5, 0, 0, 0},                                   // versions disagree
        {0, 0, 9, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0x20, 0, 0, 0},         // unknown version
        {0, 0, 4, 0, 4, 0, 0, 0, 0x11, 0, 0, 0, 0x20, 0, 0, 0, 1},   // cut short
        {0, 0, 3, 0, 3, 0, 0, 0, 0x11, 0, 0, 0},                     // cut short, no hex string
    };
    // The sizes 0, 4, 8, 16, 17 and 12 all differ, so the printed size tells which value was
    // accepted.
    for (const Bytes &b : bad) EXPECT_FALSE(os2::dos::decodeDosAttrib(b)) << b.size();
}

TEST_F(Attributes, ReadOnlyFollowsTheOwnerWriteBitAndProtects) {
    FILESTATUS3 s = status("file.txt");
    s.attrFile = FILE_READONLY | FILE_ARCHIVED;
    ASSERT_EQ(set("file.txt", s), NO_ERROR);
    // No write bit may be left for owner, group or others.
    EXPECT_EQ(hostStat("file.txt").st_mode & 0222, 0u);

    HFILE hf;
    ULONG action;
    EXPECT_EQ(DosOpen("file.txt", &hf, &action, 0, 0, OPEN_ACTION_OPEN_IF_EXISTS,
                      OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosDelete("file.txt"), ERROR_ACCESS_DENIED);

    // The protection holds for every other program of the user, too.
    if (geteuid() == 0) {
        // Permission bits do not hold back root, so the check needs a child with an ordinary user
        // id. That user is made owner of the folder and the file, which shows that even the owner
        // cannot write.
        ASSERT_EQ(chown(root.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(host("file.txt").c_str(), 65534, 65534), 0);
        pid_t child = fork();
        if (child == 0) {
            // The group has to change first: once the user id is given up, the process may no
            // longer set it. Exit code 2 means the switch failed, 1 that the open succeeded or
            // failed for another reason.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            // _exit ends the child without running the test program's exit handlers or flushing
            // its copied output buffers a second time.
            _exit(open(host("file.txt").c_str(), O_WRONLY) < 0 && errno == EACCES ? 0 : 1);
        }
        int wstatus = 0;
        waitpid(child, &wstatus, 0);
        EXPECT_EQ(WEXITSTATUS(wstatus), 0);
    }

    // Clearing it gives the owner write access back; then the file can go.
    s.attrFile = FILE_ARCHIVED;
    ASSERT_EQ(set("file.txt", s), NO_ERROR);
    EXPECT_NE(hostStat("file.txt").st_mode & S_IWUSR, 0u);
    EXPECT_EQ(status("file.txt").attrFile, ULONG{FILE_ARCHIVED});
    EXPECT_EQ(DosDelete("file.txt"), NO_ERROR);

    // A file made read-only by the host is read-only here.
    writeFile("host.txt");
    // No attribute is stored for this file, so read-only comes from the mode alone and joins the
    // archived default.
    chmod(host("host.txt").c_str(), 0444);
    EXPECT_EQ(status("host.txt").attrFile, ULONG{FILE_READONLY | FILE_ARCHIVED});
}

TEST_F(Attributes, DatesInTwoSecondStepsWithinTheOs2Range) {
    struct Case {
        // The first and last entries are the ends of the range: the year has seven bits counted
        // from 1980, giving 2107, and the seconds go up in steps of two to 58.
        int year, month, day, h, m, s;
    } cases[] = {{1980, 1, 1, 0, 0, 0}, {1999, 12, 31, 23, 59, 58}, {2024, 2, 29, 12, 30, 44}, {2107, 12, 31, 23, 59, 58}};
    for (const Case &c : cases) {
        FILESTATUS3 s = status("file.txt");
        s.fdateLastWrite = fdate(c.year, c.month, c.day);
        s.ftimeLastWrite = ftime(c.h, c.m, c.s);
        s.fdateLastAccess = fdate(c.year, c.month, c.day);
        s.ftimeLastAccess = ftime(c.h, c.m, c.s);
        ASSERT_EQ(set("file.txt", s), NO_ERROR) << c.year;
        struct stat st = hostStat("file.txt");
        EXPECT_EQ(st.st_mtim.tv_sec, localTime(c.year, c.month, c.day, c.h, c.m, c.s)) << c.year;
        // A stamp set through the call is a whole second; no fraction of the previous time may
        // remain.
        EXPECT_EQ(st.st_mtim.tv_nsec, 0) << c.year;
        EXPECT_EQ(st.st_atim.tv_sec, st.st_mtim.tv_sec) << c.year;
        FILESTATUS3 back = status("file.txt");
        EXPECT_EQ(word(back.fdateLastWrite), word(s.fdateLastWrite)) << c.year;
        EXPECT_EQ(word(back.ftimeLastWrite), word(s.ftimeLastWrite)) << c.year;
    }

    // Odd seconds show as the even second before them.
    struct timespec odd[2] = {{localTime(2000, 1, 1, 10, 0, 1), 999999999}, {localTime(2000, 1, 1, 10, 0, 59), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host("file.txt").c_str(), odd, 0), 0);
    EXPECT_EQ(word(status("file.txt").ftimeLastAccess), word(ftime(10, 0, 0)));
    EXPECT_EQ(word(status("file.txt").ftimeLastWrite), word(ftime(10, 0, 58)));

    // Outside the range: earlier shows as 1980-01-01 00:00:00, later as the end.
    struct timespec times[2] = {{localTime(1970, 6, 1, 0, 0, 0), 0}, {localTime(2150, 1, 1, 0, 0, 0), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host("file.txt").c_str(), times, 0), 0);
    FILESTATUS3 outside = status("file.txt");
    EXPECT_EQ(word(outside.fdateLastAccess), word(fdate(1980, 1, 1)));
    EXPECT_EQ(word(outside.ftimeLastAccess), 0);
    EXPECT_EQ(word(outside.fdateLastWrite), word(fdate(2107, 12, 31)));
    EXPECT_EQ(word(outside.ftimeLastWrite), word(ftime(23, 59, 58)));
}

TEST_F(Attributes, ZeroWordsLeaveStampsAndBadWordsChangeNothing) {
    // The two stamps lie a year apart, so mixing up access and write time would show.
    struct timespec times[2] = {{localTime(2010, 5, 6, 7, 8, 10), 0}, {localTime(2011, 5, 6, 7, 8, 10), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host("file.txt").c_str(), times, 0), 0);

    FILESTATUS3 zero{};
    zero.attrFile = FILE_ARCHIVED;
    ASSERT_EQ(set("file.txt", zero), NO_ERROR);
    EXPECT_EQ(hostStat("file.txt").st_mtim.tv_sec, times[1].tv_sec);
    EXPECT_EQ(hostStat("file.txt").st_atim.tv_sec, times[0].tv_sec);
    EXPECT_TRUE(xattr("file.txt", "user.DOSATTRIB").empty());  // nothing changed, nothing stored

    // A zero date with a time keeps the day and sets the time.
    FILESTATUS3 timeOnly{};
    timeOnly.attrFile = FILE_ARCHIVED;
    timeOnly.ftimeLastWrite = ftime(20, 0, 0);
    ASSERT_EQ(set("file.txt", timeOnly), NO_ERROR);
    // The day comes from the stored write time, 2011-05-06, and only 07:08:10 gives way to
    // 20:00:00.
    EXPECT_EQ(hostStat("file.txt").st_mtim.tv_sec, localTime(2011, 5, 6, 20, 0, 0));

    // Taken from a fresh query so that the month is the only bad value in the request.
    FILESTATUS3 bad = status("file.txt");
    bad.attrFile = FILE_HIDDEN;
    // A packed date: year 1980 + 30 = 2010 in the top bits, month 13 in the middle four, day 1 in
    // the low five. Month 13 fits its field, so only a check of the value can catch it.
    USHORT month13 = static_cast<USHORT>((30 << 9) | (13 << 5) | 1);
    memcpy(&bad.fdateLastWrite, &month13, 2);
    EXPECT_EQ(set("file.txt", bad), ERROR_INVALID_PARAMETER);
    // The hidden bit came in the same request and must not have been applied: the dates are
    // checked before anything is written.
    EXPECT_EQ(status("file.txt").attrFile, ULONG{FILE_ARCHIVED});
}
