// Mnemonics: the character after "~" in a control's text.
#pragma once

#include <cctype>
#include <string_view>

#include "os2.h"

namespace os2::controls {

// True when the character of a WM_MATCHMNEMONIC (or WM_CHAR) matches the
// mnemonic of `text`, letter case ignored.
inline bool matchesMnemonic(std::string_view text, ULONG character) {
    size_t tilde = text.find('~');
    if (tilde == std::string_view::npos || tilde + 1 >= text.size() || character == 0 || character > 0x7F)
        return false;
    return std::tolower(static_cast<unsigned char>(text[tilde + 1])) == std::tolower(static_cast<int>(character));
}

}  // namespace os2::controls
