// Stepping through the UTF-8 text of the edit controls: positions are byte
// offsets and never split a character; words for Ctrl+arrows and double
// clicks.
#pragma once

#include <string_view>
#include <utility>

namespace os2::controls {

size_t nextChar(std::string_view s, size_t pos);
size_t prevChar(std::string_view s, size_t pos);
// The largest character boundary not above `pos` (and not above the size).
size_t charFloor(std::string_view s, size_t pos);
bool isWordByte(unsigned char c);
size_t nextWord(std::string_view s, size_t pos);
size_t prevWord(std::string_view s, size_t pos);
// The word around `pos` (for double clicks): [first, last).
std::pair<size_t, size_t> wordAt(std::string_view s, size_t pos);

// Copies `s` into a caller's buffer of `size` bytes (none: nothing is
// written), NUL-terminated and cut at a character boundary, so a short
// buffer holds no half character; answers the bytes copied, the NUL left out.
size_t copyToBuffer(std::string_view s, char *buffer, size_t size);

}  // namespace os2::controls
