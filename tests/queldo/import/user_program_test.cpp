// The user-defined program in whole runs: started hidden in the work
// folder with its parameters expanded, its output file read, applied to
// the file it was started for and deleted, and every way it can fail.
#include <csignal>
#include <fstream>

#include "queldo/import/import_fixture.h"

using namespace queldotest;

namespace {

class UserProgram : public Import {
protected:
    void SetUp() override {
        Import::SetUp();
        writeFile("arc/a.txt", "a");
        writeFile("arc/b.txt", "b");
    }
    // One import of D:\arc\a.txt by command 2211, with View only off.
    std::vector<std::string> importOnce(const char *program, const char *parameters, const char *output = "out.txt") {
        profile({{"imp", "xtrprg", program}, {"imp", "xtrparms", parameters}, {"imp", "file2imp", output}});
        User user({[] { command(ID_IMPORT_USER_DEFINED); }, kImportsEnd, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
        EXPECT_TRUE(workFolderEmpty());
        return user.messages();
    }
};

TEST_F(UserProgram, ItsOutputBecomesTheFilesCommentAndGoes) {
    EXPECT_TRUE(importOnce(kHelper, "args %i Demo archive").empty());
    EXPECT_EQ(comments("arc/a.txt"), "Demo\r\narchive");
    EXPECT_EQ(comments("arc/b.txt"), "(none)");
    EXPECT_FALSE(tempFolderLeft());
}

TEST_F(UserProgram, EachFailureIsReportedAndWritesNothing) {
    std::string longLine = "args";
    for (int i = 0; i < 20; ++i) longLine += " %d";  // 20 times the work folder: over 300 bytes
    const struct {
        const char *what, *program;
        std::string parameters;
        std::vector<std::string> messages;
    } cases[] = {
        {"exit 3", kHelper, "exit 3", {"User defined program failure!"}},
        {"no output file", kHelper, "exit 0", {"Unable to open file created by the user defined program!"}},
        {"empty output: no description", kHelper, "empty %i", {}},
        {"no such program", "D:\\bin\\missing.exe", "args %i x", {"User defined program failure!"}},
        {"a code that is none", kHelper, "args %i 50%", {"Invalid parameters string:  (a.txt) args %i 50%"}},
        {"an unknown code", kHelper, "args %x", {"Invalid parameters string:  (a.txt) args %x"}},
        {"a command line over 299 bytes", kHelper, longLine,
         {"The command line is longer than 299 characters: (a.txt) " + longLine}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setSubject("arc/a.txt", "kept");
        EXPECT_EQ(importOnce(c.program, c.parameters.c_str()), c.messages);
        EXPECT_EQ(comments("arc/a.txt"), "(none)");
        EXPECT_EQ(subject("arc/a.txt"), "kept");
    }
}

TEST_F(UserProgram, ValuesReachItAsSingleHostArguments) {
    writeFile("arc/two words.txt", "t");
    writeFile("arc/say \"hi\".txt", "q");  // a double quote: mapped in the OS/2 name
    for (const char *name : {"two words.txt", "say \"hi\".txt"}) {
        SCOPED_TRACE(name);
        profile({{"imp", "xtrprg", kHelper}, {"imp", "xtrparms", "args %I %F %p %D 100%% %%f"}, {"imp", "file2imp", "out.txt"}});
        char drivePath[300];
        ASSERT_EQ(DosQueryPathOfHostPath(host(std::string("arc/") + name).c_str(), drivePath, sizeof drivePath), NO_ERROR);
        User user({[] { command(ID_IMPORT_USER_DEFINED); }, kImportsEnd, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", drivePath}), 0);
        EXPECT_TRUE(user.messages().empty()) << user.messages().at(0);
        const std::string folder = std::filesystem::canonical(host("arc")).string();
        const std::string work = std::filesystem::weakly_canonical(host("tmp/-9999999")).string();
        EXPECT_EQ(comments(std::string("arc/") + name), folder + "/" + name + "\r\n" + folder + "\r\n" + work + "\r\n100%\r\n%f");
    }
}

TEST_F(UserProgram, AnOutputNameOutsideTheWorkFolderIsRefused) {
    writeFile("secret.txt", "not yours");
    writeFile("arc/link.txt", "l");
    for (const char *output : {"..\\secret.txt", "../secret.txt", "D:\\secret.txt", "*.txt"}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(importOnce(kHelper, "args %i stolen", output),
                  std::vector<std::string>{std::string("The file to import \"") + output +
                                           "\" must be a plain name in the work folder!"});
    }
    // A link left in the output's place is not followed.
    EXPECT_EQ(importOnce(kHelper, ("link %i " + host("secret.txt")).c_str()),
              std::vector<std::string>{"Unable to open file created by the user defined program!"});
    EXPECT_EQ(comments("arc/a.txt"), "(none)");
    std::ifstream secret(host("secret.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "not yours");
}

}  // namespace
