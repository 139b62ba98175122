// Mnemonics: the character after the marker "~" in a control's or a menu
// item's text. Only the first "~" is the marker, as WinDrawText's
// DT_MNEMONIC takes it; a later "~" is shown as it is.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include "os2.h"

namespace os2::controls {

// The text as DT_MNEMONIC draws it: the marker left out.
inline std::string withoutMnemonicMarker(std::string_view text) {
    std::string shown(text);
    if (size_t marker = shown.find('~'); marker != std::string::npos) shown.erase(marker, 1);
    return shown;
}

// The mnemonic character, or 0 when the text has none.
inline char mnemonicOf(std::string_view text) {
    const size_t marker = text.find('~');
    return marker == std::string_view::npos || marker + 1 >= text.size() ? '\0' : text[marker + 1];
}

// True when a typed character (of WM_MATCHMNEMONIC or WM_CHAR) is the
// mnemonic of `text`, letter case ignored; only ASCII characters match.
inline bool matchesMnemonic(std::string_view text, ULONG character) {
    const char mnemonic = mnemonicOf(text);
    if (mnemonic == '\0' || character == 0 || character > 0x7F) return false;
    return std::tolower(static_cast<unsigned char>(mnemonic)) == std::tolower(static_cast<int>(character));
}

}  // namespace os2::controls
