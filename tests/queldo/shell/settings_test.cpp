// Settings: defaults, the round trip through the profile, the stored forms,
// and every way a load can fail.
#include <cstring>
#include <fstream>
#include <map>

#include "browse/path_services.h"
#include "shell/heap.h"
#include "shell/settings.h"
#include "shell_fixture.h"

using namespace queldotest;

namespace {

// The tests bring a profile on drive D: into a known state, load it into the fixture's application
// data and check the values, the messages shown or what a save leaves behind. A successful load
// holds two heap blocks, the mask list and the unarchiver database, which saveSettings or
// freeSettings gives back before the next load. The last test examines the saved file twice,
// through the platform's profile calls and through a separate parser of its bytes.
const char kProfile[] = "D:\\queldo.ini";
const char kCorrupted[] = "Profile corrupted! Delete queldo.ini";
// Three masks of six bytes with their terminators make 18, and the literal's own closing NUL makes
// 19, the default list length. That empty string ends the list.
const char kDefaultMasks[] = "*.ARJ\0*.RAR\0*.ZIP\0";

class SettingsLoad : public Shell {
protected:
    // Writes the keys a case needs before the load.
    void write(const char *app, const char *key, const char *text) {
        // Each helper opens and closes the profile itself, so no handle is still open when the
        // code under test opens the same file.
        HINI hini = PrfOpenProfile(hab, kProfile);
        ASSERT_NE(hini, 0u);
        PrfWriteProfileString(hini, app, key, text);
        PrfCloseProfile(hini);
    }
    // Stores exactly cb bytes, so a case can hold embedded NULs or leave out the terminator, which
    // the string call cannot express.
    void writeData(const char *app, const char *key, const void *data, ULONG cb) {
        HINI hini = PrfOpenProfile(hab, kProfile);
        ASSERT_NE(hini, 0u);
        PrfWriteProfileData(hini, app, key, const_cast<void *>(data), cb);
        PrfCloseProfile(hini);
    }
    std::string stored(const char *app, const char *key) {
        HINI hini = PrfOpenProfile(hab, kProfile);
        // The marker tells a missing key from one stored as an empty string, which the save writes
        // for find/parms.
        char text[256] = "(missing)";
        PrfQueryProfileString(hini, app, key, "(missing)", text, sizeof text);
        PrfCloseProfile(hini);
        return text;
    }
    // Refers into the fixture's app, so it stays valid when a test runs prepareAppData again to
    // start afresh.
    Settings &settings = app.settings;
};

// With no profile file, the load must succeed silently on defaults, and the save must then create
// the keys.
TEST_F(SettingsLoad, MissingProfileTakesEveryDefaultAndTheSaveWritesEveryKey) {
    MessageBoxes boxes;
    ASSERT_TRUE(loadSettings(hab, kProfile, &settings));
    EXPECT_TRUE(boxes.texts().empty());
    const struct {
        LONG value, expected;
    } ints[] = {{settings.general.noLogo, 0},        {settings.general.bubbleHelp, 1},
                {settings.general.subjectLength, -40}, {settings.selection.extendedSel, 1},
                {settings.selection.openNotify, 5},   {settings.import.importViewOnly, 1},
                {settings.import.importTo, 2205},     {settings.import.defaultImport, 2208},
                {settings.report.reportView, 2504},   {settings.report.reportMode, 2508},
                {settings.masks.ptlMask.x, 0},        {settings.ptlPrefs.y, 0}};
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(ints[i].value, ints[i].expected) << i;
    EXPECT_STREQ(settings.general.fontName, "5.System VIO");
    EXPECT_STREQ(settings.import.descFileName, "DESCRIPT.ION");
    EXPECT_STREQ(settings.general.lastPath, "");
    // The length is asserted first, because the memcmp below reads 19 bytes and would overrun a
    // shorter list.
    ASSERT_EQ(settings.masks.maskListLen, 19u);
    EXPECT_EQ(std::memcmp(settings.masks.maskList, kDefaultMasks, 19), 0);
    ASSERT_EQ(settings.import.unarcSize, 69u);
    EXPECT_EQ(settings.import.unarcCount, 1u);
    // The database starts with eight offsets of four bytes, counted from its own start, so the
    // first string lies at 32. The fourth starts at 60 and takes nine bytes with its NUL, ending
    // at 69. The unused slots hold that end, which is also the total size.
    const ULONG index[8] = {32, 38, 48, 60, 69, 69, 69, 69};
    EXPECT_EQ(std::memcmp(settings.import.unarcData, index, sizeof index), 0);
    EXPECT_STREQ(reinterpret_cast<char *>(settings.import.unarcData) + 60, "-C %f %i");

    saveSettings(NULLHANDLE, kProfile, &settings);
    // The save also releases both blocks and clears their pointers, so the settings must be loaded
    // again before further use.
    EXPECT_EQ(settings.masks.maskList, nullptr);
    EXPECT_EQ(settings.import.unarcData, nullptr);
    const char *keys[][3] = {{"gen", "nologo", "0"}, {"gen", "subj", "-40"}, {"gen", "font", "5.System VIO"},
                             {"sel", "1clk", "5"},   {"imp", "unarcSize", "69"}, {"mask", "len", "19"},
                             {"rep", "mode", "2508"}, {"find", "parms", ""},     {"gen", "path", ""}};
    for (auto &k : keys) EXPECT_EQ(stored(k[0], k[1]), k[2]) << k[0] << "/" << k[1];
    // The window position and the database are binary, so their sizes are checked here rather than
    // their text.
    HINI hini = PrfOpenProfile(hab, kProfile);
    ULONG cb = 0;
    EXPECT_TRUE(PrfQueryProfileSize(hini, "pos", "main", &cb));
    EXPECT_EQ(cb, 36u);
    EXPECT_TRUE(PrfQueryProfileSize(hini, "imp", "unarc", &cb));
    EXPECT_EQ(cb, 69u);
    PrfCloseProfile(hini);
}

// The load keeps a flag of 7 as it is, and only the save reduces it to 1. A number such as -25
// passes through unchanged, while the stored path is replaced.
TEST_F(SettingsLoad, ValuesAreTakenAsStoredAndFlagsWrittenAsTruth) {
    write("gen", "nologo", "7");
    write("gen", "subj", "-25");
    write("gen", "path", "D:\\old");
    std::filesystem::create_directories(host("Now"));
    ASSERT_TRUE(loadSettings(hab, kProfile, &settings));
    EXPECT_EQ(settings.general.noLogo, 7);
    EXPECT_EQ(settings.general.subjectLength, -25);
    ASSERT_EQ(DosSetCurrentDir("D:\\Now"), NO_ERROR);
    saveSettings(NULLHANDLE, kProfile, &settings);
    EXPECT_EQ(stored("gen", "nologo"), "1");
    EXPECT_EQ(stored("gen", "subj"), "-25");
    EXPECT_EQ(stored("gen", "path"), "D:\\Now");  // the folder current at close
}

// One stored profile state and what the load makes of it.
struct ProfileCase {
    const char *name;
    const char *maskLen;  // mask/len, or null
    std::string maskExt;  // mask/ext bytes, empty: missing
    const char *unarcItems, *unarcSize;
    std::string unarc;    // imp/unarc bytes, empty: missing
    bool loads;
    // Compared only when the load succeeds; the failing cases carry zeros here.
    ULONG maskListLen, unarcCount;
};

// The explicit length keeps embedded NULs; building a string from the pointer alone would stop at
// the first one.
std::string bytes(const char *text, size_t n) { return std::string(text, n); }

// Builds a 40-byte database: 32 bytes of offsets, then four one-letter strings of two bytes each
// at 32, 34, 36 and 38. Only the first offset varies, so 32 gives a valid database and 4000 one
// that points far beyond its end.
std::string unarcEntry(ULONG maskOffset) {
    const ULONG index[8] = {maskOffset, 34, 36, 38, 40, 40, 40, 40};
    return std::string(reinterpret_cast<const char *>(index), sizeof index) + bytes("a\0b\0c\0d\0", 8);
}

// A stored length needs a list that fits it: 25 with no list fails, and so does 5 with seven
// bytes. Without a stored length, the 12-byte list loads with length 12, but the 11-byte one keeps
// the default 19. A count of 5 is ignored when the default database is used, while a count of 3 is
// refused for a stored database that loads with 1.
const ProfileCase kProfiles[] = {
    {"lenWithoutList", "25", "", nullptr, nullptr, "", false, 0, 0},
    {"listWithoutLen", nullptr, bytes("*.A\0*.BCD\0\0\0", 12), nullptr, nullptr, "", true, 12, 1},
    {"listUnterminated", "11", bytes("*.ARJ\0*.RAR", 11), nullptr, nullptr, "", false, 0, 0},
    {"unterminatedInDefaultLength", nullptr, bytes("*.ARJ\0*.RAR", 11), nullptr, nullptr, "", true, 19, 1},
    {"listLongerThanLen", "5", bytes("*.ARJ\0\0", 7), nullptr, nullptr, "", false, 0, 0},
    {"unarcSizeWithoutData", nullptr, "", nullptr, "70", "", false, 0, 0},
    {"defaultDatabaseKeepsItsCount", nullptr, "", "5", nullptr, "", true, 19, 1},
    {"storedDatabase", nullptr, "", "1", "40", unarcEntry(32), true, 19, 1},
    {"offsetOutsideDatabase", nullptr, "", "1", "40", unarcEntry(4000), false, 0, 0},
    {"moreEntriesThanSlots", nullptr, "", "3", "40", unarcEntry(32), false, 0, 0},
};

TEST_F(SettingsLoad, StoredListsAndDatabases) {
    for (const ProfileCase &c : kProfiles) {
        SCOPED_TRACE(c.name);
        // Removes the keys of the previous case, so that a null or empty field really means a
        // missing key. On the first pass there is no file, and the result is ignored.
        DosDelete(kProfile);
        if (c.maskLen) write("mask", "len", c.maskLen);
        if (!c.maskExt.empty()) writeData("mask", "ext", c.maskExt.data(), c.maskExt.size());
        if (c.unarcItems) write("imp", "unarcItems", c.unarcItems);
        if (c.unarcSize) write("imp", "unarcSize", c.unarcSize);
        if (!c.unarc.empty()) writeData("imp", "unarc", c.unarc.data(), c.unarc.size());
        // Made anew for each case, so its texts belong to this load alone.
        MessageBoxes boxes;
        prepareAppData(&app);
        ASSERT_EQ(loadSettings(hab, kProfile, &settings), c.loads ? TRUE : FALSE);
        if (c.loads) {
            EXPECT_TRUE(boxes.texts().empty());
            EXPECT_EQ(settings.masks.maskListLen, c.maskListLen);
            EXPECT_EQ(settings.import.unarcCount, c.unarcCount);
            // Releases the blocks without writing the profile, unlike saveSettings.
            freeSettings(&settings);
        } else {
            EXPECT_EQ(boxes.texts(), std::vector<std::string>{kCorrupted});
        }
        // Holds on both paths: freeSettings clears the pointers, and a refused load leaves none
        // behind.
        EXPECT_EQ(settings.masks.maskList, nullptr);
        EXPECT_EQ(settings.import.unarcData, nullptr);
    }
}

// The load allocates the mask list first and the database second. Failing at call 2 shows that the
// mask list already obtained is given up again; failing from call 1 shows that the load stops at
// its first failure, with one message.
TEST_F(SettingsLoad, EachFailedAllocationShowsItsMessageAndKeepsNothing) {
    const struct {
        unsigned long failingCall;
        const char *message;
    } cases[] = {{1, "Allocation for mask selection buffer failed!"},
                 {2, "Allocation for the unarchivers data base failed!"}};
    for (const auto &c : cases) {
        MessageBoxes boxes;
        prepareAppData(&app);
        // Armed right before the load so that the count starts with its first allocation, and
        // disarmed straight after so that later code can allocate.
        queldoFailAllocationsFrom(c.failingCall);
        EXPECT_FALSE(loadSettings(hab, kProfile, &settings));
        queldoFailAllocationsFrom(0);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(settings.masks.maskList, nullptr);
        EXPECT_EQ(settings.import.unarcData, nullptr);
    }
    FILESTATUS3 status;
    EXPECT_EQ(DosQueryPathInfo(kProfile, FIL_STANDARD, &status, sizeof status), ERROR_FILE_NOT_FOUND);  // nothing written
}

// A reader of the OS/2 INI layout written from its description, not from
// the platform's code: a header {0xFFFFFFFF, first application, file size,
// 0, 0}, application records {next, first key, 0, name length twice (16
// bits), name offset} and key records {next, 0, name length twice, name
// offset, value length twice, value offset}, little-endian, 0 ending a list.
std::map<std::pair<std::string, std::string>, std::string> readIniLayout(const std::string &file) {
    // Builds the value from the highest byte down, so bytes 14 00 00 00 give 20. The unsigned cast
    // stops bytes above 7F from extending their sign, and at() throws on an offset outside the
    // file.
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(file.at(at + i));
        return v;
    };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(static_cast<uint8_t>(file.at(at)) | static_cast<uint8_t>(file.at(at + 1)) << 8); };
    std::map<std::pair<std::string, std::string>, std::string> entries;
    EXPECT_EQ(u32(0), 0xFFFFFFFFu);
    EXPECT_EQ(u32(8), file.size());
    // A record's first field is the offset of the next one, so reading at the record itself steps
    // along the list until 0.
    for (uint32_t app = u32(4); app; app = u32(app)) {
        EXPECT_EQ(u16(app + 12), u16(app + 14));
        // The stored name length counts the terminator, hence the minus one. Values below keep all
        // their bytes, terminator included.
        std::string appName = file.substr(u32(app + 16), u16(app + 12) - 1);
        for (uint32_t key = u32(app + 4); key; key = u32(key)) {
            EXPECT_EQ(u16(key + 8), u16(key + 10));
            EXPECT_EQ(u16(key + 16), u16(key + 18));
            std::string keyName = file.substr(u32(key + 12), u16(key + 8) - 1);
            entries[{appName, keyName}] = file.substr(u32(key + 20), u16(key + 16));
        }
    }
    return entries;
}

// Binary mode keeps every byte as stored, which the offsets and the comparison of whole files
// depend on.
std::string fileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SettingsLoad, TheWrittenProfileReadsBackUnchangedByThePlatformAndByItsLayout) {
    write("gen", "subj", "100");
    write("gen", "path", "D:\\");
    ASSERT_TRUE(loadSettings(hab, kProfile, &settings));
    saveSettings(NULLHANDLE, kProfile, &settings);
    const std::string written = fileBytes(host("queldo.ini"));

    auto entries = readIniLayout(written);
    // Guards the loop below, which would pass without checking anything if the parser found no
    // entries.
    EXPECT_GE(entries.size(), 40u);
    HINI hini = PrfOpenProfile(hab, kProfile);
    for (auto &[name, value] : entries) {
        // One byte more than the parsed value, so a longer value from the platform shows as a
        // different size instead of being cut to match. The call replaces cb with the size it
        // delivered.
        std::string viaPlatform(value.size() + 1, '\0');
        ULONG cb = static_cast<ULONG>(viaPlatform.size());
        EXPECT_TRUE(PrfQueryProfileData(hini, name.first.c_str(), name.second.c_str(), viaPlatform.data(), &cb));
        viaPlatform.resize(cb);
        EXPECT_EQ(viaPlatform, value) << name.first << "/" << name.second;
    }
    PrfCloseProfile(hini);
    // Four bytes, because text values are stored with their terminator. The extra parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((entries[{"gen", "subj"}]), std::string("100", 4));
    EXPECT_EQ((entries[{"mask", "ext"}]), std::string(kDefaultMasks, 19));

    // Loaded and saved again, nothing changes.
    ASSERT_TRUE(loadSettings(hab, kProfile, &settings));
    // The first save released the lists, so this one needs the load above. Equal bytes show that
    // order and layout, not just values, survive a second round.
    saveSettings(NULLHANDLE, kProfile, &settings);
    EXPECT_EQ(fileBytes(host("queldo.ini")), written);
}

}  // namespace
