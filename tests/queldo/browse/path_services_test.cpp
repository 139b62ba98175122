// The path services on real folders: the drive check with its Retry/Cancel
// question, the HPFS test, the current folder, and entering paths.
#include <cstring>
#include <sys/xattr.h>

#include "browse/path_services.h"
#include "queldo/shell/shell_fixture.h"

using namespace queldotest;

namespace {

// The tests call the path functions on the fixture's drives and check three things: the return
// value (0 for success, 1 for refusal), the values written through pointers, and the drive and
// folder the process is left in. Current drive and folder are state of the whole process, so tests
// that depend on them set them first. Message boxes are answered from a prepared list of buttons,
// and their texts are kept for comparison.
class PathServices : public Shell {};

TEST_F(PathServices, ReadyDriveBecomesCurrentAndReportsItsFileSystem) {
    // Drives count from 1 for A, so this starts on C; finding 4 afterwards proves that checkDrive
    // moved to D.
    ASSERT_EQ(DosSetDefaultDisk(3), NO_ERROR);
    // 7 is neither TRUE nor FALSE, so a result that was never written fails the comparison below.
    BOOL isHPFS = 7;
    MessageBoxes boxes;
    EXPECT_EQ(checkDrive(HWND_DESKTOP, 'd', &isHPFS), 0);
    EXPECT_TRUE(boxes.texts().empty());
    ULONG drive = 0, map = 0;
    DosQueryCurrentDisk(&drive, &map);
    EXPECT_EQ(drive, 4u);
    // HPFS is what the platform calls a drive that keeps extended attributes.
    bool keepsEAs = setxattr(root.c_str(), "user.probe", "1", 1, 0) == 0;
    // The expected answer comes from the probe above, so the test holds on a host file system with
    // or without extended attributes.
    EXPECT_EQ(isHPFS, keepsEAs ? 1 : 0);
    EXPECT_EQ(isHpfsDrive('D'), keepsEAs ? 1 : 0);
    EXPECT_EQ(isHpfsDrive('E'), 0);  // not ready
}

TEST_F(PathServices, AWindowOwnerShowsTheHpfsDateLinesOnlyOnHpfs) {
    HWND owner = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 0, 0, 100, 100, NULLHANDLE, HWND_TOP, 1,
                                 nullptr, nullptr);
    // Ids 115 and 116 map to indexes 0 and 1. One line starts visible and the other hidden, so
    // whichever answer comes back, one of them has to change.
    HWND lines[2];
    for (ULONG id : {115u, 116u})
        lines[id - 115] = WinCreateWindow(owner, WC_STATIC, "", id == 115 ? WS_VISIBLE : 0, 0, 0, 10, 10, owner,
                                          HWND_TOP, id, nullptr, nullptr);
    BOOL isHPFS = 7;
    ASSERT_EQ(checkDrive(owner, 'D', &isHPFS), 0);
    for (HWND line : lines) EXPECT_EQ(WinIsWindowVisible(line), isHPFS);
    WinDestroyWindow(owner);
}

TEST_F(PathServices, DriveNotReadyAsksUntilCancel) {
    BOOL isHPFS = 7;
    // Two answers mean two rounds: the check fails, Retry repeats it, it fails again, and Cancel
    // ends it with 1.
    MessageBoxes boxes({MBID_RETRY, MBID_CANCEL});
    EXPECT_EQ(checkDrive(HWND_DESKTOP, 'E', &isHPFS), 1);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"The selected drive is not ready!", "The selected drive is not ready!"}));
    // A cancelled check leaves the caller's variable as it was.
    EXPECT_EQ(isHPFS, 7);
    ULONG drive = 0, map = 0;
    DosQueryCurrentDisk(&drive, &map);
    EXPECT_EQ(drive, 4u);  // the current drive stays

    std::filesystem::create_directories(root + "/no-medium");  // the medium arrives before Retry
    MessageBoxes retry({MBID_RETRY});
    EXPECT_EQ(checkDrive(HWND_DESKTOP, 'e', &isHPFS), 0);
    DosQueryCurrentDisk(&drive, &map);
    EXPECT_EQ(drive, 5u);
}

TEST_F(PathServices, CurrentFolderIsAFullPath) {
    std::filesystem::create_directories(host("One/Two"));
    // The name starts as "x", so the "\" expected below must have been written by the call; that
    // is the name used when no file is given.
    char dir[kTextSize], name[kTextSize] = "x";
    queryCurrentFolder(dir, name);
    EXPECT_STREQ(dir, "D:\\");
    EXPECT_STREQ(name, "\\");
    ASSERT_EQ(DosSetCurrentDir("One\\Two"), NO_ERROR);
    queryCurrentFolder(dir, nullptr);
    EXPECT_STREQ(dir, "D:\\One\\Two");
}

TEST_F(PathServices, EnterPathSplitsFolderAndName) {
    std::filesystem::create_directories(host("Folder/Sub"));
    writeFile("Folder/File.txt");
    writeFile("Top.txt");
    const struct {
        const char *path;
        int result;
        const char *dir, *name, *current;  // current: the process's folder afterwards
    } cases[] = {
        {"D:\\Folder\\File.txt", 0, "D:\\Folder", "File.txt", "Folder"},
        {"D:\\Folder", 0, "D:\\Folder", "\\", "Folder"},
        {"D:\\Folder\\Sub\\", 0, "D:\\Folder\\Sub", "\\", "Folder\\Sub"},
        {"D:Folder", 0, "D:\\Folder", "\\", "Folder"},  // from the root, not the drive's folder
        {"D:", 0, "D:\\", "\\", ""},
        {"D:\\Top.txt", 0, "D:\\", "Top.txt", ""},
        {"D:\\Folder\\*.txt", 0, "D:\\Folder", "*.txt", "Folder"},
        {"D:\\*", 0, "D:\\", "*", ""},
        {"D:\\Missing", 1, nullptr, nullptr, nullptr},
        {"D:\\Missing\\*.txt", 1, nullptr, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        // Every case starts two levels down, so "D:Folder" taken relative to the current folder
        // would look for D:\Folder\Sub\Folder and fail.
        ASSERT_EQ(DosSetCurrentDir("D:\\Folder\\Sub"), NO_ERROR);
        CurPath curPath{};
        // The whole path goes in through dir, and enterPath splits it in place into dir and name.
        std::strcpy(curPath.dir, c.path);
        EXPECT_EQ(enterPath(&curPath), c.result) << c.path;
        // The failing cases carry null expectations, which must not reach the string comparisons
        // or std::string.
        if (c.result != 0) continue;
        EXPECT_STREQ(curPath.dir, c.dir) << c.path;
        EXPECT_STREQ(curPath.name, c.name) << c.path;
        char current[kTextSize];
        queryCurrentFolder(current, nullptr);
        EXPECT_EQ(std::string(current), std::string("D:\\") + c.current) << c.path;
    }
}

TEST_F(PathServices, EnterPathRefusesAPathWithNoRoomForTheRoot) {
    CurPath curPath{};
    // Two characters plus kTextSize - 3 give kTextSize - 1, which with the terminator fills
    // kTextSize exactly. The backslash missing after "D:" would need one more.
    std::string longPath = "D:" + std::string(kTextSize - 3, 'a');
    std::strcpy(curPath.dir, longPath.c_str());
    EXPECT_EQ(enterPath(&curPath), 1);
    EXPECT_EQ(std::strlen(curPath.dir), kTextSize - 1);
}

}  // namespace
