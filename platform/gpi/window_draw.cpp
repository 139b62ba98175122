// Drawing helpers of the window manager that work on a presentation space:
// WinFillRect, WinInvertRect, WinDrawBorder, WinDrawText.
#include <cstring>

#include "gpi/mix.h"
#include "gpi/text.h"

using namespace os2;
using namespace os2::gpi;

namespace {

void paintRegion(PresentationSpace &ps, const Region &area, const Brush &brush) {
    if (!ps.surface) return;
    Painter painter(*ps.surface, ps.clip);
    for (const Rect &r : area.rects()) painter.fillRect(r.offset(ps.origin.x, ps.origin.y), brush);
}

// One line of WinDrawText: the bytes drawn (the mnemonic marker excluded),
// where the marked character is, and how many bytes of the text it used.
struct TextLine {
    std::string drawn;
    std::vector<LONG> x;       // positions of `drawn`
    long mnemonic = -1;        // offset in `drawn` of the underlined character
    LONG consumed = 0;         // bytes of the source text the line took
};

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

TextLine layoutLine(FontInstance &font, std::string_view text, LONG width, bool wordBreak, bool mnemonic) {
    // Positions of the raw bytes, then the marker's own width removed.
    std::vector<LONG> raw = bytePositions(font, text);
    size_t marker = mnemonic ? text.find('~') : std::string_view::npos;
    if (marker != std::string_view::npos) {
        LONG w = raw[marker + 1] - raw[marker];
        for (size_t i = marker + 1; i < raw.size(); ++i) raw[i] -= w;
    }
    size_t end = 0, next = 0;
    size_t lastSpace = std::string_view::npos;
    for (; end < text.size(); ++end) {
        if (isLineEnd(text[end])) break;
        if (text[end] == ' ') lastSpace = end;
        if (wordBreak && raw[end + 1] > width && end > 0) {
            if (lastSpace != std::string_view::npos && lastSpace > 0) {
                next = lastSpace;
                while (next < text.size() && text[next] == ' ') ++next;
                end = lastSpace;
            } else {
                next = end;
            }
            break;
        }
    }
    if (end == text.size() || isLineEnd(text[end])) {
        next = end;
        if (next < text.size() && text[next] == '\r') ++next;
        if (next < text.size() && text[next] == '\n') ++next;
    }
    // A line always takes at least one byte, so callers looping over lines end.
    if (next == 0 && !text.empty()) next = end = 1;

    TextLine line;
    line.consumed = static_cast<LONG>(next);
    for (size_t i = 0; i < end; ++i) {
        if (i == marker) {
            if (i + 1 < end) line.mnemonic = static_cast<long>(line.drawn.size());
            continue;
        }
        line.drawn += text[i];
    }
    line.x = bytePositions(font, line.drawn);
    return line;
}

}  // namespace

extern "C" {

BOOL APIENTRY WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !prcl) return FALSE;
    fillRect(*ps, Rect::fromRectl(*prcl), resolveColor(*ps, lColor, true));
    return TRUE;
}

BOOL APIENTRY WinInvertRect(HPS hps, PRECTL prcl) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !prcl) return FALSE;
    Brush invert;
    invert.mix = FM_INVERT;
    paintRegion(*ps, Region(Rect::fromRectl(*prcl)), invert);
    return TRUE;
}

// A border cx wide at the left and right and cy high at the bottom and top,
// inside the rectangle.
BOOL APIENTRY WinDrawBorder(HPS hps, PRECTL prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !prcl || cx < 0 || cy < 0) return FALSE;
    Rect r = Rect::fromRectl(*prcl);
    Brush brush;
    if (flCmd & DB_AREAATTRS) {
        brush = areaBrush(*ps);
    } else {
        brush.fore = resolveColor(*ps, clrFore);
        brush.back = resolveColor(*ps, clrBack, true);
    }
    switch (flCmd & DB_ROP) {
        case DB_PATINVERT: brush.mix = FM_XOR; break;
        case DB_DESTINVERT: brush.mix = FM_INVERT; break;
        case DB_AREAMIXMODE: brush.mix = ps->attrs.mix == FM_DEFAULT ? FM_OVERPAINT : ps->attrs.mix; break;
        default: brush.mix = FM_OVERPAINT; break;
    }
    Region frame(r);
    Rect inner{r.left + cx, r.bottom + cy, r.right - cx, r.top - cy};
    frame.subtract(inner);
    if (flCmd & DB_INTERIOR) {
        Brush interior;
        interior.fore = brush.back;
        paintRegion(*ps, Region(inner), interior);
    }
    paintRegion(*ps, frame, brush);
    if ((flCmd & DB_DLGBORDER) && r.width() > 1 && r.height() > 1) {
        // The raised edge of a dialog frame: light top and left, dark bottom and right.
        Brush light, dark;
        light.fore = resolveColor(*ps, SYSCLR_BUTTONLIGHT);
        dark.fore = resolveColor(*ps, SYSCLR_BUTTONDARK);
        Region top({r.left, r.top - 1, r.right, r.top}), left({r.left, r.bottom, r.left + 1, r.top});
        Region bottom({r.left + 1, r.bottom, r.right, r.bottom + 1}), right({r.right - 1, r.bottom, r.right, r.top - 1});
        paintRegion(*ps, top, light);
        paintRegion(*ps, left, light);
        paintRegion(*ps, bottom, dark);
        paintRegion(*ps, right, dark);
    }
    return TRUE;
}

// Draws one line of text in the rectangle (clipped to it) and answers how
// many bytes of the text that line took, line end and break blanks
// included, so word-broken text is drawn by calling again with the rest.
LONG APIENTRY WinDrawText(HPS hps, LONG cchText, PCH lpchText, PRECTL prcl, LONG clrFore, LONG clrBack, ULONG flCmd) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !prcl || !lpchText) return 0;
    size_t length = cchText < 0 ? std::strlen(lpchText) : static_cast<size_t>(cchText);
    FontInstance *font = currentFont(*ps);
    if (!font) return 0;
    const FONTMETRICS &m = font->metrics();
    Rect r = Rect::fromRectl(*prcl);

    TextLine line = layoutLine(*font, std::string_view(lpchText, length), r.width(), flCmd & DT_WORDBREAK, flCmd & DT_MNEMONIC);
    const LONG width = line.x.back();
    // Text wider than the rectangle starts at its left and is cut at the
    // right, so that its beginning (a path's drive and folders) shows.
    LONG x = r.left;
    if (width > r.width())
        x = r.left;
    else if (flCmd & DT_CENTER)
        x = r.left + (r.width() - width) / 2;
    else if (flCmd & DT_RIGHT)
        x = r.right - width;
    LONG baseline;
    if (flCmd & DT_BOTTOM)
        baseline = r.bottom + m.lMaxDescender;
    else if (flCmd & DT_VCENTER)
        baseline = r.bottom + (r.height() - m.lMaxBaselineExt) / 2 + m.lMaxDescender;
    else
        baseline = r.top - m.lMaxAscender - ((flCmd & DT_EXTERNALLEADING) ? m.lExternalLeading : 0);

    if (flCmd & DT_QUERYEXTENT) {
        *prcl = RECTL{x, baseline - m.lMaxDescender, x + width, baseline + m.lMaxAscender};
        return line.consumed;
    }

    const Attributes saved = ps->attrs;
    if (!(flCmd & DT_TEXTATTRS)) {
        ps->attrs.color = clrFore;
        ps->attrs.backColor = clrBack;
        ps->attrs.mix = FM_OVERPAINT;
        ps->attrs.backMix = BM_LEAVEALONE;
    }
    if (flCmd & DT_ERASERECT) fillRect(*ps, r, resolveColor(*ps, ps->attrs.backColor, true));
    TextOptions options;
    options.flags = CHS_CLIP;
    if (flCmd & DT_UNDERSCORE) options.flags |= CHS_UNDERSCORE;
    if (flCmd & DT_STRIKEOUT) options.flags |= CHS_STRIKEOUT;
    options.rect = prcl;
    options.halftone = flCmd & DT_HALFTONE;
    drawString(*ps, {x, baseline}, line.drawn, options);
    if (line.mnemonic >= 0 && ps->surface) {
        // The marked character's underline, as wide as the character.
        size_t start = static_cast<size_t>(line.mnemonic);
        Region clip = ps->clip;
        clip.intersect(r.offset(ps->origin.x, ps->origin.y));
        Painter painter(*ps->surface, clip);
        Brush ink;
        ink.fore = resolveColor(*ps, ps->attrs.color);
        POINTL base = toSurface(*ps, {x, baseline - m.lUnderscorePosition});
        painter.fillRect({base.x + line.x[start], base.y - m.lUnderscoreSize + 1, base.x + line.x[start + 1], base.y + 1}, ink);
    }
    ps->attrs = saved;
    return line.consumed;
}

}  // extern "C"
