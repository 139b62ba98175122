// WinStartApp with real child programs and the end notice through the
// message loop.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "os2.h"
#include "os2test.h"

namespace {

struct EndNotice {
    HAPP happ;
    ULONG code;
};
// Global because a window procedure has no access to the test object. Notices stay here from one
// test to the next, so they are looked up by happ and not by position.
std::vector<EndNotice> notices;

// Receives the end notice that WinStartApp sends to the window given to it: mp1 holds the
// program's handle and mp2 its exit code.
MRESULT EXPENTRY notifyProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_APPTERMINATENOTIFY) {
        notices.push_back({static_cast<HAPP>(LONGFROMMP(mp1)), LONGFROMMP(mp2)});
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class StartApp : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/os2app.XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root + "/work");
        // D: stands for the temporary folder, so D:\work in a test is root + "/work" on disk.
        setenv("OS2_DRIVES", ("C=/;D=" + root).c_str(), 1);
        ASSERT_TRUE(PmtStartHeadless(320, 200));
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_TRUE(WinRegisterClass(hab, "EndNotify", notifyProc, 0, 0));
        // An object window is never shown; it exists here only to receive the end notices.
        hwnd = WinCreateWindow(HWND_OBJECT, "EndNotify", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(hwnd, NULLHANDLE);
    }
    void TearDown() override {
        WinDestroyWindow(hwnd);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        std::filesystem::remove_all(root);
    }

    // Starts a hidden program whose end is reported to hwnd. The casts are needed because the
    // structure's text fields are not const. The result is NULLHANDLE when nothing could be
    // started.
    HAPP start(const char *executable, const char *parameters, const char *folder = "D:\\work") {
        PROGDETAILS details{};
        details.Length = 72;
        details.progt.progc = PROG_WINDOWABLEVIO;
        details.progt.fbVisible = SHE_INVISIBLE;
        details.pszExecutable = const_cast<PSZ>(executable);
        details.pszParameters = const_cast<PSZ>(parameters);
        details.pszStartupDir = const_cast<PSZ>(folder);
        details.swpInitial.fl = 0;
        return WinStartApp(hwnd, &details, nullptr, nullptr, SAF_INSTALLEDCMDLINE | SAF_STARTCHILDAPP);
    }

    // Runs the message loop until the end notice of `happ` has come.
    EndNotice waitForEnd(HAPP happ) {
        // The list is searched before each WinGetMsg, because a notice that has already been
        // dispatched would not come again and the loop would block.
        QMSG qmsg;
        while (std::none_of(notices.begin(), notices.end(), [&](const EndNotice &n) { return n.happ == happ; }) &&
               WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &qmsg);
        for (const EndNotice &n : notices)
            if (n.happ == happ) return n;
        // Reached when WM_QUIT ends the loop first; the null handle lets a caller tell this from a
        // real exit code of 0.
        return {NULLHANDLE, 0};
    }

    // A file that does not exist yet gives an empty list, which lets a test poll until the child
    // has written its lines.
    std::vector<std::string> output(const std::string &name) {
        std::ifstream in(root + "/work/" + name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string root;
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND hwnd = NULLHANDLE;
};

}  // namespace

TEST_F(StartApp, HiddenChildReportsItsExitCodeAndArgumentsArriveWhole) {
    HAPP happ = start(TEST_CHILD, "out.txt 3 \"two words\" D:\\work\\file.txt ;echo $HOME|* `x` \"\" last");
    ASSERT_NE(happ, NULLHANDLE);
    EndNotice end = waitForEnd(happ);
    EXPECT_EQ(end.happ, happ);
    EXPECT_EQ(end.code, 3u);
    // The child takes out.txt and 3 for itself and writes the rest. Quotes group words and are
    // dropped, "" stays as an empty argument, a drive path arrives as a host path, and characters
    // special to a shell pass unchanged. null=111 means all three standard handles are /dev/null.
    std::vector<std::string> expected = {"cwd=" + root + "/work", "null=111",          "two words",
                                         root + "/work/file.txt", ";echo", "$HOME|*", "`x`", "", "last"};
    EXPECT_EQ(output("out.txt"), expected);
}

TEST_F(StartApp, ExeNameIsTriedWithoutItsExtension) {
    std::filesystem::create_directories(root + "/bin");
    // copy_file keeps the permission bits, so the copy can be run. The start below must match both
    // folder and file without regard to case and drop ".EXE" to find it.
    std::filesystem::copy_file(TEST_CHILD, root + "/bin/helper");
    HAPP happ = start("D:\\BIN\\HELPER.EXE", "out.txt 0");
    ASSERT_NE(happ, NULLHANDLE);
    EXPECT_EQ(waitForEnd(happ).code, 0u);
    EXPECT_EQ(output("out.txt").size(), 2u);
}

TEST_F(StartApp, ASignalCountsAsFailure) {
    HAPP happ = start(TEST_CHILD, "out.txt signal");
    ASSERT_NE(happ, NULLHANDLE);
    // An end by signal is reported as 128 plus the signal number, 143 for SIGTERM.
    EXPECT_EQ(waitForEnd(happ).code, 128u + SIGTERM);
}

TEST_F(StartApp, WhatCannotStartGivesANullHandle) {
    EXPECT_EQ(start("D:\\no\\such.exe", ""), NULLHANDLE);
    EXPECT_EQ(start("no-such-program-lorquin.exe", ""), NULLHANDLE);
    EXPECT_EQ(start(TEST_CHILD, "out.txt 0", "D:\\missing"), NULLHANDLE);
    // The file exists but is created without execute permission, unlike the missing programs and
    // the missing startup folder above.
    std::ofstream(root + "/plain.exe") << "not a program";
    EXPECT_EQ(start("D:\\plain.exe", ""), NULLHANDLE);
}

TEST_F(StartApp, TerminatingEndsARunningProgramAndReportsIt) {
    // A program that ignores SIGTERM still ends, by SIGKILL, so its code is 128 + 9 = 137.
    const struct {
        const char *mode;
        ULONG code;
    } cases[] = {{"wait", 128u + SIGTERM}, {"stubborn", 128u + SIGKILL}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        HAPP happ = start(TEST_CHILD, (std::string("out.txt ") + c.mode).c_str());
        ASSERT_NE(happ, NULLHANDLE);
        while (output("out.txt").size() < 2) usleep(1000);  // it has started and written its lines
        EXPECT_TRUE(WinTerminateApp(happ));
        EXPECT_EQ(waitForEnd(happ).code, c.code);
        EXPECT_FALSE(WinTerminateApp(happ));  // ended already
        // Without this the next pass would find the old lines at once and terminate its child
        // before it had started properly.
        std::filesystem::remove(root + "/work/out.txt");
    }
}
