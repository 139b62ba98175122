// Window positions, z-order, visibility and enabling.
#include <algorithm>
#include <span>
#include <vector>

#include "kernel/errors.h"
#include "kernel/focus.h"
#include "kernel/paint.h"
#include "kernel/window_tree.h"

using namespace os2;
using namespace os2::kernel;

namespace {

// The changes a window is asked about beforehand with WM_ADJUSTWINDOWPOS; a mere show, hide or
// restack is not among them.
constexpr ULONG kAdjustedChanges = SWP_MOVE | SWP_SIZE | SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE;
// A request with none of these, such as a plain SWP_ACTIVATE, sends no WM_WINDOWPOSCHANGED.
constexpr ULONG kAnyChange = kAdjustedChanges | SWP_ZORDER | SWP_SHOW | SWP_HIDE;

// `now` starts as the request and may be rewritten by the window's WM_ADJUSTWINDOWPOS; `was` is
// the state before the request is applied.
struct Change {
    SWP now;
    SWP was;
    ULONG answer = 0;  // WM_ADJUSTWINDOWPOS's flags
};

SWP currentPos(const Window &w) {
    SWP s{};
    s.hwnd = w.handle;
    s.x = w.x;
    s.y = w.y;
    s.cx = w.cx;
    s.cy = w.cy;
    s.fl = w.visibleFlag() ? SWP_SHOW : SWP_HIDE;
    if (w.style & WS_MINIMIZED) s.fl |= SWP_MINIMIZE;
    if (w.style & WS_MAXIMIZED) s.fl |= SWP_MAXIMIZE;
    Window *parent = findWindow(w.parent);
    // Children are listed topmost first, so the window to be behind is the entry before this one.
    // In A, B, C the window C reports B, and A reports HWND_TOP.
    s.hwndInsertBehind = HWND_TOP;
    if (parent) {
        auto it = std::find(parent->children.begin(), parent->children.end(), &w);
        if (it != parent->children.begin() && it != parent->children.end()) s.hwndInsertBehind = (*(it - 1))->handle;
    }
    return s;
}

Rect inParent(const Window &w) { return {w.x, w.y, w.x + w.cx, w.y + w.cy}; }

// Answers whether the order really changed, by comparing with a copy of the list, so putting a
// window where it already stands causes no repaint. It refuses a place behind the window itself or
// behind one with another parent.
bool restack(Window &w, HWND behind) {
    Window *parent = findWindow(w.parent);
    if (!parent || behind == w.handle) return false;
    if (behind != HWND_TOP && behind != HWND_BOTTOM) {
        Window *b = findWindow(behind);
        if (!b || b->parent != w.parent) return false;
    }
    std::vector<Window *> before = parent->children;
    unlinkChild(w);
    linkChild(*parent, w, behind);
    return parent->children != before;
}

// Applies one change and invalidates what it uncovers or reveals.
void apply(const Change &c) {
    // The window may have been destroyed by a message sent since the request was checked.
    Window *w = findWindow(c.now.hwnd);
    if (!w) return;
    const ULONG fl = c.now.fl;
    // Both are read before anything changes, since the repaint below compares the old state and
    // place with the new.
    const bool wasShowing = isShowing(*w);
    const Rect oldRect = inParent(*w);

    if (fl & SWP_MINIMIZE)
        w->style = (w->style | WS_MINIMIZED) & ~WS_MAXIMIZED;
    else if (fl & SWP_MAXIMIZE)
        w->style = (w->style | WS_MAXIMIZED) & ~WS_MINIMIZED;
    else if (fl & SWP_RESTORE)
        w->style &= ~(WS_MINIMIZED | WS_MAXIMIZED);

    bool moved = false, sized = false, restacked = false;
    if ((fl & SWP_MOVE) && (c.now.x != w->x || c.now.y != w->y)) {
        w->x = c.now.x;
        w->y = c.now.y;
        moved = true;
    }
    if ((fl & SWP_SIZE) && (c.now.cx != w->cx || c.now.cy != w->cy)) {
        // A negative size becomes 0.
        w->cx = std::max<LONG>(c.now.cx, 0);
        w->cy = std::max<LONG>(c.now.cy, 0);
        sized = true;
    }
    if (fl & SWP_ZORDER) restacked = restack(*w, c.now.hwndInsertBehind);
    if ((fl & SWP_SHOW) && !w->visibleFlag()) w->style |= WS_VISIBLE;
    if ((fl & SWP_HIDE) && w->visibleFlag()) {
        // This call comes before WS_VISIBLE is cleared, so it still finds the window marked
        // visible.
        windowHiding(*w);
        w->style &= ~WS_VISIBLE;
        // Nothing hidden gets painted; showing it again invalidates it whole.
        validate(*w, Region(w->rect()), true);
    }
    // SWP_NOREDRAW skips only the repaint; the position, order and style above have already
    // changed.
    if (fl & SWP_NOREDRAW) return;

    const bool nowShowing = isShowing(*w);
    const Rect newRect = inParent(*w);
    if (wasShowing)
        if (Window *parent = findWindow(w->parent)) {
            // The part of the parent to draw again starts as the whole old place. A window 100
            // wide that moves 30 to the right leaves a strip 30 wide; one that was hidden leaves
            // all of it.
            Region uncovered(oldRect);
            if (restacked && nowShowing)
                uncovered.unite(newRect);  // siblings may now cover it, or it them
            else if (nowShowing)
                uncovered.subtract(newRect);
            expose(*parent, uncovered);
        }
    if (!nowShowing) return;
    if (!wasShowing || moved || restacked || (sized && (w->classStyle & CS_SIZEREDRAW))) {
        invalidate(*w, Region(w->rect()), true);
    } else if (sized) {
        // The origin is the lower left corner, so old content stays there and only the growth is
        // drawn. From 100 by 50 to 120 by 60 that is 20 more on the right and 10 more on top; a
        // smaller window needs nothing.
        Region grown(w->rect());
        grown.subtract(Rect{0, 0, oldRect.width(), oldRect.height()});
        invalidate(*w, grown, true);
    }
}

// Checks and adjusts all requests before applying any, so a bad handle fails the call with nothing
// applied. Then it applies them, tells the windows, and last handles activation. Window procedures
// run in between and may destroy windows, so the later stages look each handle up again.
bool setPositions(std::span<const SWP> requests) {
    std::vector<Change> changes;
    for (const SWP &request : requests) {
        Window *w = windowOrError(request.hwnd);
        if (!w || w->handle == HWND_DESKTOP || w->handle == HWND_OBJECT) {
            if (w) setError(PMERR_INVALID_HWND);
            return false;
        }
        Change c{request, currentPos(*w), 0};
        // The window sees a whole record: values it is not asked to change
        // are its current ones.
        if (!(c.now.fl & SWP_MOVE)) c.now.x = w->x, c.now.y = w->y;
        if (!(c.now.fl & SWP_SIZE)) c.now.cx = w->cx, c.now.cy = w->cy;
        if (!(c.now.fl & SWP_NOADJUST) && (c.now.fl & kAdjustedChanges)) {
            c.answer = LONGFROMMR(WinSendMsg(request.hwnd, WM_ADJUSTWINDOWPOS, &c.now, nullptr));
            // The window may rewrite the record it was sent, but it cannot turn the change onto
            // another window.
            c.now.hwnd = request.hwnd;
        }
        changes.push_back(c);
    }
    {
        SyncPaintBatch batch;  // one screen update for all windows
        for (const Change &c : changes) apply(c);
        for (Change &c : changes) {
            if (!(c.now.fl & kAnyChange) || !findWindow(c.now.hwnd)) continue;
            // The new state comes first, then the old. They are copies, so a window procedure that
            // writes to them does not affect the activation pass below.
            SWP pair[2] = {c.now, c.was};
            WinSendMsg(c.now.hwnd, WM_WINDOWPOSCHANGED, pair, MPFROMLONG(c.answer));
        }
    }
    for (const Change &c : changes) {
        Window *w = findWindow(c.now.hwnd);
        if (!w) continue;
        // Activation flags count only on top-level windows, and a deactivation only on the window
        // that is active.
        Window *top = topLevelOf(*w);
        if (top != w) continue;
        if ((c.now.fl & SWP_ACTIVATE) || (c.answer & AWP_ACTIVATE))
            activate(w->handle);
        else if (((c.now.fl & SWP_DEACTIVATE) || (c.answer & AWP_DEACTIVATE)) && activeWindow() == w->handle)
            activate(0);
    }
    afterWindowLeft();
    return true;
}

}  // namespace

extern "C" {

BOOL APIENTRY WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    // SWP lists its fields almost in reverse order of the arguments, so this positional list must
    // keep that order.
    SWP swp{fl, cy, cx, y, x, hwndInsertBehind, hwnd, 0, 0};
    return setPositions(std::span<const SWP>(&swp, 1));
}

BOOL APIENTRY WinSetMultWindowPos(HAB, PSWP pswp, ULONG cswp) {
    if (!pswp && cswp) return FALSE;
    return setPositions(std::span<const SWP>(pswp, cswp));
}

BOOL APIENTRY WinQueryWindowPos(HWND hwnd, PSWP pswp) {
    Window *w = windowOrError(hwnd);
    if (!w || !pswp) return FALSE;
    *pswp = currentPos(*w);
    // Visibility is left out of the answer; the minimized and maximized flags stay.
    pswp->fl &= ~(SWP_SHOW | SWP_HIDE);
    return TRUE;
}

BOOL APIENTRY WinQueryWindowRect(HWND hwnd, PRECTL prclDest) {
    Window *w = windowOrError(hwnd);
    if (!w || !prclDest) return FALSE;
    *prclDest = RECTL{0, 0, w->cx, w->cy};
    return TRUE;
}

BOOL APIENTRY WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt) {
    Window *from = windowOrError(hwndFrom);
    Window *to = windowOrError(hwndTo);
    if (!from || !to || (!prgptl && cwpt > 0)) return FALSE;
    // Points pass through desktop coordinates. With origins (100, 50) and (30, 20), the point (5,
    // 5) becomes (75, 35).
    POINTL a = desktopOrigin(*from), b = desktopOrigin(*to);
    for (LONG i = 0; i < cwpt; ++i) {
        prgptl[i].x += a.x - b.x;
        prgptl[i].y += a.y - b.y;
    }
    return TRUE;
}

// The point is in the window's own coordinates, and each step down subtracts the child's position.
// Children are listed topmost first, so the first hit is the one in front. Without fChildren the
// search stops at the direct child; with no child hit, the window itself is the answer.
HWND APIENTRY WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren) {
    Window *w = windowOrError(hwnd);
    if (!w || !pptl) return 0;
    LONG x = pptl->x, y = pptl->y;
    if (!w->visibleFlag() || !w->rect().contains(x, y)) return 0;
    for (;;) {
        Window *hit = nullptr;
        for (Window *c : w->children)
            if (c->visibleFlag() && inParent(*c).contains(x, y)) {
                hit = c;
                break;
            }
        if (!hit) return w->handle;
        x -= hit->x;
        y -= hit->y;
        w = hit;
        if (!fChildren) return w->handle;
    }
}

BOOL APIENTRY WinShowWindow(HWND hwnd, BOOL fShow) {
    // The zeros are ignored, as neither SWP_MOVE, SWP_SIZE nor SWP_ZORDER is set.
    return WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, fShow ? SWP_SHOW : SWP_HIDE);
}

BOOL APIENTRY WinIsWindowVisible(HWND hwnd) {
    Window *w = findWindow(hwnd);
    return w && isShowing(*w);
}

BOOL APIENTRY WinIsWindowShowing(HWND hwnd) {
    Window *w = findWindow(hwnd);
    return w && !visibleRegion(*w, false).empty();
}

BOOL APIENTRY WinEnableWindow(HWND hwnd, BOOL fEnable) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    bool enabled = !(w->style & WS_DISABLED);
    // WM_ENABLE is sent only on a real change; any nonzero fEnable counts as enabling.
    if (enabled == (fEnable != FALSE)) return TRUE;
    if (fEnable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // The style is changed before this, so a window procedure that asks WinIsWindowEnabled gets
    // the new state.
    WinSendMsg(hwnd, WM_ENABLE, MPFROMLONG(fEnable ? TRUE : FALSE), nullptr);
    return TRUE;
}

BOOL APIENTRY WinIsWindowEnabled(HWND hwnd) {
    Window *w = findWindow(hwnd);
    return w && !(w->style & WS_DISABLED);
}

}  // extern "C"
