// WC_NOTEBOOK in the Warp 4 tabbed-dialog look: the window procedure, page
// turning and the mouse and keyboard. The page list is notebook_book, the
// geometry notebook_layout, the drawing notebook_paint. Page windows are the
// program's; the notebook adopts them as children and shows the top page only.
#include <algorithm>
#include <optional>
#include <vector>

#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/mnemonic.h"
#include "controls/notebook_paint.h"

namespace os2::controls {

namespace {

using notebook::Book;
using notebook::Page;
using notebook::Range;

struct Notebook {
    HWND hwnd = 0;
    Book book;
    notebook::Dimensions dims;
    bool focused = false;

    notebook::Layout layout() const { return notebook::layoutOf(hwnd, book, dims); }
    HWND topWindow() const {
        const auto i = book.topIndex();
        return i ? book.at(*i).window : 0;
    }
};

// True when the focus is in `page`: the page window or a window inside it.
bool holdsFocus(HWND page) {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    return page && focus && (focus == page || WinIsChild(focus, page));
}

void placeTopPage(Notebook &nb) {
    const notebook::Layout l = nb.layout();
    for (const Page &p : nb.book.pages()) {
        if (!p.window) continue;
        if (p.id != nb.book.top()) {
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

// Shows page `top`; the focus, if it was in the page going away, comes to
// the notebook instead of staying in a hidden window.
void showPage(Notebook &nb, ULONG top) {
    const bool refocus = holdsFocus(nb.topWindow());
    nb.book.setTop(top);
    placeTopPage(nb);
    if (refocus) WinSetFocus(HWND_DESKTOP, nb.hwnd);
}

// Turns to page `id` after asking the owner; false when it refused.
bool turnTo(Notebook &nb, ULONG id) {
    if (!nb.book.indexOf(id)) return false;
    if (id == nb.book.top()) return true;
    PAGESELECTNOTIFY n{nb.hwnd, nb.book.top(), id};
    notifyOwner(nb.hwnd, BKN_PAGESELECTEDPENDING, MPFROMP(&n));
    if (n.ulPageIdNew == 0 || !nb.book.indexOf(n.ulPageIdNew)) return false;
    PAGESELECTNOTIFY done{nb.hwnd, nb.book.top(), n.ulPageIdNew};
    showPage(nb, n.ulPageIdNew);
    notifyOwner(nb.hwnd, BKN_PAGESELECTED, MPFROMP(&done));
    return true;
}

// One page on or back, within the shown section or through the whole book.
void turnBy(Notebook &nb, int delta, bool withinSection) {
    const auto i = nb.book.topIndex();
    if (!i) return;
    const Range all{0, nb.book.pages().size()};
    const Range r = withinSection ? nb.book.section(*i) : all;
    const std::ptrdiff_t to = static_cast<std::ptrdiff_t>(*i) + delta;
    if (to >= static_cast<std::ptrdiff_t>(r.first) && to < static_cast<std::ptrdiff_t>(r.last))
        turnTo(nb, nb.book.at(static_cast<size_t>(to)).id);
}

// The first page of the major tab left (-1) or right (+1) of the shown one.
void turnTab(Notebook &nb, int delta) {
    const auto i = nb.book.topIndex();
    if (!i) return;
    const notebook::Layout l = nb.layout();
    const size_t shown = nb.book.section(*i).first;
    for (size_t k = 0; k < l.majorTabs.size(); ++k) {
        if (l.majorTabs[k].page != shown) continue;
        const std::ptrdiff_t to = static_cast<std::ptrdiff_t>(k) + delta;
        if (to >= 0 && to < static_cast<std::ptrdiff_t>(l.majorTabs.size()))
            turnTo(nb, nb.book.at(l.majorTabs[static_cast<size_t>(to)].page).id);
        return;
    }
}

void click(Notebook &nb, LONG x, LONG y) {
    const notebook::Layout l = nb.layout();
    for (const auto *row : {&l.majorTabs, &l.minorTabs}) {
        for (const notebook::Tab &tab : *row) {
            if (contains(tab.rect, x, y)) {
                turnTo(nb, nb.book.at(tab.page).id);
                return;
            }
        }
    }
    const auto i = nb.book.topIndex();
    if (!i || nb.book.section(*i).size() < 2) return;
    if (contains(l.prev, x, y)) turnBy(nb, -1, true);
    else if (contains(l.next, x, y)) turnBy(nb, 1, true);
}

// Tab on the notebook moves the focus to the first tab stop of the shown
// page (the checked button of a radio group); false when there is none.
bool focusIntoPage(const Notebook &nb) {
    const HWND page = nb.topWindow();
    if (!page || !WinIsWindowVisible(page)) return false;
    HWND target = WinEnumDlgItem(page, 0, EDI_FIRSTTABITEM);
    if (!target) return false;
    if (LONGFROMMR(WinSendMsg(target, WM_QUERYDLGCODE, nullptr, nullptr)) & DLGC_RADIOBUTTON) {
        for (HWND h = target;;) {
            if (WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)) {
                target = h;
                break;
            }
            h = WinEnumDlgItem(page, h, EDI_NEXTGROUPITEM);
            if (!h || h == target) break;
        }
    }
    WinSetFocus(HWND_DESKTOP, target);
    return true;
}

// The pages whose tabs are on screen: the major tabs, then the minor tabs of
// the shown section.
std::vector<size_t> visibleTabs(const Notebook &nb) {
    std::vector<size_t> tabs;
    for (size_t i = 0; i < nb.book.pages().size(); ++i)
        if (nb.book.at(i).majorTab()) tabs.push_back(i);
    if (const auto top = nb.book.topIndex()) {
        for (size_t i : nb.book.minorTabs(nb.book.section(*top)))
            if (!nb.book.at(i).majorTab()) tabs.push_back(i);
    }
    return tabs;
}

// Keys: Alt+Page Up/Down page through the whole book, the visible tabs'
// mnemonics pick a tab; with the focus on the notebook itself the arrows move
// between major tabs and Tab goes into the page.
bool key(Notebook &nb, const KeyStroke &k) {
    if (k.up()) return false;
    if (k.virtualKey()) {
        if (k.alt() && (k.vk == VK_PAGEUP || k.vk == VK_PAGEDOWN)) {
            turnBy(nb, k.vk == VK_PAGEUP ? -1 : 1, false);
            return true;
        }
        if (nb.focused && (k.vk == VK_LEFT || k.vk == VK_RIGHT)) {
            turnTab(nb, k.vk == VK_LEFT ? -1 : 1);
            return true;
        }
        if (nb.focused && k.vk == VK_TAB && !k.shift()) return focusIntoPage(nb);
    }
    if (k.text.size() == 1 && (k.alt() || nb.focused)) {
        for (size_t i : visibleTabs(nb)) {
            if (matchesMnemonic(nb.book.at(i).tabText, static_cast<unsigned char>(k.text[0]))) {
                turnTo(nb, nb.book.at(i).id);
                return true;
            }
        }
    }
    return false;
}

BOOL deletePages(Notebook &nb, ULONG id, USHORT how) {
    const auto range = nb.book.deletion(id, how);
    if (!range) return FALSE;
    const auto t = nb.book.topIndex();
    const bool topGoes = t && range->holds(*t);
    const bool refocus = topGoes && holdsFocus(nb.topWindow());
    for (size_t i = range->first; i < range->last; ++i)
        if (nb.book.at(i).window) WinShowWindow(nb.book.at(i).window, FALSE);
    nb.book.erase(*range);
    if (!topGoes) {
        placeTopPage(nb);
        return TRUE;
    }
    const size_t n = nb.book.pages().size();
    const ULONG next = n ? nb.book.at(std::min(range->first, n - 1)).id : 0;
    nb.book.setTop(next);
    placeTopPage(nb);
    if (refocus) WinSetFocus(HWND_DESKTOP, nb.hwnd);
    if (next) {
        PAGESELECTNOTIFY sel{nb.hwnd, 0, next};
        notifyOwner(nb.hwnd, BKN_PAGESELECTED, MPFROMP(&sel));
    }
    return TRUE;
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
    const notebook::Layout l = nb.layout();
    RECTL all;
    WinQueryWindowRect(nb.hwnd, &all);
    const LONG left = l.page.xLeft - all.xLeft, bottom = l.page.yBottom - all.yBottom;
    const LONG right = all.xRight - l.page.xRight, topGap = all.yTop - l.page.yTop;
    const LONG s = toPage ? 1 : -1;
    *r = RECTL{r->xLeft + s * left, r->yBottom + s * bottom, r->xRight - s * right, r->yTop - s * topGap};
    return TRUE;
}

BOOL setDimensions(Notebook &nb, MPARAM mp1, USHORT which) {
    const LONG cx = SHORT1FROMMP(mp1), cy = SHORT2FROMMP(mp1);
    switch (which) {
        case BKA_MAJORTAB: nb.dims.majorCx = cx, nb.dims.majorCy = cy; break;
        case BKA_MINORTAB: nb.dims.minorCx = cx, nb.dims.minorCy = cy; break;
        case BKA_PAGEBUTTON: nb.dims.buttonCx = cx, nb.dims.buttonCy = cy; break;
        default: return FALSE;
    }
    placeTopPage(nb);
    return TRUE;
}

MRESULT pageMessage(Notebook &nb, ULONG msg, Page &p, MPARAM mp2) {
    const char *s = static_cast<const char *>(PVOIDFROMMP(mp2));
    auto *text = static_cast<BOOKTEXT *>(PVOIDFROMMP(mp2));
    switch (msg) {
        case BKM_SETPAGEWINDOWHWND: adopt(nb, p, HWNDFROMMP(mp2)); return MRFROMLONG(TRUE);
        case BKM_QUERYPAGEWINDOWHWND: return MRFROMLONG(p.window);
        case BKM_SETTABTEXT: p.tabText = s ? s : ""; break;
        // Without a text the page shows its place in its section again.
        case BKM_SETSTATUSLINETEXT: p.statusText = s ? std::optional<std::string>(s) : std::nullopt; break;
        case BKM_QUERYTABTEXT: return MRFROMLONG(notebook::copyText(p.tabText, text));
        case BKM_QUERYSTATUSLINETEXT: return MRFROMLONG(notebook::copyText(p.statusText.value_or(""), text));
        case BKM_SETPAGEDATA: p.data = LONGFROMMP(mp2); return MRFROMLONG(TRUE);
        case BKM_QUERYPAGEDATA: return MRFROMLONG(p.data);
        case BKM_QUERYPAGESTYLE: return MRFROMLONG(p.style);
        default: return MRFROMLONG(FALSE);
    }
    WinInvalidateRect(nb.hwnd, nullptr, TRUE);
    return MRFROMLONG(TRUE);
}

// What a message about an unknown page answers.
MRESULT unknownPage(ULONG msg) {
    switch (msg) {
        case BKM_QUERYTABTEXT:
        case BKM_QUERYSTATUSLINETEXT:
        case BKM_QUERYPAGESTYLE: return MRFROMLONG(BOOKERR_INVALID_PARAMETERS);
        default: return MRFROMLONG(0);
    }
}

MRESULT create(HWND hwnd, MPARAM, MPARAM) {
    createRecord<Notebook>(hwnd);
    return MRFROMLONG(FALSE);
}

}  // namespace

MRESULT EXPENTRY notebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return create(hwnd, mp1, mp2);
    Notebook *nb = recordOf<Notebook>(hwnd);
    if (!nb) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_DESTROY: destroyRecord<Notebook>(hwnd); return nullptr;
        case WM_PAINT: notebook::paintNotebook(hwnd, nb->book, nb->layout(), nb->focused); return nullptr;
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_TABONCLICK);
        case WM_SETFOCUS:
            nb->focused = SHORT1FROMMP(mp2) != 0;
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_SIZE:
        case WM_ENABLE:
        case WM_PRESPARAMCHANGED: placeTopPage(*nb); return nullptr;
        case WM_BUTTON1DOWN:
            if (WinIsWindowEnabled(hwnd)) click(*nb, mouseX(mp1), mouseY(mp1));
            return MRFROMLONG(TRUE);
        case WM_CHAR:
            if (key(*nb, keyStroke(mp1, mp2))) return MRFROMLONG(TRUE);
            break;
        case BKM_INSERTPAGE: {
            const ULONG id = nb->book.insert(LONGFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
            // A new minor page may add the minor row, which moves the page.
            if (id) placeTopPage(*nb);
            return MRFROMLONG(id);
        }
        case BKM_DELETEPAGE: return MRFROMLONG(deletePages(*nb, LONGFROMMP(mp1), SHORT1FROMMP(mp2)));
        case BKM_TURNTOPAGE: return MRFROMLONG(turnTo(*nb, LONGFROMMP(mp1)));
        case BKM_QUERYPAGEID:
            return MRFROMLONG(nb->book.pageId(LONGFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
        case BKM_QUERYPAGECOUNT: return MRFROMLONG(nb->book.count(LONGFROMMP(mp1), LONGFROMMP(mp2)));
        case BKM_SETPAGEWINDOWHWND:
        case BKM_QUERYPAGEWINDOWHWND:
        case BKM_SETTABTEXT:
        case BKM_SETSTATUSLINETEXT:
        case BKM_QUERYTABTEXT:
        case BKM_QUERYSTATUSLINETEXT:
        case BKM_SETPAGEDATA:
        case BKM_QUERYPAGEDATA:
        case BKM_QUERYPAGESTYLE: {
            Page *p = nb->book.find(LONGFROMMP(mp1));
            return p ? pageMessage(*nb, msg, *p, mp2) : unknownPage(msg);
        }
        case BKM_SETDIMENSIONS: return MRFROMLONG(setDimensions(*nb, mp1, SHORT1FROMMP(mp2)));
        case BKM_CALCPAGERECT:
            return MRFROMLONG(calcPageRect(*nb, static_cast<RECTL *>(PVOIDFROMMP(mp1)), SHORT1FROMMP(mp2) != 0));
        case BKM_INVALIDATETABS: WinInvalidateRect(hwnd, nullptr, TRUE); return MRFROMLONG(TRUE);
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace os2::controls
