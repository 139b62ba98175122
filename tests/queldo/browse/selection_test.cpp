// The selection of the file list in whole runs: the previous- and
// next-file buttons, Select all and Deselect all, and the selection array
// growing, shrinking and failing to.
#include "browse/selection.h"

#include <string>
#include <vector>

#include "queldo/browse/main_lists.h"
#include "shell/heap.h"

using namespace queldotest;

namespace {

// Sends selection commands to the main window and compares the program's selection array, whose
// first element is the count, with what the list box, buttons and title show. Each command is
// sent, not posted, so its effect can be read in the same step. The big folder forces the array to
// be reallocated, and the tests make that allocation fail on demand. The failure switch outlasts a
// run, so it is lifted after each one and again in TearDown.
class Selection : public ProgramRun {
protected:
    void TearDown() override {
        queldoFailAllocationsFrom(0);
        ProgramRun::TearDown();
    }
    // A folder "big" with so many files that selecting them all outgrows
    // the selection array's first block.
    void writeBigFolder() {
        // Starting at 10000 gives every name five digits, f10000 to f12099, so that sorting by
        // name and by number agree.
        for (int i = 0; i < kBigFiles; ++i) writeFile("big/f" + std::to_string(10000 + i));
    }
    // With the item "." a full selection has 2101 entries.
    static constexpr int kBigFiles = 2100;
};

// A command and the state expected right after it. The steps build on each other, so their order
// matters.
struct Step {
    USHORT command;
    std::vector<SHORT> selected;
    bool previous, next;
    const char *title;
};

struct Seen {
    std::vector<SHORT> array, selected;
    bool previous, next;
    std::string title;
};

// At either end of the list a further step changes nothing, even though the command arrives past
// the disabled button. Select all disables both buttons, and Deselect all goes to item 0, not back
// to the file selected before.
TEST_F(Selection, TheButtonsAndCommandsMoveTheSelection) {
    writeFile("sub/a");
    writeFile("sub/b");
    writeFile("sub/c");
    writeProfile({{"gen", "nologo", "1"}});
    // The file list: ".", "a", "b", "c"; the run starts on "a".
    const Step steps[] = {
        {ID_NEXT_FILE, {2}, true, true, "D:\\sub\\b"},
        {ID_NEXT_FILE, {3}, true, false, "D:\\sub\\c"},
        {ID_NEXT_FILE, {3}, true, false, "D:\\sub\\c"},
        {ID_PREVIOUS_FILE, {2}, true, true, "D:\\sub\\b"},
        {ID_PREVIOUS_FILE, {1}, true, true, "D:\\sub\\a"},
        {ID_PREVIOUS_FILE, {0}, false, true, "D:\\sub\\."},
        {ID_PREVIOUS_FILE, {0}, false, true, "D:\\sub\\."},
        {CMD_SELECT_ALL, {0, 1, 2, 3}, false, false, "D:\\sub\\. & *.*"},
        {CMD_DESELECT_ALL, {0}, false, true, "D:\\sub\\."},
        {ID_PREVIOUS_FILE, {0}, false, true, "D:\\sub\\."},
        {ID_NEXT_FILE, {1}, true, true, "D:\\sub\\a"},
    };
    std::vector<Seen> seen;
    User user({[&] {
                   for (const Step &step : steps) {
                       command(step.command);
                       seen.push_back({selectionArray(), selectedOf(ID_FILE_LIST), enabled(ID_PREVIOUS_FILE),
                                       enabled(ID_NEXT_FILE), titleOf(mainWindow())});
                   }
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a"}), 0);
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].array, steps[i].selected);
        EXPECT_EQ(seen[i].selected, steps[i].selected);
        EXPECT_EQ(seen[i].previous, steps[i].previous);
        EXPECT_EQ(seen[i].next, steps[i].next);
        EXPECT_EQ(seen[i].title, steps[i].title);
    }
}

TEST_F(Selection, TheArrayGrowsPastItsFirstBlockAndShrinksBack) {
    writeBigFolder();
    writeProfile({{"gen", "nologo", "1"}});
    std::vector<SHORT> all, alone;
    User user({[&] {
                   command(CMD_SELECT_ALL);
                   all = selectionArray();
                   command(CMD_DESELECT_ALL);
                   alone = selectionArray();
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\big"}), 0);
    std::vector<SHORT> every(kBigFiles + 1);
    // Item 0 is ".", so the indexes run up to and including kBigFiles.
    for (SHORT i = 0; i <= kBigFiles; ++i) every[i] = i;
    EXPECT_EQ(all, every);
    EXPECT_EQ(alone, std::vector<SHORT>{0});
}

struct FailureCase {
    const char *when;
    bool growing;  // else shrinking
    // Growing stops at 1999 indexes, which with the count element make 2000 SHORTs. A failed
    // shrink leaves the count at 2101, as if nothing had been deselected.
    SHORT countAfter;
};

TEST_F(Selection, AFailedAllocationKeepsTheArrayAndClosesTheWindow) {
    writeBigFolder();
    const FailureCase cases[] = {{"growing", true, 1999}, {"shrinking", false, kBigFiles + 1}};
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.when);
        writeProfile({{"gen", "nologo", "1"}});
        PSHORT before = nullptr, after = nullptr;
        SHORT count = 0;
        // There is no step that closes the program: the window has to close by itself after the
        // message, or the run would outlive its steps.
        User user({[&] {
            AppData *app = appDataOf(mainWindow());
            // Shrinking needs a grown array first, so this selection is made while allocations
            // still succeed.
            if (!c.growing) command(CMD_SELECT_ALL);
            before = app->browsing.selArray;
            queldoFailAllocationsFrom(1);
            command(c.growing ? CMD_SELECT_ALL : CMD_DESELECT_ALL);
            // Compared with the pointer taken before the command: the array must still be the old
            // block, neither freed nor replaced.
            after = app->browsing.selArray;
            count = after ? after[0] : 0;
        }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\big"}), 0);
        queldoFailAllocationsFrom(0);
        EXPECT_EQ(user.messages(), std::vector<std::string>{"Allocation for array of selected files failed!"});
        EXPECT_FALSE(user.outlivedTheSteps());  // the window closed by itself
        EXPECT_EQ(after, before);
        EXPECT_EQ(count, c.countAfter);
    }
}

}  // namespace
