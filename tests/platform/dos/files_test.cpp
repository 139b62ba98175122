// Files and folders: open, read, write, seek, sharing, delete, move, create.
#include <filesystem>
#include <sys/stat.h>

#include "drive_fixture.h"

using namespace os2test;

namespace {

// Checks the life of files and folders on a mapped drive: opening with each kind of action, moving
// data, sharing, deleting, renaming and creating. Tests go through Files::open, which fills in the
// DosOpen arguments that don't vary here and hands back the action taken. Results are checked by
// return code and, where the host's view matters, by looking at the real folder. Steps within a
// test build on each other, so their order counts.
constexpr ULONG kOpenOrCreate = OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW;

class Files : public DriveD {
protected:
    // flags says what to do when the file exists or doesn't, mode combines access and sharing. The
    // file size is 0 and no extended attributes are passed.
    APIRET open(const char *path, HFILE &hf, ULONG flags, ULONG mode, ULONG *action = nullptr) {
        ULONG a = 0;
        APIRET rc = DosOpen(path, &hf, &a, 0, FILE_NORMAL, flags, mode, nullptr);
        if (action) *action = a;
        return rc;
    }
};

}  // namespace

TEST_F(Files, CreateWriteSeekReadAndTheActionsTaken) {
    HFILE hf;
    ULONG action;
    ASSERT_EQ(open("D:\\new.txt", hf, kOpenOrCreate, OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, &action), NO_ERROR);
    EXPECT_EQ(action, ULONG{FILE_CREATED});
    ULONG n;
    ASSERT_EQ(DosWrite(hf, "hello world", 11, &n), NO_ERROR);
    EXPECT_EQ(n, 11u);
    ULONG pos;
    ASSERT_EQ(DosSetFilePtr(hf, -5, FILE_END, &pos), NO_ERROR);
    // Five back from the end of 11 bytes is 6, where "world" starts.
    EXPECT_EQ(pos, 6u);
    char buf[16] = {};
    // Asks for 16 bytes with 5 left: a short read is a success, and n tells how much came.
    ASSERT_EQ(DosRead(hf, buf, sizeof buf, &n), NO_ERROR);
    EXPECT_EQ(std::string(buf, n), "world");
    EXPECT_EQ(DosSetFilePtr(hf, -1, FILE_BEGIN, &pos), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(DosClose(hf), NO_ERROR);
    EXPECT_EQ(DosClose(hf), ERROR_INVALID_HANDLE);

    ASSERT_EQ(open("new.txt", hf, kOpenOrCreate, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, &action), NO_ERROR);
    EXPECT_EQ(action, ULONG{FILE_EXISTED});
    EXPECT_EQ(DosWrite(hf, "x", 1, &n), ERROR_ACCESS_DENIED);
    DosClose(hf);
    // Replacing needs only write access and finds the file in any case.
    ASSERT_EQ(open("NEW.TXT", hf, OPEN_ACTION_REPLACE_IF_EXISTS, OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, &action),
              NO_ERROR);
    EXPECT_EQ(action, ULONG{FILE_TRUNCATED});
    DosClose(hf);
    EXPECT_EQ(std::filesystem::file_size(host("new.txt")), 0u);

    EXPECT_EQ(open("missing.txt", hf, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE),
              ERROR_OPEN_FAILED);
    // A missing folder is told apart from a missing file, even when the flags allow creating.
    EXPECT_EQ(open("nodir\\missing.txt", hf, kOpenOrCreate, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE),
              ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(open("new.txt", hf, OPEN_ACTION_FAIL_IF_EXISTS, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE),
              ERROR_OPEN_FAILED);
    // This mode names no sharing at all, which is refused; one of the OPEN_SHARE values is
    // required.
    EXPECT_EQ(open("new.txt", hf, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY), ERROR_INVALID_PARAMETER);
}

TEST_F(Files, SharingModesAreHonouredWithinTheProcess) {
    writeFile("shared.txt", "data");
    struct Case {
        ULONG firstMode, secondMode;
        APIRET expected;
    } cases[] = {
        {OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, NO_ERROR},
        {OPEN_ACCESS_READONLY | OPEN_SHARE_DENYWRITE, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, NO_ERROR},
        {OPEN_ACCESS_READONLY | OPEN_SHARE_DENYWRITE, OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, ERROR_SHARING_VIOLATION},
        {OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYWRITE, ERROR_SHARING_VIOLATION},
        {OPEN_ACCESS_READONLY | OPEN_SHARE_DENYREADWRITE, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, ERROR_SHARING_VIOLATION},
    };
    // Sharing is judged both ways: the second open's access against what the first denies, and the
    // second's denial against the access the first already has. The fourth case shows the latter:
    // the first handle can write, so a second that denies writing is refused.
    for (const Case &c : cases) {
        HFILE first, second;
        ASSERT_EQ(open("shared.txt", first, OPEN_ACTION_OPEN_IF_EXISTS, c.firstMode), NO_ERROR);
        APIRET rc = open("shared.txt", second, OPEN_ACTION_OPEN_IF_EXISTS, c.secondMode);
        EXPECT_EQ(rc, c.expected) << std::hex << c.firstMode << " " << c.secondMode;
        // second holds a handle only if its open succeeded.
        if (rc == NO_ERROR) DosClose(second);
        // The first handle is still open here, so deletion fails even in the rows that deny
        // nothing.
        EXPECT_EQ(DosDelete("shared.txt"), ERROR_SHARING_VIOLATION);  // open files stay
        // Without this the next row would collide with this row's handle.
        DosClose(first);
    }
}

TEST_F(Files, DeleteMoveAndFolders) {
    writeFile("a.txt", "a");
    writeFile("b.txt", "b");
    EXPECT_EQ(DosMove("a.txt", "b.txt"), ERROR_ACCESS_DENIED);  // never over another file
    EXPECT_EQ(DosMove("a.txt", "A.TXT"), NO_ERROR);             // a change of case only
    EXPECT_TRUE(std::filesystem::exists(host("A.TXT")));
    // The drive letter decides, even if both folders lie on one host disk.
    EXPECT_EQ(DosMove("A.TXT", "C:\\tmp\\A.TXT"), ERROR_NOT_SAME_DEVICE);
    EXPECT_EQ(DosMove("missing", "x"), ERROR_FILE_NOT_FOUND);

    EXPECT_EQ(DosCreateDir("Sub", nullptr), NO_ERROR);
    // Names that differ only in case are the same name, so this one is taken.
    EXPECT_EQ(DosCreateDir("SUB", nullptr), ERROR_ACCESS_DENIED);  // the name exists
    EXPECT_EQ(DosCreateDir("no\\such\\dir", nullptr), ERROR_PATH_NOT_FOUND);
    // The folder part is matched in any case as well, so the file lands in Sub.
    EXPECT_EQ(DosMove("b.txt", "sub\\b.txt"), NO_ERROR);
    EXPECT_EQ(DosDeleteDir("Sub"), ERROR_ACCESS_DENIED);  // not empty
    EXPECT_EQ(DosDelete("Sub"), ERROR_ACCESS_DENIED);     // a folder
    EXPECT_EQ(DosDelete("sub\\B.TXT"), NO_ERROR);
    EXPECT_EQ(DosDelete("sub\\B.TXT"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosDelete("nodir\\B.TXT"), ERROR_PATH_NOT_FOUND);
    ASSERT_EQ(DosSetCurrentDir("Sub"), NO_ERROR);
    EXPECT_EQ(DosDeleteDir("D:\\Sub"), ERROR_CURRENT_DIRECTORY);
    // Leaving the folder lifts the block, and the same delete then succeeds.
    ASSERT_EQ(DosSetCurrentDir(".."), NO_ERROR);
    EXPECT_EQ(DosDeleteDir("D:\\Sub"), NO_ERROR);
}

TEST_F(Files, FoldersMadeInASharedFolderArePrivate) {
    std::filesystem::create_directories(host("public"));
    // Sets the mode by chmod, since the process's umask would take bits away at creation. Everyone
    // may write here, as in a system's temporary folder.
    chmod(host("public").c_str(), 01777);
    ASSERT_EQ(DosCreateDir("public\\-9999999", nullptr), NO_ERROR);
    struct stat st;
    ASSERT_EQ(stat(host("public/-9999999").c_str(), &st), 0);
    // Masks off the file type and special bits; only the owner may have access to the new folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
