/*
 * Walks a name byte by byte, swapping control bytes and the bytes of kSpecial for three-byte
 * private-use characters, or swapping them back. The forward pass asks privateFor about each byte
 * and encodes a hit with appendPrivate; the backward pass tests each position with privateAt. Both
 * compute from the same constants, so the two directions stay in step when the table changes.
 */
#include "dos/name_mapping.h"

#include <cstring>

#include "core/private_use_names.h"

namespace os2::dos {
namespace {

constexpr const char *kSpecial = kPrivateUseSpecials;
constexpr char32_t kFirstPrivate = kFirstPrivateUseName, kFirstSpecial = kFirstPrivateUseSpecial,
                   kLastPrivate = kLastPrivateUseName;

// The private-use character a host byte takes, or 0 when it stays.
char32_t privateFor(unsigned char byte) {
    if (byte >= 0x01 && byte <= 0x1F) return kFirstPrivate - 1 + byte;
    // A zero byte is kept from strchr, which would otherwise find the terminator of kSpecial and
    // give an offset past its last character.
    if (const char *at = byte ? std::strchr(kSpecial, byte) : nullptr) return kFirstSpecial + (at - kSpecial);
    return 0;
}

// U+F001-U+F027 take three bytes: EF 80 81 to EF 80 A7.
void appendPrivate(std::string &out, char32_t codepoint) {
    out += static_cast<char>(0xEF);
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
}

// The private-use character of the table at `at`, or 0.
char32_t privateAt(std::string_view text, size_t at) {
    if (at + 3 > text.size() || static_cast<unsigned char>(text[at]) != 0xEF) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]), third = static_cast<unsigned char>(text[at + 2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) return 0;
    // EF 80 85 gives U+F005, which is in the table; EF BB BF gives U+FEFF, which is not and stays
    // text.
    const char32_t codepoint = 0xF000 | ((second & 0x3F) << 6) | (third & 0x3F);
    return codepoint >= kFirstPrivate && codepoint <= kLastPrivate ? codepoint : 0;
}

}  // namespace

std::string os2NameOf(std::string_view hostName) {
    std::string out;
    out.reserve(hostName.size());
    for (char c : hostName) {
        if (char32_t mapped = privateFor(static_cast<unsigned char>(c)))
            appendPrivate(out, mapped);
        else
            out += c;
    }
    return out;
}

std::string hostNameOf(std::string_view os2Name) {
    std::string out;
    out.reserve(os2Name.size());
    for (size_t i = 0; i < os2Name.size();) {
        if (char32_t codepoint = privateAt(os2Name, i)) {
            out += codepoint < kFirstSpecial ? static_cast<char>(codepoint - kFirstPrivate + 1)
                                             : kSpecial[codepoint - kFirstSpecial];
            i += 3;
        } else {
            // Only one byte is passed on, so the next position is tested afresh.
            out += os2Name[i++];
        }
    }
    return out;
}

}  // namespace os2::dos
