// The standard file dialog driven headless on real folders: a zeroed
// record opens on the current folder, folders and drives are entered, a
// typed mask filters, and the answer is a full drive path.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/drive_fixture.h"
#include "platform/frames/desktop_fixture.h"
#include "platform/stddlg/list_items.h"

using namespace pmtest;

namespace {

HWND dialog = 0;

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

// Selects the entry and answers as a double click does; posted, the
// notification runs from the dialog's own loop (for nested modal loops).
void activate(USHORT list, const std::string &text, USHORT code = LN_ENTER, bool post = false) {
    std::vector<std::string> all = items(list);
    auto it = std::find(all.begin(), all.end(), text);
    ASSERT_NE(it, all.end()) << text << " not in " << ::testing::PrintToString(all);
    HWND h = WinWindowFromID(dialog, list);
    WinSendMsg(h, LM_SELECTITEM, MPFROMSHORT(it - all.begin()), MPFROMSHORT(TRUE));
    if (post)
        WinPostMsg(dialog, WM_CONTROL, MPFROM2SHORT(list, code), MPFROMHWND(h));
    else
        WinSendMsg(dialog, WM_CONTROL, MPFROM2SHORT(list, code), MPFROMHWND(h));
}

void typeAndEnter(const char *text) {
    WinSetWindowText(WinWindowFromID(dialog, DID_FILENAME_ED), text);
    WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
}

class FileDialog : public os2test::DriveD {
protected:
    std::string extraDrives() override { return ";E=" + root + "/missing"; }
    void SetUp() override {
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
        std::memset(&fd, 0, sizeof fd);
        fd.cbSize = sizeof fd;
        fd.fl = FDS_OPEN_DIALOG | FDS_CENTER;
    }
    void TearDown() override {
        PmtSetIdleHook(nullptr, nullptr);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        os2test::DriveD::TearDown();
    }
    void run(std::vector<std::function<void()>> steps) {
        Script script(std::move(steps));
        ASSERT_NE(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), 0u);
    }
    HAB hab = 0;
    HMQ hmq = 0;
    FILEDLG fd;
};

TEST_F(FileDialog, ZeroedRecordOpensOnTheCurrentFolder) {
    run({[&] {
             dialog = WinQueryActiveWindow(HWND_DESKTOP);
             EXPECT_EQ(windowText(FID_TITLEBAR), "Open");
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\");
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
    run({[&] { activate(DID_DRIVE_CB, "E:", LN_SELECT, true); },
         [&] {
             char buf[128] = "";
             PmtQueryMessageBoxText(buf, sizeof buf);
             message = buf;
             PmtPressMessageBoxButton(MBID_OK);
         },
         [&] {
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT), "D:\\");
             activate(DID_DRIVE_CB, "C:", LN_SELECT);
             EXPECT_EQ(windowText(DID_DIRECTORY_TXT).substr(0, 3), "C:\\");
             WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
         }});
    EXPECT_EQ(message, "Drive E: is not ready.");
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
}

TEST_F(FileDialog, SaveAsTakesANewNameInAnExistingFolder) {
    fd.fl = FDS_SAVEAS_DIALOG;
    fd.pfnDlgProc = watchingProc;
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

}  // namespace
