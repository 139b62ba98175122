// Drawing of the notebook's tabs, page frame and bottom line.
#pragma once

#include "controls/notebook_layout.h"

namespace os2::controls::notebook {

// Paints the notebook in answer to WM_PAINT; `focused` marks the shown major tab.
void paintNotebook(HWND hwnd, const Book &book, const Layout &layout, bool focused);

}  // namespace os2::controls::notebook
