/*
 * Turns the two ways a program names a font, a "size.face emphasis" string and a FATTRS record,
 * into the same FontRequest. The string parser reads digits up to the first dot, then sorts the
 * remaining words into face and emphasis bits; the FATTRS path copies the name, masks the flags
 * and takes the height. A string fills the size in points and FATTRS the size in pixels, so the
 * other size field stays 0.
 */
#include "gpi/font_name.h"

#include <array>
#include <cstring>
#include <utility>

namespace os2::gpi {

namespace {
constexpr std::array<std::pair<std::string_view, USHORT>, 5> kEmphasis = {{
    {"Bold", FATTR_SEL_BOLD},
    {"Italic", FATTR_SEL_ITALIC},
    {"Underscore", FATTR_SEL_UNDERSCORE},
    {"Strikeout", FATTR_SEL_STRIKEOUT},
    {"Outline", FATTR_SEL_OUTLINE},
}};
}  // namespace

std::optional<FontRequest> parseFontNameSize(std::string_view text) {
    size_t dot = text.find('.');
    // At most four digits may precede the dot, so the size cannot exceed 9999 and the sum below
    // cannot overflow.
    if (dot == 0 || dot == std::string_view::npos || dot > 4) return std::nullopt;
    FontRequest request;
    for (char c : text.substr(0, dot)) {
        if (c < '0' || c > '9') return std::nullopt;
        request.points = request.points * 10 + (c - '0');
    }
    if (request.points == 0) return std::nullopt;
    // The face is every word that is not an emphasis word; the emphasis
    // words follow the face.
    std::string_view rest = text.substr(dot + 1);
    std::string face;
    while (!rest.empty()) {
        size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        size_t end = rest.find(' ');
        std::string_view word = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        bool emphasis = false;
        // The first word goes to the face even when it is an emphasis word: "10.Bold" asks for a
        // face named "Bold". Matching is case sensitive.
        for (auto [name, bit] : kEmphasis)
            if (!face.empty() && word == name) {
                request.selection |= bit;
                emphasis = true;
            }
        if (emphasis) continue;
        if (request.selection) return std::nullopt;  // a face word after emphasis words
        // Words are rejoined with one space, so runs of spaces in the input collapse.
        if (!face.empty()) face += ' ';
        face += word;
    }
    if (face.empty()) return std::nullopt;
    request.face = std::move(face);
    return request;
}

FontRequest requestFromFattrs(const FATTRS &fat) {
    FontRequest request;
    // strnlen stops at FACESIZE, so a name that fills the array without a terminator is not read
    // past its end.
    request.face.assign(fat.szFacename, strnlen(fat.szFacename, FACESIZE));
    request.selection = fat.fsSelection & (FATTR_SEL_BOLD | FATTR_SEL_ITALIC | FATTR_SEL_UNDERSCORE |
                                           FATTR_SEL_STRIKEOUT | FATTR_SEL_OUTLINE);
    request.pixelHeight = fat.lMaxBaselineExt > 0 ? fat.lMaxBaselineExt : 0;
    return request;
}

}  // namespace os2::gpi
