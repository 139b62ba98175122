// The tracking loop behind WinTrackRect and frame moving and sizing: a
// modal loop over the ordinary queue that follows the pointer (or the
// arrow keys) and hands every new rectangle to the caller.
#pragma once

#include <functional>

#include "os2.h"

namespace os2::controls {

// Tracks `ti.rclTrack` (parent coordinates of `hwnd`'s frame) by the TF_
// flags in `ti.fs`, starting from the desktop pointer position `start`.
// `apply` receives each rectangle, after the grid, minimum and maximum
// sizes and the boundary are applied. Ends on button 1 release or Enter
// (TRUE) or Esc (FALSE, after the first rectangle was applied again).
bool trackRectangle(HWND hwnd, TRACKINFO &ti, POINTL start, const std::function<void(const RECTL &)> &apply);

}  // namespace os2::controls
