// Archive descriptions in whole runs with Info-ZIP: zips made with zip that
// hold FILE_ID.DIZ, imported through the default unarchiver entry ("*.zip",
// "unzip.exe", "file_id.diz", "-C %f %i") by unzip, for the shown file and
// as a run over the selection.
#include <cstdlib>
#include <fstream>

#include "queldo/import/import_fixture.h"

using namespace queldotest;

namespace {

// The folder holds a file that is no archive and two zips, one with its extension in capitals, so
// matching "*.zip" has to ignore case.
class ArchiveImport : public Import {
protected:
    void SetUp() override {
        Import::SetUp();
        writeFile("arc/readme.txt", "no archive");
        zipWithDescription("game.zip", "Space game\r\nversion 2\r\n");
        zipWithDescription("tool.ZIP", "Disk tool\r\n");
    }
    // The same member file is overwritten for each archive. Changing to its folder first stores it
    // as plain FILE_ID.DIZ, without a path. Its capitals differ from the "file_id.diz" of the
    // default entry, which the option -C of unzip accepts.
    void zipWithDescription(const std::string &archive, const std::string &description) {
        writeFile("make/FILE_ID.DIZ", description);
        const std::string command = "cd '" + host("make") + "' && zip -q '" + host("arc/" + archive) + "' FILE_ID.DIZ";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // Reads the list of the running window, so the tests call it inside their steps and not before
    // the run.
    SHORT indexOf(const std::string &name) {
        const std::vector<std::string> items = itemsOf(ID_FILE_LIST);
        const auto found = std::find(items.begin(), items.end(), name);
        EXPECT_NE(found, items.end()) << name;
        return static_cast<SHORT>(found - items.begin());
    }
};

TEST_F(ArchiveImport, ViewOnlyShowsTheShownArchivesDescriptionAndWritesNothing) {
    profile({{"imp", "view", "1"}});
    std::string shown;
    // The steps run while the program does: kImportsEnd waits until no import program is left, so
    // the field is read after unzip's result has arrived.
    User user({[] { command(ID_IMPORT_ARCHIVE); }, kImportsEnd, [&] { shown = fieldText(ID_COMMENT); },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\game.zip"}), 0);
    EXPECT_TRUE(user.messages().empty()) << user.messages().at(0);
    EXPECT_EQ(shown, "Space game\r\nversion 2");  // no empty line after the last
    EXPECT_EQ(comments("arc/game.zip"), "(none)");
    EXPECT_TRUE(workFolderEmpty());
}

TEST_F(ArchiveImport, ARunImportsEverySelectedArchiveAndSaysOnceWhatHasNoProgram) {
    profile({});
    std::string shownName, progressAtEnd;
    bool workFolderEmptied = false;
    // The file without a program stands between the two archives, which shows that the run goes on
    // past it to tool.ZIP.
    User user({[&] { selectFiles({indexOf("game.zip"), indexOf("readme.txt"), indexOf("tool.ZIP")}); },
               [] { command(ID_IMPORT_ARCHIVE); }, kImportsEnd,
               [&] {
                   shownName = appDataOf(mainWindow())->shown.curPath.name;
                   progressAtEnd = topLevelWindow(DLG_SAVE_PROGRESS) ? "open" : "closed";
                   workFolderEmptied = workFolderEmpty();  // each extracted file went after its import
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\game.zip"}), 0);
    EXPECT_EQ(user.messages(), std::vector<std::string>{"No program available for this file format!"});
    EXPECT_EQ(comments("arc/game.zip"), "Space game\r\nversion 2");
    EXPECT_EQ(comments("arc/readme.txt"), "(none)");
    EXPECT_EQ(comments("arc/tool.ZIP"), "Disk tool");
    // The run went on to other files, yet the window still shows the one it was started with.
    EXPECT_EQ(shownName, "game.zip");
    EXPECT_EQ(progressAtEnd, "closed");
    EXPECT_TRUE(workFolderEmptied);
}

TEST_F(ArchiveImport, ChoosingAFileWithoutDescriptionsImportsItWhenAutoImportIsOn) {
    profile({{"imp", "autoimp", "1"}, {"imp", "4OS2", ""}});
    User user({[&] { enterItem(ID_FILE_LIST, indexOf("tool.ZIP")); }, kImportsEnd,
               [&] { enterItem(ID_FILE_LIST, indexOf("readme.txt")); }, kImportsEnd, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\readme.txt"}), 0);
    // The start file and the later choice of readme.txt find no program; the
    // user program is not set up, so it is not tried.
    EXPECT_EQ(user.messages(), std::vector<std::string>(2, "No program available for this file format!"));
    EXPECT_EQ(comments("arc/tool.ZIP"), "Disk tool");
}

// A one-entry database in the block layout the settings store.
std::string databaseOf(std::vector<std::string> texts) {
    // The block starts with eight offsets of 4 bytes, followed by the texts with their ending
    // zeros. For "*.zip", "unzip.exe", "sub/FILE_ID.DIZ" and "-o -C %f %i" the texts start at 32,
    // 38, 48 and 64, and the block ends at 76.
    std::string block(32, '\0');
    // Writes the low byte first, so 76 becomes 4C 00 00 00.
    auto put = [&block](size_t at, size_t value) {
        for (int i = 0; i < 4; ++i) block[at + i] = static_cast<char>(value >> (8 * i));
    };
    size_t offset = 32;
    for (size_t i = 0; i < 4; ++i) {
        put(4 * i, offset);
        // The extra 1 is the zero that is appended to each text below; without it the later
        // offsets would point too early.
        offset += texts[i].size() + 1;
    }
    // The last four offsets all point to the end of the block, behind the one entry.
    for (size_t i = 0; i < 4; ++i) put(16 + 4 * i, offset);
    for (const std::string &text : texts) block += text + '\0';
    return block;
}

// The three names leave the work folder in different ways: up through the parent, by a full path,
// and down into a subfolder.
TEST_F(ArchiveImport, AFileToExtractOutsideTheWorkFolderIsRefused) {
    writeFile("secret.txt", "not yours");
    for (const char *member : {"..\\secret.txt", "D:\\secret.txt", "sub/FILE_ID.DIZ"}) {
        SCOPED_TRACE(member);
        const std::string database = databaseOf({"*.zip", "unzip.exe", member, "-o -C %f %i"});
        // The size is stored as text under its own key and has to match the block written below.
        profile({{"imp", "unarcSize", std::to_string(database.size()).c_str()}});
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kProfile);
        // The block contains zero bytes, so it goes in as binary data with an explicit length
        // instead of through the string helper.
        PrfWriteProfileData(hini, "imp", "unarc", const_cast<char *>(database.data()), database.size());
        PrfCloseProfile(hini);
        WinTerminate(hab);
        User user({[] { command(ID_IMPORT_ARCHIVE); }, kImportsEnd, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\arc\\game.zip"}), 0);
        EXPECT_EQ(user.messages(), std::vector<std::string>{std::string("The file to import \"") + member +
                                                            "\" must be a plain name in the work folder!"});
        EXPECT_EQ(comments("arc/game.zip"), "(none)");
        // An imported work file is deleted afterwards, so the outside file is read back to show
        // that it neither changed nor vanished. A missing file would read as an empty string and
        // fail here too.
        std::ifstream secret(host("secret.txt"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "not yours");
    }
}

}  // namespace
