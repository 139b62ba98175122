// Drive table, current drive and folders, paths, file-system queries.
#include <filesystem>
#include <unistd.h>

#include "dos/drive_paths.h"
#include "drive_fixture.h"

using namespace os2test;

namespace {

class Drives : public DriveD {
    // Adds E: on a folder that is never created, for the query that expects a drive that is not
    // ready.
    std::string extraDrives() override { return ";E=" + root + "/missing"; }
};

// Disk 0 is the current drive, 1 is A:, 3 is C:. The folder comes back without drive letter or
// leading backslash, so the root is an empty string.
std::string currentDir(ULONG disk) {
    BYTE buf[260];
    ULONG cb = sizeof buf;
    EXPECT_EQ(DosQueryCurrentDir(disk, buf, &cb), NO_ERROR);
    return reinterpret_cast<char *>(buf);
}

// Turns a failure into text such as "error 111", so one comparison covers both outcomes. The size
// can be made small to provoke that error.
std::string fullName(const char *path, ULONG size = 260) {
    std::vector<char> buf(size, '#');
    APIRET rc = DosQueryPathInfo(path, FIL_QUERYFULLNAME, buf.data(), size);
    return rc == NO_ERROR ? std::string(buf.data()) : "error " + std::to_string(rc);
}

}  // namespace

TEST(DriveTable, StartsOnTheDriveAndFolderHoldingTheHostFolder) {
    std::string root = makeTempFolder();
    std::filesystem::create_directories(root + "/Work/Deep");
    // The environment and the working folder are set before the first Dos call in this test, which
    // must find its starting drive from them. C: holds the folder too, but G:, with the longer
    // matching root, has to win.
    setenv("OS2_DRIVES", ("C=/;G=" + root).c_str(), 1);
    ASSERT_EQ(chdir((root + "/Work/Deep").c_str()), 0);

    ULONG disk = 0, map = 0;
    ASSERT_EQ(DosQueryCurrentDisk(&disk, &map), NO_ERROR);
    EXPECT_EQ(disk, 7u);
    // Bit 0 stands for A:, so C: is bit 2 and G: is bit 6, together 0x44.
    EXPECT_EQ(map, (1u << 2) | (1u << 6));
    EXPECT_EQ(currentDir(0), "Work\\Deep");
    EXPECT_EQ(currentDir(3), "");  // C: keeps its own folder, the root
    // Steps out of the folder before it is deleted.
    chdir("/");
    removeTree(root);
}

TEST_F(Drives, EachDriveKeepsItsOwnCurrentFolder) {
    std::filesystem::create_directories(host("One/Two"));
    ASSERT_EQ(DosSetCurrentDir("one\\two"), NO_ERROR);  // found in any case
    EXPECT_EQ(currentDir(0), "One\\Two");
    // Naming another drive changes the folder kept for that drive, not the current drive.
    ASSERT_EQ(DosSetCurrentDir("C:\\tmp"), NO_ERROR);
    EXPECT_EQ(currentDir(0), "One\\Two");  // D: stays current
    ASSERT_EQ(DosSetDefaultDisk(3), NO_ERROR);
    EXPECT_EQ(currentDir(0), "tmp");
    EXPECT_EQ(currentDir(4), "One\\Two");
    EXPECT_EQ(DosSetCurrentDir("D:\\nowhere"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosSetDefaultDisk(17), ERROR_INVALID_DRIVE);

    BYTE small[4];
    ULONG cb = sizeof small;
    EXPECT_EQ(DosQueryCurrentDir(4, small, &cb), ERROR_BUFFER_OVERFLOW);
    // The call reports the room it needs: seven characters of One\Two and the NUL.
    EXPECT_EQ(cb, 8u);
}

TEST_F(Drives, FullNamesFoldDotsSeparatorsAndCase) {
    std::filesystem::create_directories(host("Folder"));
    writeFile("Folder/File.TXT");
    ASSERT_EQ(DosSetCurrentDir("D:\\Folder"), NO_ERROR);
    struct Case {
        const char *path, *expected;
    } cases[] = {
        {"D:\\a\\..\\b", "D:\\b"},
        {"D:..\\..\\..\\x", "D:\\x"},
        {"d:/folder/file.txt", "D:\\Folder\\File.TXT"},
        {"file.txt", "D:\\Folder\\File.TXT"},
        {".", "D:\\Folder"},
        {"\\", "D:\\"},
        {"D:", "D:\\Folder"},
        {"new\\name", "D:\\Folder\\new\\name"},
    };
    for (const Case &c : cases) EXPECT_EQ(fullName(c.path), c.expected) << c.path;
    // The full name, D:\Folder\File.TXT, has 18 characters and a NUL, so ten bytes cannot hold it.
    EXPECT_EQ(fullName("file.txt", 10), "error 111");  // never a cut name
    EXPECT_EQ(fullName("Q:\\x"), "error 15");
}

TEST_F(Drives, HostAndDrivePathsTranslateBothWays) {
    std::filesystem::create_directories(host("Folder"));
    // Folder exists and takes the host's spelling; x.txt does not and stays as written, since a
    // path must also translate before its file is created.
    EXPECT_EQ(os2::dos::hostPathFor("D:\\FOLDER\\x.txt"), host("Folder/x.txt"));
    EXPECT_EQ(os2::dos::drivePathFor(host("Folder/x.txt")), "D:\\Folder\\x.txt");
    // A host path outside the folder of D: still has a name, because C: covers the host's root.
    EXPECT_EQ(os2::dos::drivePathFor("/usr/bin"), "C:\\usr\\bin");
    EXPECT_EQ(os2::dos::hostPathFor("Q:\\x"), "");
}

// The same through the public calls programs use.
TEST_F(Drives, ThePublicCallsTranslateAndSayWhenTheyCannot) {
    std::filesystem::create_directories(host("Folder"));
    char buf[260];
    ASSERT_EQ(DosQueryHostPath("D:\\FOLDER\\x.txt", buf, sizeof buf), NO_ERROR);
    EXPECT_EQ(std::string(buf), host("Folder/x.txt"));
    ASSERT_EQ(DosQueryPathOfHostPath(host("Folder/x.txt").c_str(), buf, sizeof buf), NO_ERROR);
    EXPECT_EQ(std::string(buf), "D:\\Folder\\x.txt");
    EXPECT_EQ(DosQueryHostPath("Q:\\x", buf, sizeof buf), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosQueryPathOfHostPath("", buf, sizeof buf), ERROR_PATH_NOT_FOUND);
    // D:\Folder\x.txt is exactly 15 characters, so this buffer lacks only the NUL.
    EXPECT_EQ(DosQueryPathOfHostPath(host("Folder/x.txt").c_str(), buf, 15), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosQueryPathOfHostPath(host("Folder/x.txt").c_str(), buf, 16), NO_ERROR);  // 15 bytes and the NUL
    EXPECT_EQ(DosQueryHostPath(nullptr, buf, sizeof buf), ERROR_INVALID_PARAMETER);
}

TEST_F(Drives, FileSystemNameAndVolumeQueries) {
    std::vector<BYTE> buf(512);
    ULONG cb = static_cast<ULONG>(buf.size());
    ASSERT_EQ(DosQueryFSAttach("D:", 0, FSAIL_QUERYNAME, reinterpret_cast<PFSQBUFFER2>(buf.data()), &cb), NO_ERROR);
    auto *q = reinterpret_cast<PFSQBUFFER2>(buf.data());
    EXPECT_EQ(q->iType, FSAT_LOCALDRV);
    EXPECT_EQ(q->cbName, 2);
    EXPECT_STREQ(reinterpret_cast<char *>(q->szName), "D:");
    // cbName leaves out the NUL, so the file-system name starts one byte further on.
    EXPECT_STREQ(reinterpret_cast<char *>(q->szName + q->cbName + 1), "HPFS");  // this folder keeps xattrs

    // cb carries the buffer size in and may be changed by the call, so it is set again before each
    // query.
    cb = 10;
    EXPECT_EQ(DosQueryFSAttach("D:", 0, FSAIL_QUERYNAME, reinterpret_cast<PFSQBUFFER2>(buf.data()), &cb),
              ERROR_BUFFER_OVERFLOW);
    cb = 512;
    EXPECT_EQ(DosQueryFSAttach("Q:", 0, FSAIL_QUERYNAME, reinterpret_cast<PFSQBUFFER2>(buf.data()), &cb),
              ERROR_INVALID_DRIVE);

    FSINFO info;
    // With hard errors disabled, a drive that is not ready gives an error code instead of a
    // message to the user. The setting is switched back after the three queries.
    EXPECT_EQ(DosError(FERR_DISABLEHARDERR), NO_ERROR);
    EXPECT_EQ(DosQueryFSInfo(4, FSIL_VOLSER, &info, sizeof info), NO_ERROR);
    // Drive 5 is E:, which is in the table, so the answer differs from that for 17, Q:, which is
    // not.
    EXPECT_EQ(DosQueryFSInfo(5, FSIL_VOLSER, &info, sizeof info), ERROR_NOT_READY);  // its folder is missing
    EXPECT_EQ(DosQueryFSInfo(17, FSIL_VOLSER, &info, sizeof info), ERROR_INVALID_DRIVE);
    EXPECT_EQ(DosError(FERR_ENABLEHARDERR), NO_ERROR);

    FSALLOCATE alloc;
    ASSERT_EQ(DosQueryFSInfo(0, FSIL_ALLOC, &alloc, sizeof alloc), NO_ERROR);
    EXPECT_EQ(alloc.cbSector, 512);
    EXPECT_GT(alloc.cUnit, 0u);
    EXPECT_LE(alloc.cUnitAvail, alloc.cUnit);
}
