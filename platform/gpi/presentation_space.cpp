#include "gpi/presentation_space.h"

#include "os2.h"

namespace os2::gpi {

namespace {
HandleTable<PresentationSpace> &spaces() {
    static HandleTable<PresentationSpace> table(HandleKind::PresentationSpace);
    return table;
}

// The default index colours of a presentation space.
constexpr uint32_t kIndexColors[16] = {
    0xFFFFFF, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000,
    0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,
};
}  // namespace

HPS createWindowPS(HWND window, Surface &surface, POINTL origin, const Region &visible) {
    auto ps = std::make_unique<PresentationSpace>();
    ps->surface = &surface;
    ps->origin = origin;
    ps->clip = visible;
    ps->clip.intersect(surface.bounds());
    ps->window = window;
    return spaces().add(std::move(ps));
}

void destroyPS(HPS hps) { spaces().remove(hps); }

PresentationSpace *lookupPS(HPS hps) { return spaces().get(hps); }

void resetPresentationSpaces() { spaces().clear(); }

uint32_t resolveColor(const PresentationSpace &ps, LONG color) {
    if (ps.rgbMode && color >= 0) return static_cast<uint32_t>(color) & 0xFFFFFF;
    switch (color) {
        case -1: return 0x000000;  // CLR_BLACK
        case -2: return 0xFFFFFF;  // CLR_WHITE
        case -3: return 0x000000;  // CLR_DEFAULT: the foreground default
        default: break;
    }
    if (color >= 0 && color < 16) return kIndexColors[color];
    if (color <= -10 && color >= -50) return static_cast<uint32_t>(WinQuerySysColor(HWND_DESKTOP, color, 0)) & 0xFFFFFF;
    return 0;
}

void fillRect(PresentationSpace &ps, const Rect &area, uint32_t rgb) {
    Rect target = area.offset(ps.origin.x, ps.origin.y);
    for (const Rect &c : ps.clip.rects()) ps.surface->fill(target.intersected(c), rgb);
}

}  // namespace os2::gpi
