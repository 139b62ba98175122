/*
 * Tracks the focus, active and capture windows as file-wide handles and moves the first two by
 * sending messages. A change sends WM_FOCUSCHANGE to the loser, then to the gainer; when that
 * reaches a top-level window, focusChangeAtTopLevel does the activation and sends WM_SETFOCUS,
 * using the losing and gaining handles changeFocus left for it. A send can run program code that
 * destroys windows or moves the focus again, so handles are looked up again afterwards. Removal
 * takes two steps: windowDestroying or windowHiding clears the state, and afterWindowLeft then
 * chooses successors.
 */
#include "kernel/focus.h"

#include "kernel/errors.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {

HWND focus = 0;
HWND active = 0;
HWND capture = 0;
// The windows of the focus change under way, for the top-level windows'
// default processing of WM_FOCUSCHANGE.
HWND losing = 0, gaining = 0;
// Together with refocusTop, a note left by windowDestroying and windowHiding for afterWindowLeft
// to act on.
bool activeWent = false;
HWND refocusTop = 0;

bool inSubtree(HWND candidate, const Window &root) {
    if (!candidate) return false;
    if (candidate == root.handle) return true;
    Window *c = findWindow(candidate);
    return c && isDescendant(*c, root);
}

HWND topHandleOf(HWND hwnd) {
    Window *w = findWindow(hwnd);
    Window *top = w ? topLevelOf(*w) : nullptr;
    return top ? top->handle : 0;
}

// Frames keep the window inside them that last had the focus in their
// QWL_HWNDFOCUSSAVE word, where programs read and set it too; other
// top-level windows have no such word and keep it in their record.
bool hasFocusSaveWord(const Window &top) {
    // The window words must hold the whole ULONG at that offset; a frame class with fewer bytes
    // falls back to the record.
    return (top.classStyle & CS_FRAME) && top.windowDataBytes >= QWL_HWNDFOCUSSAVE + sizeof(ULONG);
}

HWND savedFocus(const Window &top) {
    return hasFocusSaveWord(top) ? WinQueryWindowULong(top.handle, QWL_HWNDFOCUSSAVE) : top.focusSave;
}

void saveFocus(Window &top, HWND focus) {
    if (!hasFocusSaveWord(top))
        top.focusSave = focus;
    else if (focus != top.handle)  // a frame passes the focus on from itself to the saved window
        WinSetWindowULong(top.handle, QWL_HWNDFOCUSSAVE, focus);
}

// WM_ACTIVATE to the top-level window and down to every window in it.
void sendActivate(HWND top, bool on) {
    Window *w = findWindow(top);
    if (!w) return;
    // Handles are walked rather than pointers, because a procedure called for one window may
    // destroy others further down the list.
    for (HWND h : paintOrder(*w))
        if (findWindow(h)) WinSendMsg(h, WM_ACTIVATE, MPFROMSHORT(on ? TRUE : FALSE), MPFROMHWND(top));
}

void deactivate(HWND top) {
    if (active != top) return;
    // Cleared before the messages go out, so a WM_ACTIVATE handler that asks for the active window
    // no longer gets this one.
    active = 0;
    sendActivate(top, false);
}

}  // namespace

// A handle whose window is gone reads as 0, here and in the two functions below.
HWND focusWindow() { return findWindow(focus) ? focus : 0; }
HWND activeWindow() { return findWindow(active) ? active : 0; }
HWND captureWindow() { return findWindow(capture) ? capture : 0; }

bool changeFocus(HWND target, ULONG flags) {
    if (target && !findWindow(target)) return false;
    HWND old = focusWindow();
    if (target == old) {
        // Focus already there, but its top-level window may be inactive.
        HWND top = topHandleOf(target);
        if (top && top != activeWindow() && !(flags & FC_NOSETACTIVE)) {
            if (HWND prev = activeWindow()) deactivate(prev);
            active = top;
            sendActivate(top, true);
        }
        return true;
    }
    // A handler may change the focus again and re-enter this function. Keeping the outer pair on
    // the stack lets the nested call put it back when it ends.
    HWND savedLosing = losing, savedGaining = gaining;
    losing = old;
    gaining = target;
    // Set before any message, so handlers already see the new owner and the test before the
    // gaining message can detect a nested change.
    focus = target;
    if (old) WinSendMsg(old, WM_FOCUSCHANGE, MPFROMHWND(target), MPFROM2SHORT(FALSE, flags));
    if (!target) {
        // Nothing gains the focus: nothing stays active either.
        if (HWND prev = activeWindow(); prev && !(flags & FC_NOLOSEACTIVE)) deactivate(prev);
    } else if (focus == target && findWindow(target)) {
        // Reached only if the loser's handler neither moved the focus elsewhere nor destroyed the
        // target; otherwise the target would be told of a focus it does not have.
        WinSendMsg(target, WM_FOCUSCHANGE, MPFROMHWND(old), MPFROM2SHORT(TRUE, flags));
    }
    losing = savedLosing;
    gaining = savedGaining;
    return true;
}

void focusChangeAtTopLevel(HWND top, HWND other, bool gainingFocus, ULONG flags) {
    HWND otherTop = topHandleOf(other);
    if (!gainingFocus) {
        // Moving between two children of the same frame gives the same top-level handle on both
        // sides, so the frame stays active. Only a move out of it deactivates.
        if (otherTop != top && !(flags & FC_NOLOSEACTIVE)) deactivate(top);
        if (!(flags & FC_NOLOSEFOCUS) && findWindow(losing))
            WinSendMsg(losing, WM_SETFOCUS, MPFROMHWND(other), MPFROMLONG(FALSE));
        return;
    }
    if (activeWindow() != top && !(flags & FC_NOSETACTIVE)) {
        if (HWND prev = activeWindow()) deactivate(prev);
        active = top;
        // The window is raised before WM_ACTIVATE is sent, and left alone if it is already the
        // topmost child of the desktop.
        if (!(flags & FC_NOBRINGTOTOP) && WinQueryWindow(HWND_DESKTOP, QW_TOP) != top)
            WinSetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
        sendActivate(top, true);
    }
    if (findWindow(gaining)) {
        // Looked up again because the activation messages above may have destroyed the top-level
        // window. The saved handle is what activate later returns the focus to.
        if (Window *t = findWindow(top)) saveFocus(*t, gaining);
        if (!(flags & FC_NOSETFOCUS)) WinSendMsg(gaining, WM_SETFOCUS, MPFROMHWND(other), MPFROMLONG(TRUE));
    }
}

bool activate(HWND top) {
    if (top == activeWindow()) return true;
    if (!top) return changeFocus(0, 0);
    Window *t = findWindow(top);
    if (!t) return false;
    HWND saved = savedFocus(*t);
    // The saved window may have died or left this top-level window since; the top-level window
    // then takes the focus itself.
    return changeFocus(inSubtree(saved, *t) ? saved : top, 0);
}

void windowDestroying(Window &window) {
    // Must run while the window is still linked into the tree, since the subtree tests climb from
    // the focus, capture and active windows. refocusTop is set only when a child dies inside a
    // top-level window that survives.
    if (inSubtree(focus, window)) {
        HWND top = topHandleOf(window.handle);
        focus = 0;
        if (top && top != window.handle) refocusTop = top;
    }
    if (inSubtree(capture, window)) capture = 0;
    if (inSubtree(active, window)) {
        active = 0;
        activeWent = true;
    }
}

void windowHiding(Window &window) {
    // Hiding a child, or an inactive top-level window, changes nothing here.
    if (active && active == window.handle) {
        deactivate(active);
        if (inSubtree(focus, window)) focus = 0;
        activeWent = true;
    }
}

void afterWindowLeft() {
    if (activeWent) {
        // Reset before activating, because activation runs window procedures that may remove
        // further windows and lead back here.
        activeWent = false;
        if (!activeWindow())
            for (Window *w : desktopWindow().children)
                if (w->visibleFlag() && !(w->style & WS_DISABLED)) {
                    // The loop has to stop after this call: activation can raise the window and so
                    // reorder the child list being walked.
                    activate(w->handle);
                    break;
                }
    }
    if (refocusTop) {
        HWND top = refocusTop;
        refocusTop = 0;
        // The note may be out of date by now, so the focus moves only if the window lives, is
        // still active and nothing else took the focus.
        if (findWindow(top) && !focusWindow() && activeWindow() == top) changeFocus(top, 0);
    }
}

void resetFocus() {
    focus = active = capture = losing = gaining = refocusTop = 0;
    activeWent = false;
}

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

BOOL APIENTRY WinSetFocus(HWND, HWND hwndSetFocus) {
    return WinFocusChange(HWND_DESKTOP, hwndSetFocus, 0);
}

BOOL APIENTRY WinFocusChange(HWND, HWND hwndSetFocus, ULONG flFocusChange) {
    // The desktop handle stands for no focus window at all.
    if (hwndSetFocus == HWND_DESKTOP) hwndSetFocus = 0;
    if (hwndSetFocus && !windowOrError(hwndSetFocus)) return FALSE;
    return changeFocus(hwndSetFocus, flFocusChange);
}

HWND APIENTRY WinQueryFocus(HWND) { return focusWindow(); }

BOOL APIENTRY WinSetActiveWindow(HWND, HWND hwnd) {
    if (hwnd == HWND_DESKTOP) hwnd = 0;
    Window *w = hwnd ? windowOrError(hwnd) : nullptr;
    if (hwnd && !w) return FALSE;
    // Any window may be passed; its top-level window is the one activated. A null here means
    // deactivate.
    Window *top = w ? topLevelOf(*w) : nullptr;
    return activate(top ? top->handle : 0);
}

HWND APIENTRY WinQueryActiveWindow(HWND) { return activeWindow(); }

BOOL APIENTRY WinSetCapture(HWND, HWND hwnd) {
    if (hwnd == 0 || hwnd == HWND_DESKTOP) {
        capture = 0;
        return TRUE;
    }
    if (!windowOrError(hwnd)) return FALSE;
    capture = hwnd;
    return TRUE;
}

HWND APIENTRY WinQueryCapture(HWND) { return captureWindow(); }

}  // extern "C"
