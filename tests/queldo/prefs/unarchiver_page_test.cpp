// The unarchiver page in whole runs: choosing, adding, updating and
// removing entries of the database, Default and Undo, what the close
// stores, and the page's allocation failures; and the block layout its
// edits build.
#include <cstring>

#include "prefs/unarc_editor.h"
#include "queldo/browse/main_lists.h"
#include "queldo/prefs/notebook_run.h"
#include "shell/heap.h"
#include "shell/unarc_data.h"

using namespace queldotest;

namespace {

// Index 3 is the unarchiver page. Like the helpers built on it, this works only in a step with the
// notebook open.
HWND unarchiverPage() { return appDataOf(mainWindow())->prefs.pages[3]; }

std::vector<std::string> masks() { return itemsOfList(WinWindowFromID(unarchiverPage(), ID_ARCHIVE_TYPES)); }

std::string text(USHORT id) {
    char buffer[300] = "";
    WinQueryDlgItemText(unarchiverPage(), id, sizeof buffer, buffer);
    return buffer;
}

bool isEnabled(USHORT id) { return WinIsWindowEnabled(WinWindowFromID(unarchiverPage(), id)); }

// Selecting an entry makes the page fill its fields from it, so a test that wants to edit an entry
// calls this first and fillFields after it.
void choose(SHORT index) {
    WinSendDlgItemMsg(unarchiverPage(), ID_ARCHIVE_TYPES, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
}

// Sets all four fields. The default arguments serve tests in which only the mask matters.
void fillFields(const char *mask, const char *file = "file_id.diz", const char *program = "unpack",
                const char *parameters = "x %f %i") {
    WinSetDlgItemText(unarchiverPage(), ID_ARCHIVE_MASK, mask);
    WinSetDlgItemText(unarchiverPage(), ID_FILE_TO_IMPORT, file);
    WinSetDlgItemText(unarchiverPage(), ID_PROGRAM, program);
    WinSetDlgItemText(unarchiverPage(), ID_PARAMETERS, parameters);
}

// Sends the command straight to the page, past the button, so it arrives even when the button is
// disabled.
void pressButton(USHORT button) { WinSendMsg(unarchiverPage(), WM_COMMAND, MPFROMSHORT(button), 0); }

class UnarchiverPage : public NotebookRun {
protected:
    // The database the profile holds after the run.
    std::vector<UnarcEntryTexts> storedDatabase() {
        // The block and its entry count are separate profile keys, so they are checked against
        // each other before decoding. `data` points into `block` and is valid only as long as that
        // string lives.
        const std::string block = storedBytes("imp", "unarc");
        const auto *data = reinterpret_cast<const BYTE *>(block.data());
        const ULONG count = std::stoul(stored("imp", "unarcItems"));
        EXPECT_TRUE(unarcDataIsSound(data, static_cast<ULONG>(block.size()), count));
        return decodeDatabase(data, count);
    }
};

std::vector<std::string> masksOf(const std::vector<UnarcEntryTexts> &entries) {
    std::vector<std::string> out;
    for (const UnarcEntryTexts &e : entries) out.push_back(e.mask);
    return out;
}

// Masks are compared without case, so "*.ZIP" counts as the existing "*.zip" and keeps Add
// disabled, while "*.ARJ" is new. The flags start out opposite to what is expected, so a step that
// did not run fails the test.
TEST_F(UnarchiverPage, ChoosingAnEntryFillsItsFieldsAndItsMaskCannotBeAddedAgain) {
    writeProfile({{"gen", "nologo", "1"}});
    std::vector<std::string> fields;
    bool addAfterChoice = true, addForUpperCase = true, addForNew = false, removeAfterChoice = false;
    withNotebook({[] { choose(0); },
              [&] {
                  fields = {text(ID_ARCHIVE_MASK), text(ID_FILE_TO_IMPORT), text(ID_PROGRAM), text(ID_PARAMETERS)};
                  addAfterChoice = isEnabled(ID_ARCHIVE_ADD);
                  removeAfterChoice = isEnabled(ID_ARCHIVE_REMOVE);
                  fillFields("*.ZIP");
                  addForUpperCase = isEnabled(ID_ARCHIVE_ADD);
                  fillFields("*.ARJ");
                  addForNew = isEnabled(ID_ARCHIVE_ADD);
              }});
    EXPECT_EQ(fields, (std::vector<std::string>{"*.zip", "file_id.diz", "unzip.exe", "-C %f %i"}));
    EXPECT_FALSE(addAfterChoice);
    EXPECT_TRUE(removeAfterChoice);
    EXPECT_FALSE(addForUpperCase);
    EXPECT_TRUE(addForNew);
}

// After the adds, index 0 is *.ARJ; renamed to *.rar it moves between *.lzh and *.zip. Index 0 is
// then *.lzh, and renaming that to *.ZOO clashes with *.zoo, so it is refused and the list stays
// as it was.
TEST_F(UnarchiverPage, EditsKeepTheMasksInOrderAndTheCloseStoresThem) {
    writeProfile({{"gen", "nologo", "1"}});
    std::vector<std::string> afterAdds, afterRename;
    std::string refusal;
    const auto messages = withNotebook({[] { fillFields("*.ARJ", "FILE_ID.DIZ", "unarj", "e %f %i"); },
                                    [] { pressButton(ID_ARCHIVE_ADD); },  // before *.zip: a < z without case
                                    [] { fillFields("*.lzh"); }, [] { pressButton(ID_ARCHIVE_ADD); },
                                    [] { fillFields("*.zoo"); }, [] { pressButton(ID_ARCHIVE_ADD); },
                                    [&] { afterAdds = masks(); },
                                    // Renaming *.ARJ moves it to its place; a name in use is refused.
                                    [] { choose(0); }, [] { fillFields("*.rar", "file_id.diz", "unrar", "e %f"); },
                                    [] { pressButton(ID_ARCHIVE_UPDATE); }, [&] { afterRename = masks(); },
                                    [] { choose(0); }, [] { fillFields("*.ZOO"); }, [] { pressButton(ID_ARCHIVE_UPDATE); }});
    EXPECT_EQ(afterAdds, (std::vector<std::string>{"*.ARJ", "*.lzh", "*.zip", "*.zoo"}));
    EXPECT_EQ(afterRename, (std::vector<std::string>{"*.lzh", "*.rar", "*.zip", "*.zoo"}));
    EXPECT_EQ(messages, std::vector<std::string>{"This archive type is in the list already!"});
    const std::vector<UnarcEntryTexts> database = storedDatabase();
    EXPECT_EQ(masksOf(database), afterRename);
    EXPECT_EQ(database[1].program, "unrar");
    // Entry 2 is the built-in *.zip, which was moved about by the edits but must keep its own
    // texts.
    EXPECT_EQ(database[2].parameters, "-C %f %i");
}

TEST_F(UnarchiverPage, RemovingTheOnlyEntryLeavesTheEndSlotAndAddingWorksFromThere) {
    writeProfile({{"gen", "nologo", "1"}});
    ULONG emptySize = 0;
    withNotebook({[] { choose(0); }, [] { pressButton(ID_ARCHIVE_REMOVE); },
              [&] {
                  emptySize = appDataOf(mainWindow())->prefs.unarchiver.size;
                  EXPECT_TRUE(masks().empty());
                  EXPECT_FALSE(isEnabled(ID_ARCHIVE_REMOVE));
              },
              [] { fillFields("*.arc"); }, [] { pressButton(ID_ARCHIVE_ADD); }});
    // An empty database still has its end slot, four offsets of 4 bytes each.
    EXPECT_EQ(emptySize, 16u);
    EXPECT_EQ(masksOf(storedDatabase()), std::vector<std::string>{"*.arc"});
}

// The add, remove and update leave only a changed *.arj, so Undo has to bring back an entry that
// was removed as well as drop one that was added. After Default no entry is chosen, hence the
// disabled Remove button.
TEST_F(UnarchiverPage, UndoReturnsToTheOpeningDatabaseAndDefaultIsStoredWhole) {
    writeProfile({{"gen", "nologo", "1"}});
    std::vector<std::string> afterUndo;
    withNotebook({[] { fillFields("*.arj"); }, [] { pressButton(ID_ARCHIVE_ADD); }, [] { choose(1); },
              [] { pressButton(ID_ARCHIVE_REMOVE); }, [] { choose(0); }, [] { fillFields("*.arj", "x", "y", "z"); },
              [] { pressButton(ID_ARCHIVE_UPDATE); }, [] { pressButton(ID_PAGE_UNDO); }, [&] { afterUndo = masks(); },
              [] { pressButton(ID_PAGE_DEFAULT); },
              [] { EXPECT_FALSE(isEnabled(ID_ARCHIVE_REMOVE)); }});
    EXPECT_EQ(afterUndo, std::vector<std::string>{"*.zip"});
    EXPECT_EQ(storedSize("imp", "unarc"), kDefaultUnarcSize);
    EXPECT_EQ(stored("imp", "unarcItems"), "1");
}

TEST_F(UnarchiverPage, FailedAllocationsKeepTheDatabase) {
    writeProfile({{"gen", "nologo", "1"}});
    std::vector<std::string> afterFailedAdd;
    // The placeholder differs from the expected empty text, so the check also proves that the
    // field was read.
    std::string maskAfterFailure = "?";
    const auto messages = withNotebook({[] { fillFields("*.arj"); },
                                    [&] {
                                        // Allocations fail from the first one on until the call
                                        // with 0. The pair encloses just the button press, so the
                                        // rest of the run can allocate normally.
                                        queldoFailAllocationsFrom(1);
                                        pressButton(ID_ARCHIVE_ADD);
                                        queldoFailAllocationsFrom(0);
                                        afterFailedAdd = masks();
                                        maskAfterFailure = text(ID_ARCHIVE_MASK);
                                    }});
    EXPECT_EQ(messages, std::vector<std::string>{"Allocation failure! Can't update the unarchiver database"});
    EXPECT_EQ(afterFailedAdd, std::vector<std::string>{"*.zip"});
    EXPECT_EQ(maskAfterFailure, "");
    EXPECT_EQ(storedSize("imp", "unarc"), kDefaultUnarcSize);
}

// The allocation fails while the notebook opens, so the page has no working copy to edit. The
// steps are listed here instead of using withNotebook, because the failure must be switched on
// around the opening command. The same pointer before and after shows that the settings kept their
// database.
TEST_F(UnarchiverPage, NoWorkingDatabaseDisablesThePageAndNothingIsCommitted) {
    writeProfile({{"gen", "nologo", "1"}});
    bool fieldsEnabled = true, undoEnabled = true;
    PBYTE before = nullptr, after = nullptr;
    User user({[&] {
                   before = appDataOf(mainWindow())->settings.import.unarcData;
                   queldoFailAllocationsFrom(1);
                   command(CMD_GENERAL_PREFERENCES);
                   queldoFailAllocationsFrom(0);
               },
               [&] {
                   fieldsEnabled = isEnabled(ID_ARCHIVE_MASK);
                   undoEnabled = isEnabled(ID_PAGE_UNDO);
                   pressButton(ID_PAGE_DEFAULT);  // disabled: a click would not reach it, nor this
                   WinSendMsg(topLevelWindow(DLG_PREFERENCES), WM_CLOSE, 0, 0);
               },
               [&] { after = appDataOf(mainWindow())->settings.import.unarcData; }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
    EXPECT_EQ(user.messages(), std::vector<std::string>{"Allocation for the unarchivers data base failed!"});
    EXPECT_FALSE(fieldsEnabled);
    EXPECT_FALSE(undoEnabled);
    EXPECT_EQ(after, before);
}

// The layout a new block has, byte for byte: the index of offsets, the end
// slot at the size, the strings after it.
TEST(UnarcEditor, ANewBlockHasTheSettingsLayout) {
    // First a round trip: decoding the built-in block and encoding it again must give the same
    // bytes. The sizes are asserted first, because memcmp reads that many bytes from both blocks.
    // What encodeDatabase returns belongs to the caller and is released with queldoFree.
    BYTE standard[kDefaultUnarcSize];
    buildDefaultUnarcData(standard);
    ULONG size = 0;
    PBYTE rebuilt = encodeDatabase(decodeDatabase(standard, 1), &size);
    ASSERT_EQ(size, kDefaultUnarcSize);
    EXPECT_EQ(std::memcmp(rebuilt, standard, size), 0);
    queldoFree(rebuilt);

    std::vector<UnarcEntryTexts> entries = decodeDatabase(standard, 1);
    for (const char *mask : {"*.arj", "*.zoo", "*.lzh"}) {  // at the front, the end, the middle
        // Starts as true, so placeOfMask has to clear it for a mask that is not in the list. The
        // places returned are 0, 2 and 1.
        bool found = true;
        const size_t place = placeOfMask(entries, mask, &found);
        EXPECT_FALSE(found);
        entries.insert(entries.begin() + static_cast<long>(place), UnarcEntryTexts{mask, "p", "f", "%f"});
    }
    PBYTE block = encodeDatabase(entries, &size);
    // The lengths are given because the literals contain nulls, at which a plain conversion would
    // stop. For the short entries, 6 + 2 + 2 + 3 makes 13. Each entry holds mask, program, file
    // and parameters, in that order.
    const std::string strings = std::string("*.arj\0p\0f\0%f\0", 13) + std::string("*.lzh\0p\0f\0%f\0", 13) +
                                std::string("*.zip\0unzip.exe\0file_id.diz\0-C %f %i\0", 37) +
                                std::string("*.zoo\0p\0f\0%f\0", 13);
    // Four entries and the end slot take 5 * 16 = 80 bytes of index; with 76 bytes of strings the
    // block is 156 long.
    ASSERT_EQ(size, 80u + strings.size());
    // Offsets count from the start of the block: *.arj lies at 80 and takes 6 bytes with its null,
    // so its program is at 86. The last four all equal the block size, 156, and form the end slot.
    const ULONG expectedIndex[20] = {80,  86,  88,  90,  93,  99,  101, 103, 106, 112,
                                     122, 134, 143, 149, 151, 153, 156, 156, 156, 156};
    EXPECT_EQ(std::memcmp(block, expectedIndex, sizeof expectedIndex), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(block) + 80, strings.size()), strings);
    EXPECT_TRUE(unarcDataIsSound(block, size, 4));
    queldoFree(block);

    PBYTE empty = encodeDatabase({}, &size);
    const ULONG endSlot[4] = {16, 16, 16, 16};
    ASSERT_EQ(size, 16u);
    EXPECT_EQ(std::memcmp(empty, endSlot, 16), 0);
    queldoFree(empty);
}

TEST(UnarcEditor, MasksCompareWithoutTheCaseOfAsciiLetters) {
    EXPECT_LT(compareMasks("*.ARJ", "*.zip"), 0);
    EXPECT_EQ(compareMasks("*.ZIP", "*.zip"), 0);
    EXPECT_LT(compareMasks("*.zi", "*.zip"), 0);  // a prefix first
    // The byte 0xC3 must rank above "a", 0x61, so bytes are compared as unsigned values.
    EXPECT_GT(compareMasks("\xC3\x84", "a"), 0);  // no folding beyond ASCII
}

}  // namespace
