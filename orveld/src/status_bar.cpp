// The StatusBar class: a text panel with a bevelled border, or flat, that
// can also act as a flat tool button.
#include "status_bar.h"

namespace orveld {

namespace {

// Lays the text out after a change of position, text or font, and paints it either flat across the
// whole window or inside a bevel whose look follows the pointer. Moves and sizes, including the
// resize that relayout asks for, pass through sizeBookkeeping, which for an autosize panel writes
// the measured size back into the pending SWP. For buttons, the pointer messages maintain
// mouseState and the capture, and bevelledPaint turns that state into a raised or sunken bevel and
// a text shift. Releasing the button inside the window sends WM_COMMAND to the owner.
LONG depthOf(ULONG style) { return style & SBS_DEPTH; }
LONG gapOf(ULONG style) { return (style & SBS_GAP) >> SBS_GAPSHIFT; }
bool isFlat(ULONG style) { return (style & SBS_FLAT) != 0; }
bool isAutosize(ULONG style) { return isFlat(style) && (style & SBS_AUTOSIZE); }

// Text room of the bevelled mode for a window of cx by cy pixels.
void bevelledTextRoom(ControlData *cd, LONG cx, LONG cy, LONG d, LONG gap) {
    // Each side loses d for the outer bevel and gap * d for the inner one. With d = 1, gap = 1 and
    // a 100 by 20 window, t is 4 and 90 by 14 is left, the size of the rectangle from (5, 3) to
    // (95, 17) that bevelledPaint draws in; the two must agree.
    LONG t = (2 * gap + 2) * d;
    cd->textCx = static_cast<ULONG>(cx - 6 - t);
    cd->textCy = static_cast<ULONG>(cy - 2 - t);
}

void layoutWithPS(HWND hwnd, ControlData *cd, BOOL adjustSize) {
    cd->hps = WinGetPS(hwnd);
    layoutText(cd, (cd->style & DT_WORDBREAK) != 0, adjustSize);
    WinReleasePS(cd->hps);
    cd->hps = NULLHANDLE;
}

// The window's geometry after a move or size to swp (which autosize may
// change).
void sizeBookkeeping(HWND hwnd, ControlData *cd, SWP *swp) {
    cd->x = swp->x;
    cd->y = swp->y;
    ULONG style = cd->style;
    if (!isFlat(style)) {
        cd->rect.xRight = swp->cx;
        cd->rect.yTop = swp->cy;
        // A panel without depth still keeps room for a bevel of one pixel, since bevelledPaint
        // gives it one while the pointer hovers over it or presses it.
        LONG d = depthOf(style) ? depthOf(style) : 1;
        bevelledTextRoom(cd, swp->cx, swp->cy, d, gapOf(style));
        layoutWithPS(hwnd, cd, FALSE);
    } else if (!isAutosize(style)) {
        cd->rect.xRight = swp->cx;
        cd->rect.yTop = swp->cy;
        cd->textCx = static_cast<ULONG>(swp->cx);
        cd->textCy = static_cast<ULONG>(swp->cy);
        layoutWithPS(hwnd, cd, FALSE);
    } else {
        RECTL parent{};
        WinQueryWindowRect(cd->hwndParent, &parent);
        // The text may use the room up to the parent's right and top edges: at x = 600 in a parent
        // 640 wide, 40 pixels. The layout then replaces textCx and textCy by the size the text
        // takes, and that becomes the window's size.
        cd->textCx = static_cast<ULONG>(parent.xRight - swp->x);
        cd->textCy = static_cast<ULONG>(parent.yTop - swp->y);
        layoutWithPS(hwnd, cd, TRUE);
        swp->cx = static_cast<LONG>(cd->textCx);
        swp->cy = static_cast<LONG>(cd->textCy);
        swp->fl |= SWP_SIZE;  // a move alone also gives the text's size
        cd->rect.xRight = swp->cx;
        cd->rect.yTop = swp->cy;
    }
}

void relayout(HWND hwnd, ControlData *cd) {
    if (isAutosize(cd->style)) {
        // The 1 by 1 size is only a trigger: it brings WM_ADJUSTWINDOWPOS, where sizeBookkeeping
        // puts the text's size in its place.
        WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 1, 1, SWP_SIZE);
        return;
    }
    layoutWithPS(hwnd, cd, FALSE);
}

struct PolygonPoints {
    POINTL p[6];
};

void fillPolygon(HPS hps, const PolygonPoints &poly) {
    GpiBeginArea(hps, BA_NOBOUNDARY | BA_ALTERNATE);
    GpiMove(hps, const_cast<POINTL *>(&poly.p[0]));
    GpiPolyLine(hps, 5, const_cast<POINTL *>(&poly.p[1]));
    GpiEndArea(hps);
}

// The four bevel polygons, in drawing order, of a bevel of width d with
// colours A (top-left) and B (bottom-right) and an inner bevel g pixels in.
void drawBevel(ControlData *cd, LONG d, LONG gap, bool raised) {
    const LONG cx = windowCx(cd), cy = windowCy(cd);
    // k sets where the top edge ends. In a 100 by 20 window that is x = 99 for d = 1 and x = 98
    // for d = 2, from where the corner slants down to (97, 18).
    const LONG k = d == 1 ? 1 : 2;
    const LONG a = raised ? cd->clrLight : cd->clrDark;
    const LONG b = raised ? cd->clrDark : cd->clrLight;
    HPS hps = cd->hps;
    GpiSetColor(hps, a);
    fillPolygon(hps, {{{0, 1}, {0, cy - 1}, {cx - k, cy - 1}, {cx - k - d + 1, cy - d}, {d - 1, cy - d}, {d - 1, d}}});
    if (gap > 0) {
        const LONG g = gap * d;
        // The inner bevel swaps the two colours, so it looks sunken inside a raised one and the
        // reverse.
        GpiSetColor(hps, b);
        fillPolygon(hps, {{{g, g + 1},
                           {g, cy - g - 1},
                           {cx - g - k, cy - g - 1},
                           {cx - g - k - d + 1, cy - g - d},
                           {g + d - 1, cy - g - d},
                           {g + d - 1, g + d}}});
        GpiSetColor(hps, a);
        fillPolygon(hps, {{{g + 1, g},
                           {cx - g - 1, g},
                           {cx - g - 1, cy - g - 2},
                           {cx - g - d, cy - g - d - 1},
                           {cx - g - d, g + d - 1},
                           {g + d, g + d - 1}}});
    }
    GpiSetColor(hps, b);
    fillPolygon(hps, {{{1, 0}, {cx - 1, 0}, {cx - 1, cy - 2}, {cx - d, cy - d - 1}, {cx - d, d - 1}, {d, d - 1}}});
    POINTL origin{0, 0};
    GpiMove(hps, &origin);
}

void finishPaint(HWND hwnd, ControlData *cd) {
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_DISABLED) drawDisabledOverlay(cd);
    WinEndPaint(cd->hps);
    cd->hps = NULLHANDLE;
}

void bevelledPaint(HWND hwnd, ControlData *cd) {
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    LONG d = depthOf(style);
    const LONG gap = gapOf(style);
    bool raised = (style & SBS_RAISED) != 0;
    LONG shift = 0;

    cd->hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    if ((style & 0x3F) != (cd->style & 0x3F)) {
        cd->style = style;
        bevelledTextRoom(cd, windowCx(cd), windowCy(cd), d, gap);
        // Uses the presentation space of this paint directly; layoutWithPS would replace cd->hps
        // and then clear it.
        layoutText(cd, (style & DT_WORDBREAK) != 0, FALSE);
    }

    const bool inside = (cd->mouseState & kPointerInside) != 0;
    const bool down = (cd->mouseState & kButtonDown) != 0;
    if (inside && down) {
        if (d == 0) d = 1, raised = false;
    } else if (inside != down) {
        // Either the pointer hovers, or a press was dragged outside the window. A negative shift
        // moves the text left and up, a positive one right and down, as y counts upwards.
        if (d == 0) {
            d = 1, raised = true, shift = -2;
        } else {
            // A sunken panel without a gap turns raised and its text moves by -1, a raised one
            // turns sunken and moves by 1; with a gap the signs swap. The shift is chosen before
            // raised is flipped, as it depends on the look at rest.
            shift = (!raised && gap == 0) || (raised && gap > 0) ? -1 : 1;
            raised = !(style & SBS_RAISED);
        }
    }

    useRgbColors(cd);
    if (!(style & SBS_TRANSPARENT)) {
        fillWindow(cd, cd->clrBack);
    } else if (cd->dirty) {
        repaintThroughParent(hwnd, cd);
        return;
    }

    const bool bevel = d > 0;
    if (bevel) drawBevel(cd, d, gap, raised);

    if (*textOf(cd)) {
        GpiSetColor(cd->hps, cd->clrText);
        const LONG c = bevel ? d + gap * d : gap;
        const LONG cx = windowCx(cd), cy = windowCy(cd);
        RECTL r{c + 3 + shift, c + 1 - shift, cx - 3 - c + shift, cy - c - 1 - shift};
        drawText(cd, style & kTextFlags, &r);
    }
    finishPaint(hwnd, cd);
}

void flatPaint(HWND hwnd, ControlData *cd) {
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    cd->style = style;
    cd->hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    useRgbColors(cd);
    if (!(style & SBS_TRANSPARENT)) fillWindow(cd, cd->clrBack);
    if (*textOf(cd)) {
        GpiSetColor(cd->hps, cd->clrText);
        drawText(cd, style & kTextFlags, &cd->rect);
    }
    finishPaint(hwnd, cd);
}

bool pointerInside(const ControlData *cd, MPARAM mp1) {
    // The coordinates are signed 16-bit values: with the pointer captured, a position left of the
    // window can come as 0xFFFB and has to read as -5.
    LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    return x >= 0 && x <= windowCx(cd) && y >= 0 && y <= windowCy(cd);
}

void releaseCapture(HWND hwnd) {
    // Another window may hold the capture by now, and that one must keep it.
    if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
}

void trackPointer(HWND hwnd, ControlData *cd, MPARAM mp1) {
    // The button follows the pointer only while the active window contains it; otherwise its state
    // is reset and the capture given back.
    if (!WinIsChild(hwnd, WinQueryActiveWindow(HWND_DESKTOP))) {
        cd->mouseState = 0;
        releaseCapture(hwnd);
        invalidateControl(hwnd, cd, FALSE);
        return;
    }
    if (!(cd->mouseState & kCaptured)) {
        // With the capture the window goes on getting moves from outside its area, which is how it
        // notices the pointer leaving.
        WinSetCapture(HWND_DESKTOP, hwnd);
        cd->mouseState |= kPointerInside | kCaptured;
        invalidateAll(hwnd, cd);
        return;
    }
    if (pointerInside(cd, mp1)) {
        if (!(cd->mouseState & kPointerInside)) {
            cd->mouseState |= kPointerInside;
            invalidateAll(hwnd, cd);
        }
    } else if (!(cd->mouseState & kButtonDown)) {
        // Leaving with no button down ends the tracking; with it down the capture stays, so that a
        // return before the release is seen.
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        cd->mouseState &= ~(kPointerInside | kCaptured);
        invalidateAll(hwnd, cd);
    } else if (cd->mouseState & kPointerInside) {
        cd->mouseState &= ~kPointerInside;
        invalidateAll(hwnd, cd);
    }
}

void buttonReleased(HWND hwnd, ControlData *cd, MPARAM mp1) {
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    // kPointerInside stays set after a release inside, so the button shows its hover look, while
    // the cleared kCaptured makes the next move take the capture again.
    cd->mouseState &= ~(kButtonDown | kCaptured);
    invalidateAll(hwnd, cd);
    // A release outside cancels the click. The send comes last, because the owner handles it
    // before the call returns and may even destroy this window.
    if (pointerInside(cd, mp1) && cd->hwndOwner)
        WinSendMsg(cd->hwndOwner, WM_COMMAND, MPFROMSHORT(cd->id), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
}

void handOverHelp(ControlData *cd, MPARAM mp1) {
    HWND help = WinQueryHelpInstance(cd->hwndParent);
    if (!help) return;
    if (SHORT1FROMMP(mp1))
        WinSendMsg(help, HM_SET_ACTIVE_WINDOW, MPFROMHWND(cd->hwndParent), MPFROMHWND(cd->hwndParent));
    else
        WinSendMsg(help, HM_SET_ACTIVE_WINDOW, nullptr, nullptr);
}

}  // namespace

MRESULT EXPENTRY statusBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        ControlData *cd = createControl(hwnd, kindStatusBar, static_cast<CREATESTRUCT *>(PVOIDFROMMP(mp2)));
        if (!cd) return MRFROMLONG(TRUE);
        SWP initial{};
        initial.x = cd->x, initial.y = cd->y, initial.cx = windowCx(cd), initial.cy = windowCy(cd);
        // An autosize result would go only into this local SWP and not reach the window.
        if (!isAutosize(cd->style)) sizeBookkeeping(hwnd, cd, &initial);
        return MRFROMLONG(FALSE);
    }
    ControlData *cd = controlData(hwnd);
    if (!cd) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const ULONG style = cd->style;
    switch (msg) {
        case WM_DESTROY: return destroyControl(hwnd, cd);
        case WM_SYSCOLORCHANGE: return sysColorChanged(hwnd, cd);
        case WM_ENABLE: return enableChanged(hwnd, cd);
        case WM_QUERYWINDOWPARAMS: return queryWindowParams(cd, mp1);
        case WM_SETFOCUS: return refuseFocus(hwnd, cd, SHORT1FROMMP(mp2));
        case WM_QUERYCONVERTPOS: return MRFROMLONG(QCP_NOCONVERT);
        case WM_ADJUSTWINDOWPOS: {
            auto *swp = static_cast<SWP *>(PVOIDFROMMP(mp1));
            if (swp->fl & (SWP_SIZE | SWP_MOVE)) {
                cd->dirty = TRUE;
                sizeBookkeeping(hwnd, cd, swp);
            }
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
        case WM_SETWINDOWPARAMS:
            if (!setText(hwnd, cd, static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1)))) {
                relayout(hwnd, cd);  // the empty text replaces the old layout
                invalidateControl(hwnd, cd, FALSE);
                return MRFROMLONG(FALSE);
            }
            relayout(hwnd, cd);
            invalidateControl(hwnd, cd, TRUE);
            return MRFROMLONG(TRUE);
        case WM_PRESPARAMCHANGED:
            if (presParamChanged(hwnd, cd, LONGFROMMP(mp1))) {
                // Released again before relayout, which fetches a presentation space of its own or
                // resizes the window.
                cd->hps = WinGetPS(hwnd);
                queryFontMetrics(cd);
                WinReleasePS(cd->hps);
                cd->hps = NULLHANDLE;
                relayout(hwnd, cd);
            }
            invalidateControl(hwnd, cd, FALSE);
            return nullptr;
        case WM_PAINT:
            if (isFlat(style))
                flatPaint(hwnd, cd);
            else
                bevelledPaint(hwnd, cd);
            return nullptr;
        case WM_QUERYDLGCODE: return MRFROMLONG(style & SBS_BUTTON ? 0 : DLGC_STATIC | DLGC_TABONCLICK);
        case WM_MATCHMNEMONIC:
            if (!matchMnemonic(cd, SHORT1FROMMP(mp1))) return MRFROMLONG(FALSE);
            // Posted, not sent, and with an empty mp2, unlike the command from a mouse click.
            if (style & SBS_BUTTON) WinPostMsg(cd->hwndOwner, WM_COMMAND, MPFROMSHORT(cd->id), nullptr);
            return MRFROMLONG(TRUE);
        case WM_MOUSEMOVE:
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
            if (style & SBS_BUTTON) trackPointer(hwnd, cd, mp1);
            return nullptr;
        case WM_BUTTON1DOWN:
            if (!(style & SBS_BUTTON)) break;
            cd->mouseState |= kButtonDown;
            invalidateAll(hwnd, cd);
            return nullptr;
        case WM_BUTTON1UP:
            // A release counts only if the press was seen here too.
            if ((style & SBS_BUTTON) && (cd->mouseState & kButtonDown)) buttonReleased(hwnd, cd, mp1);
            return nullptr;
        case WM_ACTIVATE: handOverHelp(cd, mp1); return nullptr;
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace orveld
