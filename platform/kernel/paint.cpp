/*
 * Tracks which parts of windows need repainting and turns that into WM_PAINT messages and clipped
 * presentation spaces. invalidate adds the visible part of an area to a window's update region;
 * takePaint reports the window when a queue is read, while flushSyncPaints paints WS_SYNCPAINT
 * windows directly. In both cases dispatchPaint runs the procedure, whose call to WinBeginPaint
 * empties the update region and yields a space clipped to it. Update regions are in window
 * coordinates and visible regions in desktop coordinates, so areas are shifted where the two meet.
 * Window procedures may destroy windows, so handles are looked up again after calls.
 */
#include "kernel/paint.h"

#include <algorithm>
#include <unordered_set>

#include "gpi/presentation_space.h"
#include "gpi/region_handles.h"
#include "kernel/desktop.h"
#include "kernel/errors.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {

// Set when some window may have become invalid; cleared when a search for
// a window to paint finds none. Saves walking the tree on every read.
bool maybeInvalid = false;
// Can hold one handle several times, and handles of windows since destroyed. flushSyncPaints
// removes duplicates through a set and looks each window up before painting.
std::vector<HWND> syncPending;
int syncBatchDepth = 0;
bool flushing = false;
// Presentation spaces handed out by WinGetPS and WinBeginPaint.
std::unordered_set<HPS> windowSpaces;

Region toWindow(const Region &desktopArea, const Window &w) {
    Region r = desktopArea;
    POINTL o = desktopOrigin(w);
    r.offset(-o.x, -o.y);
    return r;
}

// Children are listed topmost first, so stopping at `child` leaves the siblings below it out.
// Positions are relative to the parent: with the parent's origin at (100, 50), a 30 by 40 sibling
// at (10, 20) cuts away (110, 70) to (140, 110).
void subtractSiblingsAbove(Region &region, const Window &parent, const Window &child) {
    POINTL o = desktopOrigin(parent);
    for (const Window *s : parent.children) {
        if (s == &child) break;
        if (s->visibleFlag()) region.subtract(Rect{s->x, s->y, s->x + s->cx, s->y + s->cy}.offset(o.x, o.y));
    }
}

}  // namespace

Region visibleRegion(const Window &window, bool clipChildren) {
    if (!isShowing(window)) return {};
    Surface &surface = desktopSurface();
    if (window.handle == HWND_DESKTOP) {
        Region all(surface.bounds());
        if (clipChildren)
            for (const Window *c : window.children)
                if (c->visibleFlag()) all.subtract(desktopRect(*c));
        return all;
    }
    const Window *parent = findWindow(window.parent);
    Region vis((window.style & WS_PARENTCLIP) && parent ? desktopRect(*parent) : desktopRect(window));
    const Window *child = &window;
    // Climbs to the desktop, cutting by one ancestor at a time. `child` is the window or ancestor
    // directly below `parent`, so at each level it is that ancestor's own WS_CLIPSIBLINGS that
    // decides whether its upper siblings cut the result.
    while (parent) {
        vis.intersect(parent->handle == HWND_DESKTOP ? surface.bounds() : desktopRect(*parent));
        if ((child->style & WS_CLIPSIBLINGS) || parent->handle == HWND_DESKTOP)
            subtractSiblingsAbove(vis, *parent, *child);
        if (parent->handle == HWND_DESKTOP) break;
        child = parent;
        parent = findWindow(parent->parent);
    }
    if (clipChildren)
        for (const Window *c : window.children)
            if (c->visibleFlag()) vis.subtract(desktopRect(*c));
    return vis;
}

void invalidate(Window &window, const Region &area, bool includeChildren) {
    if (!isShowing(window)) return;
    const bool clipsChildren = (window.style & WS_CLIPCHILDREN) != 0;
    // Areas hidden at this moment are not recorded; when the covering window moves or hides,
    // expose brings them back through this same function.
    Region own = toWindow(visibleRegion(window, clipsChildren), window);
    own.intersect(area);
    if (!own.empty()) {
        window.update.unite(own);
        maybeInvalid = true;
        if (window.style & WS_SYNCPAINT) syncPending.push_back(window.handle);
    }
    if (!includeChildren && clipsChildren) return;
    for (Window *c : window.children) {
        if (!c->visibleFlag()) continue;
        Region sub = area;
        // Moves the area into the child's coordinates and trims it to the child. With a child at x
        // = 20, the span 10 to 30 becomes -10 to 10 and is then cut to 0 to 10.
        sub.offset(-c->x, -c->y);
        sub.intersect(c->rect());
        if (!sub.empty()) invalidate(*c, sub, includeChildren);
    }
}

// Unlike invalidate, this also visits hidden children and does not trim to the child, since
// subtracting an area outside the region changes nothing. maybeInvalid may stay set; the next
// fruitless search in takePaint resets it.
void validate(Window &window, const Region &area, bool includeChildren) {
    window.update.subtract(area);
    if (!includeChildren) return;
    for (Window *c : window.children) {
        Region sub = area;
        sub.offset(-c->x, -c->y);
        validate(*c, sub, true);
    }
}

void expose(Window &parent, const Region &area) { invalidate(parent, area, true); }

SyncPaintBatch::SyncPaintBatch() { ++syncBatchDepth; }
SyncPaintBatch::~SyncPaintBatch() {
    if (--syncBatchDepth == 0) flushSyncPaints();
}

void flushSyncPaints() {
    // Inside a batch the work waits for the outermost destructor. During a flush, a nested call
    // returns at once and the running loop picks up the new entries.
    if (syncBatchDepth > 0 || flushing || syncPending.empty()) return;
    // Paints that invalidate again are handled by this loop, not recursively.
    flushing = true;
    while (!syncPending.empty()) {
        std::vector<HWND> due;
        // The list is emptied before painting, so windows invalidated by these paints collect in a
        // fresh list for the next pass.
        due.swap(syncPending);
        std::unordered_set<HWND> wanted(due.begin(), due.end());
        // Parents before children, lower siblings before upper ones.
        for (HWND h : paintOrder(desktopWindow())) {
            if (!wanted.count(h)) continue;
            Window *w = findWindow(h);
            // An earlier paint in this pass may have destroyed or validated the window, so both
            // are checked again.
            if (w && !w->update.empty()) dispatchPaint(h);
        }
    }
    flushing = false;
}

// Builds a message from the window state and leaves the update region alone. The same window is
// therefore reported again until painting or validating empties its region.
bool takePaint(MessageQueue &queue, const MessageFilter &filter, QMSG &out) {
    if (!maybeInvalid) return false;
    Window *found = nullptr;
    bool anyInvalid = false;
    forEachInPaintOrder(desktopWindow(), [&](Window &w) {
        if (found || w.update.empty()) return;
        // Set before the queue and filter tests: a window that belongs to another queue, or that
        // the filter rejects, must keep maybeInvalid set so that a later read still finds it.
        anyInvalid = true;
        if (w.queue && w.queue != &queue) return;
        QMSG m{w.handle, WM_PAINT, nullptr, nullptr, 0, {0, 0}, 0};
        if (filter.accepts(m)) found = &w;
    });
    if (!anyInvalid) maybeInvalid = false;
    if (!found) return false;
    out = QMSG{found->handle, WM_PAINT, nullptr, nullptr, 0, {0, 0}, 0};
    return true;
}

MRESULT dispatchPaint(HWND hwnd) {
    Window *w = findWindow(hwnd);
    if (!w) return nullptr;
    Region before = w->update;
    MRESULT result = callWindowProc(hwnd, WM_PAINT, nullptr, nullptr);
    // The procedure may have destroyed the window, so the old pointer cannot be used. The region
    // is cleared only if it was not empty before and is unchanged now.
    w = findWindow(hwnd);
    if (w && !before.empty() && w->update == before) w->update.clear();
    return result;
}

void updateWindowTree(Window &window) {
    for (HWND h : paintOrder(window)) {
        Window *w = findWindow(h);
        if (w && !w->update.empty() && isShowing(*w)) dispatchPaint(h);
    }
}

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

namespace {

// A null rectangle means the whole window; a given one is trimmed to the window.
Region areaOf(const Window &w, const PRECTL prcl) {
    return Region(prcl ? Rect::fromRectl(*prcl).intersected(w.rect()) : w.rect());
}

HPS makeWindowPS(Window &w, const Region &visible) {
    POINTL origin = desktopOrigin(w);
    HPS hps = gpi::createWindowPS(w.handle, desktopSurface(), origin, visible);
    // Recording the space is what lets WinEndPaint and WinReleasePS recognise it as one to
    // destroy.
    if (hps) windowSpaces.insert(hps);
    return hps;
}

}  // namespace

extern "C" {

BOOL APIENTRY WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    invalidate(*w, areaOf(*w, prcl), fIncludeChildren);
    flushSyncPaints();
    return TRUE;
}

BOOL APIENTRY WinInvalidateRegion(HWND hwnd, HRGN hrgn, BOOL fIncludeChildren) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    Region area(w->rect());
    if (hrgn) {
        const Region *r = gpi::lookupRegion(hrgn);
        if (!r) {
            setError(PMERR_INVALID_PARAMETERS);
            return FALSE;
        }
        area.intersect(*r);
    }
    invalidate(*w, area, fIncludeChildren);
    flushSyncPaints();
    return TRUE;
}

BOOL APIENTRY WinValidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    validate(*w, areaOf(*w, prcl), fIncludeChildren);
    return TRUE;
}

BOOL APIENTRY WinQueryUpdateRect(HWND hwnd, PRECTL prcl) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (prcl) *prcl = w->update.bounds().toRectl();
    return !w->update.empty();
}

BOOL APIENTRY WinUpdateWindow(HWND hwnd) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    updateWindowTree(*w);
    return TRUE;
}

HPS APIENTRY WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint) {
    Window *w = windowOrError(hwnd);
    if (!w) return 0;
    Region paint = w->update;
    // The region is emptied before the program draws, so whatever is invalidated during painting
    // gathers anew and leads to another WM_PAINT.
    w->update.clear();
    Region clip = visibleRegion(*w, (w->style & WS_CLIPCHILDREN) != 0);
    POINTL origin = desktopOrigin(*w);
    // The saved region is in window coordinates and `clip` in desktop coordinates, so it is
    // shifted before the two are intersected. The rectangle for the caller is shifted back.
    paint.offset(origin.x, origin.y);
    clip.intersect(paint);
    if (prclPaint) {
        Rect bounds = clip.bounds().offset(-origin.x, -origin.y);
        *prclPaint = bounds.toRectl();
    }
    if (hps) {
        // A presentation space of the program's own: aim it at the window.
        gpi::PresentationSpace *ps = gpi::lookupPS(hps);
        if (!ps) return 0;
        ps->origin = origin;
        gpi::retarget(*ps, &desktopSurface(), clip);
        return hps;
    }
    return makeWindowPS(*w, clip);
}

BOOL APIENTRY WinEndPaint(HPS hps) {
    // A space not recorded here is the program's own, passed to WinBeginPaint. It is left alive,
    // and the result just tells whether GPI knows the handle.
    if (!windowSpaces.erase(hps)) return gpi::lookupPS(hps) != nullptr;
    gpi::destroyPS(hps);
    return TRUE;
}

HPS APIENTRY WinGetPS(HWND hwnd) {
    Window *w = windowOrError(hwnd);
    if (!w) return 0;
    return makeWindowPS(*w, visibleRegion(*w, (w->style & WS_CLIPCHILDREN) != 0));
}

HPS APIENTRY WinGetScreenPS(HWND) {
    HPS hps = gpi::createWindowPS(HWND_DESKTOP, desktopSurface(), {0, 0}, Region(desktopSurface().bounds()));
    if (hps) windowSpaces.insert(hps);
    return hps;
}

BOOL APIENTRY WinReleasePS(HPS hps) {
    if (!windowSpaces.erase(hps)) return FALSE;
    gpi::destroyPS(hps);
    return TRUE;
}

}  // extern "C"

namespace os2::kernel {
void forgetWindowSpaces() {
    windowSpaces.clear();
    syncPending.clear();
    maybeInvalid = false;
}
}  // namespace os2::kernel
