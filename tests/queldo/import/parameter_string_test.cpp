// The import programs' parameter strings, expanded directly: the codes, the
// folder of %f at a root, invalid codes, values that must stay one
// argument, and the command line's size.
#include "import/parameter_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row is one call of expandParameters. The line is what the buffer must hold afterwards, and
// it is empty for every refusal, so no half-expanded command line may be left behind.
struct ExpansionCase {
    const char *what;
    const char *parameters;
    ParameterValues values;
    Expansion result;
    std::string line;
};

// In order, these feed %d, %p, the file name that %f joins to the %p folder, and %i.
constexpr ParameterValues kArchive{"D:\\TMP\\-1", "C:\\ARC", "DEMO.ZIP", "file_id.diz"};

TEST(ParameterString, ExpandsEachCodeAndRefusesWhatCouldBreakAnArgument) {
    // Three rows guard joins and order. "C:\" already ends in a backslash, so %f adds none. "%%f"
    // gives "%f" because the pair of percent signs is consumed first. A path with blanks is quoted
    // once around the joined whole, not part by part.
    const ExpansionCase cases[] = {
        {"the default entry", "-C %f %i", kArchive, Expansion::Done, "-C C:\\ARC\\DEMO.ZIP file_id.diz"},
        {"a file at the root", "-C %f %i", {"D:\\TMP\\-1", "C:\\", "DEMO.ZIP", "file_id.diz"}, Expansion::Done,
         "-C C:\\DEMO.ZIP file_id.diz"},
        {"every code, either case", "%d|%D|%p|%P|%I", kArchive, Expansion::Done,
         "D:\\TMP\\-1|D:\\TMP\\-1|C:\\ARC|C:\\ARC|file_id.diz"},
        {"a percent sign", "%%f 100%%", kArchive, Expansion::Done, "%f 100%"},
        {"an empty string", "", kArchive, Expansion::Done, ""},
        {"a percent sign at the end", "50%", kArchive, Expansion::InvalidCode, ""},
        {"an unknown code", "%x", kArchive, Expansion::InvalidCode, ""},
        {"a name with blanks", "%f", {"D:\\T", "C:\\My Files", "old notes.zip", "x"}, Expansion::Done,
         "\"C:\\My Files\\old notes.zip\""},
        {"a name with a double quote", "%f", {"D:\\T", "C:\\ARC", "say\"hi.zip", "x"}, Expansion::UnsafeValue, ""},
        {"a name with a tab", "%i", {"D:\\T", "C:\\ARC", "a.zip", "file\tid"}, Expansion::UnsafeValue, ""},
        {"a name with a new line", "%f", {"D:\\T", "C:\\ARC", "a\nb.zip", "x"}, Expansion::UnsafeValue, ""},
        {"the parameters' own quotes pass", "\"%p\" -x", kArchive, Expansion::Done, "\"C:\\ARC\" -x"},
    };
    for (const ExpansionCase &c : cases) {
        // The buffer starts uninitialised in each round, so reading it after a refusal relies on
        // expandParameters ending it with a zero on failure too.
        CHAR out[kCommandLineSize];
        EXPECT_EQ(expandParameters(c.parameters, c.values, out), c.result) << c.what;
        EXPECT_EQ(std::string(out), c.line) << c.what;
    }
}

TEST(ParameterString, ACommandLineThatWouldNotFitIsRefused) {
    CHAR out[kCommandLineSize];
    // The first text and its closing zero fill the buffer exactly; the second is one character
    // longer.
    const std::string fits(kCommandLineSize - 1, 'x'), over(kCommandLineSize, 'x');
    EXPECT_EQ(expandParameters(fits.c_str(), kArchive, out), Expansion::Done);
    EXPECT_EQ(std::string(out), fits);
    EXPECT_EQ(expandParameters(over.c_str(), kArchive, out), Expansion::TooLong);
    // The buffer still held the text of the call before, so an empty string here shows that the
    // refusal cleared it.
    EXPECT_EQ(std::string(out), "");
    // The limit counts the expanded text: the parameters have 8 characters, but "-C " (3),
    // "C:\ARC\" (7) and the name (290) already make 300.
    const std::string longName(290, 'n');
    const ParameterValues longValues{"D:\\T", "C:\\ARC", longName.c_str(), "x"};
    EXPECT_EQ(expandParameters("-C %f %i", longValues, out), Expansion::TooLong);
}

}  // namespace
