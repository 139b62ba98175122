// The user-defined program in whole runs: started hidden in the work
// folder with its parameters expanded, its output file read, applied to
// the file it was started for and deleted, and every way it can fail.
#include <csignal>
#include <fstream>

#include "queldo/import/import_fixture.h"
#include "shell/main_messages.h"

using namespace queldotest;

namespace {

// Adds two files in one folder and a helper for a single import. The second file lets the tests
// see whether an import touched a neighbour of the file it was meant for.
class UserProgram : public Import {
protected:
    // The base class sets up first, because writeFile needs its drive.
    void SetUp() override {
        Import::SetUp();
        writeFile("arc/a.txt", "a");
        writeFile("arc/b.txt", "b");
    }
    // One import of D:\arc\a.txt by command 2211, with View only off.
    std::vector<std::string> importOnce(const char *program, const char *parameters, const char *output = "out.txt") {
        profile({{"imp", "xtrprg", program}, {"imp", "xtrparms", parameters}, {"imp", "file2imp", output}});
        // The wait for the end of the import must stand between the command and the closing key:
        // closing while the program runs would end it and apply nothing.
        User user({[] { command(ID_IMPORT_USER_DEFINED); }, kImportsEnd, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
        // Checked on every import, so each failure case also proves that its output file and work
        // folder contents are cleaned up.
        EXPECT_TRUE(workFolderEmpty());
        return user.messages();
    }
};

TEST_F(UserProgram, ItsOutputBecomesTheFilesCommentAndGoes) {
    // In args mode the helper writes one word per line and no line end after the last, hence
    // "Demo\r\narchive" below.
    EXPECT_TRUE(importOnce(kHelper, "args %i Demo archive").empty());
    EXPECT_EQ(comments("arc/a.txt"), "Demo\r\narchive");
    EXPECT_EQ(comments("arc/b.txt"), "(none)");
    EXPECT_FALSE(tempFolderLeft());
    EXPECT_TRUE(importOnce(kHelper, "readonly %i Kept").empty());  // a read-only output goes too
    EXPECT_EQ(comments("arc/a.txt"), "Kept");
    EXPECT_FALSE(tempFolderLeft());
}

TEST_F(UserProgram, EachFailureIsReportedAndWritesNothing) {
    std::string longLine = "args";
    // Before expansion this is only 4 + 20 * 3 = 64 characters, so it is the expanded line that
    // breaks the limit.
    for (int i = 0; i < 20; ++i) longLine += " %d";  // 20 times the work folder: over 300 bytes
    // A non-zero exit code and a program that cannot start give the same message, while an empty
    // output gives none. Errors in the parameters are reported with the file's name and the string
    // as the user wrote it, not expanded.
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
        // Both texts are put back for each case. Starting from known contents tells "nothing
        // written" apart from "an empty text written".
        setSubject("arc/a.txt", "kept");
        setComments("arc/a.txt", "kept too");
        EXPECT_EQ(importOnce(c.program, c.parameters.c_str()), c.messages);
        EXPECT_EQ(comments("arc/a.txt"), "kept too");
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
        // A double quote cannot stand in an OS/2 name, so the test asks for the mapped name
        // instead of spelling it out.
        ASSERT_EQ(DosQueryPathOfHostPath(host(std::string("arc/") + name).c_str(), drivePath, sizeof drivePath), NO_ERROR);
        User user({[] { command(ID_IMPORT_USER_DEFINED); }, kImportsEnd, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", drivePath}), 0);
        // The message after << is evaluated only when the check fails, so at(0) is not reached on
        // an empty list.
        EXPECT_TRUE(user.messages().empty()) << user.messages().at(0);
        const std::string folder = std::filesystem::canonical(host("arc")).string();
        // The weak form accepts a path that does not exist; the work folder is gone once the
        // program has ended, and canonical would throw.
        const std::string work = std::filesystem::weakly_canonical(host("tmp/-9999999")).string();
        // The helper must receive host paths under the file's real name, not the D: paths or the
        // mapped name. The last two lines show that "100%%" and "%%f" arrive as plain text.
        EXPECT_EQ(comments(std::string("arc/") + name), folder + "/" + name + "\r\n" + folder + "\r\n" + work + "\r\n100%\r\n%f");
    }
}

TEST_F(UserProgram, AnOutputNameOutsideTheWorkFolderIsRefused) {
    writeFile("secret.txt", "not yours");
    writeFile("arc/link.txt", "l");
    // A step to the parent folder with either slash, a full path, and a wildcard: none of them is
    // a plain name.
    for (const char *output : {"..\\secret.txt", "../secret.txt", "D:\\secret.txt", "*.txt"}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(importOnce(kHelper, "args %i stolen", output),
                  std::vector<std::string>{std::string("The file to import \"") + output +
                                           "\" must be a plain name in the work folder!"});
    }
    // A link left in the output's place is not followed.
    EXPECT_EQ(importOnce(kHelper, ("link %i " + host("secret.txt")).c_str()),
              std::vector<std::string>{"Unable to open file created by the user defined program!"});
    // Covers the link case as well: the text of the link's target must not turn up as the comment.
    EXPECT_EQ(comments("arc/a.txt"), "(none)");
    std::ifstream secret(host("secret.txt"));
    // One check for three kinds of harm: the file must not be overwritten with "stolen", nor
    // deleted under its own name, nor deleted through the link.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "not yours");
}

TEST_F(UserProgram, ARunGoesOnPastAProgramThatCannotStartAndCloses) {
    profile({{"imp", "xtrprg", "D:\\bin\\missing.exe"}, {"imp", "xtrparms", "%f"}, {"imp", "file2imp", "out.txt"}});
    // Starts as true so that the test fails if the step that looks for the window is never
    // reached.
    bool progressOpen = true;
    User user({[] { selectFiles({1, 2}); }, [] { command(ID_IMPORT_USER_DEFINED); }, kImportsEnd,
               [&] { progressOpen = topLevelWindow(DLG_SAVE_PROGRESS) != NULLHANDLE; }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
    // One message per selected file: the first failure does not stop the run from trying the
    // second file.
    EXPECT_EQ(user.messages(), std::vector<std::string>(2, "User defined program failure!"));
    EXPECT_FALSE(progressOpen);
}

TEST_F(UserProgram, ARunFromTheSubjectsMenuWritesEachFilesSubject) {
    profile({{"imp", "xtrprg", kHelper}, {"imp", "xtrparms", "args %i Short"}, {"imp", "file2imp", "out.txt"}});
    // Opening the menu on the subject is what makes it the target. Esc closes the menu without a
    // command, and the choice must survive both that and the selection of files that follows.
    User user({[] { WinSendMsg(mainWindow(), WMU_CONTEXTMENU, MPFROMSHORT(ID_SUBJECT), 0); }, [] { press(VK_ESC); },
               [] { selectFiles({1, 2}); }, [] { command(ID_IMPORT_USER_DEFINED); }, kImportsEnd,
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
    EXPECT_TRUE(user.messages().empty()) << user.messages().at(0);
    for (const char *file : {"arc/a.txt", "arc/b.txt"}) {
        EXPECT_EQ(subject(file), "Short") << file;
        // "(none)" means that no comment was stored, so the text went to the subject alone.
        EXPECT_EQ(comments(file), "(none)") << file;
    }
}

// The helper of "wait D:\\go ..." has started: it wrote its process id.
void untilTheHelperWaits(const std::string &pidFile) {
    while (!std::filesystem::exists(pidFile) || std::filesystem::file_size(pidFile) == 0) usleep(1000);
}

TEST_F(UserProgram, TheFileItWasStartedForGetsItsOutputWhenTheUserMovedOn) {
    // With def_imp set to 2211, the plain Import command below starts the user-defined program.
    profile({{"imp", "xtrprg", kHelper}, {"imp", "xtrparms", "wait D:\\go %i Found"}, {"imp", "file2imp", "out.txt"},
             {"imp", "def_imp", "2211"}});
    std::string shownComment = "?";
    // The order of steps makes the overlap certain. The helper's process id proves that it runs
    // before the user moves to b.txt, the second Import meets it still waiting, and only then does
    // the file "go" release it.
    User user({[] { command(ID_IMPORT); }, [this] { untilTheHelperWaits(host("go.pid")); },
               [] { enterItem(ID_FILE_LIST, 2); },  // b.txt, after "." and a.txt
               [] { command(ID_IMPORT); },         // one at a time
               [this] { writeFile("go", ""); }, kImportsEnd,
               [&] { shownComment = appDataOf(mainWindow())->shown.curPath.name + (":" + fieldText(ID_COMMENT)); },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
    EXPECT_EQ(user.messages(), std::vector<std::string>{"An import is still running: it ends first!"});
    EXPECT_EQ(comments("arc/a.txt"), "Found");
    EXPECT_EQ(comments("arc/b.txt"), "(none)");
    // The name, a colon and an empty field: the window still shows b.txt, and the text found for
    // a.txt was not put into its comment field.
    EXPECT_EQ(shownComment, "b.txt:");
}

TEST_F(UserProgram, ClosingWhileARunsProgramRunsEndsItAndAppliesNothing) {
    profile({{"imp", "xtrprg", kHelper}, {"imp", "xtrparms", "wait D:\\go %i Found"}, {"imp", "file2imp", "out.txt"}});
    // No step creates D:\go, so the helper would wait without end; it can only be gone afterwards
    // if closing the window ended it.
    User user({[] { selectFiles({1, 2}); }, [] { command(ID_IMPORT_USER_DEFINED); },
               [this] { untilTheHelperWaits(host("go.pid")); },
               [] {
                   WinSetActiveWindow(HWND_DESKTOP, mainWindow());  // from the run's window
                   press(VK_F4, true);
               }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
    pid_t helper = 0;
    std::ifstream(host("go.pid")) >> helper;
    // An assertion, because kill with process id 0 addresses the test's own process group and
    // would succeed.
    ASSERT_GT(helper, 0);
    // Signal 0 sends nothing and only asks whether the process exists. A child that has ended but
    // was not waited for still counts as existing, so the program must also collect it.
    EXPECT_NE(kill(helper, 0), 0) << "the helper still runs";
    EXPECT_EQ(comments("arc/a.txt"), "(none)");
    EXPECT_EQ(comments("arc/b.txt"), "(none)");
    EXPECT_FALSE(tempFolderLeft());
}

}  // namespace
