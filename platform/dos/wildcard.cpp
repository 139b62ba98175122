/*
 * Matches names by trying pattern and name positions recursively and remembering the pairs that
 * failed. matchesPattern settles the special endings ".*" and "." first and hands what remains to
 * a fresh Matcher, whose match and step call each other. Letters are compared through fold, which
 * equalsIgnoringCase shares.
 */
#include "dos/wildcard.h"

#include <vector>

namespace os2::dos {
namespace {

// Leaves bytes outside a to z alone whatever the locale, so UTF-8 sequences compare byte for byte.
char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Iterative matcher with memo of failed (pattern, name) positions, so that
// patterns with many stars stay linear in practice.
class Matcher {
public:
    Matcher(std::string_view p, std::string_view s)
        : p_(p), s_(s), failed_((p.size() + 1) * (s.size() + 1), false) {}

    bool match(size_t pi, size_t si) {
        // Rows are one longer than the name because si may stand at its end. For a name of 5
        // bytes, pi 2 and si 3 give 2 * 6 + 3 = 15.
        size_t key = pi * (s_.size() + 1) + si;
        if (failed_[key]) return false;
        bool ok = step(pi, si);
        if (!ok) failed_[key] = true;
        return ok;
    }

private:
    bool step(size_t pi, size_t si) {
        if (pi == p_.size()) return si == s_.size();
        char c = p_[pi];
        if (c == '*') {
            for (size_t k = si; k <= s_.size(); ++k)
                if (match(pi + 1, k)) return true;
            return false;
        }
        if (c == '?') {
            if (si < s_.size() && match(pi + 1, si + characterLength(si))) return true;
            // The empty match lets "A?.TXT" find "A.TXT".
            return (si == s_.size() || s_[si] == '.') && match(pi + 1, si);
        }
        return si < s_.size() && fold(c) == fold(s_[si]) && match(pi + 1, si + 1);
    }

    // The bytes of the name's character at si: a whole UTF-8 sequence, or
    // one byte that starts none.
    size_t characterLength(size_t si) const {
        const auto lead = static_cast<unsigned char>(s_[si]);
        const size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the name counts as single bytes, which keeps the loop
        // below within the name.
        if (length == 1 || lead >= 0xF8 || si + length > s_.size()) return 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s_[si + k]) & 0xC0) != 0x80) return 1;
        return length;
    }

    std::string_view p_, s_;
    std::vector<bool> failed_;
};

bool plainMatch(std::string_view pattern, std::string_view name) { return Matcher(pattern, name).match(0, 0); }

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*" || pattern == "*.*") return true;
    bool nameHasDot = name.find('.') != std::string_view::npos;
    if (pattern.size() >= 2 && pattern.ends_with(".*")) {
        if (plainMatch(pattern, name)) return true;
        // "READ*.*" finds "README" here, as "READ*".
        return !nameHasDot && plainMatch(pattern.substr(0, pattern.size() - 2), name);
    }
    if (pattern.size() >= 2 && pattern.back() == '.' && pattern[pattern.size() - 2] != '.')
        return !nameHasDot && plainMatch(pattern.substr(0, pattern.size() - 1), name);
    return plainMatch(pattern, name);
}

bool hasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

}  // namespace os2::dos
