// Where the notebook puts its parts, from the window size, the font, the
// set tab sizes and the shown page: the major tabs on top, the minor tabs of
// the shown section in a second row under them (only when the section has
// minor pages), the page area, and the bottom line with the status text and
// the page arrows.
#pragma once

#include <vector>

#include "controls/notebook_book.h"

namespace os2::controls::notebook {

// BKM_SETDIMENSIONS; 0 means "from the text" for tabs, the default size for
// the page buttons.
struct Dimensions {
    LONG majorCx = 0, majorCy = 0;
    LONG minorCx = 0, minorCy = 0;
    LONG buttonCx = 0, buttonCy = 0;
};

struct Tab {
    size_t page;  // index of the page the tab belongs to
    RECTL rect;
};

struct Layout {
    std::vector<Tab> majorTabs;
    std::vector<Tab> minorTabs;  // empty when the shown section has no minor pages
    RECTL minorRow{};            // the row the minor tabs stand in
    RECTL frame{};               // the raised page frame
    RECTL page{};                // where page windows go
    RECTL status{};              // bottom line: status text
    RECTL prev{}, next{};        // page arrows
};

Layout layoutOf(HWND hwnd, const Book &book, const Dimensions &dims);

}  // namespace os2::controls::notebook
