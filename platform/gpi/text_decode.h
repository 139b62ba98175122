// Decoding of text bytes for drawing: UTF-8, with any byte that does not
// start a valid UTF-8 sequence taken as a code page 850 character, so old
// 8-bit texts still read well. Offsets stay in bytes, as GPI counts them.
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

// The character a code page 850 byte stands for.
char32_t cp850ToUnicode(unsigned char byte);

}  // namespace os2::gpi
