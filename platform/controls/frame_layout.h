// Geometry of a frame window: border widths, where the frame controls go
// (WM_FORMATFRAME), the client rectangle (WM_CALCFRAMERECT) and the
// smallest size that keeps the controls usable.
#pragma once

#include <vector>

#include "os2.h"

namespace os2::controls {

// Width of the border at the left and right (x) and bottom and top (y).
POINTL frameBorder(HWND frame);

// Positions of the frame controls that exist, in the order of their ids
// (system menu, title bar, min/max, menu, scroll bars, client), for a frame
// of cx by cy pixels; `client` receives the client rectangle.
std::vector<SWP> formatFrame(HWND frame, LONG cx, LONG cy, RECTL *client);

// WM_CALCFRAMERECT, in place: the client rectangle of the frame rectangle
// `r` when `clientFromFrame`, else the frame rectangle around the client
// rectangle `r`.
void calcFrameRect(HWND frame, RECTL &r, bool clientFromFrame);

// The smallest frame that still shows its border, system menu, buttons and
// some title bar.
POINTL minimumFrameSize(HWND frame);

// Minimized frames are icons of this size at the desktop's bottom left.
inline constexpr LONG kIconSlotCx = 96;
inline constexpr LONG kIconSlotCy = 64;

}  // namespace os2::controls
