// The Warp 4 look shared by frames, menus, buttons and dialogs: 3-D bevels
// and the glyphs of the title-bar buttons, drawn on a presentation space.
#pragma once

#include <string>

#include "os2.h"

namespace os2::controls {

enum class Bevel { Raised, Sunken };

// A bevel `width` pixels wide inside `r`: light top and left, dark bottom
// and right when raised; the other way round when sunken.
void drawBevel(HPS hps, const RECTL &r, Bevel bevel, LONG width = 1);
// `r` shrunk by `dx` at the left and right and `dy` at the bottom and top.
RECTL inset(const RECTL &r, LONG dx, LONG dy);

enum class Glyph { Minimize, Maximize, Restore, Hide, Close, SystemMenu, CascadeArrow, CheckMark };
// A glyph centred in `r`, in `color` (an RGB or SYSCLR_ value).
void drawGlyph(HPS hps, const RECTL &r, Glyph glyph, LONG color);

// A title-bar button: a raised (or, while pressed, sunken) grey square with
// its glyph.
void drawTitleButton(HPS hps, const RECTL &r, Glyph glyph, bool pressed);

// The text of a window as a std::string.
std::string windowText(HWND hwnd);

}  // namespace os2::controls
