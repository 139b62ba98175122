// Environment, system values, memory, sleep, date and time, the speaker and
// code page.
#include <cstdlib>
#include <ctime>
#include <string>

#include "os2.h"
#include "os2test.h"
#include <gtest/gtest.h>

// Checks the system calls that need no drive or window, each test standing alone without a
// fixture. Most of what they touch is state of the whole process, such as the environment, the
// time zone and the allocation failure switch. The zone and the switch are therefore put back
// inside the test that changes them, so that later tests in the same program are not affected.
TEST(System, VersionAndValueRanges) {
    ULONG v[2];
    ASSERT_EQ(DosQuerySysInfo(QSV_VERSION_MAJOR, QSV_VERSION_MINOR, v, sizeof v), NO_ERROR);
    EXPECT_EQ(v[0], 20u);
    EXPECT_EQ(v[1], 45u);
    // Four bytes hold one value, but the inclusive range asks for two.
    EXPECT_EQ(DosQuerySysInfo(QSV_VERSION_MAJOR, QSV_VERSION_MINOR, v, 4), ERROR_BUFFER_OVERFLOW);
    // A range that ends before it starts is refused even though both indexes exist.
    EXPECT_EQ(DosQuerySysInfo(5, 4, v, sizeof v), ERROR_INVALID_PARAMETER);
    ULONG all[QSV_MAX];
    ASSERT_EQ(DosQuerySysInfo(1, QSV_MAX, all, sizeof all), NO_ERROR);
    // Indexes count from 1 and the array from 0, hence the minus one.
    EXPECT_EQ(all[QSV_MAX_PATH_LENGTH - 1], 260u);
    EXPECT_EQ(all[QSV_PAGE_SIZE - 1] % 4096, 0u);
}

TEST(System, EnvironmentCodePageAndSleep) {
    setenv("LORQUIN_TEST_VAR", "C:\\TEMP", 1);
    unsetenv("LORQUIN_MISSING_VAR");
    PCSZ value = nullptr;
    ASSERT_EQ(DosScanEnv("LORQUIN_TEST_VAR", &value), NO_ERROR);
    EXPECT_STREQ(value, "C:\\TEMP");
    EXPECT_EQ(DosScanEnv("LORQUIN_MISSING_VAR", &value), ERROR_ENVVAR_NOT_FOUND);

    ULONG cps[4], cb = 0;
    ASSERT_EQ(DosQueryCp(sizeof cps, cps, &cb), NO_ERROR);
    // The length is in bytes, so 4 means a single code page was returned although the buffer has
    // room for four.
    EXPECT_EQ(cb, 4u);
    EXPECT_EQ(cps[0], 1208u);
    EXPECT_EQ(DosSleep(0), NO_ERROR);
    EXPECT_EQ(DosSleep(1), NO_ERROR);
}

TEST(System, DateTimeIsTheHostsLocalTime) {
    const char *saved = std::getenv("TZ");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    const struct {
        // POSIX zone strings count hours west of Greenwich as positive, the same sign as DATETIME.
        // EST5 gives 5 * 60 = 300, and IST-5:30 gives -(5 * 60 + 30) = -330.
        const char *tz;
        SHORT minutesWest;
    } zones[] = {{"UTC0", 0}, {"EST5", 300}, {"CET-1", -60}, {"IST-5:30", -330}};
    for (const auto &zone : zones) {
        SCOPED_TRACE(zone.tz);
        setenv("TZ", zone.tz, 1);
        tzset();
        DATETIME dt{};
        // The two clock readings bracket the call. Converted back to seconds, the returned fields
        // must lie between them, which holds even if a second or midnight passes meanwhile.
        time_t before = time(nullptr);
        ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
        time_t after = time(nullptr);
        EXPECT_EQ(dt.timezone, zone.minutesWest);
        EXPECT_LT(dt.hundredths, 100);
        tm fields{};
        fields.tm_year = dt.year - 1900;
        fields.tm_mon = dt.month - 1;
        fields.tm_mday = dt.day;
        fields.tm_hour = dt.hours;
        fields.tm_min = dt.minutes;
        fields.tm_sec = dt.seconds;
        fields.tm_isdst = -1;
        time_t named = mktime(&fields);  // also fills in the weekday
        EXPECT_GE(named, before);
        EXPECT_LE(named, after);
        EXPECT_EQ(fields.tm_wday, dt.weekday);
    }
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library is told again after the variable is restored, so the last test zone does not
    // linger.
    tzset();
    EXPECT_EQ(DosGetDateTime(nullptr), ERROR_INVALID_PARAMETER);
}

TEST(System, BeepTakesTheSpeakersFrequencies) {
    // Both ends of the valid range 0x25 to 0x7FFF are tried, along with the values just outside
    // them.
    const struct {
        ULONG frequency;
        APIRET expected;
    } cases[] = {{0x25, NO_ERROR},       {440, NO_ERROR},
                 {0x7FFF, NO_ERROR},     {0, ERROR_INVALID_FREQUENCY},
                 {0x24, ERROR_INVALID_FREQUENCY}, {0x8000, ERROR_INVALID_FREQUENCY}};
    for (const auto &c : cases) EXPECT_EQ(DosBeep(c.frequency, 10), c.expected) << c.frequency;
    EXPECT_EQ(ERROR_INVALID_FREQUENCY, 395);
}

TEST(Memory, CommittedBlocksAndTheFailureSwitch) {
    PVOID p = nullptr;
    ASSERT_EQ(DosAllocMem(&p, 100000, PAG_COMMIT | PAG_READ | PAG_WRITE), NO_ERROR);
    static_cast<char *>(p)[99999] = 1;  // really there, readable and writable
    EXPECT_EQ(DosFreeMem(p), NO_ERROR);
    // A block already freed is recognised and reported, so a second free does no harm.
    EXPECT_EQ(DosFreeMem(p), ERROR_INVALID_ADDRESS);
    EXPECT_EQ(DosAllocMem(&p, 0, fALLOC), ERROR_INVALID_PARAMETER);

    // Counting starts at the next allocation: with 2 the first succeeds, and the second and all
    // later ones fail until 0 turns the switch off.
    PmtFailAllocationsFrom(2);
    PVOID a = nullptr, b = nullptr, c = nullptr;
    EXPECT_EQ(DosAllocMem(&a, 10, fALLOC), NO_ERROR);
    EXPECT_EQ(DosAllocMem(&b, 10, fALLOC), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(DosAllocMem(&c, 10, fALLOC), ERROR_NOT_ENOUGH_MEMORY);
    PmtFailAllocationsFrom(0);
    EXPECT_EQ(DosAllocMem(&c, 10, fALLOC), NO_ERROR);
    DosFreeMem(a);
    DosFreeMem(c);

    PVOID shared = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&shared, nullptr, 4096, PAG_COMMIT | PAG_READ | PAG_WRITE | OBJ_GIVEABLE), NO_ERROR);
    static_cast<char *>(shared)[0] = 'x';
    EXPECT_EQ(DosFreeMem(shared), NO_ERROR);
    // Only unnamed shared memory is available; a name is refused.
    EXPECT_EQ(DosAllocSharedMem(&shared, "\\SHAREMEM\\X", 4096, fALLOCSHR), ERROR_NOT_SUPPORTED);
}
