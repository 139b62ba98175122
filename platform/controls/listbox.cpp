// WC_LISTBOX: single, multiple and extended selection, owner-drawn items,
// a vertical scroll bar (and a horizontal one with LS_HORZSCROLL), inside a
// thin sunken frame. Indexes are signed 16-bit as in PM, so a list holds at
// most 32,767 items.
#include <algorithm>

#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/list_items.h"
#include "controls/utf8_text.h"

namespace os2::controls {

namespace {

constexpr size_t kMaxItems = 32767;
constexpr USHORT kVScrollId = 1, kHScrollId = 2;
constexpr LONG kBorder = 1;      // the sunken frame, inside the window rectangle
constexpr LONG kTextIndent = 2;  // between the row's left edge and its text
constexpr LONG kHScrollStep = 8;  // pixels per line step of horizontal scrolling

// State of one list box window, set up in create and fetched by listBoxProc for later messages.
// cursor and anchor are LIT_NONE or an item index; insertItem and deleteItem shift them when items
// move. The two scroll bars are child windows, and hscroll stays 0 without LS_HORZSCROLL, which
// the rest of the code uses as its test for horizontal scrolling.
struct ListBox {
    HWND hwnd = 0;
    HWND vscroll = 0, hscroll = 0;
    ListItems items;
    LONG top = 0;          // first visible item
    LONG cursor = LIT_NONE;
    LONG anchor = LIT_NONE;  // start of Shift ranges (extended selection)
    LONG setHeight = 0;    // LM_SETITEMHEIGHT, 0: from the font or the owner
    LONG measured = 0;     // cached height of the font or WM_MEASUREITEM
    LONG ownerWidth = 0;   // item width the owner answered to WM_MEASUREITEM
    LONG xOffset = 0;      // horizontal scroll, pixels
    LONG widest = 0;       // widest item text (LS_HORZSCROLL only)
    bool focused = false;
    bool tracking = false;
    bool scrollBarsStale = false;  // brought up to date by the next paint

    // Read from the window on each use, so a changed selection style takes effect at once.
    ULONG style() const { return WinQueryWindowULong(hwnd, QWL_STYLE); }
    bool multiple() const { return style() & (LS_MULTIPLESEL | LS_EXTENDEDSEL); }
    bool extended() const { return style() & LS_EXTENDEDSEL; }
    LONG count() const { return static_cast<LONG>(items.size()); }
};

// A height set by LM_SETITEMHEIGHT wins, then the cached one. Otherwise an owner-drawn list asks
// its owner, and a zero answer or a missing owner falls back to the font height. visibleRows and
// indexAt divide by the result, so it has to be positive.
LONG itemHeight(ListBox &lb) {
    if (lb.setHeight > 0) return lb.setHeight;
    if (lb.measured > 0) return lb.measured;
    if (lb.style() & LS_OWNERDRAW) {
        HWND owner = WinQueryWindow(lb.hwnd, QW_OWNER);
        MRESULT r = owner ? WinSendMsg(owner, WM_MEASUREITEM, MPFROMSHORT(WinQueryWindowUShort(lb.hwnd, QWS_ID)),
                                       MPFROMSHORT(0))
                          : nullptr;
        lb.measured = SHORT1FROMMR(r);
        // With horizontal scrolling the high word is the items' width.
        if (lb.hscroll) lb.ownerWidth = SHORT2FROMMR(r);
    }
    if (lb.measured <= 0) {
        MeasurePS m(lb.hwnd);
        lb.measured = fontBox(m.hps()).height;
    }
    return lb.measured;
}

LONG scrollBarWidth() { return WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL); }
LONG scrollBarHeight() { return WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL); }

RECTL insideFrame(const ListBox &lb) {
    RECTL r;
    WinQueryWindowRect(lb.hwnd, &r);
    return inset(r, kBorder, kBorder);
}

// The area rows are drawn in: inside the frame, beside the scroll bars.
RECTL rowArea(const ListBox &lb) {
    RECTL r = insideFrame(lb);
    // This width is taken off even when all items fit, since create makes the vertical bar for
    // every list.
    r.xRight -= scrollBarWidth();
    if (lb.hscroll) r.yBottom += scrollBarHeight();
    return r;
}

// Rows are laid from the window's top edge (the frame covers the first
// pixel line), so row i of the view covers the pixels whose distance from
// that edge, divided by the item height, is i.
LONG rowsTop(const ListBox &lb) {
    RECTL r;
    WinQueryWindowRect(lb.hwnd, &r);
    return r.yTop;
}

LONG visibleRows(ListBox &lb) {
    // Only whole rows count: a window 100 high with 16-pixel rows and no horizontal bar gives (100
    // - 1) / 16 = 6. At least one is reported, so paging and maxTop still work in a window lower
    // than a row.
    return std::max<LONG>(1, (rowsTop(lb) - rowArea(lb).yBottom) / itemHeight(lb));
}

RECTL rowRect(ListBox &lb, LONG index) {
    RECTL a = rowArea(lb);
    const LONG top = rowsTop(lb), h = itemHeight(lb), row = index - lb.top;
    return RECTL{a.xLeft, top - (row + 1) * h + 1, a.xRight, top - row * h + 1};
}

LONG indexAt(ListBox &lb, LONG y) {
    LONG fromTop = rowsTop(lb) - y;
    // Above the window the division would round towards zero and name the first row, so this case
    // is answered apart. The result can also lie past the last item; callers check or clamp it.
    if (fromTop < 0) return lb.top - 1;
    return lb.top + fromTop / itemHeight(lb);
}

// Width of everything a row can show, for horizontal scrolling.
LONG rowExtent(const ListBox &lb) { return std::max(lb.widest + 2 * kTextIndent, lb.ownerWidth); }

// With a widest text of 200 pixels the extent is 204, unless the owner gave a larger width; in a
// row area of 150 the offset can then reach 54.
LONG maxXOffset(const ListBox &lb) {
    RECTL a = rowArea(lb);
    return std::max<LONG>(0, rowExtent(lb) - (a.xRight - a.xLeft));
}

void invalidateItem(ListBox &lb, LONG index) {
    // The row at top + visibleRows is let through because part of it may show at the bottom.
    // LIT_NONE lies below top and is ignored, so setCursor can pass an unset cursor without a
    // check.
    if (index < lb.top || index > lb.top + visibleRows(lb)) return;
    RECTL r = rowRect(lb, index);
    WinInvalidateRect(lb.hwnd, &r, FALSE);
}

void invalidateAll(ListBox &lb) { WinInvalidateRect(lb.hwnd, nullptr, FALSE); }

// Keeps the last page full: 10 items with 4 visible rows allow a top of at most 6.
LONG maxTop(ListBox &lb) { return std::max<LONG>(0, lb.count() - visibleRows(lb)); }

// Gives the bars their position, range and thumb size. Call it after a change of item count, top,
// row height or text widths, because the bars do not read the list themselves.
void updateScrollBars(ListBox &lb) {
    const LONG rows = visibleRows(lb);
    WinSendMsg(lb.vscroll, SBM_SETSCROLLBAR, MPFROMSHORT(lb.top), MPFROM2SHORT(0, maxTop(lb)));
    WinSendMsg(lb.vscroll, SBM_SETTHUMBSIZE, MPFROM2SHORT(rows, lb.count()), nullptr);
    if (lb.hscroll) {
        RECTL a = rowArea(lb);
        const LONG room = maxXOffset(lb);
        // The room shrinks when the widest text goes or the window grows; the offset then has to
        // follow, or the rows would stay shifted beyond their end.
        if (lb.xOffset > room) {
            lb.xOffset = room;
            invalidateAll(lb);
        }
        WinSendMsg(lb.hscroll, SBM_SETSCROLLBAR, MPFROMSHORT(lb.xOffset), MPFROM2SHORT(0, room));
        WinSendMsg(lb.hscroll, SBM_SETTHUMBSIZE, MPFROM2SHORT(a.xRight - a.xLeft, rowExtent(lb)), nullptr);
    }
}

// Many insertions in a row touch the scroll bars once, at the next paint.
void scrollBarsLater(ListBox &lb) {
    if (lb.scrollBarsStale) return;
    lb.scrollBarsStale = true;
    // One pixel is enough to bring a paint message, and paint then clears the flag and updates the
    // bars. While the flag is set, further calls have nothing to do.
    RECTL corner{0, 0, 1, 1};
    WinInvalidateRect(lb.hwnd, &corner, FALSE);
}

// The vertical bar starts above the horizontal one, which in turn ends left of the vertical one.
// That leaves the corner square that paint fills.
void layoutScrollBars(ListBox &lb) {
    RECTL r = insideFrame(lb);
    const LONG w = scrollBarWidth(), h = lb.hscroll ? scrollBarHeight() : 0;
    WinSetWindowPos(lb.vscroll, 0, r.xRight - w, r.yBottom + h, w, r.yTop - r.yBottom - h,
                    SWP_MOVE | SWP_SIZE | SWP_SHOW);
    if (lb.hscroll)
        WinSetWindowPos(lb.hscroll, 0, r.xLeft, r.yBottom, r.xRight - r.xLeft - w, h, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    updateScrollBars(lb);
}

void setXOffset(ListBox &lb, LONG x) {
    // Clamping before the comparison means that scrolling against either end repaints nothing.
    x = std::clamp<LONG>(x, 0, maxXOffset(lb));
    if (x == lb.xOffset) return;
    lb.xOffset = x;
    updateScrollBars(lb);
    invalidateAll(lb);
}

// Item widths are measured only while there is a horizontal scroll bar.
LONG measureText(ListBox &lb, std::string_view text) {
    if (!lb.hscroll) return 0;
    MeasurePS m(lb.hwnd);
    return textWidth(m.hps(), text);
}

// Takes a full pass because the second widest is not remembered. It is needed only when an item as
// wide as the maximum is deleted or rewritten, or after all widths were measured again.
void recomputeWidest(ListBox &lb) {
    lb.widest = 0;
    lb.items.forEachFrom(0, [&](size_t, ListItem &item) {
        lb.widest = std::max(lb.widest, item.width);
        return true;
    });
}

// After a font change every width is measured again, with one PS.
void remeasureAll(ListBox &lb) {
    if (!lb.hscroll) return;
    MeasurePS m(lb.hwnd);
    lb.items.forEachFrom(0, [&](size_t, ListItem &item) {
        item.width = textWidth(m.hps(), item.text);
        return true;
    });
    recomputeWidest(lb);
}

// The target is clamped first and an unchanged top ends the call, so LN_SCROLL is sent only when
// the view has really moved. LM_SETTOPINDEX passes false for notify, while scroll bar actions and
// showItem pass true.
void setTop(ListBox &lb, LONG top, bool notify) {
    top = std::clamp<LONG>(top, 0, maxTop(lb));
    if (top == lb.top) return;
    lb.top = top;
    invalidateAll(lb);
    updateScrollBars(lb);
    if (notify) notifyOwner(lb.hwnd, LN_SCROLL);
}

// Scrolls no further than needed: an item above the view becomes the first row, one below it the
// last. With top 0 and 5 rows, item 7 gives top 3.
void showItem(ListBox &lb, LONG index) {
    if (index < 0) return;
    if (index < lb.top) setTop(lb, index, true);
    else if (index >= lb.top + visibleRows(lb)) setTop(lb, index - visibleRows(lb) + 1, true);
}

// Both rows are repainted, because the focus rectangle has to leave the old one and appear on the
// new one.
void setCursor(ListBox &lb, LONG index) {
    if (index == lb.cursor) return;
    invalidateItem(lb, lb.cursor);
    lb.cursor = index;
    invalidateItem(lb, lb.cursor);
}

// The index must be valid, since at() does not check it. The result lets callers send LN_SELECT
// only for a real change.
bool setSelected(ListBox &lb, LONG index, bool on) {
    ListItem &item = lb.items.at(static_cast<size_t>(index));
    if (item.selected == on) return false;
    item.selected = on;
    invalidateItem(lb, index);
    return true;
}

// Deselects everything but `keep`; true when something changed.
bool deselectAllBut(ListBox &lb, LONG keep) {
    bool changed = false;
    lb.items.forEachFrom(0, [&](size_t i, ListItem &item) {
        // LIT_NONE as keep matches no index, so it clears the whole selection.
        if (item.selected && static_cast<LONG>(i) != keep) {
            item.selected = false;
            invalidateItem(lb, static_cast<LONG>(i));
            changed = true;
        }
        return true;
    });
    return changed;
}

// Takes the ends in either order. With clearOthers the selection becomes exactly the range: from
// an anchor at 3, dragging to 7 and back to 5 leaves 3 to 5. Without it, items selected outside
// the range are kept.
bool selectRange(ListBox &lb, LONG from, LONG to, bool clearOthers) {
    if (from > to) std::swap(from, to);
    bool changed = false;
    lb.items.forEachFrom(0, [&](size_t i, ListItem &item) {
        const LONG n = static_cast<LONG>(i);
        const bool on = (n >= from && n <= to) || (!clearOthers && item.selected);
        if (item.selected != on) {
            item.selected = on;
            invalidateItem(lb, n);
            changed = true;
        }
        return true;
    });
    return changed;
}

// The user's choice of one item: in single selection it replaces the
// selection; in extended selection without modifiers too.
void chooseItem(ListBox &lb, LONG index) {
    bool changed = deselectAllBut(lb, index);
    changed |= setSelected(lb, index, true);
    lb.anchor = index;
    setCursor(lb, index);
    showItem(lb, index);
    // Sent last, when selection, anchor, cursor and top already agree; choosing the sole selected
    // item again sends nothing.
    if (changed) notifyOwner(lb.hwnd, LN_SELECT);
}

// Carries out LM_SELECTITEM. LIT_NONE clears the selection when on is false and otherwise fails
// the range test. Multiple selection adds the item without scrolling to it, while single selection
// replaces the old choice and brings it into view. An item already in the wanted state still gives
// TRUE, but no LN_SELECT.
MRESULT selectItem(ListBox &lb, LONG index, bool on) {
    if (index == LIT_NONE && !on) {
        if (deselectAllBut(lb, LIT_NONE)) notifyOwner(lb.hwnd, LN_SELECT);
        return MRFROMLONG(TRUE);
    }
    if (index < 0 || index >= lb.count()) return MRFROMLONG(FALSE);
    bool changed;
    if (!on) {
        changed = setSelected(lb, index, false);
    } else if (lb.multiple()) {
        changed = setSelected(lb, index, true);
        setCursor(lb, index);
        lb.anchor = index;
    } else {
        changed = deselectAllBut(lb, index);
        changed |= setSelected(lb, index, true);
        setCursor(lb, index);
        showItem(lb, index);
    }
    if (changed) notifyOwner(lb.hwnd, LN_SELECT);
    return MRFROMLONG(TRUE);
}

// The search starts one past the given index, so a caller can walk the selection by passing each
// answer back in until LIT_NONE comes. With -1 it starts at item 0.
LONG nextSelected(ListBox &lb, LONG after) {
    LONG found = LIT_NONE;
    lb.items.forEachFrom(static_cast<size_t>(std::max<LONG>(0, after + 1)), [&](size_t i, ListItem &item) {
        if (!item.selected) return true;
        found = static_cast<LONG>(i);
        return false;
    });
    return found;
}

// Returns the new item's index, LIT_ERROR for a null text or a position outside the list, or
// LIT_MEMERROR when the list is full.
MRESULT insertItem(ListBox &lb, SHORT where, const char *text) {
    if (!text) return MRFROMSHORT(LIT_ERROR);
    if (lb.items.size() >= kMaxItems) return MRFROMSHORT(LIT_MEMERROR);
    ListItem item{text, 0, false, 0};
    item.width = measureText(lb, item.text);
    lb.widest = std::max(lb.widest, item.width);
    LONG index;
    if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING)
        index = static_cast<LONG>(lb.items.insertSorted(std::move(item), where == LIT_SORTDESCENDING));
    else if (where == LIT_END)
        index = lb.count(), lb.items.insert(lb.items.size(), std::move(item));
    else if (where >= 0 && where <= lb.count())
        index = where, lb.items.insert(static_cast<size_t>(where), std::move(item));
    else
        return MRFROMSHORT(LIT_ERROR);
    // Keeps both on the same items: with the cursor at 4, an insertion at 2 moves it to 5. An
    // unset cursor is negative, below any index, and stays unset.
    if (lb.cursor >= index) ++lb.cursor;
    if (lb.anchor >= index) ++lb.anchor;
    // An insertion further down changes no visible row, so only the scroll bars need attention
    // then.
    if (index <= lb.top + visibleRows(lb)) invalidateAll(lb);
    scrollBarsLater(lb);
    return MRFROMSHORT(index);
}

MRESULT deleteItem(ListBox &lb, LONG index) {
    if (index < 0 || index >= lb.count()) return MRFROMSHORT(LIT_ERROR);
    // Determined before the erase, while the item still exists. Removing a narrower item cannot
    // lower the maximum, so the full pass is saved.
    const bool wasWidest = lb.hscroll && lb.items.at(static_cast<size_t>(index)).width >= lb.widest;
    lb.items.erase(static_cast<size_t>(index));
    if (wasWidest) recomputeWidest(lb);
    // An index behind the deleted item drops by one; one on the item stays and now names its
    // successor. With the cursor on the last of 6 items it becomes 4, and deleting the sole item
    // gives -1, which is LIT_NONE.
    auto shift = [&](LONG &i) {
        if (i > index) --i;
        else if (i == index) i = std::min<LONG>(index, lb.count() - 1);
    };
    shift(lb.cursor);
    shift(lb.anchor);
    // Fewer items can lower maxTop, and updateScrollBars sends top as it stands, so the clamp has
    // to come first.
    lb.top = std::clamp<LONG>(lb.top, 0, maxTop(lb));
    invalidateAll(lb);
    updateScrollBars(lb);
    return MRFROMSHORT(lb.count());
}

// The cached heights survive, as they depend on the font and the owner and not on the items.
void deleteAll(ListBox &lb) {
    lb.items.clear();
    lb.top = 0;
    lb.cursor = lb.anchor = LIT_NONE;
    lb.widest = lb.xOffset = 0;
    invalidateAll(lb);
    updateScrollBars(lb);
}

// Looks at each item at most once, beginning after start and wrapping round: with 5 items and
// start 2 the order is 3, 4, 0, 1, 2. A negative start begins at item 0. LSS_SUBSTRING takes
// precedence over LSS_PREFIX, and with neither the whole text must match.
LONG searchString(ListBox &lb, USHORT flags, SHORT start, const char *text) {
    if (!text || lb.items.empty()) return LIT_NONE;
    std::string_view wanted(text);
    auto fold = [&](std::string_view s) {
        std::string out(s);
        if (!(flags & LSS_CASESENSITIVE))
            for (char &c : out) c = (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
        return out;
    };
    const std::string key = fold(wanted);
    auto matches = [&](const std::string &t) {
        std::string s = fold(t);
        if (flags & LSS_SUBSTRING) return s.find(key) != std::string::npos;
        if (flags & LSS_PREFIX) return s.compare(0, key.size(), key) == 0;
        return s == key;
    };
    const LONG n = lb.count();
    const LONG first = start < 0 ? 0 : (start + 1) % n;
    for (LONG k = 0; k < n; ++k) {
        LONG i = (first + k) % n;
        if (matches(lb.items.at(static_cast<size_t>(i)).text)) return i;
    }
    return LIT_NONE;
}

void paint(ListBox &lb) {
    // Comes before the drawing because updateScrollBars may pull xOffset back and invalidate the
    // window; the rows below must use the corrected offset.
    if (lb.scrollBarsStale) {
        lb.scrollBarsStale = false;
        updateScrollBars(lb);
    }
    PaintScope ps(lb.hwnd);
    HPS hps = ps.hps();
    RECTL area = rowArea(lb);
    const bool enabled = WinIsWindowEnabled(lb.hwnd);
    Palette pal = paletteOf(lb.hwnd, SYSCLR_ENTRYFIELD);
    const LONG h = itemHeight(lb);
    FontBox fb = fontBox(hps);
    const bool ownerDraw = lb.style() & LS_OWNERDRAW;
    HWND owner = WinQueryWindow(lb.hwnd, QW_OWNER);
    const USHORT id = WinQueryWindowUShort(lb.hwnd, QWS_ID);
    // One more than the whole rows, for a row cut off at the bottom.
    const LONG rows = visibleRows(lb) + 1;
    // Follows the bottom of the last row drawn. With no rows it stays at the top, and the fill
    // after the loop covers the whole area.
    LONG drawnTo = area.yTop;
    lb.items.forEachFrom(static_cast<size_t>(lb.top), [&](size_t i, ListItem &item) {
        const LONG index = static_cast<LONG>(i);
        if (index >= lb.top + rows) return false;
        RECTL r = rowRect(lb, index);
        r.yBottom = std::max(r.yBottom, area.yBottom);
        drawnTo = r.yBottom;
        RECTL clip = r;
        // Row 0 reaches up beneath the sunken frame, so drawing is limited to the row area.
        clip.yTop = std::min(clip.yTop, area.yTop);
        bool drawn = false;
        if (ownerDraw && owner) {
            // The item's rectangle moves with horizontal scrolling; the list clips it.
            RECTL itemRect{r.xLeft - lb.xOffset, r.yBottom, r.xRight, r.yTop};
            GpiIntersectClipRectangle(hps, &clip);
            // A selected item starts with state 1 against an old state of 0, so an owner that
            // leaves both alone gets the inversion below. One that draws its own highlight makes
            // them equal.
            OWNERITEM oi{lb.hwnd, hps, item.selected ? ULONG(1) : ULONG(0), 0, 0, 0, itemRect, index, item.handle};
            fillRect(hps, clip, pal.back);
            // A zero answer means the owner did not draw the item, and the plain text drawing
            // takes over.
            drawn = WinSendMsg(owner, WM_DRAWITEM, MPFROMSHORT(id), &oi) != nullptr;
            useRgb(hps);
            // The owner drew the item; it asks for the highlight by leaving
            // the new state different from the old one.
            if (drawn && oi.fsState != oi.fsStateOld) WinInvertRect(hps, &clip);
            // Lifts the clipping again. Otherwise the next row's rectangle would be intersected
            // with this one, and nothing would be left to draw in.
            GpiSetClipRegion(hps, 0, nullptr);
        }
        if (!drawn) {
            const bool hilite = item.selected;
            fillRect(hps, clip, hilite ? pal.hiliteBack : pal.back);
            // Centres the font box in the row: with row height 16, font height 12 and descender 3,
            // the baseline lies 2 + 3 = 5 pixels above the row's bottom.
            const LONG baseline = r.yBottom + (h - fb.height) / 2 + fb.descender;
            GpiIntersectClipRectangle(hps, &clip);
            drawText(hps, r.xLeft + kTextIndent - lb.xOffset, baseline, item.text,
                     !enabled ? pal.disabledFore : hilite ? pal.hiliteFore : pal.fore);
            GpiSetClipRegion(hps, 0, nullptr);
        }
        if (lb.focused && index == lb.cursor) drawFocusRect(hps, clip, item.selected ? pal.hiliteFore : pal.fore);
        return true;
    });
    fillRect(hps, {area.xLeft, area.yBottom, area.xRight, drawnTo}, pal.back);
    if (lb.hscroll) {
        // The square where the two scroll bars meet.
        RECTL inside = insideFrame(lb);
        fillRect(hps, {area.xRight, inside.yBottom, inside.xRight, area.yBottom},
                 WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0));
    }
    // Without items there is no cursor row, so the focus shows where the first row would be.
    if (lb.focused && lb.items.empty()) drawFocusRect(hps, {area.xLeft, area.yTop - h, area.xRight, area.yTop}, pal.fore);
    RECTL all;
    WinQueryWindowRect(lb.hwnd, &all);
    drawBevel(hps, all, Bevel::Sunken, kBorder);
}

// The modifier keys matter only in extended selection: Shift selects from the anchor, Ctrl toggles
// one item, and neither replaces the selection. A click below the last item takes the focus but
// starts no tracking.
void buttonDown(ListBox &lb, LONG y, USHORT keys) {
    if (!lb.focused) WinSetFocus(HWND_DESKTOP, lb.hwnd);
    LONG index = indexAt(lb, y);
    if (index < 0 || index >= lb.count()) return;
    lb.tracking = true;
    // Capture keeps mouse moves coming after the pointer leaves the window, which drag needs for
    // scrolling. Releasing the button or losing the focus ends it.
    WinSetCapture(HWND_DESKTOP, lb.hwnd);
    if (lb.extended()) {
        bool changed;
        if (keys & KC_SHIFT) {
            // The anchor is not moved, so a further Shift click reshapes the same range. With Ctrl
            // held too, items selected outside the range stay selected.
            changed = selectRange(lb, lb.anchor < 0 ? index : lb.anchor, index, !(keys & KC_CTRL));
        } else if (keys & KC_CTRL) {
            changed = setSelected(lb, index, !lb.items.at(static_cast<size_t>(index)).selected);
            lb.anchor = index;
        } else {
            changed = deselectAllBut(lb, index);
            changed |= setSelected(lb, index, true);
            lb.anchor = index;
        }
        setCursor(lb, index);
        if (changed) notifyOwner(lb.hwnd, LN_SELECT);
    } else if (lb.style() & LS_MULTIPLESEL) {
        // A click here toggles, so there is a change to report each time.
        setSelected(lb, index, !lb.items.at(static_cast<size_t>(index)).selected);
        setCursor(lb, index);
        notifyOwner(lb.hwnd, LN_SELECT);
    } else {
        chooseItem(lb, index);
    }
}

void drag(ListBox &lb, LONG y) {
    RECTL area = rowArea(lb);
    LONG index = indexAt(lb, y);
    // Beyond either edge the target is one row outside the view, and showItem then scrolls by a
    // row with each mouse move.
    if (y >= area.yTop) index = lb.top - 1;
    if (y < area.yBottom) index = lb.top + visibleRows(lb);
    index = std::clamp<LONG>(index, 0, lb.count() - 1);
    if (index == lb.cursor || lb.count() == 0) return;
    if (lb.extended()) {
        bool changed = selectRange(lb, lb.anchor < 0 ? index : lb.anchor, index, true);
        setCursor(lb, index);
        showItem(lb, index);
        if (changed) notifyOwner(lb.hwnd, LN_SELECT);
    } else if (!(lb.style() & LS_MULTIPLESEL)) {
        chooseItem(lb, index);
    }
}

// Moves the cursor as a navigation key does.
void navigate(ListBox &lb, LONG to, bool shift, bool ctrl) {
    if (lb.count() == 0) return;
    // Callers may aim past the end; Page Down near the end thus lands on the last item.
    to = std::clamp<LONG>(to, 0, lb.count() - 1);
    if (lb.extended()) {
        if (shift) {
            bool changed = selectRange(lb, lb.anchor < 0 ? to : lb.anchor, to, !ctrl);
            setCursor(lb, to);
            showItem(lb, to);
            if (changed) notifyOwner(lb.hwnd, LN_SELECT);
        } else if (ctrl) {
            // Only the cursor moves, so the selection survives until Space is pressed. Multiple
            // selection treats its navigation keys the same way.
            setCursor(lb, to);
            showItem(lb, to);
        } else {
            chooseItem(lb, to);
        }
    } else if (lb.style() & LS_MULTIPLESEL) {
        setCursor(lb, to);
        showItem(lb, to);
    } else {
        chooseItem(lb, to);
    }
}

bool key(ListBox &lb, const KeyStroke &k) {
    if (k.up()) return false;
    // One row less than the view, so a row of the old page stays visible.
    const LONG page = std::max<LONG>(1, visibleRows(lb) - 1);
    // Without a cursor, Up starts from 0 and other keys from -1, so that both Up and Down land on
    // item 0.
    const LONG at = lb.cursor < 0 ? (k.vk == VK_UP ? 0 : -1) : lb.cursor;
    if (k.virtualKey()) {
        switch (k.vk) {
            case VK_UP: navigate(lb, std::max<LONG>(0, at - 1), k.shift(), k.ctrl()); return true;
            case VK_DOWN: navigate(lb, at + 1, k.shift(), k.ctrl()); return true;
            case VK_PAGEUP: navigate(lb, std::max<LONG>(0, at - page), k.shift(), k.ctrl()); return true;
            case VK_PAGEDOWN: navigate(lb, at + page, k.shift(), k.ctrl()); return true;
            case VK_HOME: navigate(lb, 0, k.shift(), k.ctrl()); return true;
            case VK_END: navigate(lb, lb.count() - 1, k.shift(), k.ctrl()); return true;
            case VK_SPACE:
                // In single selection, or without a cursor, Space changes nothing but still counts
                // as handled.
                if (lb.cursor < 0 || !lb.multiple()) return true;
                // Plain Space in extended selection acts like a plain click; with Ctrl, or in
                // multiple selection, it toggles the cursor item.
                if (lb.extended() && !k.ctrl()) {
                    chooseItem(lb, lb.cursor);
                } else {
                    setSelected(lb, lb.cursor, !lb.items.at(static_cast<size_t>(lb.cursor)).selected);
                    lb.anchor = lb.cursor;
                    notifyOwner(lb.hwnd, LN_SELECT);
                }
                return true;
            case VK_ENTER:
            case VK_NEWLINE: notifyOwner(lb.hwnd, LN_ENTER); return true;
            case VK_LEFT:
            case VK_RIGHT:
                if (!lb.hscroll) break;
                setXOffset(lb, lb.xOffset + (k.vk == VK_LEFT ? -kHScrollStep : kHScrollStep));
                return true;
            default: break;
        }
    }
    // A typed character moves to the next item beginning with it. The search starts after the
    // cursor and wraps, so repeating a letter steps through the matches. Only single-byte
    // characters above the space take part, and they count as handled even without a match.
    if ((k.flags & KC_CHAR) && k.text.size() == 1 && !k.ctrl() && !k.alt() &&
        static_cast<unsigned char>(k.text[0]) > 0x20) {
        LONG found = searchString(lb, LSS_PREFIX, static_cast<SHORT>(lb.cursor), k.text.c_str());
        if (found >= 0) navigate(lb, found, false, false);
        return true;
    }
    return false;
}

// The targets computed here may lie outside the list, as setTop and setXOffset clamp them.
// SB_SLIDERTRACK is treated like the final position, so the rows follow the thumb while it is
// dragged.
void scrolled(ListBox &lb, bool vertical, USHORT cmd, SHORT pos) {
    if (vertical) {
        const LONG page = std::max<LONG>(1, visibleRows(lb) - 1);
        switch (cmd) {
            case SB_LINEUP: setTop(lb, lb.top - 1, true); break;
            case SB_LINEDOWN: setTop(lb, lb.top + 1, true); break;
            case SB_PAGEUP: setTop(lb, lb.top - page, true); break;
            case SB_PAGEDOWN: setTop(lb, lb.top + page, true); break;
            case SB_SLIDERTRACK:
            case SB_SLIDERPOSITION: setTop(lb, pos, true); break;
            default: break;
        }
        return;
    }
    RECTL a = rowArea(lb);
    const LONG width = a.xRight - a.xLeft;
    LONG x = lb.xOffset;
    switch (cmd) {
        case SB_LINELEFT: x -= kHScrollStep; break;
        case SB_LINERIGHT: x += kHScrollStep; break;
        case SB_PAGELEFT: x -= width; break;
        case SB_PAGERIGHT: x += width; break;
        case SB_SLIDERTRACK:
        case SB_SLIDERPOSITION: x = pos; break;
        default: return;
    }
    setXOffset(lb, x);
}

MRESULT create(HWND hwnd, MPARAM, MPARAM) {
    ListBox &lb = createRecord<ListBox>(hwnd);
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    // The bars start out disabled with the list; later changes reach them through WM_ENABLE.
    const ULONG enabled = (style & WS_DISABLED) ? WS_DISABLED : 0;
    // The bar has no size until layoutScrollBars places it. The list is its owner as well as its
    // parent, so its scroll messages arrive in listBoxProc.
    lb.vscroll = WinCreateWindow(hwnd, WC_SCROLLBAR, "", SBS_VERT | enabled, 0, 0, 0, 0, hwnd, HWND_TOP, kVScrollId,
                                 nullptr, nullptr);
    if (style & LS_HORZSCROLL)
        lb.hscroll = WinCreateWindow(hwnd, WC_SCROLLBAR, "", SBS_HORZ | enabled, 0, 0, 0, 0, hwnd, HWND_TOP,
                                     kHScrollId, nullptr, nullptr);
    // Both bars must exist by now. The first height query may ask the owner, and the item width in
    // that cached answer is kept only when hscroll is set.
    layoutScrollBars(lb);
    return MRFROMLONG(FALSE);
}

MRESULT queryItemText(ListBox &lb, SHORT index, SHORT cchMax, char *buffer) {
    if (index < 0 || index >= lb.count() || cchMax <= 0) return MRFROMSHORT(0);
    return MRFROMSHORT(copyToBuffer(lb.items.at(static_cast<size_t>(index)).text, buffer, static_cast<size_t>(cchMax)));
}

}  // namespace

MRESULT EXPENTRY listBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return create(hwnd, mp1, mp2);
    ListBox *lb = recordOf<ListBox>(hwnd);
    if (!lb) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // Meaningful only for messages whose first parameter begins with an item index.
    const SHORT index = static_cast<SHORT>(SHORT1FROMMP(mp1));
    switch (msg) {
        case WM_DESTROY: destroyRecord<ListBox>(hwnd); return nullptr;
        case WM_PAINT: paint(*lb); return nullptr;
        case WM_SIZE:
            layoutScrollBars(*lb);
            // A taller window shows more rows, and the old top could leave blank rows under the
            // last item.
            lb->top = std::clamp<LONG>(lb->top, 0, maxTop(*lb));
            invalidateAll(*lb);
            return nullptr;
        case WM_ENABLE:
            WinEnableWindow(lb->vscroll, SHORT1FROMMP(mp1));
            if (lb->hscroll) WinEnableWindow(lb->hscroll, SHORT1FROMMP(mp1));
            invalidateAll(*lb);
            return nullptr;
        case WM_PRESPARAMCHANGED:
            // Makes itemHeight measure or ask the owner again; a height from LM_SETITEMHEIGHT
            // still takes precedence.
            lb->measured = 0;
            if (LONGFROMMP(mp1) == PP_FONTNAMESIZE) remeasureAll(*lb);
            updateScrollBars(*lb);
            invalidateAll(*lb);
            return nullptr;
        case WM_SETFOCUS:
            lb->focused = SHORT1FROMMP(mp2) != 0;
            // Losing the focus in the middle of a drag ends it here, before a button release
            // arrives.
            if (lb->tracking && !lb->focused) {
                lb->tracking = false;
                WinSetCapture(HWND_DESKTOP, 0);
            }
            invalidateItem(*lb, lb->cursor);
            // An empty list draws its focus rectangle without a cursor row, so invalidateItem
            // would not reach it.
            if (lb->items.empty()) invalidateAll(*lb);
            notifyOwner(hwnd, lb->focused ? LN_SETFOCUS : LN_KILLFOCUS);
            return nullptr;
        case WM_BUTTON1DOWN:
            if (WinIsWindowEnabled(hwnd)) buttonDown(*lb, mouseY(mp1), mouseKeys(mp2));
            return MRFROMLONG(TRUE);
        case WM_MOUSEMOVE:
            if (lb->tracking) drag(*lb, mouseY(mp1));
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_BUTTON1UP:
            if (lb->tracking) {
                lb->tracking = false;
                WinSetCapture(HWND_DESKTOP, 0);
            }
            return MRFROMLONG(TRUE);
        case WM_BUTTON1DBLCLK: {
            LONG at = indexAt(*lb, mouseY(mp1));
            if (at >= 0 && at < lb->count()) notifyOwner(hwnd, LN_ENTER);
            return MRFROMLONG(TRUE);
        }
        case WM_CHAR:
            if (key(*lb, keyStroke(mp1, mp2))) return MRFROMLONG(TRUE);
            break;
        case WM_VSCROLL:
        case WM_HSCROLL:
            // The high word of mp2 is the scroll command and the low word the slider position, for
            // both directions.
            scrolled(*lb, msg == WM_VSCROLL, SHORT2FROMMP(mp2), static_cast<SHORT>(SHORT1FROMMP(mp2)));
            return nullptr;
        case LM_QUERYITEMCOUNT: return MRFROMSHORT(lb->count());
        case LM_INSERTITEM: return insertItem(*lb, index, static_cast<const char *>(PVOIDFROMMP(mp2)));
        case LM_DELETEITEM: return deleteItem(*lb, index);
        case LM_DELETEALL: deleteAll(*lb); return MRFROMLONG(TRUE);
        case LM_SETTOPINDEX:
            // Index 0 is accepted even for an empty list. An index near the end gives TRUE
            // although setTop stops at maxTop.
            if (index < 0 || index >= std::max<LONG>(1, lb->count())) return MRFROMLONG(FALSE);
            setTop(*lb, index, false);
            return MRFROMLONG(TRUE);
        case LM_QUERYTOPINDEX: return MRFROMSHORT(lb->count() ? lb->top : LIT_NONE);
        case LM_SELECTITEM: return selectItem(*lb, index, SHORT1FROMMP(mp2) != 0);
        case LM_QUERYSELECTION:
            if (index == LIT_CURSOR) return MRFROMSHORT(lb->cursor);
            // A negative index starts the search at the first item; otherwise it continues after
            // the given one.
            return MRFROMSHORT(nextSelected(*lb, index < 0 ? -1 : index));
        case LM_SETITEMTEXT: {
            const char *text = static_cast<const char *>(PVOIDFROMMP(mp2));
            if (index < 0 || index >= lb->count() || !text) return MRFROMLONG(FALSE);
            ListItem &item = lb->items.at(static_cast<size_t>(index));
            // Decided from the old width, before the text is replaced: shortening the widest item
            // needs a full pass, while a change to another item can only raise the maximum.
            const bool wasWidest = lb->hscroll && item.width >= lb->widest;
            item.text = text;
            item.width = measureText(*lb, item.text);
            if (wasWidest) recomputeWidest(*lb);
            else lb->widest = std::max(lb->widest, item.width);
            if (lb->hscroll) scrollBarsLater(*lb);
            invalidateItem(*lb, index);
            return MRFROMLONG(TRUE);
        }
        case LM_QUERYITEMTEXTLENGTH:
            if (index < 0 || index >= lb->count()) return MRFROMSHORT(LIT_ERROR);
            return MRFROMSHORT(lb->items.at(static_cast<size_t>(index)).text.size());
        case LM_QUERYITEMTEXT:
            return queryItemText(*lb, index, static_cast<SHORT>(SHORT2FROMMP(mp1)), static_cast<char *>(PVOIDFROMMP(mp2)));
        case LM_SETITEMHANDLE:
            if (index < 0 || index >= lb->count()) return MRFROMLONG(FALSE);
            lb->items.at(static_cast<size_t>(index)).handle = LONGFROMMP(mp2);
            return MRFROMLONG(TRUE);
        case LM_QUERYITEMHANDLE:
            if (index < 0 || index >= lb->count()) return MRFROMLONG(0);
            return MRFROMLONG(lb->items.at(static_cast<size_t>(index)).handle);
        case LM_SEARCHSTRING:
            return MRFROMSHORT(searchString(*lb, SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                                            static_cast<const char *>(PVOIDFROMMP(mp2))));
        case LM_SETITEMHEIGHT:
            // Tested as a signed value, so zero and negative heights are refused and cannot become
            // a divisor.
            if (static_cast<SHORT>(SHORT1FROMMP(mp1)) <= 0) return MRFROMLONG(FALSE);
            lb->setHeight = SHORT1FROMMP(mp1);
            // Lower rows mean more of them in view, which can bring maxTop below the current top.
            lb->top = std::clamp<LONG>(lb->top, 0, maxTop(*lb));
            updateScrollBars(*lb);
            invalidateAll(*lb);
            return MRFROMLONG(TRUE);
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace os2::controls
