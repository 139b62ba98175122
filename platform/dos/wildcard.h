// File-name patterns as OS/2 file systems apply them in DosFindFirst.
#pragma once

#include <string_view>

namespace os2::dos {

// Case-insensitive (ASCII letters). `*` matches any run of characters,
// dots included; `?` matches one character (a whole UTF-8 sequence, else
// one byte), or none at the end of the name
// or before a dot. A pattern ending in ".*" also matches names without a
// dot ("*.*" matches everything); a pattern ending in a single "." matches
// only names without a dot.
bool matchesPattern(std::string_view pattern, std::string_view name);

bool hasWildcards(std::string_view text);

// ASCII case-insensitive equality, the rule of every name lookup here.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace os2::dos
