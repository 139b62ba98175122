// The standard file dialog driven headless on real folders: a zeroed
// record opens on the current folder, folders and drives are entered, a
// typed mask and the .TYPE drop-down filter, and the answer is a full drive
// path (or, with multiple selection, a list of them).
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/xattr.h>
#include <vector>

#include "platform/dos/drive_fixture.h"
#include "platform/frames/desktop_fixture.h"
#include "platform/stddlg/list_items.h"

using namespace pmtest;

namespace {

// The window the helpers below act on. Set it before calling them: watchingProc does so when
// installed as fd.pfnDlgProc, otherwise a step must fetch the handle itself.
HWND dialog = 0;

// Notes the handle at WM_INITDLG, before the dialog's first step runs, and leaves all behaviour to
// the default procedure.
MRESULT EXPENTRY watchingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) dialog = hwnd;
    return WinDefFileDlgProc(hwnd, msg, mp1, mp2);
}

std::vector<std::string> items(USHORT id) { return listItems(WinWindowFromID(dialog, id)); }

std::string windowText(USHORT id) {
    char buf[260] = "";
    WinQueryWindowText(WinWindowFromID(dialog, id), sizeof buf, buf);
    return buf;
}

// The position of `text` in a list or drop-down; -1, a failure, when missing.
SHORT indexOf(USHORT id, const std::string &text) {
    std::vector<std::string> all = items(id);
    auto it = std::find(all.begin(), all.end(), text);
    if (it != all.end()) return static_cast<SHORT>(it - all.begin());
    // This does not end the test: the caller goes on with -1, and the message shows what the list
    // did hold.
    ADD_FAILURE() << text << " not in " << ::testing::PrintToString(all);
    return -1;
}

// Selects the entry and answers as a double click does.
void activate(USHORT list, const std::string &text) {
    // Selecting alone does not answer the dialog, so the LN_ENTER notice a list box gives on a
    // double click is sent after it. The selection must come first, as the notice does not say
    // which entry is meant.
    HWND h = WinWindowFromID(dialog, list);
    WinSendMsg(h, LM_SELECTITEM, MPFROMSHORT(indexOf(list, text)), MPFROMSHORT(TRUE));
    WinSendMsg(dialog, WM_CONTROL, MPFROM2SHORT(list, LN_ENTER), MPFROMHWND(h));
}

// Picks an entry of a drop-down; posted, it is picked from the dialog's
// own loop (for the nested loop of a message box).
void pick(USHORT combo, const std::string &text, bool post = false) {
    HWND h = WinWindowFromID(dialog, combo);
    // The position is looked up now even when the selection is posted, so the list must already
    // hold the text.
    MPARAM at = MPFROMSHORT(indexOf(combo, text));
    // If the selection opens a message box, a sent message returns only after the box is closed,
    // and the step that closes it could not run. A posted one lets this step finish first.
    if (post)
        WinPostMsg(h, LM_SELECTITEM, at, MPFROMSHORT(TRUE));
    else
        WinSendMsg(h, LM_SELECTITEM, at, MPFROMSHORT(TRUE));
}

void command(USHORT id) { WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE)); }

// Puts the text in the file name field and answers with DID_OK. Depending on the text, the dialog
// then filters, changes folder or closes with a file.
void typeAndEnter(const char *text) {
    WinSetWindowText(WinWindowFromID(dialog, DID_FILENAME_ED), text);
    WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
}

class FileDialog : public os2test::DriveD {
protected:
    // E: leads to a folder that is not created, so the drive is mapped but not ready. F: leads to
    // a second temporary folder, which lies outside root and so needs its own removal in TearDown.
    // The leading semicolon joins these to the drives already listed.
    std::string extraDrives() override {
        otherRoot = os2test::makeTempFolder();
        return ";E=" + root + "/missing;F=" + otherRoot;
    }
    void SetUp() override {
        // The base class must go first, since it sets up the D: folder that writeFile fills.
        os2test::DriveD::SetUp();
        writeFile("a.txt");
        writeFile("b.log");
        writeFile(".hidden");
        writeFile("Sub/inner.txt");
        writeFile("Sub/other.dat");
        ASSERT_TRUE(PmtStartHeadless(kScreenCx, kScreenCy));
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        dialog = 0;
        // Each test starts from a record of zeros, so a field it does not set means "not given".
        // The record has no initial values of its own.
        std::memset(&fd, 0, sizeof fd);
        fd.cbSize = sizeof fd;
        fd.fl = FDS_OPEN_DIALOG | FDS_CENTER;
    }
    void TearDown() override {
        // The hook is removed before the queue and anchor go, so it cannot be called while they
        // are being destroyed.
        PmtSetIdleHook(nullptr, nullptr);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        os2test::DriveD::TearDown();
        os2test::removeTree(otherRoot);
    }
    // A .TYPE of several ASCII types (EAT_MVMT), or of one (EAT_ASCII).
    void setTypes(const std::string &relative, const std::vector<std::string> &types, bool multi = true) {
        // Builds the attribute from 16-bit numbers, low byte first. Each type is EAT_ASCII, its
        // length and its characters without a NUL; the EAT_MVMT form puts three more numbers in
        // front, the last being the count. One type "Plain Text" in that form takes 6 + 4 + 10 =
        // 20 bytes.
        std::vector<uint8_t> v;
        auto word = [&](size_t w) {
            v.push_back(static_cast<uint8_t>(w));
            v.push_back(static_cast<uint8_t>(w >> 8));
        };
        // Without this header there is no count, so multi = false is meant for exactly one type.
        if (multi) {
            word(EAT_MVMT);
            word(0);
            word(types.size());
        }
        for (const std::string &t : types) {
            word(EAT_ASCII);
            word(t.size());
            v.insert(v.end(), t.begin(), t.end());
        }
        // Linux keeps ordinary programs' attributes under the prefix "user.", and the OS/2 name
        // .TYPE brings its own dot, hence the two dots.
        ASSERT_EQ(setxattr(host(relative).c_str(), "user..TYPE", v.data(), v.size(), 0), 0);
    }
    // The script must exist before the call, because WinFileDlg returns only when the dialog has
    // closed. One of the steps therefore has to close it, or the test hangs. An answer of Cancel
    // still counts as a dialog that ran, so the result is not 0.
    void run(std::vector<std::function<void()>> steps) {
        Script script(std::move(steps));
        ASSERT_NE(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), 0u);
    }
    HAB hab = 0;
    HMQ hmq = 0;
    FILEDLG fd;
    std::string otherRoot;
};

TEST_F(FileDialog, ZeroedRecordOpensOnTheCurrentFolder) {
    run({[&] {
             // This test leaves pfnDlgProc null to try the plain record, so watchingProc does not
             // run and the handle comes from the active window.
             dialog = WinQueryActiveWindow(HWND_DESKTOP);
             EXPECT_EQ(windowText(FID_TITLEBAR), "Open");
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\");
             // The root of a drive offers no ".." entry; compare the list inside Sub in the next
             // test.
             EXPECT_EQ(items(DID_DIRECTORY_LB), (std::vector<std::string>{"Sub"}));
             EXPECT_EQ(items(DID_FILES_LB), (std::vector<std::string>{".hidden", "a.txt", "b.log"}));
             EXPECT_EQ(items(DID_FILTER_CB), (std::vector<std::string>{"<All Files>"}));
             std::vector<std::string> drives = items(DID_DRIVE_CB);
             EXPECT_NE(std::find(drives.begin(), drives.end(), "D:"), drives.end());
         },
         [&] { WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE)); }});
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
    EXPECT_STREQ(fd.szFullFile, "");
}

TEST_F(FileDialog, NavigatesFiltersAndChooses) {
    fd.pfnDlgProc = watchingProc;
    run({[&] {
             activate(DID_DIRECTORY_LB, "Sub");
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\Sub");
             EXPECT_EQ(items(DID_DIRECTORY_LB), (std::vector<std::string>{".."}));
             typeAndEnter("*.txt");
             EXPECT_EQ(items(DID_FILES_LB), (std::vector<std::string>{"inner.txt"}));
             activate(DID_DIRECTORY_LB, "..");
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\");
             EXPECT_EQ(items(DID_FILES_LB), (std::vector<std::string>{"a.txt"}));
             // The name is relative to the folder shown and is not held to the *.txt mask. It
             // matches without regard to case, and the answer carries the spelling found on disk.
             typeAndEnter("sub\\OTHER.DAT");
         }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, "D:\\Sub\\other.dat");
}

TEST_F(FileDialog, DoubleClickChoosesAFile) {
    fd.pfnDlgProc = watchingProc;
    run({[&] { activate(DID_FILES_LB, "b.log"); }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, "D:\\b.log");
}

TEST_F(FileDialog, DriveThatIsNotReadyAnswersWithAMessage) {
    fd.pfnDlgProc = watchingProc;
    std::string message;
    // The steps cross two message loops: the first posts the choice, the second runs inside the
    // message box and closes it, and the third finds the dialog back on D:.
    run({[&] { pick(DID_DRIVE_CB, "E:", true); },
         [&] {
             char buf[128] = "";
             PmtQueryMessageBoxText(buf, sizeof buf);
             message = buf;
             PmtPressMessageBoxButton(MBID_OK);
         },
         [&] {
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\");
             EXPECT_EQ(windowText(DID_DRIVE_CB), "D:");
             pick(DID_DRIVE_CB, "C:");
             // Only the drive is compared, since this test does not fix which folder of C: is
             // current.
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT).substr(0, 3), "C:\\");
             WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
         }});
    EXPECT_EQ(message, "Drive E: is not ready.");
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
}

TEST_F(FileDialog, SaveAsTakesANewNameInAnExistingFolder) {
    fd.fl = FDS_SAVEAS_DIALOG;
    fd.pfnDlgProc = watchingProc;
    // The starting name is relative and the file does not exist: the dialog must split it into the
    // folder D:\Sub and the name new.txt.
    std::strcpy(fd.szFullFile, "Sub\\new.txt");
    run({[&] {
             EXPECT_EQ(windowText(FID_TITLEBAR), "Save As");
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\Sub");
             EXPECT_EQ(windowText(DID_FILENAME_ED), "new.txt");
             typeAndEnter("new.txt");
         }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, "D:\\Sub\\new.txt");
}

TEST_F(FileDialog, TypeListFiltersByTheTypeAttribute) {
    // The three files cover both layouts of the attribute: a list of one, a list of two, and a
    // single type without a list. b.log must therefore show up under either of its types.
    setTypes("a.txt", {"Plain Text"});
    setTypes("b.log", {"Log File", "Plain Text"});
    writeFile("c.cmd");
    setTypes("c.cmd", {"OS/2 Command File"}, false);
    PSZ types[] = {(PSZ) "Plain Text", (PSZ) "Log File", (PSZ) "OS/2 Command File", nullptr};
    fd.papszITypeList = reinterpret_cast<PAPSZ>(types);
    fd.pszIType = (PSZ) "Log File";
    fd.pfnDlgProc = watchingProc;
    struct Case {
        const char *type;
        std::vector<std::string> files;
    };
    // These run in order in one open dialog. "Log File" stands last because the checks after the
    // loop, up to the reported type, rely on it still being chosen.
    const Case cases[] = {
        {"Plain Text", {"a.txt", "b.log"}},
        {"OS/2 Command File", {"c.cmd"}},
        {"<All Files>", {".hidden", "a.txt", "b.log", "c.cmd"}},
        {"Log File", {"b.log"}},
    };
    run({[&] {
             EXPECT_EQ(items(DID_FILTER_CB),
                       (std::vector<std::string>{"<All Files>", "Plain Text", "Log File", "OS/2 Command File"}));
             EXPECT_EQ(windowText(DID_FILTER_CB), "Log File");
             EXPECT_EQ(items(DID_FILES_LB), (std::vector<std::string>{"b.log"}));
             for (const Case &c : cases) {
                 pick(DID_FILTER_CB, c.type);
                 EXPECT_EQ(items(DID_FILES_LB), c.files) << c.type;
             }
             typeAndEnter("*.log");  // the typed mask and the type both hold
             EXPECT_EQ(items(DID_FILES_LB), (std::vector<std::string>{"b.log"}));
             activate(DID_FILES_LB, "b.log");
         }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, "D:\\b.log");
    // The number is a position in papszITypeList, not in the drop-down: "Log File" is entry 1
    // there, but 2 on screen because "<All Files>" comes first.
    EXPECT_EQ(fd.sEAType, 1);
}

TEST_F(FileDialog, SaveAsReportsTheTypeAndWritesNothing) {
    PSZ types[] = {(PSZ) "Plain Text", (PSZ) "Log File", nullptr};
    fd.fl = FDS_SAVEAS_DIALOG;
    fd.papszITypeList = reinterpret_cast<PAPSZ>(types);
    fd.pfnDlgProc = watchingProc;
    run({[&] {
             // When saving, the file list is shown but cannot be used unless FDS_ENABLEFILELB is
             // given, as in the second half.
             EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(dialog, DID_FILES_LB)));
             pick(DID_FILTER_CB, "Log File");
             typeAndEnter("new.log");
         }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, "D:\\new.log");
    EXPECT_EQ(fd.sEAType, 1);
    EXPECT_FALSE(std::filesystem::exists(host("new.log")));

    fd.fl = FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    // The record still holds the last answer, which would otherwise serve as the starting name.
    fd.szFullFile[0] = 0;
    run({[&] {
             EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(dialog, DID_FILES_LB)));
             activate(DID_FILES_LB, "a.txt");  // an existing file: chosen with no question
         }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, "D:\\a.txt");
    // No type was picked this time, so "<All Files>" holds, which has no position in the caller's
    // list.
    EXPECT_EQ(fd.sEAType, -1);
}

TEST_F(FileDialog, MultipleSelectionHandsOutAListToFree) {
    fd.fl |= FDS_MULTIPLESEL;
    fd.pfnDlgProc = watchingProc;
    run({[&] {
             HWND files = WinWindowFromID(dialog, DID_FILES_LB);
             EXPECT_TRUE(WinQueryWindowULong(files, QWL_STYLE) & LS_EXTENDEDSEL);
             // The list holds .hidden, a.txt and b.log, so positions 1 and 2 are the last two
             // files.
             WinSendMsg(files, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
             WinSendMsg(files, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
             EXPECT_EQ(windowText(DID_FILENAME_ED), "a.txt");
             command(DID_OK_PB);
         }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    // The first selected file is given here as well as in the list.
    EXPECT_STREQ(fd.szFullFile, "D:\\a.txt");
    ASSERT_EQ(fd.ulFQFCount, 2u);
    ASSERT_NE(fd.papszFQFName, nullptr);
    PSZ *names = *fd.papszFQFName;  // PAPSZ points to an array declared with one element
    EXPECT_STREQ(names[0], "D:\\a.txt");
    EXPECT_STREQ(names[1], "D:\\b.log");
    EXPECT_EQ(names[2], nullptr);
    // An array the dialog did not hand out must be refused, even though it has the same shape and
    // text as a real list.
    PSZ foreign[] = {(PSZ) "D:\\a.txt", nullptr};
    EXPECT_FALSE(WinFreeFileDlgList(reinterpret_cast<PAPSZ>(foreign)));
    EXPECT_TRUE(WinFreeFileDlgList(fd.papszFQFName));
    EXPECT_FALSE(WinFreeFileDlgList(fd.papszFQFName));  // once only
    EXPECT_TRUE(WinFreeFileDlgList(nullptr));

    // A typed name is a list of one.
    run({[&] { typeAndEnter("Sub\\inner.txt"); }});
    ASSERT_EQ(fd.ulFQFCount, 1u);
    EXPECT_STREQ((*fd.papszFQFName)[0], "D:\\Sub\\inner.txt");
    EXPECT_TRUE(WinFreeFileDlgList(fd.papszFQFName));
}

TEST_F(FileDialog, DriveListRestrictsTheDrives) {
    std::ofstream(otherRoot + "/f.txt") << "";
    // A drive may be named without its colon and in lower case. One that is not mapped is left out
    // without an error as long as others remain, so the drop-down offers D: and F:.
    PSZ drives[] = {(PSZ) "D:", (PSZ) "f", (PSZ) "Q:", nullptr};  // Q: is not mapped
    fd.papszIDriveList = reinterpret_cast<PAPSZ>(drives);
    fd.pszIDrive = (PSZ) "F:";
    fd.pfnDlgProc = watchingProc;
    run({[&] {
             EXPECT_EQ(items(DID_DRIVE_CB), (std::vector<std::string>{"D:", "F:"}));
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "F:\\");
             EXPECT_EQ(items(DID_FILES_LB), (std::vector<std::string>{"f.txt"}));
             pick(DID_DRIVE_CB, "D:");
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\");
             EXPECT_EQ(items(DID_FILES_LB), (std::vector<std::string>{".hidden", "a.txt", "b.log"}));
             typeAndEnter("C:\\");  // not offered: refused
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\");
             typeAndEnter("F:\\f.txt");
         }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, "F:\\f.txt");

    struct Bad {
        const char *drive;
        std::vector<const char *> list;
    };
    // In turn: a starting drive outside the list, one that is not mapped, a path in place of a
    // drive, a malformed list entry, and a list of which no drive is left.
    const Bad bad[] = {{"C:", {"D:", "F:"}}, {"Q:", {}}, {"D:\\Sub", {}}, {nullptr, {"DX"}}, {nullptr, {"Q:"}}};
    for (const Bad &b : bad) {
        std::vector<PSZ> list;
        for (const char *d : b.list) list.push_back(const_cast<PSZ>(d));
        list.push_back(nullptr);
        fd.pszIDrive = const_cast<PSZ>(b.drive);
        // The array must outlive the call and end in a null. A null list means no restriction, so
        // in those cases only pszIDrive can be at fault.
        fd.papszIDriveList = b.list.empty() ? nullptr : reinterpret_cast<PAPSZ>(list.data());
        // No script runs here: the call has to fail before a dialog opens, since nothing would
        // close it.
        EXPECT_EQ(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), 0u) << (b.drive ? b.drive : "list");
        EXPECT_EQ(fd.lSRC, FDS_ERR_INVALID_DRIVE);
    }
}

ULONG helpRequests = 0;
USHORT helpFrom = 0;

// Stands in for an application that owns the dialog: help requests go to the owner, with the id of
// the button in the low half of mp1.
MRESULT EXPENTRY helpOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_HELP) {
        ++helpRequests;
        helpFrom = SHORT1FROMMP(mp1);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(FileDialog, HelpAndApplyButtons) {
    struct Case {
        ULONG fl;
        bool help, apply;
    };
    const Case cases[] = {{0, false, false}, {FDS_HELPBUTTON, true, false}, {FDS_HELPBUTTON | FDS_APPLYBUTTON, true, true}};
    fd.pfnDlgProc = watchingProc;
    for (const Case &c : cases) {
        fd.fl = FDS_OPEN_DIALOG | c.fl;
        run({[&] {
            // Each button exists only when its flag is set, rather than being hidden or disabled.
            EXPECT_EQ(WinWindowFromID(dialog, DID_HELP_PB) != 0, c.help) << c.fl;
            EXPECT_EQ(WinWindowFromID(dialog, DID_APPLY_PB) != 0, c.apply) << c.fl;
            command(DID_CANCEL_PB);
        }});
        EXPECT_EQ(fd.lReturn, DID_CANCEL);
    }

    WinRegisterClass(hab, "HelpOwner", helpOwnerProc, 0, 0);
    // The desktop cannot count help requests, so this part needs an owner of its own and calls
    // WinFileDlg directly instead of through run. fd.fl still holds the last case, with both
    // buttons.
    HWND owner = WinCreateWindow(HWND_DESKTOP, "HelpOwner", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1, nullptr, nullptr);
    fd.pszOKButton = (PSZ) "Import";
    Script script({[&] {
                       EXPECT_EQ(windowText(DID_OK_PB), "Import");
                       // The result is checked in the next step, which gives messages posted by
                       // the click time to arrive.
                       WinSendMsg(WinWindowFromID(dialog, DID_HELP_PB), BM_CLICK, nullptr, nullptr);
                   },
                   [&] {
                       EXPECT_EQ(helpRequests, 1u);
                       EXPECT_EQ(helpFrom, DID_HELP_PB);
                       WinSetWindowText(WinWindowFromID(dialog, DID_FILENAME_ED), "a.txt");
                       WinSendMsg(WinWindowFromID(dialog, DID_APPLY_PB), BM_CLICK, nullptr, nullptr);
                   },
                   [&] {
                       EXPECT_STREQ(fd.szFullFile, "D:\\a.txt");  // applied, still open
                       command(DID_CANCEL_PB);
                   }});
    ASSERT_NE(WinFileDlg(HWND_DESKTOP, owner, &fd), 0u);
    // Shows that all three steps ran, since a dialog that closed early would have skipped the
    // checks in the later ones. Cancel is the final answer even though a file was applied before.
    EXPECT_EQ(script.done(), 3u);
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
    WinDestroyWindow(owner);
}

}  // namespace
