// The drive, folder and file lists: the title rules and the file list's
// order on their own, then whole runs of the program on a temporary drive.
#include "browse/file_lists.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "browse/window_title.h"
#include "queldo/browse/main_lists.h"

using namespace queldotest;

namespace {

// chosen is put in the path's name before the call, while first and count describe the selection.
// name is what the call must leave there.
struct TitleCase {
    const char *dir, *chosen, *first;
    SHORT count;
    BOOL allFiles;
    const char *name, *title;
};

// The name becomes the first selected item, and the title is the folder plus that name. More than
// one item adds " & " with the pattern, or "..." after a plain name, or "*.*" when all files are
// selected. A pattern with "." as its single item matched nothing, so the title shows the pattern
// itself: "*.xyz" gives D:\f\*.xyz while the name becomes ".". A root already ends in a backslash
// and gets no second one.
TEST(ComposeTitle, FollowsWhatWasChosen) {
    const TitleCase cases[] = {
        {"D:\\f", "\\", ".", 1, FALSE, ".", "D:\\f\\."},
        {"D:\\", "\\", ".", 1, FALSE, ".", "D:\\."},
        {"D:\\f", "\\", ".", 4, TRUE, ".", "D:\\f\\. & *.*"},
        {"D:\\f", "*.txt", "a.txt", 3, FALSE, "a.txt", "D:\\f\\a.txt & *.txt"},
        {"D:\\f", "*.txt", "a.txt", 1, FALSE, "a.txt", "D:\\f\\a.txt"},
        {"D:\\f", "*.xyz", ".", 1, FALSE, ".", "D:\\f\\*.xyz"},
        {"D:\\f", "a.txt", "a.txt", 3, FALSE, "a.txt", "D:\\f\\a.txt & ..."},
        {"D:\\f", "a.txt", "b.txt", 1, FALSE, "b.txt", "D:\\f\\b.txt"},
        {"D:\\", "b", "b", 1, FALSE, "b", "D:\\b"},
    };
    for (const TitleCase &c : cases) {
        SCOPED_TRACE(c.title);
        CurPath cur{};
        std::strcpy(cur.dir, c.dir);
        std::strcpy(cur.name, c.chosen);
        char title[kTextSize];
        composeTitle(&cur, c.first, c.count, c.allFiles, title, sizeof title);
        EXPECT_STREQ(cur.name, c.name);
        EXPECT_STREQ(title, c.title);
    }
}

// Folder and first name are 203 and 200 characters long, so the title is full before the folder
// has been copied whole.
TEST(ComposeTitle, CutsATitleToItsBuffer) {
    CurPath cur{};
    std::string dir = "D:\\" + std::string(200, 'd');
    std::strcpy(cur.dir, dir.c_str());
    std::strcpy(cur.name, "*");
    const std::string first(200, 'f');
    char buffer[80];
    std::memset(buffer, 'Z', sizeof buffer);
    // The call is told 64 of the 80 bytes: 63 characters and the closing null. The 16 bytes behind
    // them must keep their Z. The name in cur is not cut along with the title.
    composeTitle(&cur, first.c_str(), 2, FALSE, buffer, 64);
    EXPECT_EQ(std::string(buffer), dir.substr(0, 63));
    EXPECT_EQ(std::string(buffer + 64, 16), std::string(16, 'Z'));
    EXPECT_EQ(cur.name, first);
}

// Gives sub a name that starts with a dot and a file with the system attribute, since both must
// appear in the list like ordinary files.
class FileLists : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        writeFile("a.txt");
        writeFile("sub/b.txt");
        writeFile("sub/c.txt");
        writeFile("sub/.hidden");
        writeFile("sub/sys.dat");
        writeFile("sub/deeper/d.txt");
        // DosSetPathInfo writes the whole record back, so it is read first and only the attribute
        // is changed; an unfilled record would send arbitrary dates.
        FILESTATUS3 status;
        ASSERT_EQ(DosQueryPathInfo("D:\\sub\\sys.dat", FIL_STANDARD, &status, sizeof status), NO_ERROR);
        status.attrFile = FILE_SYSTEM;
        ASSERT_EQ(DosSetPathInfo("D:\\sub\\sys.dat", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
    }
};

// Used where a test fixes which subfolders are listed but not their order.
std::vector<std::string> sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
}

struct Listing {
    std::vector<std::string> drives, folders, files;
    std::vector<SHORT> driveSelected, folderSelected, fileSelected;
    std::string title, name;
    USHORT depth = 0;
    bool previous = false, next = false;
};

// Reads the controls and the program's own record in one go, so the two can be compared for the
// same moment. It must be called while the program runs.
Listing listing() {
    Listing seen;
    seen.previous = enabled(ID_PREVIOUS_FILE);
    seen.next = enabled(ID_NEXT_FILE);
    seen.drives = itemsOf(ID_DRIVE_LIST);
    seen.folders = itemsOf(ID_FOLDER_LIST);
    seen.files = itemsOf(ID_FILE_LIST);
    seen.driveSelected = selectedOf(ID_DRIVE_LIST);
    seen.folderSelected = selectedOf(ID_FOLDER_LIST);
    seen.fileSelected = selectedOf(ID_FILE_LIST);
    seen.title = titleOf(mainWindow());
    seen.name = appDataOf(mainWindow())->shown.curPath.name;
    seen.depth = appDataOf(mainWindow())->browsing.folderDepth;
    return seen;
}

// A root and a subfolder differ in their first file entry: sub has "." and starts with it
// selected, the root has none and starts with nothing selected, although both titles end in ".".
// my.ini is in the root's list because writeProfile() puts it there.
TEST_F(FileLists, ARootAndASubfolderAreListed) {
    writeProfile({{"gen", "nologo", "1"}});
    Listing root, sub;
    {
        // The inner block ends this User before the second run gets its own.
        User user({[&] { root = listing(); }, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\"}), 0);
    }
    EXPECT_EQ(root.drives, (std::vector<std::string>{"[C]", "[D]", "[E]"}));
    EXPECT_EQ(root.driveSelected, std::vector<SHORT>{1});
    ASSERT_FALSE(root.folders.empty());
    EXPECT_EQ(root.folders[0], "D:\\");
    // Item 0 is the root itself and stays out of the sorting; what follows are its subfolders.
    EXPECT_EQ(sorted({root.folders.begin() + 1, root.folders.end()}), (std::vector<std::string>{"sub", "tmp"}));
    EXPECT_EQ(root.folderSelected, std::vector<SHORT>{0});
    EXPECT_EQ(root.depth, 0);
    EXPECT_EQ(root.files, (std::vector<std::string>{"a.txt", "my.ini"}));  // no "." at a root
    EXPECT_EQ(root.fileSelected, std::vector<SHORT>{});
    EXPECT_EQ(root.title, "D:\\.");
    EXPECT_FALSE(root.previous);  // nothing is selected, so nothing comes before
    EXPECT_TRUE(root.next);

    User user({[&] { sub = listing(); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub"}), 0);
    EXPECT_EQ(sub.folders, (std::vector<std::string>{"D:\\", "sub", "deeper"}));
    EXPECT_EQ(sub.folderSelected, std::vector<SHORT>{1});
    // Depth counts the folders below the root: 0 for D:\, 1 for D:\sub. Here it is also the index
    // of the current folder's row.
    EXPECT_EQ(sub.depth, 1);
    EXPECT_EQ(sub.files, (std::vector<std::string>{".", ".hidden", "b.txt", "c.txt", "sys.dat"}));
    EXPECT_EQ(sub.fileSelected, std::vector<SHORT>{0});
    EXPECT_EQ(sub.title, "D:\\sub\\.");
    EXPECT_EQ(sub.name, ".");
}

TEST_F(FileLists, TheFolderEntryLeadsTheFilesAndEveryNameIsFoundExactly) {
    const std::vector<std::string> names{"b.txt", "-x", "A", "(y", "a", "B.TXT2", "zeta", "b.TXT"};
    for (const std::string &name : names) writeFile("order/" + name);
    writeProfile({{"gen", "nologo", "1"}});
    std::vector<std::string> items;
    std::vector<SHORT> found;
    SHORT caseless = 0, missing = 0;
    User user({[&] {
                   items = itemsOf(ID_FILE_LIST);
                   for (const std::string &name : names) found.push_back(findListItem(mainWindow(), name.c_str(), ID_FILE_LIST));
                   found.push_back(findListItem(mainWindow(), ".", ID_FILE_LIST));
                   // No file has this exact spelling, so either b.txt or b.TXT is a correct
                   // answer.
                   caseless = findListItem(mainWindow(), "B.txt", ID_FILE_LIST);
                   missing = findListItem(mainWindow(), "m", ID_FILE_LIST);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\order"}), 0);
    ASSERT_EQ(items.size(), names.size() + 1);
    EXPECT_EQ(items[0], ".");
    // Starts with items 1 and 2, because "." stands first by rule and not by order: "(y" and "-x"
    // would both sort before it.
    for (size_t i = 2; i < items.size(); ++i)
        EXPECT_LE(strcasecmp(items[i - 1].c_str(), items[i].c_str()), 0) << items[i - 1] << " before " << items[i];
    ASSERT_EQ(found.size(), names.size() + 1);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(items.at(found[i]), names[i]);
    EXPECT_EQ(found.back(), 0);
    EXPECT_EQ(strcasecmp(items.at(caseless).c_str(), "b.txt"), 0);
    // Not found: where the name would go.
    ASSERT_LT(missing, 0);
    // A missing name gives -(index + 1), which keeps index 0 apart from a hit at 0. Here "m"
    // belongs at 8, before zeta, so the result is -9 and -(-9) - 1 is 8 again.
    EXPECT_EQ(items.at(-missing - 1), "zeta");
}

// selectAllFiles is the profile text for sel/allfiles; selected holds indices into the file list
// of sub.
struct StartCase {
    const char *path, *selectAllFiles;
    std::vector<SHORT> selected;
    const char *title, *name;
};

TEST_F(FileLists, TheStartPathChoosesTheSelectionAndTitle) {
    // sub: ".", ".hidden", "b.txt", "c.txt", "sys.dat"
    const StartCase cases[] = {
        {"D:\\sub\\c.txt", "0", {3}, "D:\\sub\\c.txt", "c.txt"},
        {"D:\\sub\\*.txt", "0", {2, 3}, "D:\\sub\\b.txt & *.txt", "b.txt"},
        {"D:\\sub\\s*", "0", {4}, "D:\\sub\\sys.dat", "sys.dat"},
        {"D:\\sub\\*.xyz", "0", {0}, "D:\\sub\\*.xyz", "."},
        {"D:\\sub", "1", {0, 1, 2, 3, 4}, "D:\\sub\\. & *.*", "."},
    };
    // The profile is written anew for each path, so one run's settings do not reach the next.
    // "*.txt" selects items 2 and 3 and names the first of them; "s*" matches sys.dat alone, so
    // its title carries no pattern; "*.xyz" matches nothing and falls back to item 0.
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.path);
        writeProfile({{"gen", "nologo", "1"}, {"sel", "allfiles", c.selectAllFiles}});
        Listing seen;
        User user({[&] { seen = listing(); }, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", c.path}), 0);
        EXPECT_EQ(seen.fileSelected, c.selected);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.name, c.name);
    }
}

// sub now holds b.txt and B.TXT. Their order to each other is not fixed, so the test looks up the
// selected name instead of expecting an index.
TEST_F(FileLists, ANameIsChosenByItsExactCase) {
    writeFile("sub/B.TXT");
    writeProfile({{"gen", "nologo", "1"}});
    Listing seen;
    User user({[&] { seen = listing(); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\B.TXT"}), 0);
    // Ends the test on an empty selection, since the next line reads its first element.
    ASSERT_EQ(seen.fileSelected.size(), 1u);
    EXPECT_EQ(seen.files[seen.fileSelected[0]], "B.TXT");
}

struct FolderCase {
    SHORT item;
    const char *dir;
};

// The current folder and its subfolder are both called three, so the item's position must decide:
// item 3 gives D:\one\two\three, item 4 the folder below it. Items above the current one cut the
// path back, as item 1 does to D:\one.
TEST_F(FileLists, ActivatingAFolderItemListsThatFolder) {
    writeFile("one/two/three/three/x");
    // The folder list: D:\, one, two, three (current), three (its subfolder).
    const FolderCase cases[] = {{0, "D:\\"}, {1, "D:\\one"}, {3, "D:\\one\\two\\three"}, {4, "D:\\one\\two\\three\\three"}};
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.dir);
        writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
        std::string dir, title;
        User user({[&] { enterItem(ID_FOLDER_LIST, c.item); },
                   [&] {
                       dir = appDataOf(mainWindow())->shown.curPath.dir;
                       title = titleOf(mainWindow());
                   },
                   [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\one\\two\\three"}), 0);
        EXPECT_EQ(dir, c.dir);
        // A length of 3 means a root such as D:\, which brings its own backslash.
        EXPECT_EQ(title, std::string(c.dir) + (std::strlen(c.dir) == 3 ? "." : "\\."));
    }
}

// The start path has 2 + 100 * 2 = 202 characters, within the limit, and puts 100 folders under
// the root in the list. Activating item 0 must go back over all of them at once.
TEST_F(FileLists, TheRootOfADeepPathIsReached) {
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "x/";
    writeFile(deep + "file");
    std::string start = "D:";
    for (int i = 0; i < 100; ++i) start += "\\x";
    writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
    Listing seen;
    User user({[] { enterItem(ID_FOLDER_LIST, 0); }, [&] { seen = listing(); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", start.c_str()}), 0);
    ASSERT_FALSE(seen.folders.empty());
    EXPECT_EQ(seen.folders[0], "D:\\");
    EXPECT_EQ(sorted({seen.folders.begin() + 1, seen.folders.end()}), (std::vector<std::string>{"sub", "tmp", "x"}));
    EXPECT_EQ(seen.title, "D:\\.");
}

// A subfolder whose path would not fit in 255 characters is refused: the
// folder before stays listed under its own path.
TEST_F(FileLists, AFolderTooDeepForAPathIsNotEntered) {
    const std::string parent(200, 'p');
    writeFile("sub/" + parent + "/" + std::string(60, 'c') + "/file");
    const std::string start = "D:\\sub\\" + parent;
    // The stored path starts as D:\, so finding the parent there at the end proves that the
    // program wrote it during the run.
    writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}, {"gen", "path", "D:\\"}});
    Listing seen;
    std::string dir;
    // Item 3 is the long subfolder, after D:\, sub and the current folder.
    User user({[] { enterItem(ID_FOLDER_LIST, 3); },
               [&] {
                   seen = listing();
                   dir = appDataOf(mainWindow())->shown.curPath.dir;
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", start.c_str()}), 0);
    EXPECT_EQ(user.messages(),
              std::vector<std::string>{"The path of this folder is longer than 255 characters: it cannot be opened here."});
    EXPECT_EQ(dir, start);
    EXPECT_EQ(seen.title, start + "\\.");
    // The refused subfolder is still offered in the list of its parent.
    EXPECT_EQ(seen.folders.back(), std::string(60, 'c'));
    EXPECT_EQ(stored("gen", "path"), start);  // the last path kept is the folder shown
}

TEST_F(FileLists, ATitleFromLongNamesIsCut) {
    const std::string name(247, 'n');
    writeFile("sub/" + name + "1");
    writeFile("sub/" + name + "2");
    writeProfile({{"gen", "nologo", "1"}});
    std::string title;
    User user({[&] { title = titleOf(mainWindow()); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\n*"}), 0);
    EXPECT_EQ(title, ("D:\\sub\\" + name + "1 & n*").substr(0, kTextSize - 1));
}

struct DriveCase {
    SHORT item;
    std::vector<std::string> messages;
    SHORT driveIndex;
    char drive;
};

// E:, item 2, is not ready: after the message the recorded index and the selected row must both be
// back at D:, item 1. C: at item 0 is entered without a message.
TEST_F(FileLists, ActivatingADriveListsItsCurrentFolderUnlessItIsNotReady) {
    const DriveCase cases[] = {{2, {"The selected drive is not ready!"}, 1, 'D'}, {0, {}, 0, 'C'}};
    for (const DriveCase &c : cases) {
        SCOPED_TRACE(c.drive);
        writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
        // -1 is no valid item, so the test fails if the reading step never runs.
        SHORT driveIndex = -1;
        std::vector<SHORT> selected;
        std::string dir, firstFolder;
        User user({[&] { enterItem(ID_DRIVE_LIST, c.item); },
                   [&] {
                       AppData *app = appDataOf(mainWindow());
                       driveIndex = app->browsing.driveIndex;
                       selected = selectedOf(ID_DRIVE_LIST);
                       dir = app->shown.curPath.dir;
                       firstFolder = itemsOf(ID_FOLDER_LIST).at(0);
                   },
                   [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub"}), 0);
        EXPECT_EQ(user.messages(), c.messages);
        EXPECT_EQ(driveIndex, c.driveIndex);
        EXPECT_EQ(selected, std::vector<SHORT>{c.driveIndex});
        // Compares the drive letter alone, as the test does not set which folder is current on C:.
        EXPECT_EQ(dir[0], c.drive);
        EXPECT_EQ(firstFolder, std::string{c.drive} + ":\\");
    }
}

// The file is created while the program runs, so it can appear only through a new reading of the
// folder. The run starts on b.txt, but after the refresh "." is the current name.
TEST_F(FileLists, RefreshListsTheFolderAnew) {
    writeProfile({{"gen", "nologo", "1"}});
    std::vector<std::string> files;
    std::string name;
    User user({[&] {
                   writeFile("sub/new.txt");
                   command(CMD_REFRESH);
                   files = itemsOf(ID_FILE_LIST);
                   name = appDataOf(mainWindow())->shown.curPath.name;
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    EXPECT_EQ(files, (std::vector<std::string>{".", ".hidden", "b.txt", "c.txt", "new.txt", "sys.dat"}));
    EXPECT_EQ(name, ".");
}

TEST_F(FileLists, AFolderBeyondTheListsLimitShowsItsFirstEntriesAndSaysSo) {
    // With "." the folder has 32771 entries, more than the 32767 a SHORT can count. The last valid
    // index is therefore 32766.
    constexpr int kFiles = 32770;
    std::filesystem::create_directory(host("huge"));
    // Adding 100000 gives all numbers six digits. The temporary stream creates an empty file and
    // closes it at once, so no handles pile up.
    for (int i = 0; i < kFiles; ++i) std::ofstream(host("huge/f" + std::to_string(100000 + i)));
    writeProfile({{"gen", "nologo", "1"}});
    SHORT count = 0, lastSelected = 0;
    std::string status;
    User user({[&] {
                   count = SHORT1FROMMR(WinSendMsg(listOf(ID_FILE_LIST), LM_QUERYITEMCOUNT, 0, 0));
                   status = titleOf(WinWindowFromID(mainWindow(), ID_STATUS_BAR));
                   command(CMD_SELECT_ALL);
                   // Selecting all must reach the last row without its index overflowing a SHORT.
                   lastSelected = selectionArray().back();
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\huge"}), 0);
    EXPECT_EQ(count, 32767);
    EXPECT_EQ(status, "Only the first 32767 entries of this folder are listed.");
    EXPECT_EQ(lastSelected, 32766);
}

// What one folder list row shows: where the text starts (its leftmost pixel
// in the text colour) and whether each of the two backgrounds appears.
struct FolderRow {
    // -1 means that no pixel in the text colour was found.
    LONG textLeft = -1;
    bool normalBack = false, hiliteBack = false;
};

// Judges a row by the pixels on the screen, so the list must be visible and already repainted. The
// colours have to differ from each other and from those of the folder pointer.
FolderRow folderRow(SHORT index, ULONG text, ULONG back, ULONG hiliteBack) {
    HWND list = listOf(ID_FOLDER_LIST);
    // Rows are this many pixels high, and y grows upwards in PM. With a height of 16, row 1 is
    // read from yTop - 17 down to yTop - 31.
    const LONG height = appDataOf(mainWindow())->settings.general.itemHeight;
    RECTL rect;
    WinQueryWindowRect(list, &rect);
    // A RECTL is laid out as two points, lower left and upper right, so both corners are mapped to
    // desktop coordinates in one call.
    WinMapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINTL *>(&rect), 2);
    // Keeps the width of the scroll bar out of the search, as its colours say nothing about a row.
    const LONG right = rect.xRight - WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL) - 1;
    FolderRow row;
    // Rows run down from the list's top edge, whose first line is the frame.
    for (LONG y = rect.yTop - index * height - 1; y > rect.yTop - (index + 1) * height; --y)
        for (LONG x = rect.xLeft + 1; x < right; ++x) {
            const ULONG pixel = PmtReadPixel(x, y);
            // Lines are read from the top down, and a later one may begin further left, as a
            // curved or slanted letter does, so the smallest x is kept.
            if (pixel == text && (row.textLeft < 0 || x < row.textLeft)) row.textLeft = x;
            row.normalBack |= pixel == back;
            row.hiliteBack |= pixel == hiliteBack;
        }
    return row;
}

// The browse lists make the main window taller than the small desktop.
class FolderListDrawing : public FileLists {
protected:
    SIZEL desktopSize() const override { return {1024, 768}; }
};

TEST_F(FolderListDrawing, ItemsAreIndentedByDepthAndTheCurrentOneIsHighlighted) {
    // Every item starts with a "D", so equal indents give equal text edges.
    std::filesystem::create_directories(host("Da/Db/Dc"));
    // A second subfolder beside Dc allows the check that siblings share one indent.
    std::filesystem::create_directories(host("Da/Db/Dd"));
    // Colours the folder pointers do not use, to tell text from pointer.
    constexpr ULONG kBack = 0xFAF3E1, kText = 0x13A5C7, kHiliteBack = 0x5A1E6B, kHiliteText = 0xE8F71C;
    writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
    std::vector<std::string> folders;
    std::vector<FolderRow> rows;
    User user({[] {
                   // The colours are changed in the running program's settings and the list is
                   // marked for repainting; the pixels are read in the next step, once the new
                   // colours are drawn.
                   GeneralSettings &general = appDataOf(mainWindow())->settings.general;
                   general.clrListBack = kBack;
                   general.clrListText = kText;
                   general.clrListHiliteBack = kHiliteBack;
                   general.clrListHiliteText = kHiliteText;
                   WinInvalidateRect(listOf(ID_FOLDER_LIST), nullptr, TRUE);
               },
               [&] {
                   folders = itemsOf(ID_FOLDER_LIST);
                   for (SHORT i = 0; i < static_cast<SHORT>(folders.size()); ++i)
                       rows.push_back(folderRow(i, i == 2 ? kHiliteText : kText, kBack, kHiliteBack));
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\Da\\Db"}), 0);
    ASSERT_EQ(folders.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(folders.begin(), folders.begin() + 3),
              (std::vector<std::string>{"D:\\", "Da", "Db"}));
    // Stops here if a row showed no text, because a -1 would make the differences below
    // meaningless.
    for (const FolderRow &row : rows) ASSERT_GE(row.textLeft, 0);
    // The root, the path's folders and the current folder one step each;
    // both subfolders one step further, level with each other.
    const LONG step = rows[1].textLeft - rows[0].textLeft;
    // With a step of 0 the equalities that follow would hold for a list with no indentation at
    // all.
    EXPECT_GT(step, 0);
    EXPECT_EQ(rows[2].textLeft - rows[1].textLeft, step);
    EXPECT_EQ(rows[3].textLeft - rows[2].textLeft, step);
    EXPECT_EQ(rows[4].textLeft, rows[3].textLeft);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Row 2 is Db, the current folder: it must show the highlight and nothing of the normal
        // background, the other rows the reverse.
        EXPECT_EQ(rows[i].hiliteBack, i == 2);
        EXPECT_EQ(rows[i].normalBack, i != 2);
    }
}

}  // namespace
