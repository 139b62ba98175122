// The description files of the 4DOS/4OS2 shells (DESCRIPT.ION): one line
// per file, its name, blanks or tabs, and its description. Searched in
// memory, the data bounded by their length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The description of `name` from the line at `position` (a line start) on.
// The first line whose name matches decides; letters compare without
// regard to ASCII case, and a name written in code page 850 (not valid
// UTF-8) is compared after conversion, so a file named in UTF-8 finds its
// line. The description runs from the first byte after the name's blanks
// and tabs to the line end, less trailing CR, blanks and tabs, as stored.
// Found, `position` moves to the line after it. A search that started
// after the first line and misses tries the lines before it too, so a file
// in another order than the list still finds every name. Empty when there
// is none, or when the first matching line holds no description.
std::string findDescription(std::string_view data, std::string_view name, size_t &position);
