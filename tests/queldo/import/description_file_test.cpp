// Description files searched directly: line ends, blanks and tabs, names
// that only begin alike, quoted long names, a 0xFF byte, the order of a
// run's searches and names written in code page 850.
#include "import/description_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SearchCase {
    const char *what;
    std::string data;
    const char *name;
    std::string description;
};

TEST(DescriptionFile, EachLineGivesItsFilesDescription) {
    const SearchCase cases[] = {
        {"CR LF, another case", "README.TXT  Read me first\r\nb.txt two\r\n", "readme.txt", "Read me first"},
        {"line feeds only", "a.txt one\nb.txt two\n", "b.txt", "two"},
        {"a tab, trailing blanks", "a.txt\tone  \t\r\n", "a.txt", "one"},
        {"a last line without its end", "a.txt one\nb.txt two", "b.txt", "two"},
        {"a name that only begins alike", "README.TXT.BAK old copy\n", "README.TXT", ""},
        {"the first line decides", "a.txt   \na.txt later\n", "a.txt", ""},
        {"a quoted long name", "\"long name.txt\" quoted\n", "long name.txt", ""},
        {"a 0xFF byte is an ordinary byte", "a.txt price \xFF 5\nb.txt two\n", "b.txt", "two"},
        {"no such line", "a.txt one\n", "c.txt", ""},
        {"code page 850", "\x8Erger.txt angry\n", "\xC3\x84rger.txt", "angry"},
        {"a description kept as stored", "x.txt caf\x82\n", "x.txt", "caf\x82"},
    };
    for (const SearchCase &c : cases) {
        size_t position = 0;
        EXPECT_EQ(findDescription(c.data, c.name, position), c.description) << c.what;
    }
}

// A run searches on from the line after the last match; a miss there looks
// at the lines before too, so the order C, A, B still finds A, B and C.
TEST(DescriptionFile, ARunFindsEveryNameInAnyOrder) {
    const std::string data = "c.txt three\na.txt one\nb.txt two\n";
    size_t position = 0;
    std::vector<std::string> found;
    for (const char *name : {"a.txt", "b.txt", "c.txt"}) found.push_back(findDescription(data, name, position));
    EXPECT_EQ(found, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(position, std::string("c.txt three\n").size());
}

}  // namespace
