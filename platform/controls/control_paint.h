// How the controls paint the Warp 4 look: presentation-parameter colours,
// painting in RGB, rectangles, the one 3-D bevel, focus rectangles, arrows
// and the glyphs of menus and title buttons, and measuring and drawing text.
#pragma once

#include <string_view>
#include <vector>

#include "os2.h"

namespace os2::controls {

// RGB of a colour presentation parameter (RGB or index form, inherited),
// else of the system colour.
LONG presColor(HWND hwnd, ULONG ppRgb, ULONG ppIndex, LONG sysColor);

// Colours most controls use, taken from presentation parameters.
struct Palette {
    LONG fore, back, hiliteFore, hiliteBack, disabledFore;
};
Palette paletteOf(HWND hwnd, LONG sysBack);

// A WinBeginPaint/WinEndPaint pair whose PS is in RGB colour mode.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd);
    ~PaintScope();
    PaintScope(const PaintScope &) = delete;
    PaintScope &operator=(const PaintScope &) = delete;
    HPS hps() const { return hps_; }

private:
    HPS hps_;
    RECTL update_{};
};
// Switches a PS to RGB colour mode.
void useRgb(HPS hps);

// Fills `r` (nothing when it is empty). `color` is RGB in an RGB PS, an
// index in an index PS; SYSCLR_ values work in both.
void fillRect(HPS hps, const RECTL &r, LONG color);
// `r` shrunk by `dx` at the left and right and `dy` at the bottom and top.
RECTL inset(const RECTL &r, LONG dx, LONG dy);
bool contains(const RECTL &r, LONG x, LONG y);

// The Warp 4 3-D bevel, `width` rings just inside `r`, in the button
// colours: light top and left, dark bottom and right when raised; the other
// way round when sunken. In every ring the top and left edges run the whole
// length of their sides and own the two corners where they meet the other
// colour (top right and bottom left); the bottom and right edges stop one
// pixel short of them. Every control draws its bevels here, so buttons,
// frames, lists and entry fields agree to the pixel, in either colour mode.
enum class Bevel { Raised, Sunken };
void drawBevel(HPS hps, const RECTL &r, Bevel bevel, LONG width = 1);

// The dotted focus rectangle just inside `r`.
void drawFocusRect(HPS hps, const RECTL &r, LONG color);
// Small solid triangle pointing up, down, left or right, centred in `r`.
enum class Arrow { Up, Down, Left, Right };
void drawArrow(HPS hps, const RECTL &r, Arrow dir, LONG color);

enum class Glyph { Minimize, Maximize, Restore, Hide, Close, SystemMenu, CascadeArrow, CheckMark };
// A glyph centred in `r`.
void drawGlyph(HPS hps, const RECTL &r, Glyph glyph, LONG color);
// A title-bar button: a raised (or, while pressed, sunken) grey square with
// its glyph.
void drawTitleButton(HPS hps, const RECTL &r, Glyph glyph, bool pressed);

struct FontBox {
    LONG height = 0;     // max baseline extent
    LONG descender = 0;
    LONG averageWidth = 0;
};
FontBox fontBox(HPS hps);
// A short-lived PS of the window, for measuring.
class MeasurePS {
public:
    explicit MeasurePS(HWND hwnd) : hps_(WinGetPS(hwnd)) {}
    ~MeasurePS() { WinReleasePS(hps_); }
    MeasurePS(const MeasurePS &) = delete;
    MeasurePS &operator=(const MeasurePS &) = delete;
    HPS hps() const { return hps_; }

private:
    HPS hps_;
};

// x of each byte's left edge relative to the string start, plus the end.
std::vector<LONG> bytePositions(HPS hps, std::string_view text);
LONG textWidth(HPS hps, std::string_view text);
// The size of a label as WinDrawText draws it with DT_MNEMONIC, the
// mnemonic marker left out.
SIZEL drawnTextSize(HPS hps, std::string_view text);
void drawText(HPS hps, LONG x, LONG baseline, std::string_view text, LONG color);

}  // namespace os2::controls
