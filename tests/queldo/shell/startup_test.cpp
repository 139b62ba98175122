// Start-up: the profile path, the temporary folder and the command line.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "browse/path_services.h"
#include "shell/startup.h"
#include "shell/temp_folder.h"
#include "shell_fixture.h"

using namespace queldotest;

namespace {

const char kUsage[] = "Lorquin V. 0.76.51\nUse:\nQUELDO [-pProfile] [filespec]\n";

TEST(ProfilePath, ReplacesTheFileNamesExtension) {
    const char *cases[][2] = {
        {"C:\\TOOLS\\QUELDO.EXE", "C:\\TOOLS\\QUELDO.ini"},
        {"C:\\TOOLS\\queldo", "C:\\TOOLS\\queldo.ini"},
        {"C:\\MY.DIR\\QUELDO", "C:\\MY.DIR\\QUELDO.ini"},  // a folder's dot is not an extension
        {"C:\\a\\b.c.exe", "C:\\a\\b.c.ini"},
    };
    for (auto &c : cases) {
        char profile[kTextSize];
        ASSERT_TRUE(deriveProfilePath(c[0], profile));
        EXPECT_STREQ(profile, c[1]) << c[0];
    }
    char profile[kTextSize];
    std::string longest = "C:\\" + std::string(kTextSize - 6, 'a');  // 254 characters, no room for ".ini"
    EXPECT_FALSE(deriveProfilePath(longest.c_str(), profile));
}

class TempFolder : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        std::filesystem::create_directories(host("Prog"));
        std::filesystem::create_directories(host("Temp"));
    }
    // The temporary folder made with the program file at D:\Prog\queldo.
    std::string create() {
        std::strcpy(app.tempPath, "D:\\Prog\\queldo");
        return createTempFolder(app.tempPath) ? app.tempPath : "(failed)";
    }
};

TEST_F(TempFolder, BaseFromTheEnvironmentOrTheProgramsFolder) {
    const struct {
        const char *tmp, *temp, *expected;
    } cases[] = {
        {"D:\\Temp", nullptr, "D:\\Temp\\-9999999"},
        {"D:\\Temp", nullptr, "D:\\Temp\\-9999998"},  // the first name is taken now
        {nullptr, "D:\\Temp", "D:\\Temp\\-9999997"},
        {"D:\\Missing", "D:\\Temp", "D:\\Prog\\-9999999"},  // TEMP is not tried when TMP is set
        {nullptr, nullptr, "D:\\Prog\\-9999997"},
        {"D:\\file.txt", nullptr, "D:\\Prog\\-9999996"},  // a file is no base
        {"Temp", nullptr, "D:\\Temp\\-9999996"},          // made a full path
    };
    writeFile("file.txt");
    for (const auto &c : cases) {
        c.tmp ? setenv("TMP", c.tmp, 1) : unsetenv("TMP");
        c.temp ? setenv("TEMP", c.temp, 1) : unsetenv("TEMP");
        EXPECT_EQ(create(), c.expected);
        // Only the user may look into it, whatever the umask.
        std::string made = host(std::string(c.expected).substr(3));
        std::replace(made.begin(), made.end(), '\\', '/');
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all) << made;
        if (std::string(c.expected) == "D:\\Prog\\-9999999") writeFile("Prog/-9999998");  // a file takes the name too
    }
}

TEST_F(TempFolder, ABaseThatRefusesFoldersFailsAtOnce) {
    // No numbered name fits in a path below this folder.
    const std::string deep(250, 'd');
    std::filesystem::create_directory(host(deep));
    setenv("TMP", ("D:\\" + deep).c_str(), 1);
    MessageBoxes boxes;
    EXPECT_EQ(create(), "(failed)");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to create temporary path!"});
}

// The programs' output files are named by the user's settings; only plain
// names in the work folder are ever opened or deleted.
TEST(OutputName, OnlyAPlainNameInTheWorkFolderIsTaken) {
    const struct {
        const char *name;
        bool plain;
    } cases[] = {{"file_id.diz", true}, {"desc out.txt", true}, {"", false},        {".", false},
                 {"..", false},         {"..\\x", false},       {"sub\\x", false}, {"sub/x", false},
                 {"C:x", false},        {"*.diz", false},       {"a?.txt", false},   {"...", true}};
    for (const auto &c : cases) EXPECT_EQ(isPlainOutputName(c.name), c.plain) << c.name;
}

TEST_F(TempFolder, RemovalTakesTheProgramsOutputFilesAndNothingElse) {
    setenv("TMP", "D:\\Temp", 1);
    ASSERT_TRUE(loadSettings(hab, "D:\\none.ini", &app.settings));  // the default unarchiver: file_id.diz
    std::strcpy(app.settings.import.userImportFile, "out.txt");

    ASSERT_EQ(create(), "D:\\Temp\\-9999999");
    writeFile("Temp/-9999999/file_id.diz", "text");
    writeFile("Temp/-9999999/out.txt");
    removeTempFolder(app.tempPath, &app.settings);
    EXPECT_FALSE(std::filesystem::exists(host("Temp/-9999999")));

    // Anything else stays, with the folder; a name that leads outside the
    // folder deletes nothing there.
    ASSERT_EQ(create(), "D:\\Temp\\-9999999");
    writeFile("Temp/-9999999/mine.txt");
    writeFile("Temp/victim.txt");
    std::strcpy(app.settings.import.userImportFile, "..\\victim.txt");
    removeTempFolder(app.tempPath, &app.settings);
    EXPECT_TRUE(std::filesystem::exists(host("Temp/-9999999/mine.txt")));
    EXPECT_TRUE(std::filesystem::exists(host("Temp/victim.txt")));
    freeSettings(&app.settings);
}

class CommandLine : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        std::filesystem::create_directories(host("Folder/Sub"));
        writeFile("Folder/File.txt");
        writeFile("Folder/Other.txt");
        ASSERT_EQ(DosSetCurrentDir("D:\\Folder"), NO_ERROR);
        std::strcpy(app.profilePath, "D:\\Prog\\queldo.ini");
    }
};

struct CommandLineCase {
    std::vector<const char *> args;
    std::vector<ULONG> answers;  // to the message boxes, in order
    const char *profile, *dir, *name;
    int usages;
};

// Arguments one character longer than a path can be.
const std::string kLongName(kTextSize, 'a');
const std::string kLongProfile = "-p" + kLongName;
const std::string kLongDriveSpec = "D:\\" + kLongName;

const CommandLineCase kCommandLines[] = {
    {{}, {}, "D:\\Prog\\queldo.ini", "", "", 0},
    {{"-pD:\\cfg\\my.ini"}, {}, "D:\\cfg\\my.ini", "", "", 0},
    {{"-Pmy.ini"}, {}, "D:\\Folder\\my.ini", "", "", 0},
    {{"/Pmy.ini"}, {}, "D:\\Prog\\queldo.ini", "", "", 1},  // a host path that names nothing
    {{"-p"}, {}, "D:\\Prog\\queldo.ini", "", "", 1},
    {{"D:\\Folder\\File.txt"}, {}, "D:\\Prog\\queldo.ini", "D:\\Folder", "File.txt", 0},
    {{"Sub"}, {}, "D:\\Prog\\queldo.ini", "D:\\Folder\\Sub", "\\", 0},
    {{"d:folder\\*.TXT"}, {}, "D:\\Prog\\queldo.ini", "d:\\folder", "*.TXT", 0},
    {{"File.txt", "-pmine.ini", "Other.txt"}, {}, "D:\\Folder\\mine.ini", "D:\\Folder", "Other.txt", 0},
    {{"-x"}, {}, "D:\\Prog\\queldo.ini", nullptr, nullptr, 1},
    {{"Missing.txt", "File.txt"}, {}, "D:\\Prog\\queldo.ini", "D:\\Folder", "File.txt", 1},
    {{"File.txt", "D:\\Folder Missing.txt"}, {}, "D:\\Prog\\queldo.ini", "D:\\Folder", "File.txt", 1},
    {{"D:\\Folder\\Missing.txt"}, {}, "D:\\Prog\\queldo.ini", "", "", 1},
    {{"1:\\x"}, {}, "D:\\Prog\\queldo.ini", nullptr, "", 1},
    // Cancelled: the start folder is the current one, later start names
    // are ignored, a later profile still counts.
    {{"E:\\x", "-pmine.ini", "File.txt"}, {MBID_CANCEL}, "D:\\Folder\\mine.ini", "D:\\Folder", "\\", 0},
    {{kLongName.c_str(), "File.txt"}, {}, "D:\\Prog\\queldo.ini", "D:\\Folder", "File.txt", 1},
    {{kLongProfile.c_str()}, {}, "D:\\Prog\\queldo.ini", "", "", 1},
    {{kLongDriveSpec.c_str()}, {}, "D:\\Prog\\queldo.ini", "", "", 1},
};

TEST_F(CommandLine, Cases) {
    for (const CommandLineCase &c : kCommandLines) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        ASSERT_EQ(DosSetCurrentDir("D:\\Folder"), NO_ERROR);
        std::memset(&app.shown.curPath, 0, sizeof app.shown.curPath);
        std::strcpy(app.profilePath, "D:\\Prog\\queldo.ini");
        std::vector<char *> argv{const_cast<char *>("queldo")};
        for (const char *arg : c.args) argv.push_back(const_cast<char *>(arg));
        MessageBoxes boxes(c.answers);
        readCommandLine(&app, static_cast<int>(argv.size()), argv.data());
        EXPECT_STREQ(app.profilePath, c.profile);
        if (c.dir) {
            EXPECT_STREQ(app.shown.curPath.dir, c.dir);
        }
        if (c.name) {
            EXPECT_STREQ(app.shown.curPath.name, c.name);
        }
        size_t usages = std::count(boxes.texts().begin(), boxes.texts().end(), std::string(kUsage));
        EXPECT_EQ(usages, static_cast<size_t>(c.usages));
    }
}

// A word beginning with a slash is the host's name of a file, folder or
// mask on one of the drives; so is a profile named that way.
TEST_F(CommandLine, HostPathsNameTheirDrivePath) {
    const struct {
        std::string arg;
        const char *dir, *name;
    } cases[] = {{root + "/Folder/File.txt", "D:\\Folder", "File.txt"},
                 {"-p" + root + "/cfg/my.ini", "", ""},
                 {root + "/Folder/Sub/", "D:\\Folder\\Sub", "\\"},
                 {root + "/Folder/*.txt", "D:\\Folder", "*.txt"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arg);
        ASSERT_EQ(DosSetCurrentDir("D:\\"), NO_ERROR);
        std::memset(&app.shown.curPath, 0, sizeof app.shown.curPath);
        std::strcpy(app.profilePath, "D:\\Prog\\queldo.ini");
        char *argv[] = {const_cast<char *>("queldo"), const_cast<char *>(c.arg.c_str())};
        MessageBoxes boxes;
        readCommandLine(&app, 2, argv);
        EXPECT_STREQ(app.shown.curPath.dir, c.dir);
        EXPECT_STREQ(app.shown.curPath.name, c.name);
        EXPECT_STREQ(app.profilePath, c.arg[0] == '-' ? "D:\\cfg\\my.ini" : "D:\\Prog\\queldo.ini");
        EXPECT_TRUE(boxes.texts().empty());
    }
}

}  // namespace
