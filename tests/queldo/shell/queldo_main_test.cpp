// The entry function run whole, headless: its exit codes and messages.
#include "shell/queldo_main.h"
#include "shell_fixture.h"

using namespace queldotest;

namespace {

class QueldoMain : public Drives {
protected:
    void SetUp() override {
        Drives::SetUp();
        setenv("TMP", "D:\\", 1);
    }
    int run(std::vector<const char *> args) {
        std::vector<char *> argv{const_cast<char *>("queldo")};
        for (const char *arg : args) argv.push_back(const_cast<char *>(arg));
        return queldoMain(static_cast<int>(argv.size()), argv.data());
    }
    bool tempFolderLeft() const { return std::filesystem::exists(host("-9999999")); }
};

TEST_F(QueldoMain, CorruptedProfileEndsWithCodeTwo) {
    {
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, "D:\\bad.ini");
        PrfWriteProfileString(hini, "mask", "len", "25");
        PrfCloseProfile(hini);
        WinTerminate(hab);
    }
    MessageBoxes boxes;
    EXPECT_EQ(run({"-pD:\\bad.ini"}), 2);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Profile corrupted! Delete queldo.ini"});
    EXPECT_FALSE(tempFolderLeft());
}

TEST_F(QueldoMain, NoTemporaryFolderEndsWithCodeTwo) {
    writeFile("file.txt");
    setenv("TMP", "D:\\file.txt", 1);  // exists, but holds no folders
    MessageBoxes boxes;
    EXPECT_EQ(run({"-pD:\\my.ini"}), 2);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to create temporary path!"});
}

TEST_F(QueldoMain, WithoutTheMainDialogTheRunEndsWithCodeZeroAndLeavesNothing) {
    MessageBoxes boxes;
    EXPECT_EQ(run({"-pD:\\my.ini", "-x"}), 0);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Lorquin V. 0.76.51\nUse:\nQUELDO [-pProfile] [filespec]\n"});
    EXPECT_FALSE(tempFolderLeft());
    EXPECT_FALSE(std::filesystem::exists(host("my.ini")));  // settings are saved only by the main window
}

}  // namespace
