// The entry function run whole, headless, the way a user meets it: the
// idle hook plays the user, and each run is judged by its exit code, its
// messages, the profile it leaves and the temporary folder it does not.
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>

#include "queldo/browse/main_lists.h"
#include "queldo/program_run.h"
#include "res/resource_ids.h"
#include "mainwin/main_dialog.h"
#include "shell/heap.h"

using namespace queldotest;

namespace {

using QueldoMain = ProgramRun;

TEST_F(QueldoMain, CorruptedProfileEndsWithCodeTwo) {
    writeProfile({{"mask", "len", "25"}});
    MessageBoxes boxes;
    EXPECT_EQ(run({"-pD:\\my.ini"}), 2);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Profile corrupted! Delete queldo.ini"});
    EXPECT_FALSE(tempFolderLeft());
}

// A file that is no profile at all is named at start, and the run leaves
// it as it was.
TEST_F(QueldoMain, AFileThatIsNoProfileIsReportedAndKept) {
    const std::string noise = "\x13\x37 not a profile \xff\xfe";
    writeFile("my.ini", noise);
    User user({[] { press(VK_ENTER); },  // the product information
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
    EXPECT_EQ(user.messages(), std::vector<std::string>{"The settings cannot be read from D:\\my.ini! The standard "
                                                        "settings are used, and the file is left as it is."});
    std::ifstream file(host("my.ini"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), noise);
    EXPECT_FALSE(tempFolderLeft());
}

TEST_F(QueldoMain, NoTemporaryFolderEndsWithCodeTwo) {
    const std::string deep(250, 'd');  // no numbered name fits below it
    std::filesystem::create_directory(host(deep));
    setenv("TMP", ("D:\\" + deep).c_str(), 1);
    MessageBoxes boxes;
    EXPECT_EQ(run({"-pD:\\my.ini"}), 2);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to create temporary path!"});
}

// Every way a user ends a run goes through the one close handling: the
// settings are saved, the temporary folder goes, the exit code is 0.
struct CloseCase {
    const char *name;
    std::function<void(HWND main)> close;
};

const CloseCase kCloses[] = {
    {"Alt+F4", [](HWND) { press(VK_F4, true); }},
    {"close button", [](HWND main) { clickCloseButton(main); }},
    {"Exit command", [](HWND main) { WinPostMsg(main, WM_COMMAND, MPFROMSHORT(CMD_EXIT), 0); }},
    {"system shut-down", nullptr},  // the user does nothing more: the session ends
    {"termination signal", [](HWND) { std::raise(SIGTERM); }},
    {"two closes in a row",
     [](HWND main) {
         WinPostMsg(main, WM_CLOSE, 0, 0);
         WinPostMsg(main, WM_CLOSE, MPFROMLONG(1), 0);
     }},
};

TEST_F(QueldoMain, EveryCloseSavesTheSettingsAndRemovesTheTemporaryFolder) {
    for (const CloseCase &c : kCloses) {
        SCOPED_TRACE(c.name);
        writeProfile({{"gen", "nologo", "1"}, {"gen", "subj", "-25"}});
        std::vector<User::Step> steps{[this] {
            ASSERT_NE(topLevelWindow(DLG_MAIN), 0u);
            EXPECT_TRUE(tempFolderLeft());  // the run's own, in TMP
        }};
        if (c.close) steps.push_back([&c] { c.close(topLevelWindow(DLG_MAIN)); });
        User user(steps);
        EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
        EXPECT_EQ(user.outlivedTheSteps(), !c.close);  // each close ends the run by itself
        EXPECT_TRUE(user.messages().empty());
        EXPECT_FALSE(tempFolderLeft());
        EXPECT_EQ(stored("gen", "subj"), "-25");
        EXPECT_EQ(stored("mask", "len"), "19");  // written by the close, not before
        EXPECT_EQ(storedSize("mask", "ext"), 19u);  // and only once, while the list was there
        EXPECT_EQ(storedSize("imp", "unarc"), 69u);
        std::filesystem::remove(host("my.ini"));
    }
}

TEST_F(QueldoMain, AChildProgramStillRunningIsEndedAndItsOutputRemoved) {
    writeProfile({{"gen", "nologo", "1"}, {"imp", "file2imp", "out.txt"}});
    User user({[this] {
                   HWND main = topLevelWindow(DLG_MAIN);
                   AppData *app = appDataOf(main);
                   PROGDETAILS details{};
                   details.Length = 72;
                   details.pszExecutable = const_cast<PSZ>("sh");
                   details.pszParameters =
                       const_cast<PSZ>("-c \"echo $$ > ../pid.txt; echo text > out.txt; exec sleep 60\"");
                   details.pszStartupDir = app->tempPath;
                   app->importing.userProgram.happ = WinStartApp(main, &details, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
                   ASSERT_NE(app->importing.userProgram.happ, NULLHANDLE);
                   while (!std::filesystem::exists(host("tmp/-9999999/out.txt"))) usleep(1000);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
    EXPECT_FALSE(tempFolderLeft());
    pid_t child = 0;
    std::ifstream(host("tmp/pid.txt")) >> child;
    ASSERT_GT(child, 0);
    EXPECT_NE(kill(child, 0), 0) << "the program is still running";
    kill(child, SIGKILL);
}

TEST_F(QueldoMain, TheMainWindowOpensWhereItWasLeft) {
    writeProfile({{"gen", "nologo", "1"}});
    SWP moved{};
    User first({[] { WinSetWindowPos(topLevelWindow(DLG_MAIN), 0, 37, 42, 0, 0, SWP_MOVE); },
                [] { press(VK_F4, true); }});
    ASSERT_EQ(run({"-pD:\\my.ini"}), 0);
    User second({[&moved] { WinQueryWindowPos(topLevelWindow(DLG_MAIN), &moved); }, [] { press(VK_F4, true); }});
    ASSERT_EQ(run({"-pD:\\my.ini"}), 0);
    EXPECT_EQ(moved.x, 37);
    EXPECT_EQ(moved.y, 42);
}

TEST_F(QueldoMain, AnUnwritableProfileIsReported) {
    // The profile's folder is gone by the time the run ends (a file stands
    // in its place), which holds for every user, root included.
    User user({[] { press(VK_ENTER); },  // the product information
               [this] { writeFile("cfg"); },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\cfg\\my.ini"}), 0);
    EXPECT_EQ(user.messages(), std::vector<std::string>{"Unable to save the settings to D:\\cfg\\my.ini!"});
    EXPECT_FALSE(tempFolderLeft());
}

// While the exit's message shows, the main window is disabled under it, and
// what still reaches the window (pointer moves, a maximize and restore from
// the window list) finds its layout intact.
TEST_F(QueldoMain, TheWindowOutlivesTheExitsMessageWhole) {
    writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
    struct Script {
        std::function<void()> removeProfileFolder;
        int step = 0;
        bool enabledUnderTheBox = true;
        std::string message;
    } script{[this] { writeFile("cfg"); }};
    PmtSetIdleHook(
        [](void *self) -> BOOL {
            auto *s = static_cast<Script *>(self);
            HWND main = topLevelWindow(DLG_MAIN);
            if (HWND box = PmtFindMessageBox()) {
                char text[256];
                PmtQueryMessageBoxText(text, sizeof text);
                s->message = text;
                s->enabledUnderTheBox = WinIsWindowEnabled(main);
                for (LONG x = 0; x < 640; x += 20) PmtPointerMove(x, 240);
                WinSetWindowPos(main, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
                WinSetWindowPos(main, 0, 0, 0, 0, 0, SWP_RESTORE);
                PmtRunUntilIdle();
                PmtPressMessageBoxButton(MBID_OK);
                (void)box;
                return TRUE;
            }
            switch (s->step++) {
            case 0:
                s->removeProfileFolder();
                return TRUE;
            case 1:
                press(VK_F4, true);
                return TRUE;
            default:
                return FALSE;
            }
        },
        &script);
    EXPECT_EQ(run({"-pD:\\cfg\\my.ini"}), 0);
    PmtSetIdleHook(nullptr, nullptr);
    EXPECT_EQ(script.message, "Unable to save the settings to D:\\cfg\\my.ini!");
    EXPECT_FALSE(script.enabledUnderTheBox);
    EXPECT_FALSE(tempFolderLeft());
}

TEST_F(QueldoMain, EachFailedWindowAllocationIsReportedAndTheRunStillSaves) {
    const char *messages[] = {"Allocation for array of selected files failed!",
                              "Allocation for control position structures failed!"};
    for (int failing = 0; failing < 2; ++failing) {
        SCOPED_TRACE(messages[failing]);
        writeProfile({{"gen", "nologo", "1"}});
        // The settings take the first two blocks (masks, unarchivers).
        User user({[] { press(VK_F4, true); }});
        queldoFailAllocationsFrom(3 + failing);
        int exitCode = run({"-pD:\\my.ini"});
        queldoFailAllocationsFrom(0);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(user.messages(), std::vector<std::string>{messages[failing]});
        EXPECT_EQ(stored("mask", "len"), "19");
        EXPECT_FALSE(tempFolderLeft());
    }
}

TEST_F(QueldoMain, TheSubjectFieldTakesTheStoredLengthWithinItsLimits) {
    const struct {
        const char *stored;
        LONG accepted;
    } cases[] = {{"100", 100}, {"-40", 40}, {"0", 40}, {"1", 1}, {"300", 255}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        writeProfile({{"gen", "nologo", "1"}, {"gen", "subj", c.stored}});
        LONG typed = -1;
        User user({[&typed] {
            HWND subject = WinWindowFromID(topLevelWindow(DLG_MAIN), ID_SUBJECT);
            WinSetFocus(HWND_DESKTOP, subject);
            PmtType(std::string(300, 'x').c_str());
            PmtRunUntilIdle();
            typed = WinQueryWindowTextLength(subject);
            press(VK_F4, true);
        },
                   discardEdits});  // the typed subject is not kept
        EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
        EXPECT_EQ(typed, c.accepted);
        EXPECT_EQ(stored("gen", "subj"), c.stored);  // the stored value is kept as it was
    }
}

TEST_F(QueldoMain, TheWindowOpensInTheFolderTheCommandLineNamed) {
    std::filesystem::create_directories(host("Folder/Sub"));
    writeFile("Folder/File.txt");
    const std::string hostFile = host("Folder/File.txt");
    // What the window shows: the current folder, the title, the chosen file
    // items and the last item of the folder list.
    const struct {
        std::vector<const char *> args;
        const char *current, *title, *chosen, *folder;
        size_t usages;
    } cases[] = {
        {{"D:\\Folder\\File.txt"}, "Folder", "D:\\Folder\\File.txt", "File.txt", "Folder", 0},
        {{"D:\\Folder\\Sub"}, "Folder\\Sub", "D:\\Folder\\Sub\\.", ".", "Sub", 0},
        {{"D:\\Folder\\FILE.TXT"}, "Folder", "D:\\Folder\\File.txt", "File.txt", "Folder", 0},
        {{hostFile.c_str()}, "Folder", "D:\\Folder\\File.txt", "File.txt", "Folder", 0},
        // A rejected name changes nothing: the one before counts.
        {{"D:\\Folder", "Missing.txt"}, "Folder", "D:\\Folder\\.", ".", "Folder", 1},
        {{"D:\\Folder\\File.txt", "D:\\Folder Missing.txt"}, "Folder", "D:\\Folder\\File.txt", "File.txt", "Folder", 1},
        // Not ready, cancelled: the rest is ignored. A root lists no ".".
        {{"E:\\x", "D:\\Folder\\Sub"}, "", "D:\\.", "", "D:\\", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.back());
        writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
        ASSERT_EQ(DosSetCurrentDir("D:\\"), NO_ERROR);
        std::string current = "(not asked)", title, chosen, folder;
        User user({[&] {
            char text[kTextSize];
            ULONG cb = sizeof text;
            if (DosQueryCurrentDir(0, reinterpret_cast<PBYTE>(text), &cb) == NO_ERROR) current = text;
            title = titleOf(mainWindow());
            for (SHORT index : selectedOf(ID_FILE_LIST)) chosen += itemsOf(ID_FILE_LIST)[index];
            folder = itemsOf(ID_FOLDER_LIST)[appDataOf(mainWindow())->browsing.folderDepth];
            press(VK_F4, true);
        }});
        std::vector<const char *> args{"-pD:\\my.ini"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), 0);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(std::count(user.messages().begin(), user.messages().end(),
                             std::string("Lorquin V. 0.76.51\nUse:\nQUELDO [-pProfile] [filespec]\n")),
                  static_cast<long>(c.usages));
    }
}

TEST_F(QueldoMain, HelpPrintsTheUsageAndEndsAtOnce) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Lorquin V. 0.76.51\nUse:\nQUELDO [-pProfile] [filespec]\n");
    EXPECT_FALSE(std::filesystem::exists(host("tmp/-9999999")));
}

// A stored start folder is used only when it is a full path on a mapped
// drive; anything else starts in the current folder without a question.
TEST_F(QueldoMain, AStoredStartFolderThatIsNoFullPathIsIgnored) {
    std::filesystem::create_directories(host("Folder"));
    for (const char *stored : {"D", "/home/x", "D:", "Q:\\x", "D:\\Folder"}) {
        SCOPED_TRACE(stored);
        writeProfile({{"gen", "nologo", "1"}, {"gen", "path", stored}});
        ASSERT_EQ(DosSetCurrentDir("D:\\"), NO_ERROR);
        std::string title;
        User user({[&title] {
            title = titleOf(mainWindow());
            press(VK_F4, true);
        }});
        // A rejected name on the command line first, as a stale folder.
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\Missing\\x.txt"}), 0);
        EXPECT_EQ(title, std::strcmp(stored, "D:\\Folder") == 0 ? "D:\\Folder\\." : "D:\\.");
        EXPECT_EQ(user.messages().size(), 1u);  // the usage only
    }
}

// The product information window at start, on the size of screen its place
// is given for.
class Logo : public QueldoMain {
protected:
    SIZEL desktopSize() const override { return {1024, 768}; }
};

struct LogoCase {
    const char *name;
    std::function<void(HWND logo)> dismiss;
};

const LogoCase kLogoDismissals[] = {
    {"Enter", [](HWND) { press(VK_ENTER); }},
    {"Esc", [](HWND) { press(VK_ESC); }},
    {"OK", [](HWND logo) { click(centreOf(WinWindowFromID(logo, ID_LOGO_OK))); }},
    {"close button", [](HWND logo) { clickCloseButton(logo); }},
};

TEST_F(Logo, ShownCentredBeforeTheMainWindowAndEndedEveryWay) {
    for (const LogoCase &c : kLogoDismissals) {
        SCOPED_TRACE(c.name);
        SWP place{};
        bool mainBefore = true;
        bool mainAfter = false;
        User user({[&] {
                       HWND logo = topLevelWindow(DLG_PRODUCT_INFO);
                       ASSERT_NE(logo, 0u);
                       WinQueryWindowPos(logo, &place);
                       mainBefore = topLevelWindow(DLG_MAIN) != 0;
                       keepScreenshot("product-info.png");
                       c.dismiss(logo);
                   },
                   [&] {
                       mainAfter = topLevelWindow(DLG_MAIN) != 0;
                       EXPECT_EQ(topLevelWindow(DLG_PRODUCT_INFO), 0u);
                       press(VK_F4, true);
                   }});
        EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
        EXPECT_EQ(place.x, 352);
        EXPECT_EQ(place.y, 284);
        EXPECT_EQ(place.cx, 320);
        EXPECT_EQ(place.cy, 200);
        EXPECT_FALSE(mainBefore);
        EXPECT_TRUE(mainAfter);
        std::filesystem::remove(host("my.ini"));
    }
}

}  // namespace
