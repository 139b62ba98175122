// The font families the font dialog offers, from GpiQueryFonts.
#pragma once

#include <string>
#include <vector>

#include "os2.h"

namespace os2::dialogs {

struct FontFamily {
    std::string name;
    bool fixedWidth = false;
};

// Sorted by name without regard to case; FNTS_FIXEDWIDTHONLY and
// FNTS_PROPORTIONALONLY of `fl` filter.
std::vector<FontFamily> fontFamilies(HPS hps, ULONG fl);

}  // namespace os2::dialogs
