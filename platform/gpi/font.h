// Fonts: PM face names mapped to host families through fontconfig, sized at
// 96 dpi and rendered by FreeType, hinted and monochrome unless
// OS2_ANTIALIAS=1 asks for greyscale. A character the face lacks is drawn
// from the face fontconfig offers for it, at the same size.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gpi/font_name.h"

struct FT_FaceRec_;

namespace os2::gpi {

struct Glyph {
    int32_t left = 0, top = 0;        // bitmap origin relative to the pen on the baseline
    int32_t width = 0, height = 0;
    int32_t advance = 0;              // whole pixels
    std::vector<uint8_t> alpha;       // width*height coverage, row 0 at the top
};

// The host font a PM face name stands for.
struct ResolvedFace {
    std::string file;
    int index = 0;
    std::string family;      // the name metrics report: the PM face, or the host family
    std::string hostFamily;  // what fontconfig found
    bool exact = false;      // false when a missing face fell back to the default
    bool fixedPitch = false;
    bool cellSized = false;  // "System VIO": sizes are character cells, not points
    bool synthBold = false, synthItalic = false;
};

// Resolves a face name (PM or host) with the given emphasis. Returns
// nothing only when the machine has no usable font at all.
std::optional<ResolvedFace> resolveFace(const std::string &face, USHORT selection);

class FontInstance {
public:
    ~FontInstance();
    const FONTMETRICS &metrics() const { return metrics_; }
    const ResolvedFace &face() const { return face_; }
    USHORT selection() const { return selection_; }
    const Glyph &glyph(char32_t codepoint);
    int32_t advance(char32_t codepoint) { return glyph(codepoint).advance; }

private:
    friend std::shared_ptr<FontInstance> openFont(const FontRequest &request);
    FontInstance() = default;
    void fillMetrics(int points);

    struct FaceHandle;
    // The FreeType face (an FT_Face) and glyph index that draw codepoint.
    std::pair<::FT_FaceRec_ *, unsigned> faceFor(char32_t codepoint);

    std::unique_ptr<FaceHandle> ft_;
    // Faces of other families for the characters this one lacks, by the
    // file and index fontconfig gave, each at this font's pixel size.
    std::map<std::string, std::unique_ptr<FaceHandle>> fallbacks_;
    ResolvedFace face_;
    USHORT selection_ = 0;
    bool antialias_ = false;
    FONTMETRICS metrics_{};
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// The font for a request; instances are shared and kept for the process.
// Returns nullptr only when no font is usable at all.
std::shared_ptr<FontInstance> openFont(const FontRequest &request);

// PM face names offered by GpiQueryFonts, then host families.
std::vector<std::string> availableFaces();

// The default when a PS has no font of its own.
inline constexpr const char *kDefaultFontNameSize = "9.WarpSans";

}  // namespace os2::gpi
