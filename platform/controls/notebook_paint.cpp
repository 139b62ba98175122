/*
 * Draws a whole notebook from a Book and a Layout worked out beforehand: background, raised page
 * frame, major tabs, then, when the book has a top page, the minor tab row and the bottom line.
 * The order matters because later pieces cover earlier ones: the shown tab reaches one pixel below
 * its rectangle to cover the line it stands on, so that line has to be there first. Colours and
 * style bits are gathered once per paint into a Look that the helpers share. Neither the book nor
 * the layout is changed here.
 */
#include "controls/notebook_paint.h"

#include <optional>

#include "controls/control_paint.h"

namespace os2::controls::notebook {

namespace {

struct Look {
    ULONG style;  // the notebook's window style
    Palette pal;
    LONG light, dark, ink;
};

// A tab standing on the line below it. The shown tab is taller and wider
// and covers that line, so it joins what lies under it; the others sit lower.
void drawTab(HPS hps, const Look &look, const RECTL &r, const std::string &text, bool selected, bool focused) {
    // For a rectangle 10..60 wide and 100..120 high, the shown tab covers 8..62 by 99..120 and any
    // other tab 10..60 by 100..117 (y grows upwards).
    const RECTL t = selected ? RECTL{r.xLeft - 2, r.yBottom - 1, r.xRight + 2, r.yTop}
                             : RECTL{r.xLeft, r.yBottom, r.xRight, r.yTop - 3};
    const LONG round = (look.style & BKS_ROUNDEDTABS) ? 3 : 0;
    fillRect(hps, RECTL{t.xLeft + 1, t.yBottom, t.xRight - 1, t.yTop - round}, look.pal.back);
    fillRect(hps, RECTL{t.xLeft + 1 + round, t.yTop - round, t.xRight - 1 - round, t.yTop}, look.pal.back);
    fillRect(hps, RECTL{t.xLeft, t.yBottom, t.xLeft + 1, t.yTop - round}, look.light);
    fillRect(hps, RECTL{t.xLeft + round, t.yTop - 1, t.xRight - round, t.yTop}, look.light);
    fillRect(hps, RECTL{t.xRight - 1, t.yBottom, t.xRight, t.yTop - round}, look.dark);
    // Each pass sets one pixel per side to slant the corner. With round 3, the left pixels stand
    // at xLeft + 1 and + 2, one row higher each time, and meet the top edge that starts at xLeft +
    // 3. Square tabs skip the loop.
    for (LONG k = 1; k < round; ++k) {
        fillRect(hps, RECTL{t.xLeft + k, t.yTop - round + k - 1, t.xLeft + k + 1, t.yTop - round + k}, look.light);
        fillRect(hps, RECTL{t.xRight - k - 1, t.yTop - round + k - 1, t.xRight - k, t.yTop - round + k}, look.dark);
    }
    RECTL box{t.xLeft + 2, t.yBottom + 1, t.xRight - 2, t.yTop - 2};
    ULONG align = DT_CENTER;
    if (!(look.style & BKS_TABTEXTCENTER)) align = (look.style & BKS_TABTEXTRIGHT) ? DT_RIGHT : DT_LEFT;
    std::string s = text;
    WinDrawText(hps, -1, s.data(), &box, look.ink, look.pal.back, align | DT_VCENTER | DT_MNEMONIC);
    if (selected && focused) drawFocusRect(hps, inset(box, 1, 1), look.pal.fore);
}

// Draws a row of tabs, the selected one (if any) last so it overlaps its neighbours.
void drawTabs(HPS hps, const Look &look, const Book &book, const std::vector<Tab> &tabs,
              std::optional<size_t> selected, bool focused) {
    // Stays null when nothing is selected or no tab in the row has the selected page; every tab is
    // then drawn in the lower form.
    const Tab *shown = nullptr;
    for (const Tab &tab : tabs) {
        if (selected && tab.page == *selected) shown = &tab;
        else drawTab(hps, look, tab.rect, book.at(tab.page).tabText, false, false);
    }
    if (shown) drawTab(hps, look, shown->rect, book.at(shown->page).tabText, true, focused);
}

void drawBottomLine(HPS hps, const Look &look, const Book &book, const Layout &l, size_t top) {
    std::string status = book.statusLine(top);
    if (!status.empty()) {
        ULONG align = DT_LEFT;
        if (look.style & BKS_STATUSTEXTCENTER) align = DT_CENTER;
        else if (look.style & BKS_STATUSTEXTRIGHT) align = DT_RIGHT;
        RECTL r = l.status;
        WinDrawText(hps, -1, status.data(), &r, look.pal.fore, look.pal.back, align | DT_VCENTER);
    }
    const Range s = book.section(top);
    if (s.size() < 2) return;
    const LONG face = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
    for (bool back : {true, false}) {
        const RECTL &b = back ? l.prev : l.next;
        // The end of the range is one past its last page: in a section 4..7 with page 6 on top, 7
        // < 7 fails and the right arrow is greyed.
        const bool can = back ? top > s.first : top + 1 < s.last;
        fillRect(hps, b, face);
        drawBevel(hps, b, Bevel::Raised, 1);
        drawArrow(hps, inset(b, 3, 3), back ? Arrow::Left : Arrow::Right, can ? look.pal.fore : look.pal.disabledFore);
    }
}

}  // namespace

void paintNotebook(HWND hwnd, const Book &book, const Layout &l, bool focused) {
    PaintScope ps(hwnd);
    HPS hps = ps.hps();
    Look look{WinQueryWindowULong(hwnd, QWL_STYLE), paletteOf(hwnd, SYSCLR_DIALOGBACKGROUND),
              WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0), WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0),
              0};
    look.pal.fore = presColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWSTATICTEXT);
    // Taken after the foreground has been replaced, so an enabled notebook's tab text follows the
    // window's own colour.
    look.ink = WinIsWindowEnabled(hwnd) ? look.pal.fore : look.pal.disabledFore;
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    fillRect(hps, all, look.pal.back);
    drawBevel(hps, l.frame, Bevel::Raised, 1);
    const auto top = book.topIndex();
    // A major tab belongs to the first page of its section, so that page is looked up even when a
    // later page of the section is on top.
    drawTabs(hps, look, book, l.majorTabs, top ? std::optional{book.section(*top).first} : std::nullopt, focused);
    if (!top) return;
    if (!l.minorTabs.empty()) {
        // The row's base line, which the shown minor tab covers.
        const RECTL &row = l.minorRow;
        fillRect(hps, RECTL{row.xLeft, row.yBottom - 1, row.xRight, row.yBottom}, look.light);
        drawTabs(hps, look, book, l.minorTabs, book.minorTabOf(*top), false);
    }
    drawBottomLine(hps, look, book, l, *top);
}

}  // namespace os2::controls::notebook
