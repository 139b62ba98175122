// The import of a file the user picks in the file dialog, and the Import
// menu's Automatic command, which ends in that dialog, in whole runs.
#include "queldo/import/import_fixture.h"
#include "shell/heap.h"

using namespace queldotest;

namespace {

class FileImport : public Import {
protected:
    void SetUp() override {
        Import::SetUp();
        writeFile("arc/a.txt", "a");
        setComments("arc/a.txt", "old comment");
    }
};

// Answers the open file dialog with a name, or with Cancel for none.
void answerFileDialog(const char *name) {
    HWND dialog = topLevelWindow(DID_FILE_DIALOG);
    ASSERT_NE(dialog, NULLHANDLE) << "no file dialog";
    if (name) WinSetDlgItemText(dialog, DID_FILENAME_ED, name);
    WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(name ? DID_OK : DID_CANCEL), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
}

TEST_F(FileImport, ThePickedFilesFirstBytesBecomeTheDescription) {
    writeFile("big.txt", std::string(100000, 'b'));
    writeFile("empty.txt", "");
    // The big one with View only: an attribute of 32 KB does not fit every
    // file system.
    const struct {
        const char *picked, *viewOnly;
        size_t shownLength;
        std::string comment;
    } cases[] = {
        {"D:\\big.txt", "1", 32767, "old comment"},
        {"D:\\empty.txt", "0", 0, "(none)"},  // an empty pick empties the field, and so the attribute
        {nullptr, "0", 11, "old comment"},      // Cancel
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picked ? c.picked : "Cancel");
        setComments("arc/a.txt", "old comment");
        profile({{"imp", "view", c.viewOnly}});
        size_t shownLength = 0;
        User user({[] { command(ID_IMPORT_OTHER); }, [&c] { answerFileDialog(c.picked); },
                   [&] { shownLength = fieldText(ID_COMMENT).size(); }, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
        EXPECT_TRUE(user.messages().empty()) << user.messages().at(0);
        EXPECT_EQ(shownLength, c.shownLength);
        EXPECT_EQ(comments("arc/a.txt"), c.comment);
    }
    EXPECT_EQ(std::filesystem::file_size(host("big.txt")), 100000u);  // the picked file stays as it was
}

TEST_F(FileImport, AutomaticTriesEverySourceInTurnAndEndsInTheFileDialog) {
    writeFile("desc.txt", "From the dialog");
    profile({});
    bool dialogShown = false;
    User user({[] { command(ID_IMPORT_AUTOMATIC); },
               [&] {
                   dialogShown = topLevelWindow(DID_FILE_DIALOG) != NULLHANDLE;
                   answerFileDialog("D:\\desc.txt");
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
    EXPECT_EQ(user.messages(), (std::vector<std::string>{"Unable to acces 4 Dos - OS/2 description file!",
                                                          "No program available for this file format!",
                                                          "User defined program failure!"}));
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(comments("arc/a.txt"), "From the dialog");
}

TEST_F(FileImport, AutomaticStopsAtAFoundDescriptionEvenWhenWritingIsForbidden) {
    writeFile("arc/DESCRIPT.ION", "a.txt Found here\r\n");
    profile({{"imp", "view", "1"}});
    std::string shown;
    User user({[] { command(ID_IMPORT_AUTOMATIC); }, [&] { shown = fieldText(ID_COMMENT); },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
    EXPECT_TRUE(user.messages().empty()) << user.messages().at(0);  // no archive step, no dialog
    EXPECT_EQ(shown, "Found here");
    EXPECT_EQ(comments("arc/a.txt"), "old comment");
}

TEST_F(FileImport, NoWorkBufferPlacesNothing) {
    writeFile("desc.txt", "From the dialog");
    profile({});
    std::string shown;
    User user({[] { command(ID_IMPORT_OTHER); },
               [] {
                   queldoFailAllocationsFrom(2);  // the picked file's buffer comes, the attribute's does not
                   answerFileDialog("D:\\desc.txt");
               },
               [&] {
                   queldoFailAllocationsFrom(0);
                   shown = fieldText(ID_COMMENT);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\a.txt"}), 0);
    EXPECT_EQ(user.messages(), std::vector<std::string>{"Allocation for EAs reading failed!"});
    EXPECT_EQ(shown, "old comment");
    EXPECT_EQ(comments("arc/a.txt"), "old comment");
}

}  // namespace
