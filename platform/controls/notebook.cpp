// WC_NOTEBOOK in the Warp 4 tabbed-dialog look: a row of rounded major tabs
// on top, the page area below, and a bottom line with the status text and
// the page arrows for tabs that own several pages. A page without a major
// tab belongs to the tab before it. Page windows are the program's; the
// notebook adopts them as children and shows the top page only.
#include <algorithm>
#include <tuple>

#include "controls/compound_controls.h"
#include "controls/control_paint.h"
#include "controls/mnemonic.h"

namespace os2::controls {

namespace {

constexpr LONG kMargin = 4;       // around the page frame
constexpr LONG kTabPadding = 16;  // around the tab text
constexpr LONG kArrowButton = 16;

struct Page {
    ULONG id = 0;
    USHORT style = 0;
    HWND window = 0;
    ULONG data = 0;
    std::string tabText;
    std::string statusText;
    bool hasTab() const { return style & BKA_MAJOR; }
};

struct Notebook {
    HWND hwnd = 0;
    std::vector<Page> pages;  // in notebook order
    ULONG nextId = 1;
    ULONG top = 0;            // id of the shown page, 0 when none
    LONG tabCx = 0, tabCy = 0;  // BKM_SETDIMENSIONS; 0: from the text
    bool focused = false;

    ULONG style() const { return WinQueryWindowULong(hwnd, QWL_STYLE); }
    std::ptrdiff_t indexOf(ULONG id) const {
        auto it = std::find_if(pages.begin(), pages.end(), [id](const Page &p) { return p.id == id; });
        return it == pages.end() ? -1 : it - pages.begin();
    }
    Page *find(ULONG id) {
        const auto i = indexOf(id);
        return i < 0 ? nullptr : &pages[static_cast<size_t>(i)];
    }
    // First and one-past-last index of the tab group holding page `i`.
    std::pair<size_t, size_t> group(size_t i) const {
        size_t first = i;
        while (first > 0 && !pages[first].hasTab()) --first;
        size_t last = i + 1;
        while (last < pages.size() && !pages[last].hasTab()) ++last;
        return {first, last};
    }
};

struct Layout {
    LONG tabHeight;
    std::vector<std::pair<size_t, RECTL>> tabs;  // page index of each tab, its rectangle
    RECTL frame;   // the raised page frame
    RECTL page;    // where page windows go
    RECTL status;  // bottom line: status text
    RECTL prev, next;  // page arrows
};

LONG lineHeight(HWND hwnd) {
    MeasurePS m(hwnd);
    return fontBox(m.hps()).height;
}

Layout layoutOf(const Notebook &nb) {
    Layout l{};
    RECTL all;
    WinQueryWindowRect(nb.hwnd, &all);
    const LONG fh = lineHeight(nb.hwnd);
    l.tabHeight = nb.tabCy > 0 ? nb.tabCy : fh + 10;
    MeasurePS m(nb.hwnd);
    LONG x = kMargin;
    for (size_t i = 0; i < nb.pages.size(); ++i) {
        if (!nb.pages[i].hasTab()) continue;
        std::string shown = nb.pages[i].tabText;
        shown.erase(std::remove(shown.begin(), shown.end(), '~'), shown.end());
        const LONG w = nb.tabCx > 0 ? nb.tabCx : textWidth(m.hps(), shown) + kTabPadding;
        l.tabs.push_back({i, RECTL{x, all.yTop - l.tabHeight, x + w, all.yTop}});
        x += w;
    }
    const LONG tabsBottom = all.yTop - (l.tabs.empty() ? 0 : l.tabHeight);
    l.frame = RECTL{all.xLeft + kMargin / 2, all.yBottom + kMargin / 2, all.xRight - kMargin / 2, tabsBottom};
    const LONG lineH = std::max(fh + 6, kArrowButton + 4);
    l.status = RECTL{l.frame.xLeft + kMargin, l.frame.yBottom + 2, l.frame.xRight - kMargin - 2 * kArrowButton - 4,
                     l.frame.yBottom + 2 + lineH};
    const LONG ay = l.status.yBottom + (lineH - kArrowButton) / 2;
    l.next = RECTL{l.frame.xRight - kMargin - kArrowButton, ay, l.frame.xRight - kMargin, ay + kArrowButton};
    l.prev = RECTL{l.next.xLeft - kArrowButton - 2, ay, l.next.xLeft - 2, ay + kArrowButton};
    l.page = RECTL{l.frame.xLeft + kMargin, l.status.yTop, l.frame.xRight - kMargin, l.frame.yTop - kMargin};
    return l;
}

void placeTopPage(Notebook &nb) {
    const Layout l = layoutOf(nb);
    for (Page &p : nb.pages) {
        if (!p.window) continue;
        if (p.id != nb.top) {
            WinShowWindow(p.window, FALSE);
            continue;
        }
        ULONG flags = SWP_MOVE | SWP_SHOW | SWP_ZORDER;
        if (p.style & BKA_AUTOPAGESIZE) flags |= SWP_SIZE;
        WinSetWindowPos(p.window, HWND_TOP, l.page.xLeft, l.page.yBottom, l.page.xRight - l.page.xLeft,
                        l.page.yTop - l.page.yBottom, flags);
    }
    WinInvalidateRect(nb.hwnd, nullptr, TRUE);
}

// Turns to page `id` after asking the owner; false when it refused.
bool turnTo(Notebook &nb, ULONG id) {
    if (!nb.find(id) || id == nb.top) return nb.find(id) != nullptr;
    PAGESELECTNOTIFY n{nb.hwnd, nb.top, id};
    notifyOwner(nb.hwnd, BKN_PAGESELECTEDPENDING, MPFROMP(&n));
    if (n.ulPageIdNew == 0 || !nb.find(n.ulPageIdNew)) return false;
    PAGESELECTNOTIFY done{nb.hwnd, nb.top, n.ulPageIdNew};
    nb.top = n.ulPageIdNew;
    placeTopPage(nb);
    notifyOwner(nb.hwnd, BKN_PAGESELECTED, MPFROMP(&done));
    return true;
}

void turnBy(Notebook &nb, int delta, bool withinTab) {
    const auto i = nb.indexOf(nb.top);
    if (i < 0) return;
    auto [first, last] = nb.group(static_cast<size_t>(i));
    const std::ptrdiff_t to = i + delta;
    const std::ptrdiff_t lo = withinTab ? static_cast<std::ptrdiff_t>(first) : 0;
    const std::ptrdiff_t hi = withinTab ? static_cast<std::ptrdiff_t>(last) : static_cast<std::ptrdiff_t>(nb.pages.size());
    if (to >= lo && to < hi) turnTo(nb, nb.pages[static_cast<size_t>(to)].id);
}

// The next tab's first page, left (-1) or right (+1) of the shown one.
void turnTab(Notebook &nb, int delta) {
    const auto i = nb.indexOf(nb.top);
    if (i < 0) return;
    std::ptrdiff_t j = static_cast<std::ptrdiff_t>(nb.group(static_cast<size_t>(i)).first);
    do j += delta;
    while (j >= 0 && j < static_cast<std::ptrdiff_t>(nb.pages.size()) && !nb.pages[static_cast<size_t>(j)].hasTab());
    if (j >= 0 && j < static_cast<std::ptrdiff_t>(nb.pages.size())) turnTo(nb, nb.pages[static_cast<size_t>(j)].id);
}

void drawTab(HPS hps, const Notebook &nb, const RECTL &r, const Page &p, bool selected, const Palette &pal) {
    const LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
    const LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    // Unselected tabs sit lower and do not join the page.
    RECTL t = selected ? RECTL{r.xLeft - 2, r.yBottom - 1, r.xRight + 2, r.yTop}
                       : RECTL{r.xLeft, r.yBottom, r.xRight, r.yTop - 3};
    const LONG round = (nb.style() & BKS_ROUNDEDTABS) ? 3 : 0;
    fillRect(hps, RECTL{t.xLeft + 1, t.yBottom, t.xRight - 1, t.yTop - round}, pal.back);
    fillRect(hps, RECTL{t.xLeft + 1 + round, t.yTop - round, t.xRight - 1 - round, t.yTop}, pal.back);
    fillRect(hps, RECTL{t.xLeft, t.yBottom, t.xLeft + 1, t.yTop - round}, light);
    fillRect(hps, RECTL{t.xLeft + round, t.yTop - 1, t.xRight - round, t.yTop}, light);
    fillRect(hps, RECTL{t.xRight - 1, t.yBottom, t.xRight, t.yTop - round}, dark);
    for (LONG k = 1; k < round; ++k) {
        fillRect(hps, RECTL{t.xLeft + k, t.yTop - round + k - 1, t.xLeft + k + 1, t.yTop - round + k}, light);
        fillRect(hps, RECTL{t.xRight - k - 1, t.yTop - round + k - 1, t.xRight - k, t.yTop - round + k}, dark);
    }
    RECTL text{t.xLeft + 2, t.yBottom + 1, t.xRight - 2, t.yTop - 2};
    ULONG align = DT_CENTER;
    if (!(nb.style() & BKS_TABTEXTCENTER)) align = (nb.style() & BKS_TABTEXTRIGHT) ? DT_RIGHT : DT_LEFT;
    const LONG ink = WinIsWindowEnabled(nb.hwnd) ? pal.fore : pal.disabledFore;
    std::string s = p.tabText;
    WinDrawText(hps, -1, s.data(), &text, ink, pal.back, align | DT_VCENTER | DT_MNEMONIC);
    if (selected && nb.focused) drawFocusRect(hps, shrink(text, 1), pal.fore);
}

void paint(Notebook &nb) {
    PaintScope ps(nb.hwnd);
    HPS hps = ps.hps();
    RECTL all;
    WinQueryWindowRect(nb.hwnd, &all);
    Palette pal = paletteOf(nb.hwnd, SYSCLR_DIALOGBACKGROUND);
    pal.fore = presColor(nb.hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWSTATICTEXT);
    fillRect(hps, all, pal.back);
    const Layout l = layoutOf(nb);
    drawEdge(hps, l.frame, true, 1);
    const auto topIndex = nb.indexOf(nb.top);
    const size_t selectedTab = topIndex < 0 ? nb.pages.size() : nb.group(static_cast<size_t>(topIndex)).first;
    const std::pair<size_t, RECTL> *selected = nullptr;
    for (const auto &tab : l.tabs) {
        if (tab.first == selectedTab) selected = &tab;
        else drawTab(hps, nb, tab.second, nb.pages[tab.first], false, pal);
    }
    if (selected) drawTab(hps, nb, selected->second, nb.pages[selected->first], true, pal);
    if (topIndex < 0) return;
    const Page &top = nb.pages[static_cast<size_t>(topIndex)];
    auto [first, last] = nb.group(static_cast<size_t>(topIndex));
    if ((top.style & BKA_STATUSTEXTON) && !top.statusText.empty()) {
        ULONG align = DT_LEFT;
        if (nb.style() & BKS_STATUSTEXTCENTER) align = DT_CENTER;
        else if (nb.style() & BKS_STATUSTEXTRIGHT) align = DT_RIGHT;
        RECTL r = l.status;
        std::string s = top.statusText;
        WinDrawText(hps, -1, s.data(), &r, pal.fore, pal.back, align | DT_VCENTER);
    }
    if (last - first > 1) {
        const LONG face = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
        const bool canBack = static_cast<size_t>(topIndex) > first, canOn = static_cast<size_t>(topIndex) + 1 < last;
        for (bool back : {true, false}) {
            const RECTL &b = back ? l.prev : l.next;
            fillRect(hps, b, face);
            drawEdge(hps, b, true, 1);
            drawArrow(hps, shrink(b, 3), back ? Arrow::Left : Arrow::Right,
                      (back ? canBack : canOn) ? pal.fore : pal.disabledFore);
        }
    }
}

void click(Notebook &nb, LONG x, LONG y) {
    const Layout l = layoutOf(nb);
    for (const auto &tab : l.tabs) {
        if (contains(tab.second, x, y)) {
            turnTo(nb, nb.pages[tab.first].id);
            return;
        }
    }
    const auto i = nb.indexOf(nb.top);
    if (i < 0) return;
    auto [first, last] = nb.group(static_cast<size_t>(i));
    if (last - first < 2) return;
    if (contains(l.prev, x, y)) turnBy(nb, -1, true);
    else if (contains(l.next, x, y)) turnBy(nb, 1, true);
}

// Keys: Alt+Page Up/Down page through, the tabs' mnemonics pick a tab, and
// with the focus on the notebook itself the arrows move between tabs.
bool key(Notebook &nb, const KeyStroke &k) {
    if (k.up()) return false;
    if (k.virtualKey() && k.alt() && (k.vk == VK_PAGEUP || k.vk == VK_PAGEDOWN)) {
        turnBy(nb, k.vk == VK_PAGEUP ? -1 : 1, false);
        return true;
    }
    if (k.virtualKey() && nb.focused && (k.vk == VK_LEFT || k.vk == VK_RIGHT)) {
        turnTab(nb, k.vk == VK_LEFT ? -1 : 1);
        return true;
    }
    if (k.text.size() == 1 && (k.alt() || nb.focused)) {
        for (const Page &p : nb.pages) {
            if (p.hasTab() && matchesMnemonic(p.tabText, static_cast<unsigned char>(k.text[0]))) {
                turnTo(nb, p.id);
                return true;
            }
        }
    }
    return false;
}

ULONG insertPage(Notebook &nb, ULONG ref, USHORT style, USHORT order) {
    size_t at = nb.pages.size();
    if (order == BKA_FIRST) at = 0;
    else if (order == BKA_NEXT || order == BKA_PREV) {
        const auto i = nb.indexOf(ref);
        if (i < 0) return 0;
        at = static_cast<size_t>(i) + (order == BKA_NEXT ? 1 : 0);
    } else if (order != BKA_LAST) {
        return 0;
    }
    Page p;
    p.id = nb.nextId++;
    p.style = style;
    nb.pages.insert(nb.pages.begin() + static_cast<std::ptrdiff_t>(at), std::move(p));
    if (!nb.top) nb.top = nb.pages[at].id;
    WinInvalidateRect(nb.hwnd, nullptr, TRUE);
    return nb.pages[at].id;
}

BOOL deletePages(Notebook &nb, ULONG id, USHORT how) {
    size_t first = 0, last = nb.pages.size();
    if (!(how & BKA_ALL)) {
        const auto i = nb.indexOf(id);
        if (i < 0) return FALSE;
        if (how & BKA_TAB) std::tie(first, last) = nb.group(static_cast<size_t>(i));
        else first = static_cast<size_t>(i), last = first + 1;
    }
    const bool topGoes = [&] {
        const auto t = nb.indexOf(nb.top);
        return t >= static_cast<std::ptrdiff_t>(first) && t < static_cast<std::ptrdiff_t>(last);
    }();
    for (size_t i = first; i < last; ++i)
        if (nb.pages[i].window) WinShowWindow(nb.pages[i].window, FALSE);
    nb.pages.erase(nb.pages.begin() + static_cast<std::ptrdiff_t>(first),
                   nb.pages.begin() + static_cast<std::ptrdiff_t>(last));
    if (topGoes) {
        nb.top = 0;
        if (!nb.pages.empty()) {
            const ULONG next = nb.pages[std::min(first, nb.pages.size() - 1)].id;
            PAGESELECTNOTIFY n{nb.hwnd, 0, next};
            nb.top = next;
            notifyOwner(nb.hwnd, BKN_PAGESELECTED, MPFROMP(&n));
        }
    }
    placeTopPage(nb);
    return TRUE;
}

ULONG queryPageId(const Notebook &nb, ULONG ref, USHORT which, USHORT kind) {
    auto fits = [&](const Page &p) {
        if (kind == BKA_MAJOR) return p.hasTab();
        if (kind == BKA_MINOR) return (p.style & BKA_MINOR) != 0;
        return true;
    };
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(nb.pages.size());
    std::ptrdiff_t i = 0, step = 1;
    switch (which) {
        case BKA_TOP: return nb.top;
        case BKA_FIRST: i = 0; break;
        case BKA_LAST: i = n - 1, step = -1; break;
        case BKA_NEXT:
        case BKA_PREV:
            i = nb.indexOf(ref);
            if (i < 0) return 0;
            step = which == BKA_NEXT ? 1 : -1;
            i += step;
            break;
        default: return 0;
    }
    for (; i >= 0 && i < n; i += step)
        if (fits(nb.pages[static_cast<size_t>(i)])) return nb.pages[static_cast<size_t>(i)].id;
    return 0;
}

ULONG pageCount(const Notebook &nb, ULONG from, ULONG to) {
    const std::ptrdiff_t a = from ? nb.indexOf(from) : 0;
    const std::ptrdiff_t b = to && to != BKA_END ? nb.indexOf(to) : static_cast<std::ptrdiff_t>(nb.pages.size()) - 1;
    if (a < 0 || b < 0 || b < a) return 0;
    return static_cast<ULONG>(b - a + 1);
}

void adopt(Notebook &nb, Page &p, HWND window) {
    if (p.window && p.window != window) WinShowWindow(p.window, FALSE);
    p.window = window;
    if (window) {
        WinSetParent(window, nb.hwnd, FALSE);
        WinSetOwner(window, nb.hwnd);
    }
    placeTopPage(nb);
}

// Window to page rectangle (toPage) or back, in the notebook's coordinates.
BOOL calcPageRect(const Notebook &nb, RECTL *r, bool toPage) {
    if (!r) return FALSE;
    const Layout l = layoutOf(nb);
    RECTL all;
    WinQueryWindowRect(nb.hwnd, &all);
    const LONG left = l.page.xLeft - all.xLeft, bottom = l.page.yBottom - all.yBottom;
    const LONG right = all.xRight - l.page.xRight, topGap = all.yTop - l.page.yTop;
    const LONG s = toPage ? 1 : -1;
    *r = RECTL{r->xLeft + s * left, r->yBottom + s * bottom, r->xRight - s * right, r->yTop - s * topGap};
    return TRUE;
}

MRESULT setText(HWND hwnd, std::string *target, MPARAM mp2) {
    const char *s = static_cast<const char *>(PVOIDFROMMP(mp2));
    *target = s ? s : "";
    WinInvalidateRect(hwnd, nullptr, TRUE);
    return MRFROMLONG(TRUE);
}

}  // namespace

MRESULT EXPENTRY notebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        auto nb = std::make_unique<Notebook>();
        nb->hwnd = hwnd;
        attachState(hwnd, std::move(nb));
        return MRFROMLONG(FALSE);
    }
    Notebook *nb = stateOf<Notebook>(hwnd);
    if (!nb) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_DESTROY: destroyState<Notebook>(hwnd); return nullptr;
        case WM_PAINT: paint(*nb); return nullptr;
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_TABONCLICK);
        case WM_SIZE: placeTopPage(*nb); return nullptr;
        case WM_SETFOCUS:
            nb->focused = SHORT1FROMMP(mp2) != 0;
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_ENABLE:
        case WM_PRESPARAMCHANGED: placeTopPage(*nb); return nullptr;
        case WM_BUTTON1DOWN:
            if (WinIsWindowEnabled(hwnd)) click(*nb, mouseX(mp1), mouseY(mp1));
            return MRFROMLONG(TRUE);
        case WM_CHAR:
            if (key(*nb, keyStroke(mp1, mp2))) return MRFROMLONG(TRUE);
            break;
        case BKM_INSERTPAGE:
            return MRFROMLONG(insertPage(*nb, LONGFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
        case BKM_DELETEPAGE: return MRFROMLONG(deletePages(*nb, LONGFROMMP(mp1), SHORT1FROMMP(mp2)));
        case BKM_TURNTOPAGE: return MRFROMLONG(turnTo(*nb, LONGFROMMP(mp1)));
        case BKM_QUERYPAGEID:
            return MRFROMLONG(queryPageId(*nb, LONGFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
        case BKM_QUERYPAGECOUNT: return MRFROMLONG(pageCount(*nb, LONGFROMMP(mp1), LONGFROMMP(mp2)));
        case BKM_SETPAGEWINDOWHWND: {
            Page *p = nb->find(LONGFROMMP(mp1));
            if (!p) return MRFROMLONG(FALSE);
            adopt(*nb, *p, HWNDFROMMP(mp2));
            return MRFROMLONG(TRUE);
        }
        case BKM_QUERYPAGEWINDOWHWND: {
            Page *p = nb->find(LONGFROMMP(mp1));
            return MRFROMLONG(p ? p->window : 0);
        }
        case BKM_SETTABTEXT: {
            Page *p = nb->find(LONGFROMMP(mp1));
            return p ? setText(hwnd, &p->tabText, mp2) : MRFROMLONG(FALSE);
        }
        case BKM_SETSTATUSLINETEXT: {
            Page *p = nb->find(LONGFROMMP(mp1));
            return p ? setText(hwnd, &p->statusText, mp2) : MRFROMLONG(FALSE);
        }
        case BKM_SETPAGEDATA: {
            Page *p = nb->find(LONGFROMMP(mp1));
            if (p) p->data = LONGFROMMP(mp2);
            return MRFROMLONG(p != nullptr);
        }
        case BKM_QUERYPAGEDATA: {
            Page *p = nb->find(LONGFROMMP(mp1));
            return MRFROMLONG(p ? p->data : 0);
        }
        case BKM_QUERYPAGESTYLE: {
            Page *p = nb->find(LONGFROMMP(mp1));
            return MRFROMLONG(p ? p->style : 0);
        }
        case BKM_SETDIMENSIONS:
            if (SHORT1FROMMP(mp2) == BKA_MAJORTAB) {
                nb->tabCx = SHORT1FROMMP(mp1);
                nb->tabCy = SHORT2FROMMP(mp1);
                placeTopPage(*nb);
            }
            return MRFROMLONG(TRUE);
        case BKM_CALCPAGERECT:
            return MRFROMLONG(calcPageRect(*nb, static_cast<RECTL *>(PVOIDFROMMP(mp1)), SHORT1FROMMP(mp2) != 0));
        case BKM_INVALIDATETABS: WinInvalidateRect(hwnd, nullptr, TRUE); return MRFROMLONG(TRUE);
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace os2::controls
