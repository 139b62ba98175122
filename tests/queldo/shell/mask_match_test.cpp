// Wildcard matching: the cases that tell a sound matcher from the usual
// slips, and an exhaustive comparison with the plain recursive rule.
#include <gtest/gtest.h>
#include <cctype>
#include <string>
#include <vector>

#include "shell/mask_match.h"

namespace {

struct MatchCase {
    const char *pattern, *name;
    int expected;
};

const MatchCase kMatches[] = {
    {"*", "a", 1},
    {"*", "", 0},              // a star needs a character
    {"", "", 1},
    {"", "a", 0},
    {"*.*", "a.b", 1},
    {"*.*", ".profile", 1},
    {"*.*", "README", 0},
    {"*.*", "name.", 0},       // nothing after the only dot
    {"abc*", "abcd", 1},
    {"abc*", "abc", 0},
    {"*abc", "abc", 1},        // a star before characters may stand for none
    {"a?c", "abc", 1},
    {"a?c", "aXc", 1},
    {"a?c", "ac", 0},
    {"a?", "a", 0},
    {"*.ZIP", "file.zip", 1},
    {"*.ZIP", "FILE.Zip", 1},
    {"*.zip", "FILE.ZIP", 1},
    {"*.zip", "file.zip.bak", 0},
    {"*.zip", "a.zip.zip", 1},  // the star must give back characters
    {"README", "readme", 1},
    {"README", "READMEX", 0},
    {"\xc4*", "\xe4x", 0},      // accented letters compare exactly
    {"\xe4*", "\xe4x", 1},
    {"[a]", "a", 0},            // no character classes
    {"*a*b", "xaxb", 1},
    {"*a*b", "xaxbx", 0},
};

TEST(MatchMask, Cases) {
    for (const MatchCase &c : kMatches)
        EXPECT_EQ(matchMask(c.pattern, c.name), c.expected) << c.pattern << " / " << c.name;
}

// The rule as stated: a star tries every start position that leaves a
// non-empty name; nothing left of the name matches only an empty pattern.
int reference(const char *p, const char *s) {
    if (*s == '\0') return *p == '\0';
    if (*p == '*') {
        if (p[1] == '\0') return 1;
        for (const char *k = s; *k; ++k)
            if (reference(p + 1, k)) return 1;
        return 0;
    }
    if (*p == '\0') return 0;
    if (*p != '?' && std::toupper(static_cast<unsigned char>(*p)) != std::toupper(static_cast<unsigned char>(*s))) return 0;
    return reference(p + 1, s + 1);
}

// Every string over the alphabet up to the given length.
void allStrings(const std::string &alphabet, size_t maxLength, std::vector<std::string> &out) {
    out = {""};
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i].size() < maxLength)
            for (char c : alphabet) out.push_back(out[i] + c);
}

TEST(MatchMask, AgreesWithTheRecursiveRule) {
    std::vector<std::string> patterns, names;
    allStrings("*?aB", 4, patterns);
    allStrings("abA", 4, names);
    for (const std::string &p : patterns)
        for (const std::string &n : names)
            ASSERT_EQ(matchMask(p.c_str(), n.c_str()), reference(p.c_str(), n.c_str())) << p << " / " << n;
}

TEST(MatchMask, LongNamesAgainstManyStarsEndQuickly) {
    std::string name(255, 'a');
    EXPECT_EQ(matchMask("*a*a*a*a*a*a*a*a*a*b", name.c_str()), 0);
}

TEST(HasWildcards, Cases) {
    const struct {
        const char *text;
        int expected;
    } cases[] = {{"file.txt", 0}, {"a?.txt", 1}, {"*", 1}, {"dir\\*.c", 1}, {"", 0}};
    for (const auto &c : cases) EXPECT_EQ(hasWildcards(c.text), c.expected) << c.text;
}

}  // namespace
