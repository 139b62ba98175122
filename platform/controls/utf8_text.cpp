/*
 * Moves byte offsets through UTF-8 text by characters and by words. Character steps skip
 * continuation bytes; word steps rest on isWordByte, which counts all non-ASCII bytes as part of a
 * word. copyToBuffer and wordAt first bring their offset down to a character boundary with
 * charFloor.
 */
#include "controls/utf8_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace os2::controls {

namespace {
// Continuation bytes have the form 10xxxxxx: in C3 A9 the second byte gives A9 & C0 = 80, so
// nextChar goes from 0 to 2.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t nextChar(std::string_view s, size_t pos) {
    if (pos >= s.size()) return s.size();
    ++pos;
    while (pos < s.size() && continuation(static_cast<unsigned char>(s[pos]))) ++pos;
    return pos;
}

size_t prevChar(std::string_view s, size_t pos) {
    pos = std::min(pos, s.size());
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && continuation(static_cast<unsigned char>(s[pos]))) --pos;
    return pos;
}

size_t charFloor(std::string_view s, size_t pos) {
    pos = std::min(pos, s.size());
    while (pos > 0 && pos < s.size() && continuation(static_cast<unsigned char>(s[pos]))) --pos;
    return pos;
}

bool isWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

// Skips the rest of the word, then the gap: in "foo bar" 0 leads to 4.
size_t nextWord(std::string_view s, size_t pos) {
    while (pos < s.size() && isWordByte(s[pos])) ++pos;
    while (pos < s.size() && !isWordByte(s[pos])) ++pos;
    return pos;
}

size_t prevWord(std::string_view s, size_t pos) {
    pos = std::min(pos, s.size());
    while (pos > 0 && !isWordByte(s[pos - 1])) --pos;
    while (pos > 0 && isWordByte(s[pos - 1])) --pos;
    return pos;
}

size_t copyToBuffer(std::string_view s, char *buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    // One byte is kept for the NUL. A two-byte character and size 2 leave room for one byte, so
    // nothing but the NUL is written.
    const size_t n = charFloor(s, std::min(s.size(), size - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return n;
}

std::pair<size_t, size_t> wordAt(std::string_view s, size_t pos) {
    pos = charFloor(s, pos);
    // Outside a word just the one character is selected, and at the end of the text an empty
    // range.
    if (pos >= s.size() || !isWordByte(s[pos])) return {pos, nextChar(s, pos)};
    size_t first = pos, last = pos;
    while (first > 0 && isWordByte(s[first - 1])) --first;
    while (last < s.size() && isWordByte(s[last])) ++last;
    return {first, last};
}

}  // namespace os2::controls
