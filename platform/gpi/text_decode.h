// Decoding of text bytes for drawing: UTF-8, with any byte that does not
// start a valid UTF-8 sequence taken as a code page 850 character, so old
// 8-bit texts still read well, and the private-use characters of host file
// names shown as what they stand for. Offsets stay in bytes, as GPI counts
// them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace os2::gpi {

struct DecodedChar {
    char32_t codepoint;
    uint32_t offset;  // first byte in the text
    uint32_t length;  // bytes it takes
};

std::vector<DecodedChar> decodeText(std::string_view bytes);

// The character drawn for a decoded one: a private-use character that
// stands for a character of a host file name (core/private_use_names.h) is
// drawn as that character, a control as its control picture (U+2401-U+241F).
char32_t displayedCharacter(char32_t codepoint);

// The character a code page 850 byte stands for.
char32_t cp850ToUnicode(unsigned char byte);

}  // namespace os2::gpi
