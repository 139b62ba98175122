// Error codes on file systems that refuse writes or xattrs, and without
// permission. Mounting needs root; elsewhere these tests skip.
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

#include "drive_fixture.h"
#include "ea_lists.h"

using namespace os2test;

namespace {

// Mounts small file systems inside the test drive to provoke errors an ordinary folder would not
// give, and checks which OS/2 code each one becomes. A test calls mountAt, skips with the reason
// if that fails, creates its file while writing is still possible, and only then makes the Dos
// calls. A flag set by mountAt tells TearDown whether to unmount before the base class cleans up.
// The permission test needs no mount and switches the effective user instead.
class SpecialFileSystems : public DriveD {
protected:
    // Mounts `type` at D:\mnt; false (with the reason) when the machine does not allow it.
    bool mountAt(const char *type, std::string &why) {
        std::filesystem::create_directories(host("mnt"));
        // The size option limits tmpfs; ramfs has no limit and ignores it, so one option string
        // serves both types.
        if (mount(type, host("mnt").c_str(), type, 0, "size=1m") != 0) {
            why = std::string("cannot mount ") + type + " here (" + strerror(errno) + "); needs root and mount rights";
            return false;
        }
        // Set only after the mount succeeded, so a skipped test does not unmount anything.
        mounted = true;
        return true;
    }
    void TearDown() override {
        // The mount has to go before the base class tears down the drive beneath it. Detaching
        // works even while a file on it is still open.
        if (mounted) umount2(host("mnt").c_str(), MNT_DETACH);
        DriveD::TearDown();
    }
    bool mounted = false;
};

}  // namespace

TEST_F(SpecialFileSystems, ReadOnlyFileSystemGivesWriteProtect) {
    std::string why;
    if (!mountAt("tmpfs", why)) GTEST_SKIP() << why;
    writeFile("mnt/file.txt", "x");
    // The file had to be written first; the remount then changes only the flags of the existing
    // mount, so the file stays.
    ASSERT_EQ(mount(nullptr, host("mnt").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);

    FILESTATUS3 status;
    // Reading still works on a read-only mount. The structure is filled here so that the following
    // set call changes nothing but the attributes.
    ASSERT_EQ(DosQueryPathInfo("mnt\\file.txt", FIL_STANDARD, &status, sizeof status), NO_ERROR);
    status.attrFile = FILE_HIDDEN;
    EXPECT_EQ(DosSetPathInfo("mnt\\file.txt", FIL_STANDARD, &status, sizeof status, 0), ERROR_WRITE_PROTECT);
    EXPECT_EQ(setEas("mnt\\file.txt", feaList({{".SUBJECT", asciiValue("s")}})), ERROR_WRITE_PROTECT);
    EXPECT_EQ(DosDelete("mnt\\file.txt"), ERROR_WRITE_PROTECT);
    EXPECT_EQ(DosCreateDir("mnt\\new", nullptr), ERROR_WRITE_PROTECT);
    HFILE hf;
    ULONG action;
    EXPECT_EQ(DosOpen("mnt\\new.txt", &hf, &action, 0, 0, OPEN_ACTION_CREATE_IF_NEW,
                      OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, nullptr),
              ERROR_WRITE_PROTECT);
    // Queried again because `status` still holds the hidden bit from the refused call. Archived
    // alone is what a plain new file reports, so the refusal left nothing behind.
    ASSERT_EQ(DosQueryPathInfo("mnt\\file.txt", FIL_STANDARD, &status, sizeof status), NO_ERROR);
    EXPECT_EQ(status.attrFile, ULONG{FILE_ARCHIVED});
}

TEST_F(SpecialFileSystems, FileSystemWithoutXattrsHasNoEas) {
    std::string why;
    if (!mountAt("ramfs", why)) GTEST_SKIP() << why;
    writeFile("mnt/file.txt", "x");

    EXPECT_EQ(setEas("mnt\\file.txt", feaList({{".SUBJECT", asciiValue("s")}})), ERROR_EAS_NOT_SUPPORTED);
    FILESTATUS4 status;
    ASSERT_EQ(DosQueryPathInfo("mnt\\file.txt", FIL_QUERYEASIZE, &status, sizeof status), NO_ERROR);
    // An empty EA list still consists of its own four-byte length field, so 4 means no EAs.
    EXPECT_EQ(status.cbList, 4u);
    // Asking for an EA on such a file yields an empty value and not a failure.
    EXPECT_TRUE(queryEas("mnt\\file.txt", {".SUBJECT"})[0].second.empty());

    FILESTATUS3 s;
    ASSERT_EQ(DosQueryPathInfo("mnt\\file.txt", FIL_STANDARD, &s, sizeof s), NO_ERROR);
    // Hidden has no counterpart in the file mode and would need an xattr, so the call must report
    // the failure and not drop the bit silently. Archived appears in both calls and is not what
    // causes the refusal.
    s.attrFile = FILE_HIDDEN | FILE_ARCHIVED;
    EXPECT_EQ(DosSetPathInfo("mnt\\file.txt", FIL_STANDARD, &s, sizeof s, 0), ERROR_EAS_NOT_SUPPORTED);
    s.attrFile = FILE_READONLY | FILE_ARCHIVED;  // the mode holds this one
    EXPECT_EQ(DosSetPathInfo("mnt\\file.txt", FIL_STANDARD, &s, sizeof s, 0), NO_ERROR);
    ASSERT_EQ(DosQueryPathInfo("mnt\\file.txt", FIL_STANDARD, &s, sizeof s), NO_ERROR);
    EXPECT_EQ(s.attrFile, ULONG{FILE_READONLY | FILE_ARCHIVED});
}

TEST_F(SpecialFileSystems, ValuesBeyondSixtyFourKilobytesAreNoEas) {
    std::string why;
    if (!mountAt("tmpfs", why)) GTEST_SKIP() << why;
    writeFile("mnt/file.txt", "x");
    std::vector<uint8_t> big(65536, 'b');  // the most Linux allows, one beyond an EA
    // The xattr is set directly, since an EA length has 16 bits and ends at 65535. Cut to 16 bits,
    // 65536 would become 0 and the value would look empty. The name BIG asked for below is this
    // one without its "user." prefix.
    if (setxattr(host("mnt/file.txt").c_str(), "user.BIG", big.data(), big.size(), 0) != 0)
        GTEST_SKIP() << "this kernel's tmpfs holds no 65536-byte xattr";
    APIRET rc = NO_ERROR;
    queryEas("mnt\\file.txt", {"BIG"}, &rc);
    EXPECT_EQ(rc, ERROR_EAS_DIDNT_FIT);  // refused, never cut to 16 bits
}

// Maps F: to the very folder that mountAt mounts on, so the root of the drive is the mounted file
// system.
class FatDrive : public SpecialFileSystems {
    std::string extraDrives() override { return ";F=" + root + "/mnt"; }
};

TEST_F(FatDrive, DriveWithoutXattrsIsNamedFat) {
    std::string why;
    if (!mountAt("ramfs", why)) GTEST_SKIP() << why;
    std::vector<BYTE> buf(512);
    ULONG cb = static_cast<ULONG>(buf.size());
    ASSERT_EQ(DosQueryFSAttach("F:", 0, FSAIL_QUERYNAME, reinterpret_cast<PFSQBUFFER2>(buf.data()), &cb), NO_ERROR);
    auto *q = reinterpret_cast<PFSQBUFFER2>(buf.data());
    // The buffer holds the names back to back: the file system's name starts after the cbName
    // characters of the drive name and their terminating zero.
    EXPECT_STREQ(reinterpret_cast<char *>(q->szName + q->cbName + 1), "FAT");
}

TEST_F(SpecialFileSystems, NoPermissionGivesAccessDenied) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    writeFile("private/file.txt", "x");
    chmod(host("private").c_str(), 0700);
    // The drive's root is opened to everybody so that the folder with mode 0700 is the one that
    // refuses.
    chmod(root.c_str(), 0755);
    // Only the effective user changes; the real one stays root, which is what allows the switch
    // back. Until then results are merely stored, because a failed ASSERT would return and leave
    // the later tests running as the other user.
    ASSERT_EQ(seteuid(65534), 0);
    FILESTATUS3 status;
    APIRET query = DosQueryPathInfo("private\\file.txt", FIL_STANDARD, &status, sizeof status);
    HFILE hf;
    ULONG action;
    APIRET open = DosOpen("private\\file.txt", &hf, &action, 0, 0, OPEN_ACTION_OPEN_IF_EXISTS,
                          OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr);
    HDIR hdir = HDIR_CREATE;
    FILEFINDBUF3 find;
    ULONG count = 1;
    APIRET list = DosFindFirst("private\\*", &hdir, 0x37, &find, sizeof find, &count, FIL_STANDARD);
    APIRET made = DosCreateDir("private\\sub", nullptr);
    ASSERT_EQ(seteuid(0), 0);
    EXPECT_EQ(query, ERROR_ACCESS_DENIED);
    EXPECT_EQ(open, ERROR_ACCESS_DENIED);
    EXPECT_EQ(list, ERROR_ACCESS_DENIED);
    EXPECT_EQ(made, ERROR_ACCESS_DENIED);
}
