// Presentation spaces: the drawing state GPI calls work on, bound to a
// target surface, an origin and a clip region in surface coordinates.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "gpi/painter.h"
#include "gpi/surface.h"
#include "os2.h"

namespace os2::gpi {

class FontInstance;

// The attributes GpiSavePS keeps and GpiRestorePS brings back.
struct Attributes {
    LONG color = CLR_DEFAULT;
    LONG backColor = CLR_DEFAULT;
    LONG mix = FM_DEFAULT;
    LONG backMix = BM_DEFAULT;
    LONG pattern = PATSYM_DEFAULT;
    POINTL patternRef{0, 0};
    LONG lineType = LINETYPE_DEFAULT;
    LONG lineWidthGeom = 1;
    LONG charSet = LCID_DEFAULT;
    SIZEF charBox{0, 0};  // 0: the font's own size
    ARCPARAMS arcParams{1, 1, 0, 0};
    POINTL position{0, 0};
};

// Index mode maps CLR_ indexes through `entries`; RGB mode takes colours as
// 0x00RRGGBB values. Entries 0 and 7 follow the system's window colours
// until a table overrides them.
struct ColorTable {
    bool rgb = false;
    std::vector<int64_t> entries;  // kSystemEntry: ask the window manager
    static constexpr int64_t kSystemEntry = -1;
    static ColorTable defaults();
};

// A figure under construction inside GpiBeginArea/GpiEndArea or
// GpiBeginPath/GpiEndPath.
struct Figure {
    std::vector<POINTL> points;  // PS coordinates
    bool closed = false;
};

enum class Bracket { None, Area, Path };

struct PresentationSpace {
    Surface *surface = nullptr;  // where pixels go; the desktop or a bitmap; null draws nothing
    POINTL origin{0, 0};         // surface position of the PS's (0, 0)
    Region visible;              // surface coordinates, from the window manager or the bitmap size
    std::optional<Region> clipRegion;  // application clipping in PS coordinates; none = unclipped
    HRGN clipRegionHandle = 0;         // the region GpiSetClipRegion selected last
    Region clip;                 // visible ∩ clipRegion, surface coordinates: what drawing may touch
    HWND window = 0;             // window of a window PS, 0 otherwise
    HDC dc = 0;                  // device context of a memory PS
    HBITMAP bitmap = 0;          // bitmap selected into a memory PS

    Attributes attrs;
    ColorTable colors = ColorTable::defaults();
    std::vector<std::pair<Attributes, ColorTable>> saved;  // GpiSavePS stack

    Bracket bracket = Bracket::None;
    ULONG areaOptions = 0;
    std::vector<Figure> building;      // figures of the open area or path
    std::vector<Figure> path;          // the last completed path (path id 1)
    uint32_t lineStyleStep = 0;        // where joined lines are in the line style; GpiMove restarts it

    std::map<LONG, FATTRS> logicalFonts;          // lcid → attributes (GpiCreateLogFont)
    std::optional<std::string> windowFontName;   // the window's PP_FONTNAMESIZE, read at first text use
    std::shared_ptr<FontInstance> font;          // the font in use; rebuilt when the selection changes
};

// Creates a presentation space drawing into `surface` with its (0, 0) at
// `origin` and clipped to `visible` (surface coordinates). Used by the
// window manager for WinGetPS and WinBeginPaint.
HPS createWindowPS(HWND window, Surface &surface, POINTL origin, const Region &visible);
// A presentation space of a memory device context; draws nothing until a
// bitmap is selected into it.
HPS createMemoryPS(HDC dc);
void destroyPS(HPS hps);
PresentationSpace *lookupPS(HPS hps);

// Drops every presentation space (the platform is ending).
void resetPresentationSpaces();

// Points the PS at a new target (a bitmap selected with GpiSetBitmap).
void retarget(PresentationSpace &ps, Surface *surface, const Region &visible);
// Recomputes `clip` after `visible` or `clipRegion` changed.
void updateClip(PresentationSpace &ps);

// Resolves a colour of this PS (an index, a special CLR_ value, a system
// colour or, in RGB mode, an RGB value) to 0x00RRGGBB. CLR_DEFAULT means the
// neutral colour, or the background colour when `background` is set.
uint32_t resolveColor(const PresentationSpace &ps, LONG color, bool background = false);

// The brush of areas and boxes and the pen of lines, from the attributes.
Brush areaBrush(const PresentationSpace &ps);
Pen linePen(const PresentationSpace &ps);

// Fills a rectangle in PS coordinates (right and top excluded), clipped.
void fillRect(PresentationSpace &ps, const Rect &area, uint32_t rgb);

inline POINTL toSurface(const PresentationSpace &ps, POINTL p) { return {p.x + ps.origin.x, p.y + ps.origin.y}; }

}  // namespace os2::gpi
