#include "shell/mask_match.h"

namespace {

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int matchMask(const char *pattern, const char *name) {
    // Iterative with one back-tracking point: the last star seen. A later
    // star makes every earlier choice final, so no deeper search is needed
    // and long names cannot exhaust the stack.
    const char *star = nullptr;  // pattern just after the last star
    const char *resume = nullptr;  // name position that star last stood for
    for (;;) {
        if (*name == '\0') return *pattern == '\0' ? 1 : 0;
        if (*pattern == '*') {
            if (pattern[1] == '\0') return 1;
            star = ++pattern;
            resume = name;
            continue;
        }
        if (*pattern == '?' || (*pattern != '\0' && asciiUpper(*pattern) == asciiUpper(*name))) {
            ++pattern;
            ++name;
            continue;
        }
        if (!star) return 0;
        pattern = star;
        name = ++resume;
    }
}

int hasWildcards(const char *text) {
    for (; *text; ++text)
        if (*text == '*' || *text == '?') return 1;
    return 0;
}
