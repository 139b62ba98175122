/*
 * Windows form a tree joined in two ways: each record stores its parent's handle, and each parent
 * keeps a list of raw child pointers with the topmost child first. The handle table owns the
 * ordinary windows, while the two roots are static objects outside it. A window is added to the
 * table, then linked to a parent, and has to be unlinked before it is freed or the parent's list
 * would dangle. Upward walks resolve one parent handle at a time through findWindow, so they end
 * when a handle no longer resolves.
 */
#include "kernel/window_tree.h"

#include <algorithm>

#include "core/handle_table.h"
#include "kernel/errors.h"

namespace os2::kernel {

namespace {

HandleTable<Window> &table() {
    static HandleTable<Window> windows(HandleKind::Window);
    return windows;
}

// Each root is built on first use. Anything other than HWND_DESKTOP yields the object window, so
// callers check the handle first.
Window &root(HWND handle) {
    static Window desktop = [] {
        Window w;
        w.handle = HWND_DESKTOP;
        w.style = WS_VISIBLE | WS_CLIPCHILDREN;
        return w;
    }();
    static Window object = [] {
        Window w;
        w.handle = HWND_OBJECT;
        return w;
    }();
    return handle == HWND_DESKTOP ? desktop : object;
}

}  // namespace

Window &desktopWindow() { return root(HWND_DESKTOP); }
Window &objectWindow() { return root(HWND_OBJECT); }

Window *findWindow(HWND hwnd) {
    if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) return &root(hwnd);
    return table().get(hwnd);
}

Window *windowOrError(HWND hwnd) {
    Window *w = findWindow(hwnd);
    if (!w) setError(PMERR_INVALID_HWND);
    return w;
}

HWND addWindow(std::unique_ptr<Window> window) {
    // The raw pointer is taken before the move empties the unique_ptr, because the handle is known
    // only after insertion.
    Window *raw = window.get();
    HWND handle = table().add(std::move(window));
    raw->handle = handle;
    return handle;
}

void freeWindow(HWND hwnd) { table().remove(hwnd); }

void clearWindows() {
    table().clear();
    // The roots outlive the table's contents, so their lists would otherwise keep pointers to
    // freed windows.
    desktopWindow().children.clear();
    objectWindow().children.clear();
}

void linkChild(Window &parent, Window &child, HWND insertBehind) {
    auto &list = parent.children;
    child.parent = parent.handle;
    if (insertBehind == HWND_BOTTOM) {
        list.push_back(&child);
        return;
    }
    if (insertBehind != HWND_TOP) {
        // With siblings [A, B], inserting X behind A gives [A, X, B]. If insertBehind is not a
        // child of this parent, the search fails and X goes to the top.
        auto it = std::find_if(list.begin(), list.end(), [&](Window *w) { return w->handle == insertBehind; });
        if (it != list.end()) {
            list.insert(it + 1, &child);
            return;
        }
    }
    list.insert(list.begin(), &child);
}

void unlinkChild(Window &child) {
    Window *parent = findWindow(child.parent);
    if (!parent) return;
    auto &list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), &child), list.end());
}

bool isDescendant(const Window &window, const Window &ancestor) {
    const Window *w = &window;
    while (w && w->parent) {
        // The test starts at the parent, so a window is not its own descendant.
        if (w->parent == ancestor.handle) return true;
        w = findWindow(w->parent);
    }
    return false;
}

Window *topLevelOf(Window &window) {
    Window *w = &window;
    while (w->parent && w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT) {
        Window *p = findWindow(w->parent);
        if (!p) return nullptr;
        w = p;
    }
    return w->parent ? w : nullptr;
}

bool isShowing(const Window &window) {
    const Window *w = &window;
    while (w) {
        if (!w->visibleFlag()) return false;
        if (w->handle == HWND_DESKTOP) return true;
        w = findWindow(w->parent);
    }
    return false;
}

bool isEnabledChain(const Window &window) {
    // The desktop's own style is not tested.
    for (const Window *w = &window; w && w->handle != HWND_DESKTOP; w = findWindow(w->parent))
        if (w->style & WS_DISABLED) return false;
    return true;
}

POINTL desktopOrigin(const Window &window) {
    POINTL p{0, 0};
    for (const Window *w = &window; w && w->handle != HWND_DESKTOP && w->handle != HWND_OBJECT;
         w = findWindow(w->parent)) {
        // Positions are relative to the parent: a window at (10, 5) inside a top-level window at
        // (100, 50) starts at (110, 55).
        p.x += w->x;
        p.y += w->y;
    }
    return p;
}

Rect desktopRect(const Window &window) {
    POINTL o = desktopOrigin(window);
    return {o.x, o.y, o.x + window.cx, o.y + window.cy};
}

std::vector<HWND> paintOrder(Window &window) {
    std::vector<HWND> order;
    forEachInPaintOrder(window, [&](Window &w) { order.push_back(w.handle); });
    return order;
}

std::vector<HWND> handlesOf(const std::vector<Window *> &windows) {
    std::vector<HWND> handles;
    handles.reserve(windows.size());
    for (const Window *w : windows) handles.push_back(w->handle);
    return handles;
}

}  // namespace os2::kernel
