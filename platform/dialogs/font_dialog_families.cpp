/*
 * Builds the dialog's family list by grouping the faces GpiQueryFonts reports under their family
 * names, and looks up the metrics of one chosen font. fontFamilies collects the faces into a map
 * that ignores case, filters the families by pitch, then gives each survivor its styles: the whole
 * of kStyleOrder, or what realStyles finds in fontconfig. fontMetricsAt works apart from that list
 * and opens the font through gpi.
 */
#include "dialogs/font_dialog_families.h"

#include <algorithm>
#include <map>
#include <strings.h>

#include <fontconfig/fontconfig.h>

#include "gpi/font.h"

namespace os2::dialogs {

namespace {

// A style's position is 2 for bold plus 1 for italic. realStyles computes its index from that sum,
// so reordering this table would mislabel the faces it finds.
constexpr ULONG kStyleOrder[] = {0, FATTR_SEL_ITALIC, FATTR_SEL_BOLD, FATTR_SEL_BOLD | FATTR_SEL_ITALIC};

// The styles of the faces installed for the host family behind `family`,
// read from fontconfig's list of faces: its matching would report the
// weight and slant of the faces it synthesizes. The regular style always
// counts: it is the face GpiQueryFonts lists.
std::vector<ULONG> realStyles(const std::string &family) {
    bool has[4] = {true, false, false, false};  // indexed by kStyleOrder position
    auto face = gpi::resolveFace(family, 0);
    // Without an exact host face, any styles found would belong to a substitute family, so only
    // the regular style is reported.
    if (face && face->exact) {
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(face->hostFamily.c_str()));
        FcObjectSet *objects = FcObjectSetBuild(FC_WEIGHT, FC_SLANT, nullptr);
        if (FcFontSet *set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
                FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
                FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
                // A bold italic face sets entry 2 + 1 = 3; weights below demibold, such as light
                // or medium, count as regular.
                has[(weight >= FC_WEIGHT_DEMIBOLD ? 2 : 0) + (slant != FC_SLANT_ROMAN ? 1 : 0)] = true;
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    std::vector<ULONG> out;
    for (size_t i = 0; i < std::size(kStyleOrder); ++i)
        if (has[i]) out.push_back(kStyleOrder[i]);
    return out;
}

}  // namespace

std::vector<FontFamily> fontFamilies(HPS hps, ULONG fl) {
    LONG count = 0;
    // Asking for zero fonts yields only their number, which sizes the buffer for the second call.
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
        // One fixed-pitch face is enough to mark the whole family as fixed.
        if (m.fsType & FM_TYPE_FIXED) f.fixedWidth = true;
    }
    std::vector<FontFamily> out;
    for (auto &[name, family] : byName) {
        // With both filter flags set, every family fails one of the two tests and the list is
        // empty.
        if ((fl & FNTS_FIXEDWIDTHONLY) && !family.fixedWidth) continue;
        if ((fl & FNTS_PROPORTIONALONLY) && family.fixedWidth) continue;
        if (fl & FNTS_NOSYNTHESIZEDFONTS)
            family.styles = realStyles(family.name);
        else
            family.styles.assign(std::begin(kStyleOrder), std::end(kStyleOrder));
        out.push_back(std::move(family));
    }
    return out;
}

FONTMETRICS fontMetricsAt(const std::string &family, USHORT selection, LONG points) {
    gpi::FontRequest request;
    request.face = family;
    request.points = static_cast<int>(std::clamp<LONG>(points, 1, 999));
    request.selection = selection;
    FONTMETRICS m{};
    if (auto font = gpi::openFont(request)) m = font->metrics();
    return m;
}

}  // namespace os2::dialogs
