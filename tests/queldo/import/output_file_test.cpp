// The files imports read, on real files of drive D:: the first bytes up to
// the limit, an empty file, a missing one, and output names that would
// reach outside the work folder.
#include "import/output_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/drive_fixture.h"
#include "shell/temp_folder.h"

namespace {

class OutputFile : public os2test::DriveD {};

TEST_F(OutputFile, TheFirstBytesUpToTheLimitAreTheText) {
    writeFile("work/big.txt", std::string(100000, 'b'));
    writeFile("work/empty.txt", "");
    writeFile("work/file_id.diz", "Demo archive\r\nversion 2\r\n");
    std::string text;
    EXPECT_EQ(readOutputFile("D:\\work", "big.txt", 32767, text), NO_ERROR);
    EXPECT_EQ(text.size(), 32767u);
    EXPECT_EQ(readOutputFile("D:\\work", "FILE_ID.DIZ", 32767, text), NO_ERROR);  // another case: found
    EXPECT_EQ(text, "Demo archive\r\nversion 2\r\n");
    EXPECT_EQ(readOutputFile("D:\\work", "empty.txt", 32767, text), NO_ERROR);
    EXPECT_EQ(text, "");
    EXPECT_NE(readOutputFile("D:\\work", "missing.txt", 32767, text), NO_ERROR);
    EXPECT_EQ(text, "");
}

TEST_F(OutputFile, ANameReachingOutsideTheWorkFolderIsNeitherReadNorDeleted) {
    writeFile("secret.txt", "not yours");
    writeFile("work/x.txt", "x");
    for (const char *name : {"..\\secret.txt", "../secret.txt", "D:\\secret.txt", "*.txt", "..", ""}) {
        std::string text = "left over";
        EXPECT_EQ(readOutputFile("D:\\work", name, 32767, text), ERROR_INVALID_NAME) << name;
        EXPECT_EQ(text, "") << name;
        deleteOutputFile("D:\\work", name);
    }
    std::string text;
    EXPECT_EQ(readDescriptionText("D:\\secret.txt", 100, text), NO_ERROR);  // still there
    EXPECT_EQ(readOutputFile("D:\\work", "x.txt", 100, text), NO_ERROR);
    deleteOutputFile("D:\\work", "x.txt");
    EXPECT_NE(readOutputFile("D:\\work", "x.txt", 100, text), NO_ERROR);  // a plain name is deleted
}

}  // namespace
