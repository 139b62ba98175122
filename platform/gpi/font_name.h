// Font requests: what a PS asks for, from a "size.face [emphasis...]"
// presentation parameter or from FATTRS of GpiCreateLogFont.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "os2.h"

namespace os2::gpi {

struct FontRequest {
    std::string face;
    int points = 0;          // nominal size in points, 0 when sized by pixels
    LONG pixelHeight = 0;    // wanted baseline extent in pixels, when not by points
    LONG emPixels = 0;       // wanted em height in pixels (a character box)
    USHORT selection = 0;    // FATTR_SEL_* emphasis
    bool operator==(const FontRequest &) const = default;
};

// Reads "10.Helv", "9.WarpSans Bold", "12.Courier Bold Italic Underscore".
// Emphasis words are "Bold", "Italic", "Underscore", "Strikeout", "Outline".
// Returns nothing when the string has no size or no face.
std::optional<FontRequest> parseFontNameSize(std::string_view text);

// The request of a logical font.
FontRequest requestFromFattrs(const FATTRS &fat);

}  // namespace os2::gpi
