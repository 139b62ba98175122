// The question before an edited file is left: every way of leaving asks
// with dialog 200; Cancel keeps the name, the selection and the edits,
// Save writes first, Discard drops the edits. A system shut-down follows
// the answer.
#include "attrs/leave_file.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "queldo/attrs/shown_files.h"
#include "shell/heap.h"

using namespace queldotest;

namespace {

class LeaveFile : public ShownFiles {
protected:
    // b.txt as at the start: there and writable.
    void resetFile() {
        // An earlier case may have left the file read-only, so the attribute is cleared before the
        // file is written again. A file that an earlier case removed fails the query and is simply
        // created anew.
        FILESTATUS3 status;
        if (DosQueryPathInfo("D:\\sub\\b.txt", FIL_STANDARD, &status, sizeof status) == NO_ERROR) {
            status.attrFile = FILE_ARCHIVED;
            ASSERT_EQ(DosSetPathInfo("D:\\sub\\b.txt", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
        }
        writeFile("sub/b.txt");
    }
    // A file that cannot be queried also gives false, so a false result alone does not show that
    // the file is there.
    bool readOnly(const char *path) {
        FILESTATUS3 status;
        return DosQueryPathInfo(path, FIL_STANDARD, &status, sizeof status) == NO_ERROR &&
               (status.attrFile & FILE_READONLY);
    }
};

void toggle(USHORT box) { click(centreOf(WinWindowFromID(mainWindow(), box))); }

HWND saveQuestion() { return topLevelWindow(DLG_SAVE_QUESTION); }

// Answers dialog 200 with a click on one of its buttons; false when it is
// not open.
bool answer(USHORT button) {
    HWND dialog = saveQuestion();
    if (!dialog) return false;
    click(centreOf(WinWindowFromID(dialog, button)));
    return true;
}

// What Cancel has to preserve, copied out of the running program so that it can be compared once
// the run is over.
struct Kept {
    std::string dir, name;
    std::vector<std::string> selected;
    bool readOnlyChecked = false;
};

Kept kept() {
    AppData *app = appDataOf(mainWindow());
    Kept now{
        app->shown.curPath.dir, app->shown.curPath.name, {}, WinQueryButtonCheckstate(mainWindow(), ID_READ_ONLY) != 0};
    const std::vector<std::string> files = itemsOf(ID_FILE_LIST);
    // Indexes are turned into names, so the comparison does not depend on where a file stands in
    // the list.
    for (SHORT index : selectedOf(ID_FILE_LIST)) now.selected.push_back(files.at(index));
    return now;
}

HWND maskDialog() { return topLevelWindow(DLG_MASK); }

// The steps that try to leave the file. A way that goes through a dialog takes several steps: one
// opens it and a later one answers it.
struct LeaveCase {
    const char *what;
    std::vector<User::Step> leave;
};

TEST_F(LeaveFile, EveryWayOfLeavingAsksAndCancelKeepsEverything) {
    // The drop step holds a reference to this string, so it has to outlive every run below.
    const std::string other = host("other/o.txt");
    const LeaveCase cases[] = {
        {"another file", {[] { enterItem(ID_FILE_LIST, 3); }}},
        {"next", {[] { command(ID_NEXT_FILE); }}},
        {"previous", {[] { command(ID_PREVIOUS_FILE); }}},
        {"select all", {[] { command(CMD_SELECT_ALL); }}},
        {"deselect all", {[] { command(CMD_DESELECT_ALL); }}},
        {"refresh", {[] { command(CMD_REFRESH); }}},
        {"a folder", {[] { enterItem(ID_FOLDER_LIST, 0); }}},
        {"a drive", {[] { enterItem(ID_DRIVE_LIST, 0); }}},
        {"a drop",
         {[&other] {
             const POINTL at = centreOf(WinWindowFromID(mainWindow(), FID_TITLEBAR));
             const char *paths[] = {other.c_str()};
             PmtDropFiles(at.x, at.y, paths, 1);
         }}},
        {"a mask",
         {[] { WinPostMsg(mainWindow(), WM_COMMAND, MPFROMSHORT(CMD_MASK), 0); },
          [] {
              WinSetDlgItemText(maskDialog(), ID_MASK_COMBO, "*.txt");
              WinPostMsg(maskDialog(), WM_COMMAND, MPFROMSHORT(ID_MASK_OK), 0);
          }}},
        {"closing", {[] { press(VK_F4, true); }}},
    };
    for (const LeaveCase &c : cases) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        Kept before, after;
        // Each run edits the file, records the state, tries to leave, cancels and records the
        // state again. Since Cancel keeps the edit, closing the window afterwards asks once more,
        // and only the Discard in the last step lets the run end.
        std::vector<User::Step> steps{[] { toggle(ID_READ_ONLY); }, [&] { before = kept(); }};
        steps.insert(steps.end(), c.leave.begin(), c.leave.end());
        // The result of answer() is the proof that dialog 200 was open; without the question it
        // stays false.
        steps.push_back([&] { asked = answer(ID_SAVE_CANCEL); });
        steps.push_back([&] { after = kept(); });
        steps.push_back([] { press(VK_F4, true); });
        steps.push_back([] { answer(ID_DISCARD); });
        User user(steps);
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(before.readOnlyChecked);
        EXPECT_EQ(after.dir, "D:\\sub");
        EXPECT_EQ(after.name, "b.txt");
        EXPECT_EQ(after.selected, std::vector<std::string>{"b.txt"});
        EXPECT_TRUE(after.readOnlyChecked);
        // The box is still checked but the file is not read-only: neither Cancel nor the final
        // Discard wrote the edit.
        EXPECT_FALSE(readOnly("D:\\sub\\b.txt"));
    }
}

struct AnswerCase {
    USHORT button;
    bool written;
};

TEST_F(LeaveFile, SaveWritesBeforeLeavingAndDiscardDropsTheEdits) {
    const AnswerCase cases[] = {{ID_SAVE, true}, {ID_DISCARD, false}};
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.written ? "Save" : "Discard");
        resetFile();
        Kept after;
        // Starts as true, so the test fails if the step that should clear it never runs.
        bool askedAgain = true;
        User user({[] { toggle(ID_READ_ONLY); }, [] { enterItem(ID_FILE_LIST, 3); }, [&] { answer(c.button); },
                   [&] {
                       after = kept();
                       // Leaving c.txt straight away shows that the edit made to b.txt is no
                       // longer pending after either answer.
                       command(ID_PREVIOUS_FILE);
                       askedAgain = saveQuestion() != 0;
                   },
                   [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
        EXPECT_EQ(after.name, "c.txt");
        EXPECT_FALSE(askedAgain);
        EXPECT_EQ(readOnly("D:\\sub\\b.txt"), c.written);
    }
}

// The second click returns the box to its loaded state, so having been touched is not enough to
// make the file count as edited.
TEST_F(LeaveFile, TogglingAnAttributeBackLeavesTheFileUnedited) {
    bool asked = true;
    std::string name;
    User user({[] { toggle(ID_READ_ONLY); }, [] { toggle(ID_READ_ONLY); }, [] { enterItem(ID_FILE_LIST, 3); },
               [&] {
                   asked = saveQuestion() != 0;
                   name = appDataOf(mainWindow())->shown.curPath.name;
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(name, "c.txt");
}

TEST_F(LeaveFile, ReadOnlyModeNeverAsks) {
    writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}, {"gen", "ronly", "1"}});
    bool asked = true;
    User user({[] {
                   // The boxes do not toggle in read-only mode; the edit is made as
                   // the program would see it.
                   WinCheckButton(mainWindow(), ID_READ_ONLY, TRUE);
                   enterItem(ID_FILE_LIST, 3);
               },
               [&] { asked = saveQuestion() != 0; }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    EXPECT_FALSE(asked);
}

// Here ends tells whether the program is gone after the answer, and written whether b.txt has
// become read-only. A failed save must keep the program running, just as Cancel does.
struct ShutdownCase {
    const char *what;
    USHORT button;
    bool removeFileFirst;  // the save then fails
    bool ends, written;
};

TEST_F(LeaveFile, ASystemShutdownFollowsTheAnswer) {
    const ShutdownCase cases[] = {
        {"Cancel", ID_SAVE_CANCEL, false, false, false},
        {"Save", ID_SAVE, false, true, true},
        {"a failed save", ID_SAVE, true, false, false},
    };
    for (const ShutdownCase &c : cases) {
        SCOPED_TRACE(c.what);
        resetFile();
        bool ranOn = false;
        // SIGTERM plays the part of the system shut-down. It is raised in a step of its own, so
        // the question can be open when the next step answers it.
        User user({[] { toggle(ID_READ_ONLY); }, [] { std::raise(SIGTERM); },
                   [&] {
                       // The file is removed only once the question has been reached, so it was
                       // loaded and edited normally and just the writing fails.
                       if (c.removeFileFirst) std::filesystem::remove(host("sub/b.txt"));
                       answer(c.button);
                   },
                   [&] { ranOn = mainWindow() != 0; }, [] { press(VK_F4, true); }, [] { answer(ID_DISCARD); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
        EXPECT_EQ(ranOn, !c.ends);
        // A removed file has no attribute left to read, so this case is judged by the one message
        // that reports the failure.
        if (c.removeFileFirst) {
            EXPECT_EQ(user.messages().size(), 1u);
        } else {
            EXPECT_EQ(readOnly("D:\\sub\\b.txt"), c.written);
        }
    }
}

}  // namespace

namespace {

// b.txt cannot be loaded (no memory for its reading): its panel is empty,
// nothing of a.txt is left to be saved to it, and leaving it asks nothing.
TEST_F(LeaveFile, AFileWhoseLoadFailedHasNothingToSave) {
    // Each flag starts at the value that fails the test, so a step that never ran cannot pass
    // unnoticed; asked is set by answer() in any case.
    bool boxCleared = false, asked = true, saveEnabled = true;
    User user({[] {
                   queldoFailAllocationsFrom(1);
                   enterItem(ID_FILE_LIST, 2);
               },
               [&] {
                   // Allocations work again from here, so that only the loading of b.txt meets the
                   // shortage and the later steps run normally.
                   queldoFailAllocationsFrom(0);
                   boxCleared = !WinQueryButtonCheckstate(mainWindow(), ID_ARCHIVED);
                   saveEnabled = enabled(ID_SAVE_ATTRIBUTES);
               },
               [] { toggle(ID_READ_ONLY); }, [] { enterItem(ID_FILE_LIST, 3); },
               [&] {
                   // If the question did appear, this would choose Save, and the read-only check
                   // on b.txt at the end would show what was written.
                   asked = answer(ID_SAVE);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a.txt"}), 0);
    EXPECT_EQ(user.messages(), std::vector<std::string>{"Allocation for EAs reading failed!"});
    EXPECT_TRUE(boxCleared);
    EXPECT_FALSE(saveEnabled);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(readOnly("D:\\sub\\b.txt"));
}

}  // namespace
