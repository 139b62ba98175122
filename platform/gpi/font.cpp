/*
 * Turns a font request (face name, size, emphasis) into a shared FontInstance that holds PM
 * metrics and rendered glyph bitmaps. openFont resolves the name to a font file through
 * resolveFace, opens and sizes that file with FreeType, then lets fillMetrics measure it. Glyphs
 * are rendered on first use by glyph(), which asks faceFor for the face to draw from and may end
 * up in another family's file. Process-wide maps remember resolved names, opened fonts and
 * fallback choices, while each font keeps its own glyphs and fallback faces. The FreeType face
 * must have its final size before the first glyph is rendered, since cached bitmaps are not made
 * again.
 */
#include "gpi/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace os2::gpi {

namespace {

enum class Generic { Sans, Serif, Mono };

// One PM face name and the host families that stand in for it; `generic` is the last resort when
// none of them is installed.
struct PmFace {
    const char *name;
    Generic generic;
    std::vector<const char *> families;  // tried in order
    bool cellSized = false;
};

// findPmFace hands out pointers into this table, which stay valid because it is a function static
// that is not changed after it is built. The "WarpSans" entry must stay, as resolveFace
// dereferences its lookup without a check.
const std::vector<PmFace> &pmFaces() {
    static const std::vector<PmFace> faces = {
        {"System Proportional", Generic::Sans, {"DejaVu Sans", "Liberation Sans"}},
        {"WarpSans", Generic::Sans, {"DejaVu Sans", "Liberation Sans"}},
        {"Helv", Generic::Sans, {"Liberation Sans", "DejaVu Sans"}},
        {"Helvetica", Generic::Sans, {"Liberation Sans", "DejaVu Sans"}},
        {"Tms Rmn", Generic::Serif, {"Liberation Serif", "DejaVu Serif"}},
        {"Times New Roman", Generic::Serif, {"Liberation Serif", "DejaVu Serif"}},
        {"Courier", Generic::Mono, {"Liberation Mono", "DejaVu Sans Mono"}},
        {"System Monospaced", Generic::Mono, {"DejaVu Sans Mono", "Liberation Mono"}},
        {"System VIO", Generic::Mono, {"DejaVu Sans Mono", "Liberation Mono"}, true},
    };
    return faces;
}

const char *genericName(Generic g) {
    switch (g) {
        case Generic::Serif: return "serif";
        case Generic::Mono: return "monospace";
        default: return "sans-serif";
    }
}

// The size comparison comes first because std::equal takes no end for `b` and would read past a
// shorter one.
bool equalsIgnoreCase(const std::string &a, const std::string &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Opened on first use and not closed here, so fonts held in static caches can still release their
// faces at exit. A failed start is remembered as null and not tried again.
FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// fontconfig keeps its configuration for the process; it is released at
// exit so leak checkers see a clean end.
void useFontconfig() {
    static const bool registered = [] {
        FcInit();
        std::atexit([] { FcFini(); });
        return true;
    }();
    (void)registered;
}

// Fontconfig's best scalable face for `pattern` (which it takes) in the
// emphasis of `selection`, or null; the caller destroys it.
FcPattern *bestScalableMatch(FcPattern *pattern, USHORT selection) {
    useFontconfig();
    FcPatternAddInteger(pattern, FC_WEIGHT, (selection & FATTR_SEL_BOLD) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (selection & FATTR_SEL_ITALIC) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions: the configured
    // aliases and rules, then the defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return found;
}

// Asks fontconfig for `family`; `anyFamily` accepts whatever it offers
// (generic names), otherwise only that family.
std::optional<ResolvedFace> match(const std::string &family, bool anyFamily, USHORT selection) {
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcPattern *found = bestScalableMatch(pattern, selection);
    // `pattern` is already destroyed at this point, so there is nothing to release on this path.
    if (!found) return std::nullopt;
    std::optional<ResolvedFace> out;
    FcChar8 *file = nullptr, *foundFamily = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
    // Both strings belong to `found`; they are copied into the result before it is destroyed.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        FcPatternGetInteger(found, FC_SPACING, 0, &spacing);
        std::string got = reinterpret_cast<const char *>(foundFamily);
        // Fontconfig answers with its nearest font even for a family that is not installed, so
        // comparing names is what tells a real hit from a substitute. Asking for "Helv" and
        // getting "DejaVu Sans" gives no result unless anyFamily is set.
        if (anyFamily || equalsIgnoreCase(got, family)) {
            ResolvedFace face;
            face.file = reinterpret_cast<const char *>(file);
            face.index = index;
            face.hostFamily = got;
            face.family = got;
            face.exact = true;
            face.fixedPitch = spacing == FC_MONO;
            // fontconfig's synthetic rules report a regular face as bold or
            // oblique and leave the drawing to us: embolden and a slant
            // matrix mark those.
            FcBool embolden = FcFalse;
            FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden);
            FcMatrix *matrix = nullptr;
            const bool sheared = FcPatternGetMatrix(found, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix->xy != 0;
            // Emphasis is drawn by glyph() only when it was asked for and the file lacks it: a
            // bold request answered by a regular weight sets synthBold, one answered by a true
            // bold file does not.
            face.synthBold = (selection & FATTR_SEL_BOLD) && (weight < FC_WEIGHT_DEMIBOLD || embolden);
            face.synthItalic = (selection & FATTR_SEL_ITALIC) && (slant == FC_SLANT_ROMAN || sheared);
            out = std::move(face);
        }
    }
    FcPatternDestroy(found);
    return out;
}

// Tries the listed families by exact name, then accepts whatever the generic alias yields. "Tms
// Rmn" goes through Liberation Serif, DejaVu Serif and then "serif".
std::optional<ResolvedFace> resolveGeneric(const PmFace &pm, USHORT selection) {
    for (const char *family : pm.families)
        if (auto face = match(family, false, selection)) return face;
    return match(genericName(pm.generic), true, selection);
}

const PmFace *findPmFace(const std::string &name) {
    for (const PmFace &f : pmFaces())
        if (equalsIgnoreCase(f.name, name)) return &f;
    return nullptr;
}

// Only the exact value "1" turns greyscale on; unset or anything else means monochrome.
bool antialiasWanted() {
    const char *v = std::getenv("OS2_ANTIALIAS");
    return v && std::strcmp(v, "1") == 0;
}

// FreeType sizes are 26.6 fixed point, 64 units to the pixel. Rounding up turns 65 units into 2
// pixels.
int32_t ceilPixels(FT_Long value26_6) { return static_cast<int32_t>((value26_6 + 63) >> 6); }
// Rounds to nearest with halves going up: 95 units make 1 pixel, 96 make 2.
int32_t roundPixels(FT_Long value26_6) { return static_cast<int32_t>((value26_6 + 32) >> 6); }

}  // namespace

// Looks among the PM names first, then the host families, then falls back to the default face. The
// result is cached under the name as spelled, so "helv" and "Helv" take two entries with the same
// face. An empty result is cached too.
std::optional<ResolvedFace> resolveFace(const std::string &name, USHORT selection) {
    static std::map<std::pair<std::string, USHORT>, std::optional<ResolvedFace>> cache;
    auto key = std::make_pair(name, selection);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::optional<ResolvedFace> face;
    if (const PmFace *pm = findPmFace(name)) {
        face = resolveGeneric(*pm, selection);
        if (face) {
            // Callers see the PM name they asked for; hostFamily still tells which font was found.
            face->family = pm->name;
            face->cellSized = pm->cellSized;
            // Monospaced PM faces count as fixed pitch even if fontconfig does not report the font
            // as FC_MONO.
            face->fixedPitch = face->fixedPitch || pm->generic == Generic::Mono;
        }
    } else if (!name.empty()) {
        // A host name must match exactly apart from case, since a near substitute would hide that
        // the face is missing.
        face = match(name, false, selection);
    }
    if (!face) {
        // A face this machine lacks: the default face, so text still draws.
        face = resolveGeneric(*findPmFace("WarpSans"), selection);
        if (face) {
            face->family = "WarpSans";
            face->exact = false;
        }
    }
    cache[key] = face;
    return face;
}

// Owns one FT_Face and closes it on destruction. A null face is allowed and marks a file that
// could not be opened.
struct FontInstance::FaceHandle {
    FT_Face face = nullptr;
    ~FaceHandle() {
        if (face) FT_Done_Face(face);
    }
};

// Defined here because destroying the unique_ptr members needs the complete FaceHandle type, which
// the header only declares.
FontInstance::~FontInstance() = default;

// Equal requests share one instance. Failures return nullptr and are not entered in this cache.
std::shared_ptr<FontInstance> openFont(const FontRequest &request) {
    static std::map<std::string, std::shared_ptr<FontInstance>> cache;
    const bool antialias = antialiasWanted();
    // Every field that changes the metrics or bitmaps must be part of the key, or two different
    // requests would share one font. The antialias mode is included because it decides how glyphs
    // are rendered.
    std::string key = request.face + '\n' + std::to_string(request.points) + '\n' + std::to_string(request.pixelHeight) +
                      '\n' + std::to_string(request.emPixels) + '\n' + std::to_string(request.selection) + '\n' +
                      (antialias ? "a" : "m");
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::optional<ResolvedFace> face = resolveFace(request.face, request.selection);
    FT_Library library = freetype();
    if (!face || !library) return nullptr;
    auto handle = std::make_unique<FontInstance::FaceHandle>();
    // On either failure `handle` goes out of scope and closes whatever was opened.
    if (FT_New_Face(library, face->file.c_str(), face->index, &handle->face) != 0 || !FT_IS_SCALABLE(handle->face))
        return nullptr;
    FT_Face ft = handle->face;
    FT_Select_Charmap(ft, FT_ENCODING_UNICODE);

    // Sizes by baseline extent (cells and FATTRS heights) are found by
    // stepping the em size down until ascender + descender fits.
    auto extentAt = [&](FT_UInt ppem) {
        FT_Set_Pixel_Sizes(ft, 0, ppem);
        FT_Fixed scale = ft->size->metrics.y_scale;
        return ceilPixels(FT_MulFix(ft->ascender, scale)) + ceilPixels(-FT_MulFix(ft->descender, scale));
    };
    int points = request.points;
    LONG wantedExtent = request.pixelHeight;
    // Here the point size replaces any pixelHeight.
    if (face->cellSized && points > 0) {
        // Character cells of the text-mode font: 5 points make a 13-pixel line.
        wantedExtent = 8 + points;
    }
    // An em size wins over both other ways of sizing and is applied directly, without the search.
    if (request.emPixels > 0) {
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(std::clamp<LONG>(request.emPixels, 1, 1000)));
    } else if (wantedExtent > 0) {
        wantedExtent = std::clamp<LONG>(wantedExtent, 4, 1000);
        // The extent is normally larger than the em, so the search starts at the wanted extent and
        // goes down. It stops at 1 even if that is still too tall.
        FT_UInt ppem = static_cast<FT_UInt>(wantedExtent);
        while (ppem > 1 && extentAt(ppem) > wantedExtent) --ppem;
        // Sets the chosen size again: when the loop runs down to 1 it ends without measuring,
        // leaving the face at 2.
        extentAt(ppem);
        // Gives pixel-sized fonts a nominal point size at 96 dpi: an em of 16 pixels becomes 12
        // points.
        if (points == 0) points = static_cast<int>(std::lround(ppem * 72.0 / 96.0));
    } else {
        if (points <= 0) points = 10;
        // The size is passed in 1/64 points: 10 points become 640, about 13.3 pixels at 96 dpi.
        FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(points) * 64, 96, 96);
    }

    // The constructor is private and open to this friend function only, so std::make_shared cannot
    // be used.
    std::shared_ptr<FontInstance> font(new FontInstance());
    font->ft_ = std::move(handle);
    font->face_ = *face;
    font->selection_ = request.selection;
    font->antialias_ = antialias;
    // Comes last because it renders glyphs, which needs the sized face, the resolved face, the
    // selection and the antialias mode.
    font->fillMetrics(points);
    cache[key] = font;
    return font;
}

// Measures the face at its current size. Some values come from rendered glyphs, so this also puts
// the first entries into the glyph cache.
void FontInstance::fillMetrics(int points) {
    FT_Face ft = ft_->face;
    const FT_Size_Metrics &sm = ft->size->metrics;
    FONTMETRICS &m = metrics_;
    std::memset(&m, 0, sizeof m);
    // Copying at most FACESIZE - 1 characters into the zeroed struct keeps the name terminated,
    // however long it is.
    std::strncpy(m.szFamilyname, face_.family.c_str(), FACESIZE - 1);
    std::string faceName = face_.family;
    std::strncpy(m.szFacename, faceName.c_str(), FACESIZE - 1);
    m.usCodePage = 850;
    const int32_t ascender = ceilPixels(FT_MulFix(ft->ascender, sm.y_scale));
    const int32_t descender = ceilPixels(-FT_MulFix(ft->descender, sm.y_scale));
    // What the font's line height leaves beyond ascender and descender. Rounding those two up can
    // make the difference negative, hence the floor of 0.
    const int32_t lineGap = std::max(0, roundPixels(FT_MulFix(ft->height, sm.y_scale)) - ascender - descender);
    m.lEmHeight = sm.y_ppem;
    m.lMaxAscender = ascender;
    m.lMaxDescender = descender;
    m.lMaxBaselineExt = ascender + descender;
    m.lInternalLeading = std::max<LONG>(0, m.lMaxBaselineExt - m.lEmHeight);
    m.lExternalLeading = lineGap;
    m.lMaxCharInc = roundPixels(sm.max_advance);
    m.lEmInc = advance(U'M');
    const TT_OS2 *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    // Proportional fonts use the average from the OS/2 table if it has one; otherwise the width of
    // 'x' serves.
    m.lAveCharWidth = face_.fixedPitch ? advance(U'x')
                      : os2 && os2->xAvgCharWidth > 0
                          ? roundPixels(FT_MulFix(os2->xAvgCharWidth, sm.x_scale))
                          : advance(U'x');
    if (face_.fixedPitch) m.lMaxCharInc = m.lAveCharWidth;
    // This reference survives the glyph() calls below, because an unordered_map does not move its
    // elements when it grows.
    const Glyph &x = glyph(U'x');
    // sxHeight exists only from version 2 of the OS/2 table; older fonts use the top of the
    // rendered 'x'.
    m.lXHeight = os2 && os2->version >= 2 && os2->sxHeight > 0 ? roundPixels(FT_MulFix(os2->sxHeight, sm.y_scale)) : x.top;
    m.lLowerCaseAscent = glyph(U'd').top;
    const Glyph &p = glyph(U'p');
    // Rows of 'p' below the baseline: a bitmap 10 high with its top at 7 gives 3.
    m.lLowerCaseDescent = std::max(0, p.height - p.top);
    m.sXDeviceRes = 96;
    m.sYDeviceRes = 96;
    m.sFirstChar = 1;
    m.sLastChar = 254;
    // This and the other character limits count from sFirstChar: 1 + 62 is '?', and 1 + 254 makes
    // 255 the last character.
    m.sDefaultChar = '?' - 1;
    m.sBreakChar = ' ' - 1;
    // In tenths of a point, so 9 points are stored as 90.
    m.sNominalPointSize = static_cast<SHORT>(points * 10);
    m.sMinimumPointSize = 10;
    m.sMaximumPointSize = 10000;
    m.fsType = face_.fixedPitch ? FM_TYPE_FIXED : 0;
    m.fsDefn = FM_DEFN_OUTLINE;
    m.fsSelection = selection_;
    m.usWeightClass = (selection_ & FATTR_SEL_BOLD) ? 7 : 5;
    m.usWidthClass = 5;
    m.lUnderscoreSize = std::max(1, roundPixels(FT_MulFix(ft->underline_thickness, sm.y_scale)));
    // FreeType gives a negative position below the baseline, so it is negated into a distance
    // downwards, then kept between 1 and the descender so the line stays inside the cell.
    m.lUnderscorePosition = std::clamp(roundPixels(-FT_MulFix(ft->underline_position, sm.y_scale)), 1, std::max(1, descender));
    m.lStrikeoutSize = m.lUnderscoreSize;
    m.lStrikeoutPosition = std::max<LONG>(1, m.lXHeight / 2);
    m.lSubscriptXSize = m.lSuperscriptXSize = m.lEmHeight * 2 / 3;
    m.lSubscriptYSize = m.lSuperscriptYSize = m.lEmHeight * 2 / 3;
    m.lSubscriptYOffset = descender;
    m.lSuperscriptYOffset = m.lXHeight;
}

namespace {

// The installed face fontconfig offers for a character the PM face lacks,
// as "file\nindex", or "" when none has it; asked once per character and
// emphasis for the process.
std::string fallbackFaceFor(char32_t codepoint, USHORT selection) {
    static std::map<std::pair<char32_t, USHORT>, std::string> known;
    // Only bold and italic affect the match, so the other emphasis bits are masked out to share
    // entries.
    const auto key = std::make_pair(codepoint, static_cast<USHORT>(selection & (FATTR_SEL_BOLD | FATTR_SEL_ITALIC)));
    if (auto it = known.find(key); it != known.end()) return it->second;
    FcPattern *pattern = FcPatternCreate();
    FcCharSet *wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPattern *found = bestScalableMatch(pattern, selection);
    // The pattern took its own reference to the set, so this one is released separately.
    FcCharSetDestroy(wanted);
    std::string face;
    FcChar8 *file = nullptr;
    FcCharSet *has = nullptr;
    int index = 0;
    // The best match may still lack the character, so its charset is checked before the face is
    // accepted.
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(found, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, codepoint)) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        face = std::string(reinterpret_cast<const char *>(file)) + '\n' + std::to_string(index);
    }
    if (found) FcPatternDestroy(found);
    known[key] = face;
    return face;
}

}  // namespace

// The face and glyph index that draw a character: the PM face's own, else
// a fallback face at the same pixel size.
std::pair<FT_Face, FT_UInt> FontInstance::faceFor(char32_t codepoint) {
    FT_Face ft = ft_->face;
    // Control characters do not go to a fallback face; they keep the font's own index, even if
    // that is 0, the missing glyph.
    if (FT_UInt index = FT_Get_Char_Index(ft, codepoint); index != 0 || codepoint < 0x20) return {ft, index};
    const std::string key = fallbackFaceFor(codepoint, selection_);
    if (key.empty()) return {ft, 0};
    // Characters that lead to the same file and index share one opened face. An entry whose file
    // failed to open stays with a null face, so it is not tried again.
    std::unique_ptr<FaceHandle> &fallback = fallbacks_[key];
    if (!fallback) {
        fallback = std::make_unique<FaceHandle>();
        // The index follows the last newline, so searching from the end splits correctly even if
        // the path holds one.
        const size_t split = key.rfind('\n');
        if (FT_New_Face(freetype(), key.substr(0, split).c_str(), std::stol(key.substr(split + 1)), &fallback->face) != 0)
            fallback->face = nullptr;
        else
            FT_Set_Pixel_Sizes(fallback->face, 0, ft->size->metrics.y_ppem);
    }
    if (!fallback->face) return {ft, 0};
    return {fallback->face, FT_Get_Char_Index(fallback->face, codepoint)};
}

// Renders a character once and returns a reference into the cache, which stays valid for the
// font's lifetime.
const Glyph &FontInstance::glyph(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    // The entry is made before loading, so a character that fails is cached too: blank with no
    // advance if loading fails, blank with its advance if only rendering does.
    Glyph &g = glyphs_[codepoint];
    const auto [ft, index] = faceFor(codepoint);
    FT_Int32 flags = antialias_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(ft, index, flags) != 0) return g;
    FT_GlyphSlot slot = ft->glyph;
    g.advance = roundPixels(slot->advance.x);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Synthetic emphasis follows the main face's flags, also for glyphs taken from a fallback
        // face. It must be applied to the outline, before rendering.
        if (face_.synthItalic) {
            // Slants by 0x3800/0x10000, about 0.22: a point 16 pixels above the baseline moves 3.5
            // pixels right, while the baseline stays put.
            FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (face_.synthBold) {
            // Widens strokes horizontally only, by at least one pixel (64 units). At 13 pixels per
            // em 26 is raised to 64; at 48 the strength is 96, or 1.5 pixels.
            FT_Outline_EmboldenXY(&slot->outline, std::max<FT_Pos>(64, ft->size->metrics.y_ppem * 2), 0);
            g.advance += 1;
        }
    }
    if (FT_Render_Glyph(slot, antialias_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return g;
    const FT_Bitmap &bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int32_t>(bm.width);
    g.height = static_cast<int32_t>(bm.rows);
    g.alpha.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int32_t y = 0; y < g.height; ++y) {
        // Rows are stepped by pitch, not width, since a bitmap row can be padded and a monochrome
        // one packs eight pixels into a byte.
        const unsigned char *row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int32_t x = 0; x < g.width; ++x) {
            // Monochrome bits run from the high bit down: x = 10 reads bit 5 of byte 1. They are
            // widened to 0 or 255 so both modes share one coverage format.
            uint8_t a = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
            g.alpha[static_cast<size_t>(y) * g.width + x] = a;
        }
    }
    if (selection_ & FATTR_SEL_OUTLINE) {
        // Hollow letters: the ring of pixels around the glyph's own.
        Glyph ring;
        // The ring is one pixel larger on each side, so ring pixel (x, y) lies over glyph pixel (x
        // - 1, y - 1), and the origin moves left and up to keep the letter in place.
        ring.left = g.left - 1;
        ring.top = g.top + 1;
        ring.width = g.width + 2;
        ring.height = g.height + 2;
        ring.advance = g.advance + 1;
        ring.alpha.assign(static_cast<size_t>(ring.width) * ring.height, 0);
        // Positions outside the bitmap count as empty, so the neighbour search needs no edge
        // cases; grey pixels count as ink from 128 up.
        auto at = [&](int32_t x, int32_t y) {
            return x >= 0 && y >= 0 && x < g.width && y < g.height && g.alpha[static_cast<size_t>(y) * g.width + x] >= 128;
        };
        for (int32_t y = 0; y < ring.height; ++y)
            for (int32_t x = 0; x < ring.width; ++x) {
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = at(x - 1 + dx, y - 1 + dy);
                // Lit only where a neighbour, diagonals included, is ink and the pixel itself is
                // not: a single dot becomes eight pixels around an empty centre.
                if (near && !at(x - 1, y - 1)) ring.alpha[static_cast<size_t>(y) * ring.width + x] = 255;
            }
        g = std::move(ring);
    }
    return g;
}

// PM names come first in table order, whether or not their host families are installed; the host
// families follow, sorted.
std::vector<std::string> availableFaces() {
    std::vector<std::string> faces;
    for (const PmFace &f : pmFaces()) faces.push_back(f.name);
    useFontconfig();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    std::vector<std::string> host;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8 *family = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                host.emplace_back(reinterpret_cast<const char *>(family));
        }
        // The family names were copied out above, as their storage goes away with the set.
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(host.begin(), host.end());
    // std::unique drops only adjacent repeats, so the sort has to come first.
    host.erase(std::unique(host.begin(), host.end()), host.end());
    faces.insert(faces.end(), host.begin(), host.end());
    return faces;
}

}  // namespace os2::gpi
