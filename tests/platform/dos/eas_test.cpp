// Extended attributes on real xattrs, in Samba's naming.
#include <cstdlib>
#include <functional>
#include <sys/xattr.h>

#include "drive_fixture.h"
#include "ea_lists.h"

using namespace os2test;

namespace {

// Sets extended attributes through the OS/2 calls and checks the outcome from both sides: the EA
// list a query returns and the xattrs the host holds for the same file. The fixture supplies a
// doc.txt, feaList packs the input record, setEas and queryEas carry it by path, and xattr,
// setxattr or a shell command look beneath the Dos layer. Names are expected to match in any case
// and to be stored in upper case, and a refused call must leave earlier values as they were.
class Eas : public DriveD {
protected:
    void SetUp() override {
        DriveD::SetUp();
        writeFile("doc.txt", "hello");
    }
    // A failed query is reported by the EXPECT and then yields 0, since status starts zeroed; even
    // a file without EAs gives 4, so 0 cannot pass for a real size.
    ULONG cbList(const char *path) {
        FILESTATUS4 status{};
        EXPECT_EQ(DosQueryPathInfo(path, FIL_QUERYEASIZE, &status, sizeof status), NO_ERROR);
        return status.cbList;
    }
    // Collects the command's standard output, trailing newline included, which is why the expected
    // strings end in \n. The exit status is dropped, and a popen that fails gives an empty string.
    std::string shell(const std::string &command) {
        std::string out;
        FILE *p = popen(command.c_str(), "r");
        char buf[256];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        if (p) pclose(p);
        return out;
    }
};

}  // namespace

TEST_F(Eas, SetReadReplaceDeleteInAnyCase) {
    EXPECT_EQ(cbList("doc.txt"), 4u);
    Bytes subject = asciiValue("Hello"), comments = asciiValue("one");
    ASSERT_EQ(setEas("doc.txt", feaList({{".subject", subject}, {".Comments", comments}})), NO_ERROR);
    EXPECT_EQ(xattr("doc.txt", "user..SUBJECT"), subject);  // stored upper-case, value with its type word
    // The 4 is the length field of the list itself. The 5 of an entry is its flag byte, name
    // length byte, two-byte value length and the name's NUL. Here that makes 4 + (5 + 8 + 9) + (5
    // + 9 + 7) = 47.
    EXPECT_EQ(cbList("doc.txt"), 4u + (5 + 8 + subject.size()) + (5 + 9 + comments.size()));

    auto got = queryEas("DOC.TXT", {".SUBJECT", ".comments", ".KEYPHRASES"});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (std::pair<std::string, Bytes>{".SUBJECT", subject}));
    EXPECT_EQ(got[1], (std::pair<std::string, Bytes>{".COMMENTS", comments}));
    EXPECT_EQ(got[2], (std::pair<std::string, Bytes>{".KEYPHRASES", {}}));  // missing: cbValue 0

    Bytes replaced = asciiValue("Bye");
    ASSERT_EQ(setEas("doc.txt", feaList({{".Subject", replaced}})), NO_ERROR);
    EXPECT_EQ(queryEas("doc.txt", {".subject"})[0].second, replaced);
    ASSERT_EQ(setEas("doc.txt", feaList({{".SUBJECT", {}}})), NO_ERROR);  // cbValue 0 deletes
    EXPECT_TRUE(queryEas("doc.txt", {".SUBJECT"})[0].second.empty());
    // An empty query result could also mean a stored value of length zero on the host side being
    // passed on, so the xattr is looked up under its stored name as well.
    EXPECT_TRUE(xattr("doc.txt", "user..SUBJECT").empty());
    ASSERT_EQ(setEas("doc.txt", feaList({{".NEVERSET", {}}})), NO_ERROR);  // deleting nothing is fine
}

TEST_F(Eas, AReadOnlyFileKeepsItsAttributes) {
    ASSERT_EQ(setEas("doc.txt", feaList({{".SUBJECT", asciiValue("abc")}})), NO_ERROR);
    FILESTATUS3 status;
    // The whole record is read first because the set call takes the time stamps from the same
    // struct as attrFile.
    ASSERT_EQ(DosQueryPathInfo("doc.txt", FIL_STANDARD, &status, sizeof status), NO_ERROR);
    status.attrFile = FILE_READONLY;
    ASSERT_EQ(DosSetPathInfo("doc.txt", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
    EXPECT_EQ(setEas("doc.txt", feaList({{".SUBJECT", asciiValue("xyz")}})), ERROR_ACCESS_DENIED);
    EXPECT_EQ(setEas("doc.txt", feaList({{".SUBJECT", {}}})), ERROR_ACCESS_DENIED);
    EXPECT_EQ(queryEas("doc.txt", {".SUBJECT"})[0].second, asciiValue("abc"));
    status.attrFile = 0;
    ASSERT_EQ(DosSetPathInfo("doc.txt", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
    // With the attribute cleared the same write goes through, which ties the two refusals above to
    // FILE_READONLY and nothing else.
    EXPECT_EQ(setEas("doc.txt", feaList({{".SUBJECT", asciiValue("xyz")}})), NO_ERROR);
}

// A save queries a file and then writes its EAs one after the other; each
// write sees the names the ones before it left, and the spellings another
// tool gave.
TEST_F(Eas, WritesInARowSeeEachOthersChanges) {
    ASSERT_EQ(setxattr(host("doc.txt").c_str(), "user..comments", "x", 1, 0), 0);  // as setfattr writes it
    FILESTATUS3 status;
    ASSERT_EQ(DosQueryPathInfo("doc.txt", FIL_STANDARD, &status, sizeof status), NO_ERROR);
    ASSERT_EQ(setEas("doc.txt", feaList({{".SUBJECT", asciiValue("first")}})), NO_ERROR);
    ASSERT_EQ(setEas("doc.txt", feaList({{".COMMENTS", asciiValue("one")}})), NO_ERROR);
    ASSERT_EQ(setEas("doc.txt", feaList({{".subject", {}}})), NO_ERROR);
    // Rewriting the standard record comes after the EA writes on purpose: it must not bring back a
    // deleted name or an old spelling, which the checks below would show.
    ASSERT_EQ(DosSetPathInfo("doc.txt", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);

    EXPECT_TRUE(xattr("doc.txt", "user..SUBJECT").empty());
    EXPECT_TRUE(xattr("doc.txt", "user..comments").empty());
    EXPECT_EQ(xattr("doc.txt", "user..COMMENTS"), asciiValue("one"));
}

TEST_F(Eas, HostToolsSeeTheSameAttributes) {
    ASSERT_EQ(setEas("doc.txt", feaList({{".SUBJECT", asciiValue("abc")}})), NO_ERROR);
    // The hex is the type word FD FF, the length 3 as 03 00 in little-endian order, then "abc".
    // The grep drops the header line with the file name that getfattr prints.
    EXPECT_EQ(shell("getfattr --absolute-names -e hex -n user..SUBJECT " + host("doc.txt") + " | grep SUBJECT"),
              "user..SUBJECT=0xfdff0300616263\n");
    // A value set by the host tool in another case is found and replaced,
    // leaving one attribute.
    ASSERT_EQ(std::system(("setfattr -n user..comments -v 0xfdff01007a " + host("doc.txt")).c_str()), 0);
    EXPECT_EQ(queryEas("doc.txt", {".COMMENTS"})[0].second, (Bytes{0xFD, 0xFF, 1, 0, 'z'}));
    ASSERT_EQ(setEas("doc.txt", feaList({{".COMMENTS", asciiValue("y")}})), NO_ERROR);
    // grep -ci counts matching lines in any case, so a lower-case name left beside the upper-case
    // one would give 2.
    EXPECT_EQ(shell("getfattr --absolute-names -d -m - " + host("doc.txt") + " | grep -ci comments"), "1\n");
    // Bookkeeping xattrs are no EAs: not listed, not settable.
    ASSERT_EQ(setxattr(host("doc.txt").c_str(), "user.DosStream.x:$DATA", "s", 1, 0), 0);
    // 4 + 20 + 19 = 43 for "abc" and "y" with their four leading bytes. The stream xattr set just
    // before adds nothing.
    EXPECT_EQ(cbList("doc.txt"), 4u + (5 + 8 + 7) + (5 + 9 + 5));
    EXPECT_EQ(setEas("doc.txt", feaList({{"DOSATTRIB", asciiValue("x")}})), ERROR_INVALID_EA_NAME);
}

TEST_F(Eas, MalformedListsAreRefusedAndChangeNothing) {
    ASSERT_EQ(setEas("doc.txt", feaList({{".SUBJECT", asciiValue("keep")}})), NO_ERROR);
    // The cases below patch this layout by offset: cbList at 0, then the first entry with its next
    // offset at 4, name length at 9, value length at 10, name at 12 and the name's NUL at 12 + 8 =
    // 20. A low byte of 0xFF at 10 claims 255 value bytes or more, far past the end of so short a
    // list.
    Bytes good = feaList({{".SUBJECT", asciiValue("new")}, {".COMMENTS", asciiValue("c")}});
    struct Case {
        const char *what;
        std::function<void(Bytes &)> spoil;
        APIRET expected;
    } cases[] = {
        {"cbList short of the entry", [](Bytes &b) { put32(b, 0, 12); }, ERROR_EA_LIST_INCONSISTENT},
        {"next offset pointing back", [](Bytes &b) { put32(b, 4, 0xFFFFFFFC); }, ERROR_EA_LIST_INCONSISTENT},
        {"next offset into itself", [](Bytes &b) { put32(b, 4, 4); }, ERROR_EA_LIST_INCONSISTENT},
        {"name without its NUL", [](Bytes &b) { b[12 + 8] = 'X'; }, ERROR_EA_LIST_INCONSISTENT},
        {"value past the end", [](Bytes &b) { b[10] = 0xFF; }, ERROR_EA_LIST_INCONSISTENT},
        {"empty name", [](Bytes &b) { b[9] = 0; }, ERROR_EA_LIST_INCONSISTENT},
    };
    for (const Case &c : cases) {
        // Each case spoils a fresh copy, so the damage of one does not carry into the next.
        Bytes list = good;
        c.spoil(list);
        EXPECT_EQ(setEas("doc.txt", list), c.expected) << c.what;
        EXPECT_EQ(queryEas("doc.txt", {".SUBJECT"})[0].second, asciiValue("keep")) << c.what;
        // The second entry was not the one spoiled, yet it must not be applied either: the list is
        // taken whole or refused whole.
        EXPECT_EQ(queryEas("doc.txt", {".COMMENTS"})[0].second, Bytes{}) << c.what;
    }
}

TEST_F(Eas, TooSmallAnOutputBufferIsAnError) {
    ASSERT_EQ(setEas("doc.txt", feaList({{".SUBJECT", asciiValue(std::string(100, 's'))}})), NO_ERROR);
    APIRET rc = NO_ERROR;
    // The value is 104 bytes, 100 characters after four bytes of type and length, and so cannot
    // fit in the 50 given here.
    queryEas("doc.txt", {".SUBJECT"}, &rc, 50);
    EXPECT_EQ(rc, ERROR_BUFFER_OVERFLOW);
}

TEST_F(Eas, AValueTheFileSystemCannotHoldIsAnErrorAndUndoesTheCall) {
    Bytes big(60000, 'b');
    // Probe whether this file system holds values of this size at all.
    bool holdsBig = setxattr(host("doc.txt").c_str(), "user.probe", big.data(), big.size(), 0) == 0;
    // The probe must go before the real calls, as it would use up xattr space and count as one
    // more attribute of the file.
    removexattr(host("doc.txt").c_str(), "user.probe");
    if (holdsBig) GTEST_SKIP() << "the temporary folder's file system holds 60000-byte xattrs; no limit to test";
    ASSERT_EQ(setEas("doc.txt", feaList({{".SUBJECT", asciiValue("old")}})), NO_ERROR);
    // The entry that fits stands ahead of the one that does not, so a call that wrote as it went
    // would already have replaced "old" when .BIG fails.
    APIRET rc = setEas("doc.txt", feaList({{".SUBJECT", asciiValue("new")}, {".BIG", big}}));
    EXPECT_EQ(rc, ERROR_EAS_DIDNT_FIT);
    EXPECT_EQ(queryEas("doc.txt", {".SUBJECT"})[0].second, asciiValue("old"));  // never half a change
    EXPECT_TRUE(queryEas("doc.txt", {".BIG"})[0].second.empty());               // never a cut value
}

TEST_F(Eas, FileHandlesReachTheSameAttributes) {
    HFILE hf;
    ULONG action;
    Bytes list = feaList({{".TYPE", asciiValue("Plain Text")}});
    // The GEA list pointer stays null because it names attributes to read, and creating a file
    // only passes values in.
    EAOP2 create{nullptr, reinterpret_cast<PFEA2LIST>(list.data()), 0};
    ASSERT_EQ(DosOpen("new.txt", &hf, &action, 0, FILE_NORMAL, OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_FAIL_IF_EXISTS,
                      OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE, &create),
              NO_ERROR);
    EXPECT_EQ(action, ULONG{FILE_CREATED});
    FILESTATUS4 status;
    ASSERT_EQ(DosQueryFileInfo(hf, FIL_QUERYEASIZE, &status, sizeof status), NO_ERROR);
    // ".TYPE" has 5 characters and "Plain Text" 10 plus four leading bytes, so the list is 4 + 5 +
    // 5 + 14 = 28 bytes.
    EXPECT_EQ(status.cbList, 4u + 5 + 5 + 14);
    Bytes more = feaList({{".SUBJECT", asciiValue("s")}});
    EAOP2 set{nullptr, reinterpret_cast<PFEA2LIST>(more.data()), 0};
    // The level that reads the EA size takes an EAOP2 with a list when it is used for setting.
    EXPECT_EQ(DosSetFileInfo(hf, FIL_QUERYEASIZE, &set, CB_EAOP2_MIN), NO_ERROR);
    // The path route needs write access, which the deny-write open refuses.
    EXPECT_EQ(setEas("new.txt", feaList({{".SUBJECT", asciiValue("t")}})), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(DosClose(hf), NO_ERROR);
    // Results come in the order asked, so index 0 is .SUBJECT. Its "s" came through the handle; a
    // "t" would mean the refused path write had taken effect.
    EXPECT_EQ(queryEas("new.txt", {".SUBJECT", ".TYPE"})[0].second, asciiValue("s"));
}
