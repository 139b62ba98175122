/*
 * Picks the font of a presentation space, measures a string byte by byte and draws it. drawString
 * takes the font from currentFont and the positions from bytePositions, then paints any
 * background, the glyphs and last the underscore and strikeout lines, so the background cannot
 * hide the text. Measuring and drawing both split the string with decodeText, which keeps
 * positions and glyphs in step.
 */
#include "gpi/text.h"

#include <cstring>

#include "gpi/text_decode.h"

namespace os2::gpi {

FontInstance *currentFont(PresentationSpace &ps) {
    // The cached font is returned unchecked, so a change to charSet, logicalFonts, charBox or
    // windowFontName takes effect only once ps.font is reset.
    if (ps.font) return ps.font.get();
    FontRequest request;
    auto logical = ps.logicalFonts.find(ps.attrs.charSet);
    if (ps.attrs.charSet != LCID_DEFAULT && logical != ps.logicalFonts.end()) {
        request = requestFromFattrs(logical->second);
    } else {
        if (!ps.windowFontName) {
            char name[256] = {};
            ULONG found = 0;
            if (ps.window)
                found = WinQueryPresParam(ps.window, PP_FONTNAMESIZE, 0, nullptr, sizeof name - 1, name, 0);
            // A query that finds nothing is stored as well, so later calls do not ask the window
            // again.
            ps.windowFontName = found > 0 ? std::string(name, strnlen(name, found)) : std::string();
        }
        auto parsed = parseFontNameSize(*ps.windowFontName);
        request = parsed ? *parsed : *parseFontNameSize(kDefaultFontNameSize);
    }
    if (ps.attrs.charBox.cy > 0 && request.pixelHeight == 0) {
        request.points = 0;
        // charBox.cy is 16.16 fixed point, and adding half rounds to whole pixels: 12.5 is 0xC8000
        // and gives 13.
        request.emPixels = (ps.attrs.charBox.cy + 0x8000) >> 16;
    }
    ps.font = openFont(request);
    return ps.font.get();
}

std::vector<LONG> bytePositions(FontInstance &font, std::string_view bytes, const LONG *increments) {
    std::vector<LONG> x(bytes.size() + 1, 0);
    LONG pen = 0;
    for (const DecodedChar &c : decodeText(bytes)) {
        x[c.offset] = pen;
        LONG step = 0;
        if (increments)
            for (uint32_t k = 0; k < c.length; ++k) step += increments[c.offset + k];
        else
            step = font.advance(c.codepoint);
        pen += step;
        // With advances 8 and 10 for a one-byte and then a two-byte character, x becomes 0, 8, 18,
        // 18.
        for (uint32_t k = 1; k < c.length; ++k) x[c.offset + k] = pen;
    }
    x[bytes.size()] = pen;
    return x;
}

LONG drawString(PresentationSpace &ps, POINTL start, std::string_view bytes, const TextOptions &options) {
    FontInstance *font = currentFont(ps);
    if (!font) return start.x;
    const FONTMETRICS &m = font->metrics();
    std::vector<LONG> x = bytePositions(*font, bytes, options.increments);
    const LONG end = start.x + x.back();
    // Without a surface the caller still gets the position where the string would end.
    if (!ps.surface) return end;

    // Copied so that CHS_CLIP narrows this call alone.
    Region clip = ps.clip;
    if (options.rect && (options.flags & CHS_CLIP)) {
        Rect r = Rect::fromRectl(*options.rect);
        clip.intersect(r.offset(ps.origin.x, ps.origin.y));
    }
    Painter painter(*ps.surface, clip);
    const uint32_t color = resolveColor(ps, ps.attrs.color);
    const LONG mix = ps.attrs.mix == FM_DEFAULT ? FM_OVERPAINT : ps.attrs.mix;
    const POINTL base = toSurface(ps, start);

    Brush back;
    back.fore = resolveColor(ps, ps.attrs.backColor, true);
    if (options.rect && (options.flags & CHS_OPAQUE)) {
        painter.fillRect(Rect::fromRectl(*options.rect).offset(ps.origin.x, ps.origin.y), back);
    } else if (ps.attrs.backMix == BM_OVERPAINT) {
        painter.fillRect({base.x, base.y - m.lMaxDescender, base.x + x.back(), base.y + m.lMaxAscender}, back);
    }

    for (const DecodedChar &c : decodeText(bytes)) {
        const Glyph &g = font->glyph(c.codepoint);
        if (g.width == 0 || g.height == 0) continue;
        // Row 0 of the glyph is its top row, and top is the surface row it lands on: baseline 100
        // and g.top 9 give row 108.
        int32_t left = base.x + x[c.offset] + g.left, top = base.y + g.top - 1;
        if (!options.halftone) {
            painter.coverage(left, top, g.width, g.height, g.alpha, color, mix);
            continue;
        }
        // Works on a copy, as the glyph belongs to the font. Testing surface coordinates keeps the
        // checkerboard continuous from one glyph to the next.
        std::vector<uint8_t> alpha = g.alpha;
        for (int32_t row = 0; row < g.height; ++row)
            for (int32_t col = 0; col < g.width; ++col)
                if (((left + col) + (top - row)) & 1) alpha[static_cast<size_t>(row) * g.width + col] = 0;
        painter.coverage(left, top, g.width, g.height, alpha, color, mix);
    }

    Brush ink;
    ink.fore = color;
    ink.mix = mix;
    if (options.halftone) ink.pattern = patternFor(PATSYM_HALFTONE);
    auto rule = [&](LONG yTop, LONG thickness) {
        // yTop is the highest row painted: 98 with thickness 2 covers rows 97 and 98.
        painter.fillRect({base.x, yTop - thickness + 1, base.x + x.back(), yTop + 1}, ink);
    };
    if ((options.flags & CHS_UNDERSCORE) || (font->selection() & FATTR_SEL_UNDERSCORE))
        rule(base.y - m.lUnderscorePosition, m.lUnderscoreSize);
    if ((options.flags & CHS_STRIKEOUT) || (font->selection() & FATTR_SEL_STRIKEOUT))
        rule(base.y + m.lStrikeoutPosition, m.lStrikeoutSize);
    return end;
}

}  // namespace os2::gpi
