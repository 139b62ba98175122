// GPI font and text calls.
#include <cstring>

#include "gpi/text.h"

using namespace os2;
using namespace os2::gpi;

namespace {

// Borrows the caller's bytes without copying them. A null pointer or a count of zero or less gives
// an empty view, which is why GpiCharString and GpiQueryTextBox need not check pchString.
std::string_view bytesOf(PCH pch, LONG count) {
    return count > 0 && pch ? std::string_view(pch, static_cast<size_t>(count)) : std::string_view{};
}

// Common end of the GpiCharString calls, which check their own arguments first. The start point
// comes in by value, so it may be the current position itself, which is overwritten afterwards.
LONG charStringAt(PresentationSpace &ps, POINTL at, const RECTL *rect, ULONG flags, LONG count, PCH pch, PLONG adx) {
    TextOptions options;
    options.flags = flags;
    options.rect = rect;
    options.increments = (flags & CHS_VECTOR) ? adx : nullptr;
    LONG end = drawString(ps, at, bytesOf(pch, count), options);
    // Only x moves on, to the end drawString reports, so a following GpiCharString continues at
    // the same height.
    if (!(flags & CHS_LEAVEPOS)) ps.attrs.position = {end, at.y};
    return GPI_OK;
}

}  // namespace

extern "C" {

LONG APIENTRY GpiCreateLogFont(HPS hps, PSTR8 pName, LONG lLcid, PFATTRS pfatAttrs) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pfatAttrs || lLcid < 1 || lLcid > 254) return GPI_ERROR;
    // The copy lets the name be terminated without writing to the caller's structure; a name that
    // fills all FACESIZE bytes loses its last one.
    FATTRS fat = *pfatAttrs;
    fat.szFacename[FACESIZE - 1] = '\0';
    ps->logicalFonts[lLcid] = fat;
    // Redefining the selected id leaves charSet as it is, so the font held for the old attributes
    // has to be dropped here.
    if (ps->attrs.charSet == lLcid) ps->font.reset();
    FontRequest request = requestFromFattrs(fat);
    auto face = resolveFace(request.face, request.selection);
    // The font is stored under its id either way; FONT_DEFAULT only tells the caller that no exact
    // face was found.
    return face && face->exact ? FONT_MATCH : FONT_DEFAULT;
}

BOOL APIENTRY GpiDeleteSetId(HPS hps, LONG lLcid) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !ps->logicalFonts.erase(lLcid)) return FALSE;
    // GpiSetCharSet accepts an id only while logicalFonts holds it, so deleting the selected one
    // must fall back to LCID_DEFAULT, or charSet would name a missing entry.
    if (ps->attrs.charSet == lLcid) {
        ps->attrs.charSet = LCID_DEFAULT;
        ps->font.reset();
    }
    return TRUE;
}

BOOL APIENTRY GpiSetCharSet(HPS hps, LONG llcid) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || (llcid != LCID_DEFAULT && !ps->logicalFonts.count(llcid))) return FALSE;
    ps->attrs.charSet = llcid;
    ps->font.reset();
    return TRUE;
}

LONG APIENTRY GpiQueryCharSet(HPS hps) {
    PresentationSpace *ps = lookupPS(hps);
    return ps ? ps->attrs.charSet : LCID_ERROR;
}

BOOL APIENTRY GpiSetCharBox(HPS hps, PSIZEF psizfxBox) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !psizfxBox) return FALSE;
    ps->attrs.charBox = *psizfxBox;
    ps->font.reset();
    return TRUE;
}

BOOL APIENTRY GpiQueryCharBox(HPS hps, PSIZEF psizfxSize) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !psizfxSize) return FALSE;
    FontInstance *font = currentFont(*ps);
    // A box of positive height is returned as it was set, and so is any box when there is no font;
    // otherwise the font's em height serves for both sides.
    if (ps->attrs.charBox.cy > 0 || !font) {
        *psizfxSize = ps->attrs.charBox;
    } else {
        // The shift gives 16.16 fixed point: an em height of 12 becomes 12 * 65536 = 786432.
        psizfxSize->cx = font->metrics().lEmHeight << 16;
        psizfxSize->cy = font->metrics().lEmHeight << 16;
    }
    return TRUE;
}

BOOL APIENTRY GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pfmMetrics || lMetricsLength < 0) return FALSE;
    FontInstance *font = currentFont(*ps);
    if (!font) return FALSE;
    // A shorter buffer gets only the leading part of the metrics, and in a longer one the bytes
    // past the structure stay untouched.
    std::memcpy(pfmMetrics, &font->metrics(), std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof(FONTMETRICS)));
    return TRUE;
}

// One entry per face: the PM faces first, then the host's families, each
// with its metrics at 10 points (System VIO: a 13-pixel cell).
LONG APIENTRY GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, PLONG plReqFonts, LONG lMetricsLength,
                            PFONTMETRICS afmMetrics) {
    if (!lookupPS(hps) || !plReqFonts || *plReqFonts < 0 || lMetricsLength < 0) return GPI_ALTERROR;
    std::vector<FONTMETRICS> all;
    for (const std::string &face : availableFaces()) {
        if (pszFacename && *pszFacename && strcasecmp(face.c_str(), pszFacename) != 0) continue;
        FontRequest request;
        request.face = face;
        request.points = face == "System VIO" ? 5 : 10;
        auto font = openFont(request);
        // A face that opens only as a substitute is left out, so the list holds no metrics under a
        // name they do not belong to.
        if (!font || !font->face().exact) continue;
        all.push_back(font->metrics());
    }
    // A request for 0 fonts copies nothing, needs no buffer and returns the full number of
    // matches, so it can be used to size the array.
    LONG wanted = std::min<LONG>(*plReqFonts, static_cast<LONG>(all.size()));
    if (wanted > 0 && !afmMetrics) return GPI_ALTERROR;
    size_t each = std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof(FONTMETRICS));
    // Records lie lMetricsLength bytes apart, whatever the size of FONTMETRICS: with a length of
    // 100 the third starts at byte 200.
    for (LONG i = 0; i < wanted; ++i)
        std::memcpy(reinterpret_cast<char *>(afmMetrics) + static_cast<size_t>(i) * lMetricsLength, &all[i], each);
    *plReqFonts = wanted;
    // The result is the number of matches that were not copied: 12 matches and a request for 5
    // give 7, with 5 left in *plReqFonts.
    return static_cast<LONG>(all.size()) - wanted;
}

LONG APIENTRY GpiCharString(HPS hps, LONG lCount, PCH pchString) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lCount < 0) return GPI_ERROR;
    return charStringAt(*ps, ps->attrs.position, nullptr, 0, lCount, pchString, nullptr);
}

LONG APIENTRY GpiCharStringAt(HPS hps, PPOINTL pptlPoint, LONG lCount, PCH pchString) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pptlPoint || lCount < 0) return GPI_ERROR;
    return charStringAt(*ps, *pptlPoint, nullptr, 0, lCount, pchString, nullptr);
}

LONG APIENTRY GpiCharStringPos(HPS hps, PRECTL prclRect, ULONG flOptions, LONG lCount, PCH pchString, PLONG alAdx) {
    PresentationSpace *ps = lookupPS(hps);
    // CHS_VECTOR needs its increments only when there are characters to place, so an empty string
    // passes without them.
    if (!ps || lCount < 0 || ((flOptions & CHS_VECTOR) && lCount > 0 && !alAdx)) return GPI_ERROR;
    return charStringAt(*ps, ps->attrs.position, prclRect, flOptions, lCount, pchString, alAdx);
}

LONG APIENTRY GpiCharStringPosAt(HPS hps, PPOINTL pptlStart, PRECTL prclRect, ULONG flOptions, LONG lCount, PCH pchString,
                                 PLONG alAdx) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pptlStart || lCount < 0 || ((flOptions & CHS_VECTOR) && lCount > 0 && !alAdx)) return GPI_ERROR;
    return charStringAt(*ps, *pptlStart, prclRect, flOptions, lCount, pchString, alAdx);
}

// lCount + 1 positions, the first at the current position.
BOOL APIENTRY GpiQueryCharStringPos(HPS hps, ULONG flOptions, LONG lCount, PCH pchString, PLONG alXincrements,
                                    PPOINTL aptlPositions) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lCount < 0 || !aptlPositions || (lCount > 0 && !pchString)) return FALSE;
    if ((flOptions & CHS_VECTOR) && lCount > 0 && !alXincrements) return FALSE;
    FontInstance *font = currentFont(*ps);
    if (!font) return FALSE;
    // The offsets count from the start of the string, so the current position is added to each x
    // while y stays the same. The current position itself does not move.
    std::vector<LONG> x = bytePositions(*font, bytesOf(pchString, lCount), (flOptions & CHS_VECTOR) ? alXincrements : nullptr);
    for (size_t i = 0; i < x.size(); ++i) aptlPositions[i] = {ps->attrs.position.x + x[i], ps->attrs.position.y};
    return TRUE;
}

BOOL APIENTRY GpiQueryTextBox(HPS hps, LONG lCount1, PCH pchString, LONG lCount2, PPOINTL aptlPoints) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lCount1 < 0 || lCount2 < 0 || (lCount2 > 0 && !aptlPoints)) return FALSE;
    FontInstance *font = currentFont(*ps);
    if (!font) return FALSE;
    LONG width = bytePositions(*font, bytesOf(pchString, lCount1)).back();
    const FONTMETRICS &m = font->metrics();
    // Corners relative to the start of the baseline, then the point where a following string would
    // begin. Ascender 12, descender 3 and width 40 give (0,12), (0,-3), (40,12), (40,-3) and
    // (40,0).
    const POINTL box[TXTBOX_COUNT] = {{0, m.lMaxAscender}, {0, -m.lMaxDescender}, {width, m.lMaxAscender},
                                      {width, -m.lMaxDescender}, {width, 0}};
    for (LONG i = 0; i < lCount2 && i < TXTBOX_COUNT; ++i) aptlPoints[i] = box[i];
    return TRUE;
}

// Advances of single-byte characters (code page 850 above 127).
BOOL APIENTRY GpiQueryWidthTable(HPS hps, LONG lFirstChar, LONG lCount, PLONG alData) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lFirstChar < 0 || lCount < 0 || lFirstChar + lCount > 256 || (lCount > 0 && !alData)) return FALSE;
    FontInstance *font = currentFont(*ps);
    if (!font) return FALSE;
    for (LONG i = 0; i < lCount; ++i) {
        char byte = static_cast<char>(lFirstChar + i);
        // Each byte is measured as a string of its own, so the last position is its advance,
        // without regard to neighbouring characters.
        alData[i] = bytePositions(*font, std::string_view(&byte, 1)).back();
    }
    return TRUE;
}

}  // extern "C"
