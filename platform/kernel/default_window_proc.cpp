// WinDefWindowProc: PM's default answers to the messages a window procedure
// leaves alone.
#include <algorithm>
#include <cstring>

#include "kernel/focus.h"
#include "kernel/window_tree.h"

using namespace os2;
using namespace os2::kernel;

namespace {

// Copies the title into the caller's buffer, where cchText counts the terminating zero: with
// cchText 5 and the text "Hello", four characters and a zero are written. A cchText of 0 writes
// nothing.
MRESULT queryWindowParams(Window &w, WNDPARAMS *p) {
    if (!p) return MRFROMLONG(FALSE);
    if ((p->fsStatus & WPM_TEXT) && p->pszText && p->cchText > 0) {
        size_t n = std::min<size_t>(p->cchText - 1, w.text.size());
        std::memcpy(p->pszText, w.text.data(), n);
        p->pszText[n] = 0;
    }
    // This must follow the text copy, because cchText is the buffer size on the way in and the
    // full text length on the way out. A caller can tell from it that its text was cut short.
    if (p->fsStatus & WPM_CCHTEXT) p->cchText = static_cast<ULONG>(w.text.size());
    if (p->fsStatus & WPM_CBPRESPARAMS) p->cbPresParams = 0;
    if (p->fsStatus & WPM_PRESPARAMS) p->pPresParams = nullptr;
    if (p->fsStatus & WPM_CBCTLDATA) p->cbCtlData = 0;
    if (p->fsStatus & WPM_CTLDATA) p->pCtlData = nullptr;
    return MRFROMLONG(TRUE);
}

MRESULT setWindowParams(Window &w, const WNDPARAMS *p) {
    if (!p) return MRFROMLONG(FALSE);
    // Reading stops at a zero byte or after cchText characters, whichever comes first, so the text
    // needs no terminator. A null pszText empties the title.
    if (p->fsStatus & WPM_TEXT)
        w.text = p->pszText ? std::string(p->pszText, strnlen(p->pszText, p->cchText)) : std::string();
    return MRFROMLONG(TRUE);
}

// The position change has happened; tell the window what changed.
void windowPosChanged(HWND hwnd, const SWP *swp) {
    if (!swp) return;
    const SWP &now = swp[0], &was = swp[1];
    // The SWP_SIZE flag alone is not enough: a request that leaves width and height as they were
    // sends no WM_SIZE.
    if ((now.fl & SWP_SIZE) && (now.cx != was.cx || now.cy != was.cy))
        WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(was.cx, was.cy), MPFROM2SHORT(now.cx, now.cy));
    // Looked up only now, since the WM_SIZE handler may have destroyed the window.
    Window *w = findWindow(hwnd);
    if (w && (w->classStyle & CS_MOVENOTIFY) && (now.fl & SWP_MOVE) && (now.x != was.x || now.y != was.y))
        WinSendMsg(hwnd, WM_MOVE, nullptr, nullptr);
    bool showing = (now.fl & SWP_SHOW) != 0, hiding = (now.fl & SWP_HIDE) != 0;
    bool wasShown = (was.fl & SWP_SHOW) != 0;
    // Sent only on a real change of visibility, so showing a window that was already shown stays
    // silent.
    if ((showing && !wasShown) || (hiding && wasShown)) WinSendMsg(hwnd, WM_SHOW, MPFROMLONG(showing), nullptr);
}

}  // namespace

extern "C" MRESULT APIENTRY WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window *w = findWindow(hwnd);
    if (!w) return nullptr;
    switch (msg) {
        case WM_CLOSE:
            WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
            return nullptr;
        case WM_CHAR:
            // Keys nobody wanted travel up the owner chain, so a dialog sees
            // its controls' navigation keys.
            if (w->owner && findWindow(w->owner)) return WinSendMsg(w->owner, WM_CHAR, mp1, mp2);
            return MRFROMLONG(FALSE);
        case WM_CONTEXTMENU:
            // A control leaves the menu to its owner, the dialog that knows
            // it; a top-level window's owner (a dialog's main window) does not
            // answer for it.
            if (w->parent != HWND_DESKTOP && w->owner && findWindow(w->owner)) return WinSendMsg(w->owner, msg, mp1, mp2);
            return MRFROMLONG(FALSE);
        case WM_HITTEST:
            // For a disabled window HT_ERROR makes the input code sound the warning alarm and drop
            // a button press.
            return MRFROMLONG(static_cast<ULONG>((w->style & WS_DISABLED) ? HT_ERROR : HT_NORMAL));
        case WM_MOUSEMOVE:
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
            return MRFROMLONG(TRUE);
        case WM_CONTROLPOINTER:
            return mp2;
        case WM_FOCUSCHANGE:
            // A child passes the message to its parent, level by level, until it reaches a window
            // directly under the desktop or object window. There mp2 splits into the gaining flag
            // (low half) and the focus flags (high half).
            if (w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT) return WinSendMsg(w->parent, msg, mp1, mp2);
            focusChangeAtTopLevel(hwnd, HWNDFROMMP(mp1), SHORT1FROMMP(mp2) != 0, SHORT2FROMMP(mp2));
            return nullptr;
        case WM_QUERYWINDOWPARAMS:
            return queryWindowParams(*w, static_cast<WNDPARAMS *>(mp1));
        case WM_SETWINDOWPARAMS:
            return setWindowParams(*w, static_cast<const WNDPARAMS *>(mp1));
        case WM_WINDOWPOSCHANGED:
            windowPosChanged(hwnd, static_cast<const SWP *>(mp1));
            return nullptr;
        case WM_PAINT: {
            // Nothing is drawn, but the begin and end pair validates the update region; without it
            // the window would be asked to paint again and again.
            HPS hps = WinBeginPaint(hwnd, 0, nullptr);
            WinEndPaint(hps);
            return nullptr;
        }
        default:
            return nullptr;
    }
}
