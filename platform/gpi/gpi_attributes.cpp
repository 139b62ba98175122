// GPI attribute calls: colours, mixes, pattern, line type, colour tables,
// saving and restoring the PS state, erasing.
#include "gpi/presentation_space.h"

using namespace os2;
using namespace os2::gpi;

namespace {

// Runs f on the PS behind the handle; a bad handle returns FALSE without running it. Setters check
// their value before calling this, so a refused value leaves the PS as it was.
template <typename F>
BOOL withPS(HPS hps, F &&f) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps) return FALSE;
    f(*ps);
    return TRUE;
}

// The caller supplies the error value because it differs between queries: CLR_ERROR, FM_ERROR,
// BM_ERROR and so on.
template <typename F>
LONG queryPS(HPS hps, LONG error, F &&f) {
    PresentationSpace *ps = lookupPS(hps);
    return ps ? f(*ps) : error;
}

}  // namespace

extern "C" {

// The value is stored as given, index or RGB, with no range check. GpiQueryColor hands back that
// same value; GpiQueryRGBColor is the call that resolves one.
BOOL APIENTRY GpiSetColor(HPS hps, LONG lColor) { return withPS(hps, [&](PresentationSpace &ps) { ps.attrs.color = lColor; }); }
LONG APIENTRY GpiQueryColor(HPS hps) { return queryPS(hps, CLR_ERROR, [](PresentationSpace &ps) { return ps.attrs.color; }); }
BOOL APIENTRY GpiSetBackColor(HPS hps, LONG lColor) {
    return withPS(hps, [&](PresentationSpace &ps) { ps.attrs.backColor = lColor; });
}
LONG APIENTRY GpiQueryBackColor(HPS hps) {
    return queryPS(hps, CLR_ERROR, [](PresentationSpace &ps) { return ps.attrs.backColor; });
}

BOOL APIENTRY GpiSetMix(HPS hps, LONG lMixMode) {
    // The value 3 lies between the two limits but is refused, so it needs its own test.
    if (lMixMode < FM_DEFAULT || lMixMode > FM_ONE || lMixMode == 3) return FALSE;
    return withPS(hps, [&](PresentationSpace &ps) { ps.attrs.mix = lMixMode; });
}
LONG APIENTRY GpiQueryMix(HPS hps) { return queryPS(hps, FM_ERROR, [](PresentationSpace &ps) { return ps.attrs.mix; }); }
BOOL APIENTRY GpiSetBackMix(HPS hps, LONG lMixMode) {
    // As in GpiSetMix, 3 falls inside the range and is refused separately.
    if (lMixMode < BM_DEFAULT || lMixMode > BM_LEAVEALONE || lMixMode == 3) return FALSE;
    return withPS(hps, [&](PresentationSpace &ps) { ps.attrs.backMix = lMixMode; });
}
LONG APIENTRY GpiQueryBackMix(HPS hps) {
    return queryPS(hps, BM_ERROR, [](PresentationSpace &ps) { return ps.attrs.backMix; });
}

BOOL APIENTRY GpiSetPattern(HPS hps, LONG lPatternSymbol) {
    // The valid symbols are one run from PATSYM_DEFAULT to PATSYM_DIAGHATCH plus PATSYM_BLANK,
    // which stands apart from it.
    if (lPatternSymbol < PATSYM_DEFAULT || (lPatternSymbol > PATSYM_DIAGHATCH && lPatternSymbol != PATSYM_BLANK)) return FALSE;
    return withPS(hps, [&](PresentationSpace &ps) { ps.attrs.pattern = lPatternSymbol; });
}
LONG APIENTRY GpiQueryPattern(HPS hps) {
    return queryPS(hps, PATSYM_ERROR, [](PresentationSpace &ps) { return ps.attrs.pattern; });
}
BOOL APIENTRY GpiSetPatternRefPoint(HPS hps, PPOINTL pptlRefPoint) {
    // The point is copied into the attributes, so the caller's POINTL need not outlive the call.
    if (!pptlRefPoint) return FALSE;
    return withPS(hps, [&](PresentationSpace &ps) { ps.attrs.patternRef = *pptlRefPoint; });
}

BOOL APIENTRY GpiSetLineType(HPS hps, LONG lLineType) {
    if (lLineType < LINETYPE_DEFAULT || lLineType > LINETYPE_ALTERNATE) return FALSE;
    return withPS(hps, [&](PresentationSpace &ps) { ps.attrs.lineType = lLineType; });
}
LONG APIENTRY GpiQueryLineType(HPS hps) {
    return queryPS(hps, LINETYPE_ERROR, [](PresentationSpace &ps) { return ps.attrs.lineType; });
}
BOOL APIENTRY GpiSetLineWidthGeom(HPS hps, LONG lLineWidth) {
    // Zero is accepted; GpiStrokePath treats it as a width of 1.
    if (lLineWidth < 0) return FALSE;
    return withPS(hps, [&](PresentationSpace &ps) { ps.attrs.lineWidthGeom = lLineWidth; });
}
LONG APIENTRY GpiQueryLineWidthGeom(HPS hps) {
    return queryPS(hps, GPI_ALTERROR, [](PresentationSpace &ps) { return ps.attrs.lineWidthGeom; });
}

BOOL APIENTRY GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, PLONG alTable) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lCount < 0 || (lCount > 0 && !alTable)) return FALSE;
    switch (lFormat) {
        case LCOLF_RGB:
            // Only the mode changes. The entries stay, so a later indexed format without
            // LCOL_RESET builds on them.
            ps->colors.rgb = true;
            return TRUE;
        case LCOLF_DEFAULT:
            ps->colors = ColorTable::defaults();
            return TRUE;
        case LCOLF_CONSECRGB:
        case LCOLF_INDRGB: {
            // For LCOLF_INDRGB the count is in LONGs, not in pairs, so an odd count would leave an
            // index without its colour.
            if (lStart < 0 || (lFormat == LCOLF_INDRGB && lCount % 2 != 0)) return FALSE;
            // Changes go to a copy that is installed only after the last entry passes. A bad index
            // halfway returns FALSE and leaves the PS with its old table.
            ColorTable table = (flOptions & LCOL_RESET) ? ColorTable::defaults() : ps->colors;
            table.rgb = false;
            auto set = [&](LONG index, LONG rgb) {
                // The limit keeps the table at 65536 entries or fewer, whatever index the caller
                // passes.
                if (index < 0 || index > 0xFFFF) return false;
                // Indices skipped by the growth become 0, which is black: setting index 20 in a
                // table of 16 entries makes it 21 long and fills 16 to 19 with 0.
                if (static_cast<size_t>(index) >= table.entries.size()) table.entries.resize(static_cast<size_t>(index) + 1, 0);
                table.entries[static_cast<size_t>(index)] = rgb & 0xFFFFFF;
                return true;
            };
            // Pairs advance by two, so a count of 4 sets alTable[0] to alTable[1] and alTable[2]
            // to alTable[3]. The consecutive format advances by one and numbers the entries from
            // lStart.
            for (LONG i = 0; i < lCount; lFormat == LCOLF_INDRGB ? i += 2 : ++i) {
                bool ok = lFormat == LCOLF_INDRGB ? set(alTable[i], alTable[i + 1]) : set(lStart + i, alTable[i]);
                if (!ok) return FALSE;
            }
            ps->colors = std::move(table);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

LONG APIENTRY GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColorIndex) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps) return RGB_ERROR;
    return static_cast<LONG>(resolveColor(*ps, lColorIndex));
}

LONG APIENTRY GpiQueryColorIndex(HPS hps, ULONG flOptions, LONG lRgbColor) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps) return GPI_ALTERROR;
    // In RGB mode a colour is its own index, less the top byte.
    if (ps->colors.rgb) return lRgbColor & 0xFFFFFF;
    // The nearest entry of the table.
    LONG best = 0;
    // Distance is the sum of the squared differences of the three colour bytes. With entries
    // 0x000000 and 0xFF0000, the colour 0x800000 scores 128*128 = 16384 against 127*127 = 16129,
    // so the second wins. The strict comparison gives ties to the lowest index, and an empty table
    // yields 0.
    int64_t bestDistance = INT64_MAX;
    for (size_t i = 0; i < ps->colors.entries.size(); ++i) {
        uint32_t c = resolveColor(*ps, static_cast<LONG>(i));
        int64_t d = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int64_t delta = int64_t((c >> shift) & 0xFF) - int64_t((lRgbColor >> shift) & 0xFF);
            d += delta * delta;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<LONG>(i);
        }
    }
    return best;
}

LONG APIENTRY GpiQueryColorData(HPS hps, LONG lCount, PLONG alArray) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lCount < 0 || (lCount > 0 && !alArray)) return FALSE;
    // The values are the format, the lowest index and the highest index. A table loaded with
    // LCOLF_INDRGB is reported as LCOLF_CONSECRGB too, since the PS keeps no record of how it was
    // filled.
    const LONG data[3] = {static_cast<LONG>(ps->colors.rgb ? LCOLF_RGB : LCOLF_CONSECRGB), 0,
                          static_cast<LONG>(ps->colors.entries.size()) - 1};
    // A shorter array gets the leading values; elements past the third are left untouched.
    for (LONG i = 0; i < lCount && i < 3; ++i) alArray[i] = data[i];
    return TRUE;
}

LONG APIENTRY GpiSavePS(HPS hps) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps) return GPI_ERROR;
    // Only the attributes and the colour table are saved, not the clip region or the path. The id
    // returned is the new depth, so the first save gives 1.
    ps->saved.emplace_back(ps->attrs, ps->colors);
    return static_cast<LONG>(ps->saved.size());
}

// A positive id names the level GpiSavePS returned; a negative one counts
// back from the newest save (-1 is the newest). Levels above it are dropped.
BOOL APIENTRY GpiRestorePS(HPS hps, LONG lPSid) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lPSid == 0) return FALSE;
    LONG depth = static_cast<LONG>(ps->saved.size());
    // With three saves, -1 becomes level 3 and -3 level 1; -4 becomes 0 and is refused below.
    LONG level = lPSid > 0 ? lPSid : depth + 1 + lPSid;
    if (level < 1 || level > depth) return FALSE;
    ps->attrs = ps->saved[static_cast<size_t>(level - 1)].first;
    ps->colors = ps->saved[static_cast<size_t>(level - 1)].second;
    // The restored level is dropped as well, so the same save cannot be restored twice. The copies
    // above must therefore come first.
    ps->saved.resize(static_cast<size_t>(level - 1));
    // The font held by the PS belongs to the state just replaced, so it is let go.
    ps->font.reset();
    return TRUE;
}

BOOL APIENTRY GpiErase(HPS hps) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps) return FALSE;
    if (ps->surface) {
        // The clip is kept in surface coordinates, so its bounds are shifted back by the origin:
        // with the origin at x 100, a clip starting at 130 is passed as 30. A PS without a surface
        // succeeds and draws nothing.
        Rect all = ps->clip.bounds();
        fillRect(*ps, all.offset(-ps->origin.x, -ps->origin.y), resolveColor(*ps, CLR_BACKGROUND, true));
    }
    return TRUE;
}

}  // extern "C"
