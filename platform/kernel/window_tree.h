// The tree of windows: the handle table, the desktop and object windows at
// its roots, z-order and coordinate helpers.
#pragma once

#include <memory>
#include <vector>

#include "kernel/window.h"

namespace os2::kernel {

// Live window of `hwnd` (HWND_DESKTOP and HWND_OBJECT included), or null
// for a stale or foreign handle.
Window *findWindow(HWND hwnd);
// As findWindow, but records PMERR_INVALID_HWND when the handle is bad.
Window *windowOrError(HWND hwnd);

Window &desktopWindow();
Window &objectWindow();

// Adds a window (not yet linked into the tree) and returns its handle.
HWND addWindow(std::unique_ptr<Window> window);
// Frees the record; the handle is dead afterwards.
void freeWindow(HWND hwnd);
// Frees every window but the two roots (the platform is ending).
void clearWindows();

// Links `child` among `parent`'s children behind `insertBehind`
// (HWND_TOP, HWND_BOTTOM or a sibling).
void linkChild(Window &parent, Window &child, HWND insertBehind);
void unlinkChild(Window &child);

bool isDescendant(const Window &window, const Window &ancestor);
// The child of the desktop (or object window) that contains `window`.
Window *topLevelOf(Window &window);
// True when the window and all its ancestors up to the desktop are visible.
bool isShowing(const Window &window);
// True when the window and all its ancestors are enabled.
bool isEnabledChain(const Window &window);

// The window's lower left corner in desktop coordinates.
POINTL desktopOrigin(const Window &window);
// The window's rectangle in desktop coordinates.
Rect desktopRect(const Window &window);

// Calls `visit` for the window and its descendants, parents before
// children, children from the bottom of the z-order up: the order in which
// overlapping windows must be painted. `visit` must not send messages;
// code that does walks the handles of paintOrder instead.
template <typename F>
void forEachInPaintOrder(Window &window, F &&visit) {
    visit(window);
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) forEachInPaintOrder(**it, visit);
}
std::vector<HWND> paintOrder(Window &window);
// The handles of `windows`, for walks that send messages (a window may die
// on the way; each handle is looked up again).
std::vector<HWND> handlesOf(const std::vector<Window *> &windows);

}  // namespace os2::kernel
