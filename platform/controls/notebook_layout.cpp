#include "controls/notebook_layout.h"

#include <algorithm>

#include "controls/control_paint.h"
#include "controls/mnemonic.h"

namespace os2::controls::notebook {

namespace {

constexpr LONG kMargin = 4;            // around the page frame and the page
constexpr LONG kMajorPadding = 16;     // around a major tab's text
constexpr LONG kMinorPadding = 12;     // around a minor tab's text
constexpr LONG kPageButton = 16;       // page arrows, unless set
constexpr LONG kSelectedOverhang = 2;  // a shown tab is this much wider on each side

// A tab is as wide as its text as drawn (DT_MNEMONIC), unless set.
LONG tabWidth(HPS hps, const std::string &text, LONG set, LONG padding) {
    if (set > 0) return set;
    return textWidth(hps, withoutMnemonicMarker(text)) + padding;
}

}  // namespace

Layout layoutOf(HWND hwnd, const Book &book, const Dimensions &d) {
    Layout l;
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    MeasurePS m(hwnd);
    const LONG fh = fontBox(m.hps()).height;

    const LONG majorH = d.majorCy > 0 ? d.majorCy : fh + 10;
    LONG x = kMargin;
    for (size_t i = 0; i < book.pages().size(); ++i) {
        if (!book.at(i).majorTab()) continue;
        const LONG w = tabWidth(m.hps(), book.at(i).tabText, d.majorCx, kMajorPadding);
        l.majorTabs.push_back({i, RECTL{x, all.yTop - majorH, x + w, all.yTop}});
        x += w;
    }
    const LONG tabsBottom = all.yTop - (l.majorTabs.empty() ? 0 : majorH);
    l.frame = RECTL{all.xLeft + kMargin / 2, all.yBottom + kMargin / 2, all.xRight - kMargin / 2, tabsBottom};

    const LONG buttonCx = d.buttonCx > 0 ? d.buttonCx : kPageButton;
    const LONG buttonCy = d.buttonCy > 0 ? d.buttonCy : kPageButton;
    const LONG lineH = std::max(fh + 6, buttonCy + 4);
    l.status = RECTL{l.frame.xLeft + kMargin, l.frame.yBottom + 2, l.frame.xRight - kMargin - 2 * buttonCx - 4,
                     l.frame.yBottom + 2 + lineH};
    const LONG by = l.status.yBottom + (lineH - buttonCy) / 2;
    l.next = RECTL{l.frame.xRight - kMargin - buttonCx, by, l.frame.xRight - kMargin, by + buttonCy};
    l.prev = RECTL{l.next.xLeft - buttonCx - 2, by, l.next.xLeft - 2, by + buttonCy};

    LONG pageTop = l.frame.yTop - kMargin;
    if (const auto top = book.topIndex()) {
        const std::vector<size_t> minors = book.minorTabs(book.section(*top));
        if (!minors.empty()) {
            const LONG rowH = d.minorCy > 0 ? d.minorCy : fh + 8;
            l.minorRow = RECTL{l.frame.xLeft + kMargin, pageTop - rowH, l.frame.xRight - kMargin, pageTop};
            LONG mx = l.minorRow.xLeft + kSelectedOverhang;
            for (size_t i : minors) {
                const LONG w = tabWidth(m.hps(), book.at(i).tabText, d.minorCx, kMinorPadding);
                l.minorTabs.push_back({i, RECTL{mx, l.minorRow.yBottom, mx + w, l.minorRow.yTop}});
                mx += w;
            }
            // Leave the row's base line visible above the page.
            pageTop = l.minorRow.yBottom - 2;
        }
    }
    l.page = RECTL{l.frame.xLeft + kMargin, l.status.yTop, l.frame.xRight - kMargin, pageTop};
    return l;
}

}  // namespace os2::controls::notebook
