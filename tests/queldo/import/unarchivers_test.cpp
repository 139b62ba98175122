// The unarchiver database: its default byte for byte, its entries, and the
// lookup by mask.
#include "import/unarchivers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/unarc_data.h"

namespace {

// A block of entries of four texts each, laid out as the settings hold it.
std::vector<BYTE> block(const std::vector<std::vector<std::string>> &entries) {
    const ULONG count = static_cast<ULONG>(entries.size());
    std::vector<ULONG> index;
    std::string strings;
    // Offsets count from the start of the block, so the first string lies behind all slots,
    // including one closing slot. This holds only while kUnarcSlotSize is the size of four ULONGs.
    const ULONG base = (count + 1) * kUnarcSlotSize;
    for (const auto &entry : entries)
        for (const std::string &text : entry) {
            // The offset is taken before the text is appended. For the zip entry the four texts
            // start at base, base + 6, base + 16 and base + 28, each length counting its closing
            // zero.
            index.push_back(base + static_cast<ULONG>(strings.size()));
            strings += text + '\0';
        }
    // The closing slot holds the end of the strings four times, base + 37 for the zip entry alone.
    for (int i = 0; i < 4; ++i) index.push_back(base + static_cast<ULONG>(strings.size()));
    std::vector<BYTE> out(index.size() * sizeof(ULONG) + strings.size());
    std::memcpy(out.data(), index.data(), index.size() * sizeof(ULONG));
    std::memcpy(out.data() + index.size() * sizeof(ULONG), strings.data(), strings.size());
    return out;
}

TEST(Unarchivers, TheDefaultIsTheZipEntryByteForByte) {
    std::vector<BYTE> made(kDefaultUnarcSize);
    buildDefaultUnarcData(made.data());
    // Comparing vectors also compares their sizes, so kDefaultUnarcSize must match the layout
    // exactly.
    EXPECT_EQ(made, block({{"*.zip", "unzip.exe", "file_id.diz", "-C %f %i"}}));
    // An assertion, because the entry read below follows offsets stored in the block.
    ASSERT_TRUE(unarcDataIsSound(made.data(), kDefaultUnarcSize, 1));
    const UnarchiverEntry zip = unarchiverEntry(made.data(), 0);
    EXPECT_STREQ(zip.mask, "*.zip");
    EXPECT_STREQ(zip.program, "unzip.exe");
    EXPECT_STREQ(zip.fileToExtract, "file_id.diz");
    EXPECT_STREQ(zip.parameters, "-C %f %i");
}

TEST(Unarchivers, TheFirstMatchingMaskChoosesTheEntry) {
    // The order matters: "*" also matches DEMO.ZIP, so a result of 1 proves that the first match
    // wins and that case is ignored. The empty name finds nothing, even with "*" present.
    std::vector<BYTE> data = block({{"*.ar?", "unarj.exe", "file_id.diz", "e %f"},
                                    {"*.zip", "unzip.exe", "file_id.diz", "-C %f %i"},
                                    {"*", "any.exe", "x", ""}});
    ImportSettings import{};
    import.unarcData = data.data();
    import.unarcSize = static_cast<ULONG>(data.size());
    import.unarcCount = 3;
    const struct {
        const char *name;
        LONG entry;
    } cases[] = {{"DEMO.ZIP", 1}, {"old.arj", 0}, {"notes.txt", 2}, {"", -1}};
    for (const auto &c : cases) EXPECT_EQ(findUnarchiver(import, c.name), c.entry) << c.name;
    import.unarcCount = 4;  // more entries than the block holds: not used
    // DEMO.ZIP would match the second entry, so -1 shows that a wrong count rules out the whole
    // block, not just the surplus entry.
    EXPECT_EQ(findUnarchiver(import, "DEMO.ZIP"), -1);
}

}  // namespace
