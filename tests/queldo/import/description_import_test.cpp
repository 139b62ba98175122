// Imports from a DESCRIPT.ION written by another tool, in whole runs: every
// selected file in one pass, the field each description goes to, and the
// modes that forbid writing.
#include "queldo/import/import_fixture.h"
#include "shell/main_messages.h"

using namespace queldotest;

namespace {

// Each test writes its files and DESCRIPT.ION first, then lets importAll do one whole run of the
// program and reads the result from the files.
class DescriptionImport : public Import {
protected:
    // Selects every file of the list (not ".") and gives command 2209.
    void importAll(std::vector<User::Step> before = {}, std::vector<std::string> *messages = nullptr,
                   const char *start = "D:\\arc\\a.txt") {
        // The caller's steps come first, so a menu can be opened before the files are selected.
        std::vector<User::Step> steps = std::move(before);
        steps.push_back([] {
            std::vector<SHORT> all;
            // Index 0 is the "." entry. DESCRIPT.ION itself is in the list as well and is selected
            // with the others.
            for (SHORT i = 1; i < static_cast<SHORT>(itemsOf(ID_FILE_LIST).size()); ++i) all.push_back(i);
            selectFiles(all);
        });
        steps.push_back([] { command(ID_IMPORT_DESCRIPTION_FILE); });
        // Has to be looked up while the program still runs; after the closing key there would be
        // no window to find.
        steps.push_back([this] { progressLeftOpen = topLevelWindow(DLG_SAVE_PROGRESS) != NULLHANDLE; });
        steps.push_back([] { press(VK_F4, true); });
        User user(steps);
        EXPECT_EQ(run({"-pD:\\my.ini", start}), 0);
        // A caller that passes no vector states that the run must stay silent, and a message then
        // fails the test with its text.
        if (messages) *messages = user.messages();
        else EXPECT_TRUE(user.messages().empty()) << user.messages().at(0);
        EXPECT_FALSE(progressLeftOpen);
    }
    // Set by a step during the run and checked after it.
    bool progressLeftOpen = false;
};

TEST_F(DescriptionImport, ARunFindsEveryFilesLineAsAnotherToolWroteIt) {
    // Some names hold characters that OS/2 does not allow in a file name, such as the asterisk,
    // the backslash and the colon, so the program sees them under mapped names. The description
    // file below has them as they are on the disk.
    for (const char *name : {"a.txt", "b.txt", "c.txt", "\xC3\x84rger.txt", "readme.txt", "last.txt", "long name.txt",
                             "we*rd.txt", "a\\b.txt", "10:30?.txt"})
        writeFile(std::string("arc/") + name, "x");
    // The lines mix CR LF with bare line feeds and stand in another order than the files in the
    // list. The byte 8E is the capital A with dots in code page 850, whose file name above is
    // UTF-8.
    writeFile("arc/DESCRIPT.ION",
              "\"long name.txt\" a quoted long name\r\n"
              "c.txt\tTab separated C\r\n"
              "A.TXT  Described A  \r\n"
              "b.txt Byte \xFF inside\n"
              "\x8Erger.txt Written in code page 850\r\n"
              "readme.txt.bak old copy\r\n"
              "readme.txt   \r\n"
              "readme.txt a later line\r\n"
              "we*rd.txt A name mapped here\r\n"
              "a\\b.txt A backslash in the name\r\n"
              "10:30?.txt A colon and a question mark\r\n"
              "last.txt no line end");
    profile({});
    importAll();
    EXPECT_EQ(comments("arc/a.txt"), "Described A");
    EXPECT_EQ(comments("arc/b.txt"), "Byte \xFF inside");
    EXPECT_EQ(comments("arc/c.txt"), "Tab separated C");  // before A and B in the file: found all the same
    EXPECT_EQ(comments("arc/\xC3\x84rger.txt"), "Written in code page 850");
    // The line of readme.txt.bak must not match, and the blank line of readme.txt then decides, so
    // the later line with a text is not used.
    EXPECT_EQ(comments("arc/readme.txt"), "(none)");
    EXPECT_EQ(comments("arc/last.txt"), "no line end");
    // The quotes count as part of the name in the line, so the file without them finds nothing.
    EXPECT_EQ(comments("arc/long name.txt"), "(none)");
    EXPECT_EQ(comments("arc/we*rd.txt"), "A name mapped here");
    EXPECT_EQ(comments("arc/a\\b.txt"), "A backslash in the name");
    EXPECT_EQ(comments("arc/10:30?.txt"), "A colon and a question mark");
    // No line names the description file, so its own selection leaves it without a comment.
    EXPECT_EQ(comments("arc/DESCRIPT.ION"), "(none)");
}

TEST_F(DescriptionImport, TheSettingTheSubjectsLimitAndTheContextMenuChooseTheField) {
    // The lengths lie on both sides of the two limits tried, 40 and 60.
    const std::string d40(40, 'f'), d41(41, 'g'), d60(60, 'h'), d61(61, 'i');
    for (const char *name : {"t40", "t41", "t60", "t61"}) writeFile(std::string("arc/") + name, "x");
    writeFile("arc/DESCRIPT.ION", "t40 " + d40 + "\nt41 " + d41 + "\nt60 " + d60 + "\nt61 " + d61 + "\n");
    // The subject is looked at first, so a file with both attributes would count as "subject".
    auto where = [this](const char *name) {
        const std::string file = std::string("arc/") + name;
        return subject(file) != "(none)" ? "subject" : comments(file) != "(none)" ? "comment" : "nowhere";
    };
    // Opens the context menu of a field by the message a right click reports, then closes it with
    // Esc. The field stays the target of the next import, which is what the last two cases build
    // on.
    auto openMenuOf = [](USHORT field) {
        return std::vector<User::Step>{[field] { WinSendMsg(mainWindow(), WMU_CONTEXTMENU, MPFROMSHORT(field), 0); },
                                       [] { press(VK_ESC); }};
    };
    // With "Auto select" a text goes to the subject if it fits the limit and to the comment
    // otherwise. Both -40 and 0 act as 40, so t40 fits and t41 does not; with 60, t60 still fits
    // and t61 does not. A field whose menu was opened goes before the setting.
    const struct {
        const char *what, *importTo, *subjectLength;
        // 0 stands for a run without a menu.
        USHORT menuOf;
        std::vector<std::string> fields;  // of t40, t41, t60, t61
    } cases[] = {
        {"Auto select, -40", "2206", "-40", 0, {"subject", "comment", "comment", "comment"}},
        {"Auto select, 0", "2206", "0", 0, {"subject", "comment", "comment", "comment"}},
        {"Auto select, 60", "2206", "60", 0, {"subject", "subject", "subject", "comment"}},
        {"Subject", "2204", "-40", 0, {"subject", "subject", "subject", "subject"}},
        {"Subject, from the comment's menu", "2204", "-40", ID_COMMENT, {"comment", "comment", "comment", "comment"}},
        {"Comment, from the subject's menu", "2205", "-40", ID_SUBJECT, {"subject", "subject", "subject", "subject"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Attributes from the case before would be read as results of this one. Removing one that
        // is not there merely fails, so the result is not looked at.
        for (const char *name : {"t40", "t41", "t60", "t61"})
            for (const char *xattr : {"user..SUBJECT", "user..COMMENTS"}) removexattr(host(std::string("arc/") + name).c_str(), xattr);
        profile({{"imp", "imp_to", c.importTo}, {"gen", "subj", c.subjectLength}});
        importAll(c.menuOf ? openMenuOf(c.menuOf) : std::vector<User::Step>{}, nullptr, "D:\\arc\\t40");
        EXPECT_EQ((std::vector<std::string>{where("t40"), where("t41"), where("t60"), where("t61")}), c.fields);
    }
    // Looks at the last case, where the menu sent all four texts to the subject at -40: of the 61
    // characters the first 40 remain.
    EXPECT_EQ(subject("arc/t61"), d61.substr(0, 40));  // a subject longer than the limit is cut to it
}

TEST_F(DescriptionImport, ViewOnlyAndReadOnlyShowTheShownFilesDescriptionAndWriteNothing) {
    writeFile("arc/a.txt", "a");
    writeFile("arc/b.txt", "b");
    writeFile("arc/DESCRIPT.ION", "a.txt First\r\nb.txt Second\r\n");
    // Each mode is a profile entry that forbids writing by itself; the other one is left out of
    // the profile.
    for (auto mode : std::vector<std::array<const char *, 3>>{{"imp", "view", "1"}, {"gen", "ronly", "1"}}) {
        SCOPED_TRACE(mode[0]);
        profile({mode});
        std::string shown;
        // The first run tries to import for every selected file. The second gives the command for
        // the shown file alone and reads the field, and the attributes are checked after both.
        importAll({}, nullptr);
        User check({[&] { command(ID_IMPORT_DESCRIPTION_FILE); }, [&] { shown = fieldText(ID_COMMENT); },
                    [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
        EXPECT_EQ(shown, "First");
        EXPECT_EQ(comments("arc/a.txt"), "(none)");
        EXPECT_EQ(comments("arc/b.txt"), "(none)");
    }
}

// Two files are selected and neither can be served, so one message shows that the run does not
// repeat it for each file.
TEST_F(DescriptionImport, AMissingDescriptionFileIsSaidOnce) {
    writeFile("arc/a.txt", "a");
    writeFile("arc/b.txt", "b");
    profile({});
    std::vector<std::string> messages;
    importAll({}, &messages);
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to acces 4 Dos - OS/2 description file!"});
}

}  // namespace
