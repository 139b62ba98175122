// Country information from the host locale.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "drive_fixture.h"
#include "os2.h"

// glibc keeps the LOCPATH list it parses in newlocale for the life of the
// process; leak checking of sanitizer builds must not count it.
extern "C" const char *__lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

// Country 0 and code page 0 ask for the defaults, which here come from the locale in the
// environment; callers must set LC_ALL first. The returned length is checked on success alone.
COUNTRYINFO query(APIRET expected = NO_ERROR) {
    COUNTRYCODE code{0, 0};
    COUNTRYINFO info{};
    ULONG actual = 0;
    EXPECT_EQ(DosQueryCtryInfo(sizeof info, &code, &info, &actual), expected);
    if (expected == NO_ERROR) {
        EXPECT_EQ(actual, 44u);
    }
    return info;
}

}  // namespace

TEST(Country, FromTheCLocale) {
    setenv("LC_ALL", "C.UTF-8", 1);
    COUNTRYINFO info = query();
    EXPECT_EQ(info.country, 1u);
    EXPECT_EQ(info.codepage, 1208u);
    EXPECT_EQ(info.fsDateFmt, 0u);  // month-day-year
    EXPECT_STREQ(info.szDateSeparator, "/");
    EXPECT_STREQ(info.szTimeSeparator, ":");
    // A separator is filled in even where the locale leaves it empty.
    EXPECT_STREQ(info.szThousandsSeparator, ",");  // the locale has none
    EXPECT_STREQ(info.szDecimal, ".");
    EXPECT_EQ(info.fsTimeFmt, 1);

    // Country 49 does not match the current locale, whose country is 1, so it is refused instead
    // of answered with the wrong data.
    COUNTRYCODE other{49, 0};
    ULONG actual = 0;
    EXPECT_EQ(DosQueryCtryInfo(sizeof info, &other, &info, &actual), ERROR_INVALID_PARAMETER);
}

TEST(Country, FromAGeneratedGermanLocale) {
    std::string folder = os2test::makeTempFolder();
    std::string command = "localedef -c -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    // With -c localedef writes its output despite warnings, so both the exit status and the folder
    // are checked. The test is skipped, not failed, where the locale sources are not installed.
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(folder + "/de_DE.UTF-8")) {
        os2test::removeTree(folder);
        GTEST_SKIP() << "localedef could not build de_DE.UTF-8 (package locales missing?)";
    }
    // LOCPATH makes glibc look for locales in the temporary folder, so nothing has to be installed
    // system-wide.
    setenv("LOCPATH", folder.c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    COUNTRYINFO info = query();
    EXPECT_EQ(info.country, 49u);
    EXPECT_EQ(info.fsDateFmt, 1u);  // day-month-year
    EXPECT_STREQ(info.szDateSeparator, ".");
    EXPECT_STREQ(info.szTimeSeparator, ":");
    EXPECT_STREQ(info.szThousandsSeparator, ".");
    EXPECT_STREQ(info.szDecimal, ",");
    // The comma is taken as the decimal sign, so list items are separated by a semicolon.
    EXPECT_STREQ(info.szDataSeparator, ";");
    EXPECT_STREQ(info.szCurrency, "\xE2\x82\xAC");  // the euro sign
    EXPECT_EQ(info.cDecimalPlace, 2);
    os2test::removeTree(folder);
}
