/*
 * Keeps the presentation spaces behind HPS handles in one table and turns their attributes into
 * what a Painter takes. Creating a window space or retargeting one sets its surface and visible
 * region, and updateClip then derives the clip that limits drawing. Code that changes the visible
 * or application region has to call updateClip before the next drawing, or the old clip stays in
 * force. Brushes and pens are built from the current attributes on request, with colours passing
 * through resolveColor.
 */
#include "gpi/presentation_space.h"

#include "gpi/pattern.h"

namespace os2::gpi {

namespace {
HandleTable<PresentationSpace> &spaces() {
    static HandleTable<PresentationSpace> table(HandleKind::PresentationSpace);
    return table;
}

// The default index colours; 0 (background) and 7 (neutral) come from the
// window manager's system colours.
constexpr int64_t kIndexColors[16] = {
    ColorTable::kSystemEntry, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, ColorTable::kSystemEntry,
    0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,
};

uint32_t systemColor(LONG sysclr) { return static_cast<uint32_t>(WinQuerySysColor(HWND_DESKTOP, sysclr, 0)) & 0xFFFFFF; }

// Line styles as 16-step masks, bit i for step i.
uint16_t lineStyleMask(LONG lineType) {
    // Bits 0 and 1 of 0x3333 are set and bits 2 and 3 clear, so a dotted line draws two steps and
    // skips two. Types not listed, LINETYPE_DEFAULT among them, come out solid.
    switch (lineType) {
        case LINETYPE_DOT: return 0x3333;
        case LINETYPE_SHORTDASH: return 0x0F0F;
        case LINETYPE_DASHDOT: return 0x33FF;
        case LINETYPE_DOUBLEDOT: return 0x0333;
        case LINETYPE_LONGDASH: return 0x0FFF;
        case LINETYPE_DASHDOUBLEDOT: return 0x333F;
        case LINETYPE_INVISIBLE: return 0x0000;
        case LINETYPE_ALTERNATE: return 0x5555;
        default: return 0xFFFF;
    }
}
}  // namespace

ColorTable ColorTable::defaults() {
    ColorTable t;
    t.entries.assign(std::begin(kIndexColors), std::end(kIndexColors));
    return t;
}

HPS createWindowPS(HWND window, Surface &surface, POINTL origin, const Region &visible) {
    auto ps = std::make_unique<PresentationSpace>();
    ps->surface = &surface;
    ps->origin = origin;
    ps->visible = visible;
    ps->visible.intersect(surface.bounds());
    ps->window = window;
    updateClip(*ps);
    return spaces().add(std::move(ps));
}

HPS createMemoryPS(HDC dc) {
    // The surface stays null and both regions empty, so there is no clip to compute until retarget
    // supplies a target.
    auto ps = std::make_unique<PresentationSpace>();
    ps->dc = dc;
    return spaces().add(std::move(ps));
}

void destroyPS(HPS hps) { spaces().remove(hps); }

PresentationSpace *lookupPS(HPS hps) { return spaces().get(hps); }

void resetPresentationSpaces() { spaces().clear(); }

void retarget(PresentationSpace &ps, Surface *surface, const Region &visible) {
    ps.surface = surface;
    ps.visible = visible;
    updateClip(ps);
}

void updateClip(PresentationSpace &ps) {
    ps.clip = ps.visible;
    if (ps.clipRegion) {
        // Works on a copy because offset changes a region in place and clipRegion must stay in PS
        // coordinates. With origin (100, 50), an application rectangle from (0, 0) to (10, 10)
        // limits drawing to (100, 50) to (110, 60).
        Region app = *ps.clipRegion;
        app.offset(ps.origin.x, ps.origin.y);
        ps.clip.intersect(app);
    }
}

uint32_t resolveColor(const PresentationSpace &ps, LONG color, bool background) {
    if (color == CLR_DEFAULT) color = background ? CLR_BACKGROUND : CLR_NEUTRAL;
    // Negative values are not taken as RGB, so the special and system colours below work in both
    // modes.
    if (ps.colors.rgb && color >= 0) return static_cast<uint32_t>(color) & 0xFFFFFF;
    switch (color) {
        case CLR_BLACK: case CLR_FALSE: return 0x000000;
        case CLR_WHITE: case CLR_TRUE: return 0xFFFFFF;
        default: break;
    }
    if (color <= SYSCLR_HELPHILITE && color >= SYSCLR_SHADOWHILITEBGND) return systemColor(color);
    if (color >= 0 && static_cast<size_t>(color) < ps.colors.entries.size()) {
        int64_t entry = ps.colors.entries[static_cast<size_t>(color)];
        if (entry != ColorTable::kSystemEntry) return static_cast<uint32_t>(entry) & 0xFFFFFF;
        return systemColor(color == CLR_BACKGROUND ? SYSCLR_WINDOW : SYSCLR_WINDOWTEXT);
    }
    // An index past the end of the table, or an unknown negative value, gives black.
    return 0x000000;
}

Brush areaBrush(const PresentationSpace &ps) {
    Brush b;
    b.fore = resolveColor(ps, ps.attrs.color);
    b.back = resolveColor(ps, ps.attrs.backColor, true);
    b.mix = ps.attrs.mix == FM_DEFAULT ? FM_OVERPAINT : ps.attrs.mix;
    b.backMix = ps.attrs.backMix == BM_DEFAULT ? BM_LEAVEALONE : ps.attrs.backMix;
    b.pattern = patternFor(ps.attrs.pattern);
    b.patternRef = toSurface(ps, ps.attrs.patternRef);
    return b;
}

Pen linePen(const PresentationSpace &ps) {
    Pen p;
    p.color = resolveColor(ps, ps.attrs.color);
    p.mix = ps.attrs.mix == FM_DEFAULT ? FM_OVERPAINT : ps.attrs.mix;
    p.style = lineStyleMask(ps.attrs.lineType);
    return p;
}

void fillRect(PresentationSpace &ps, const Rect &area, uint32_t rgb) {
    if (!ps.surface) return;
    Painter painter(*ps.surface, ps.clip);
    Brush solid;
    // Only the colour is set; the PS's own mix and pattern play no part here.
    solid.fore = rgb;
    painter.fillRect(area.offset(ps.origin.x, ps.origin.y), solid);
}

}  // namespace os2::gpi
