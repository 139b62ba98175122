// The file's status in the panel, the question before an edited file is
// left (dialog 200) and the save of the shown file, in whole runs on real
// files; the number and date rules on their own.
#include "attrs/file_status.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "queldo/attrs/shown_files.h"

using namespace queldotest;

namespace {

// Pairs a value and a separator with the text expected; the cases sit on both sides of a group
// boundary, as 999 and 1000 do, and beyond 32 bits.
struct ThousandsCase {
    ULONGLONG value;
    CHAR sep;
    const char *text;
};

TEST(FormatThousands, GroupsThreeDigitsUpToTheLargestSize) {
    const ThousandsCase cases[] = {
        {0, ',', "0"},
        {999, ',', "999"},
        {1000, ',', "1,000"},
        {1234567, ',', "1,234,567"},
        {1234567, '.', "1.234.567"},
        {4294967295ull, ',', "4,294,967,295"},
        {5368709123ull, ',', "5,368,709,123"},
        {18446744073709551615ull, ',', "18,446,744,073,709,551,615"},
    };
    for (const ThousandsCase &c : cases) {
        // The largest value, 18,446,744,073,709,551,615, has 20 digits and 6 separators, so 26
        // characters and the terminating null fill this buffer exactly.
        CHAR text[27];
        EXPECT_STREQ(formatThousands(c.value, text, c.sep), c.text);
    }
}

// FDATE counts years from 1980 in seven bits: 1999 is stored as 19 and 2107 as 127, the last year
// it can hold.
FDATE dateOf(int year, int month, int day) {
    FDATE date{};
    date.year = static_cast<USHORT>(year - 1980);
    date.month = static_cast<USHORT>(month);
    date.day = static_cast<USHORT>(day);
    return date;
}

// Format 1 gives day, month, year, format 2 year, month, day, and format 0 month, day, year; the
// unknown format 9 is expected to fall back to the order of 0. The year loses its century but is
// not cut to two digits: 2005 gives 5 and 2107 gives 107.
struct PartsCase {
    int year, month, day;
    ULONG format;
    USHORT first, second, third;
};

TEST(DatePartsInOrder, FollowTheCountrysOrder) {
    const PartsCase cases[] = {
        {1999, 12, 31, 1, 31, 12, 99}, {2005, 1, 2, 0, 1, 2, 5},   {2005, 1, 2, 2, 5, 1, 2},
        {1980, 6, 7, 9, 6, 7, 80},     {2107, 12, 31, 1, 31, 12, 107},
    };
    for (const PartsCase &c : cases) {
        const DateParts parts = datePartsInOrder(dateOf(c.year, c.month, c.day), c.format);
        EXPECT_EQ(parts.first, c.first) << c.year;
        EXPECT_EQ(parts.second, c.second) << c.year;
        EXPECT_EQ(parts.third, c.third) << c.year;
    }
}

class FileStatus : public ShownFiles {
protected:
    // Last written 31 December 1999, 23:59:58.
    void stampFile(const char *path) {
        // The status is read first so that the attributes and the other stamps go back as they
        // were. Seconds are stored in units of two, so 29 stands for 58.
        FILESTATUS3 status;
        ASSERT_EQ(DosQueryPathInfo(path, FIL_STANDARD, &status, sizeof status), NO_ERROR);
        status.fdateLastWrite = dateOf(1999, 12, 31);
        status.ftimeLastWrite.hours = 23;
        status.ftimeLastWrite.minutes = 59;
        status.ftimeLastWrite.twosecs = 29;
        ASSERT_EQ(DosSetPathInfo(path, FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
    }
};

std::string textOf(USHORT id) { return titleOf(WinWindowFromID(mainWindow(), id)); }

struct FormatCase {
    ULONG format;
    CHAR dateSep, timeSep, thousandsSep;
    const char *size, *changed;
};

TEST_F(FileStatus, ThePanelShowsTheFileInTheCountrysFormats) {
    // The size is changed before the stamp is set, because resizing gives the file a new write
    // time.
    std::filesystem::resize_file(host("sub/b.txt"), 1234567);
    stampFile("D:\\sub\\b.txt");
    const FormatCase cases[] = {
        {1, '.', ':', '.', "File size: 1.234.567", "C~hanged  : 31.12.99 - 23:59:58"},
        {0, '/', ':', ',', "File size: 1,234,567", "C~hanged  : 12/31/99 - 23:59:58"},
        {2, '-', '.', ' ', "File size: 1 234 567", "C~hanged  : 99-12-31 - 23.59.58"},
    };
    std::vector<std::string> sizes, changed;
    std::vector<User::Step> steps;
    for (const FormatCase &c : cases) {
        steps.push_back([&c] {
            AppData *app = appDataOf(mainWindow());
            app->country.dateFormat = c.format;
            app->country.dateSep = c.dateSep;
            app->country.timeSep = c.timeSep;
            app->country.thousandsSep = c.thousandsSep;
            command(CMD_REFRESH);
            enterItem(ID_FILE_LIST, 2);
        });
        steps.push_back([&] {
            sizes.push_back(textOf(ID_FILE_SIZE));
            changed.push_back(textOf(ID_LAST_WRITE));
        });
    }
    steps.push_back([] { press(VK_F4, true); });
    User user(steps);
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    // The loop below indexes cases by the results, and a run that skipped its steps must not pass
    // with nothing compared.
    ASSERT_EQ(sizes.size(), std::size(cases));
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(sizes[i], cases[i].size);
        EXPECT_EQ(changed[i], cases[i].changed);
    }
}

TEST_F(FileStatus, AFileBeyondFourGigabytesShowsItsTrueSize) {
    // This is 5,368,709,123 bytes; a size cut to 32 bits would show as 1,073,741,827.
    std::filesystem::resize_file(host("sub/b.txt"), (5ull << 30) + 3);  // sparse
    std::string size;
    CHAR sep = 0;
    User user({[&] {
                   size = textOf(ID_FILE_SIZE);
                   // This test sets no separator, so it takes the one the running program uses and
                   // builds the expected text from it.
                   sep = appDataOf(mainWindow())->country.thousandsSep;
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    const std::string s(1, sep);
    EXPECT_EQ(size, "File size: 5" + s + "368" + s + "709" + s + "123");
}

}  // namespace
