#include "dialogs/font_dialog_families.h"

#include <algorithm>
#include <map>
#include <strings.h>

namespace os2::dialogs {

std::vector<FontFamily> fontFamilies(HPS hps, ULONG fl) {
    LONG count = 0;
    LONG total = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), nullptr);
    std::vector<FONTMETRICS> metrics(static_cast<size_t>(std::max<LONG>(total, 0)));
    count = total;
    if (count > 0) GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), metrics.data());
    metrics.resize(static_cast<size_t>(std::clamp<LONG>(count, 0, total)));

    auto caseless = [](const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
    std::map<std::string, FontFamily, decltype(caseless)> byName(caseless);
    for (const FONTMETRICS &m : metrics) {
        FontFamily &f = byName[m.szFamilyname];
        f.name = m.szFamilyname;
        if (m.fsType & FM_TYPE_FIXED) f.fixedWidth = true;
    }
    std::vector<FontFamily> out;
    for (auto &[name, family] : byName) {
        if ((fl & FNTS_FIXEDWIDTHONLY) && !family.fixedWidth) continue;
        if ((fl & FNTS_PROPORTIONALONLY) && family.fixedWidth) continue;
        out.push_back(std::move(family));
    }
    return out;
}

}  // namespace os2::dialogs
