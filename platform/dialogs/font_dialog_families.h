// The font families the font dialog offers, from GpiQueryFonts, with the
// styles each one has, and the metrics of a chosen font.
#pragma once

#include <string>
#include <vector>

#include "os2.h"

namespace os2::dialogs {

struct FontFamily {
    std::string name;
    bool fixedWidth = false;
    // FATTR_SEL_BOLD / FATTR_SEL_ITALIC combinations, in the order the style
    // list shows them: normal, italic, bold, bold italic.
    std::vector<ULONG> styles;
};

// Sorted by name without regard to case; FNTS_FIXEDWIDTHONLY and
// FNTS_PROPORTIONALONLY of `fl` filter. Every family offers all four
// styles, the missing faces synthesized, unless FNTS_NOSYNTHESIZEDFONTS
// keeps only the faces the family really has.
std::vector<FontFamily> fontFamilies(HPS hps, ULONG fl);

// The metrics of `family` at `points` with the FATTR_SEL_ bits of
// `selection`, as text in that font is drawn; all zero when no font is usable.
FONTMETRICS fontMetricsAt(const std::string &family, USHORT selection, LONG points);

}  // namespace os2::dialogs
