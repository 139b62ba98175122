/*
 * Turns a byte string into a list of characters to draw, in one pass from left to right. At each
 * position the decoder tries a strict UTF-8 sequence first and otherwise takes a single byte
 * through the code page table. Only characters that came from UTF-8 go through the private-use
 * mapping. The entries cover the input without gaps or overlaps, and no state is kept between
 * calls.
 */
#include "gpi/text_decode.h"

#include "core/private_use_names.h"

namespace os2::gpi {

namespace {
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Length of the valid UTF-8 sequence at `i`, or 0. Overlong forms,
// surrogates and values past U+10FFFF are not valid.
uint32_t utf8Sequence(std::string_view s, size_t i, char32_t &cp) {
    unsigned char b0 = static_cast<unsigned char>(s[i]);
    uint32_t len;
    char32_t min;
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so none of
    // them is a lead byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to s[i + len - 1] unchecked.
    if (i + len > s.size()) return 0;
    for (uint32_t k = 1; k < len; ++k) {
        unsigned char b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule out every bad value: E0 80 80 passes the loop with cp = 0,
    // below the minimum of 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
}  // namespace

char32_t displayedCharacter(char32_t codepoint) {
    if (codepoint < kFirstPrivateUseName || codepoint > kLastPrivateUseName) return codepoint;
    // Tested before the control pictures because the specials lie at the upper end of the same
    // range.
    if (codepoint >= kFirstPrivateUseSpecial)
        return static_cast<unsigned char>(kPrivateUseSpecials[codepoint - kFirstPrivateUseSpecial]);
    return 0x2400 + (codepoint - kFirstPrivateUseName + 1);  // the control pictures
}

char32_t cp850ToUnicode(unsigned char byte) { return byte < 0x80 ? byte : kCp850High[byte - 0x80]; }

std::vector<DecodedChar> decodeText(std::string_view bytes) {
    std::vector<DecodedChar> out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        char32_t cp = 0;
        // ASCII also gets length 0 and takes the single-byte branch, which returns it unchanged.
        uint32_t len = b < 0x80 ? 0 : utf8Sequence(bytes, i, cp);
        if (len == 0) {
            out.push_back({cp850ToUnicode(b), static_cast<uint32_t>(i), 1});
            // Steps over one byte only, so C3 41 gives two entries and the 41 is still read as a
            // letter.
            ++i;
        } else {
            out.push_back({displayedCharacter(cp), static_cast<uint32_t>(i), len});
            i += len;
        }
    }
    return out;
}

}  // namespace os2::gpi
