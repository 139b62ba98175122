// The 3DGroupBox class: an etched group frame with a caption above it,
// inside it or in a box of its own, or a raised or sunken separator line.
// It paints only its frame, lets the pointer through and passes the focus on.
#include "group_box3d.h"

#include <utility>

namespace orveld {

namespace {

// Measures the caption, derives a frame geometry from the style and the window and text sizes, and
// fills polygons evaluated at that geometry. The window procedure measures again after a new text,
// a font change or a move or size of a frame, and leaves the result in textCx and textCy, from
// which groupBoxGeometry places the caption strip or tab at each paint. cd->hps is open only while
// measuring or painting, so the helpers that use it need a caller that has set it.
LONG depthOf(ULONG style) { return style & GBS_DEPTH ? style & GBS_DEPTH : 1; }

// The empty caption paints as a plain frame round the whole window.
ULONG paintingStyle(const ControlData *cd, ULONG style) {
    if (*textOf(cd)) return style;
    return (style | GBS_INNERCAPTION) & ~(GBS_TAB | GBS_HILITECAPTION);
}

// layoutText works through cd->hps, so a presentation space is borrowed just for the measuring and
// the handle is cleared once released.
void layoutCaption(HWND hwnd, ControlData *cd) {
    cd->hps = WinGetPS(hwnd);
    layoutText(cd, FALSE, TRUE);
    WinReleasePS(cd->hps);
    cd->hps = NULLHANDLE;
}

// Evaluates each vertex at q and emits a figure as a move to its first point and a polyline
// through the count - 1 others. A figure therefore needs at least two vertices and at most
// kMaxVertices, the size of the local array. The caller opens the area or path that collects the
// figures.
void addFigures(HPS hps, const Shape &shape, const FrameGeometry &q) {
    for (size_t f = 0; f < shape.count; ++f) {
        const Figure &figure = shape.figure[f];
        POINTL points[kMaxVertices];
        for (size_t i = 0; i < figure.count; ++i) points[i] = POINTL{figure.vertex[i].x.at(q), figure.vertex[i].y.at(q)};
        GpiMove(hps, &points[0]);
        GpiPolyLine(hps, static_cast<LONG>(figure.count - 1), &points[1]);
        GpiCloseFigure(hps);
    }
}

void fillArea(HPS hps, const Shape &shape, const FrameGeometry &q, LONG color) {
    if (!shape.count) return;
    GpiSetColor(hps, color);
    GpiBeginArea(hps, BA_NOBOUNDARY | BA_ALTERNATE);
    addFigures(hps, shape, q);
    GpiEndArea(hps);
}

void fillBetweenOutlines(HPS hps, const Shape &shape, const FrameGeometry &q, LONG color) {
    GpiSetColor(hps, color);
    // Between begin and end the figures are only collected; GpiFillPath then fills them. Where two
    // outlines nest, alternate mode colours the band between them and leaves the middle alone.
    GpiBeginPath(hps, 1);
    addFigures(hps, shape, q);
    GpiEndPath(hps);
    GpiFillPath(hps, 1, FPATH_ALTERNATE);
}

void drawCaption(ControlData *cd, ULONG style, const RECTL &captionRect) {
    ULONG flags = DT_VCENTER | (style & DT_MNEMONIC);
    // On a tab, DT_CENTER and DT_RIGHT say where the tab itself sits, so its text is centred
    // regardless of them.
    flags |= style & GBS_TAB ? DT_CENTER : style & (DT_CENTER | DT_RIGHT);
    RECTL r = captionRect;
    r.xRight -= 1;
    if (style & GBS_HILITECAPTION) {
        POINTL corner{r.xLeft, r.yBottom};
        GpiSetColor(cd->hps, cd->clrTitleBack);
        GpiMove(cd->hps, &corner);
        corner = POINTL{r.xRight, r.yTop};
        GpiBox(cd->hps, DRO_FILL, &corner, 0, 0);
        GpiSetColor(cd->hps, cd->clrTitleText);
    } else {
        GpiSetColor(cd->hps, cd->clrText);
    }
    r.yTop -= 1;
    // A tab gets back the pixel taken off above, so its text has the full width of textCx + 6.
    // Otherwise the text is inset: a strip from x = 0 to 100 gives text from 3 to 95.
    if (style & GBS_TAB) {
        r.xRight += 1;
    } else {
        r.xLeft += 3;
        r.xRight -= 4;
    }
    drawText(cd, flags, &r);
}

// The controls placed on the box are its siblings, above or below it; its
// own background goes around them.
void excludeSiblings(HWND hwnd, ControlData *cd) {
    SWP own;
    WinQueryWindowPos(hwnd, &own);
    HENUM walk = WinBeginEnumWindows(cd->hwndParent);
    while (HWND sibling = WinGetNextWindow(walk)) {
        if (sibling == hwnd || !WinIsWindowVisible(sibling)) continue;
        SWP pos;
        WinQueryWindowPos(sibling, &pos);
        // Window positions are relative to the parent, but clipping uses the box's own
        // coordinates: with the box at (10, 20), a 40 by 20 sibling at (30, 50) becomes the
        // rectangle (20, 30) to (60, 50).
        RECTL r{pos.x - own.x, pos.y - own.y, pos.x - own.x + pos.cx, pos.y - own.y + pos.cy};
        GpiExcludeClipRectangle(cd->hps, &r);
    }
    WinEndEnumWindows(walk);
}

void framePaint(HWND hwnd, ControlData *cd) {
    cd->hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    useRgbColors(cd);
    // A parent that clips its children never paints beneath the box, so the
    // box cannot be seen through: it paints its own background at once.
    const bool opaque = (WinQueryWindowULong(cd->hwndParent, QWL_STYLE) & WS_CLIPCHILDREN) != 0;
    const bool hasCaption = *textOf(cd) != 0;
    if (!hasCaption) {
        // The altered style lasts for this paint only, as WM_PAINT and adjustPosition read it
        // afresh from the window.
        cd->style = paintingStyle(cd, cd->style);
    } else if (cd->dirty && !opaque) {
        // After a move or size the pixels beneath a see-through box are out of date, so the parent
        // has to paint there first.
        repaintThroughParent(hwnd, cd);
        return;
    }
    cd->dirty = FALSE;
    if (opaque) {
        // Must come before the fill, which would otherwise cover the siblings.
        excludeSiblings(hwnd, cd);
        fillWindow(cd, cd->clrBack);
    }
    const ULONG style = cd->style;
    const GroupBoxLayout layout = groupBoxGeometry(style, windowCx(cd), windowCy(cd), static_cast<LONG>(cd->textCx),
                                                   static_cast<LONG>(cd->textCy));
    if (hasCaption) drawCaption(cd, style, layout.captionRect);

    const FrameShapes &shapes = frameShapes(layout.caption, layout.tab, layout.gap > 0);
    const LONG a = style & GBS_RAISED ? cd->clrLight : cd->clrDark;
    const LONG b = style & GBS_RAISED ? cd->clrDark : cd->clrLight;
    if (!(style & GBS_NOFILL)) fillBetweenOutlines(cd->hps, shapes.fill, layout.q, cd->clrBack);
    fillArea(cd->hps, shapes.outerA, layout.q, a);
    if (layout.gap > 0) fillArea(cd->hps, shapes.innerA, layout.q, a);
    fillArea(cd->hps, shapes.outerB, layout.q, b);
    if (layout.gap > 0) fillArea(cd->hps, shapes.innerB, layout.q, b);
    WinEndPaint(cd->hps);
    cd->hps = NULLHANDLE;
}

void linePaint(HWND hwnd, ControlData *cd) {
    cd->hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    useRgbColors(cd);
    const ULONG style = cd->style;
    if (!(style & GBS_NOFILL)) fillWindow(cd, cd->clrBack);
    const LONG cx = windowCx(cd), cy = windowCy(cd), d = depthOf(style);
    const LONG a = style & GBS_RAISED ? cd->clrLight : cd->clrDark;
    const LONG b = style & GBS_RAISED ? cd->clrDark : cd->clrLight;
    // Each half of the bevel is d pixels thick. For d = 1 and a 100 by 2 line, the upper points
    // collapse to the row y = 1 from x = 0 to 98, and the lower ones to y = 0 from x = 1 to 99.
    POINTL upper[6] = {{0, 1}, {0, cy - 1}, {cx - 2, cy - 1}, {cx - d - 1, cy - d}, {d - 1, cy - d}, {d - 1, d}};
    POINTL lower[6] = {{1, 0}, {cx - 1, 0}, {cx - 1, cy - 2}, {cx - d, cy - d - 1}, {cx - d, d - 1}, {d, d - 1}};
    for (auto [points, color] : {std::pair{upper, a}, std::pair{lower, b}}) {
        GpiSetColor(cd->hps, color);
        GpiBeginArea(cd->hps, BA_NOBOUNDARY | BA_ALTERNATE);
        GpiMove(cd->hps, &points[0]);
        GpiPolyLine(cd->hps, 5, &points[1]);
        GpiEndArea(cd->hps);
    }
    WinEndPaint(cd->hps);
    cd->hps = NULLHANDLE;
}

LONG lineThickness(ULONG style) { return style & GBS_DEPTH ? 2 * static_cast<LONG>(style & GBS_DEPTH) : 2; }

// Corrects swp in place before the default procedure sees it, and keeps cd in step. Position and
// size are both copied whichever flag is set, so swp must hold all four values.
void adjustPosition(HWND hwnd, ControlData *cd, SWP *swp) {
    cd->dirty = TRUE;
    cd->x = swp->x;
    cd->y = swp->y;
    cd->style = WinQueryWindowULong(hwnd, QWL_STYLE);
    if (cd->style & GBS_LINE) {
        // A move alone also brings the line to its thickness.
        if (cd->style & DT_CENTER)
            swp->cx = lineThickness(cd->style);
        else
            swp->cy = lineThickness(cd->style);
        swp->fl |= SWP_SIZE;
    } else {
        cd->textCy = static_cast<ULONG>(cd->lineHeight);
        layoutCaption(hwnd, cd);
    }
    cd->rect.xRight = swp->cx;
    cd->rect.yTop = swp->cy;
}

}  // namespace

GroupBoxLayout groupBoxGeometry(ULONG style, LONG cx, LONG cy, LONG textCx, LONG textCy) {
    GroupBoxLayout l{};
    const LONG d = depthOf(style);
    l.gap = (style & GBS_GAP) >> GBS_GAPSHIFT;
    // The gap counts in units of the depth: a depth of 2 with G = 1 gives d = 2, g = 2 and a
    // border t of 4 pixels.
    const LONG g = l.gap * d;
    const LONG t = d + g;
    l.caption = style & GBS_BOXEDCAPTION    ? CaptionLayout::boxed
                : style & GBS_INNERCAPTION ? CaptionLayout::inside
                                           : CaptionLayout::above;
    const bool framed = l.caption != CaptionLayout::above;
    const LONG yb = framed ? cy - textCy - 2 - t : cy - textCy - 2;
    LONG x0 = framed ? t : 0;
    LONG x1 = framed ? cx - t : cx;
    l.tab = TabPosition::none;
    if (style & GBS_TAB) {
        if (style & DT_CENTER) {
            l.tab = TabPosition::centred;
            // The tab leaves 3 pixels on either side of the text. With cx = 200 and textCx = 60 a
            // centred tab runs from 67 to 133; a framed one at the right, with t = 4, runs from
            // 130 to 196.
            x0 = (cx - textCx) / 2 - 3;
        } else if (style & DT_RIGHT) {
            l.tab = TabPosition::right;
            x0 = framed ? cx - textCx - 6 - t : cx - textCx - 6;
        } else {
            l.tab = TabPosition::left;
        }
        x1 = x0 + textCx + 6;
    }
    l.q = FrameGeometry{cx, cy, d, g, d == 1 ? 1 : 2, yb, x0, x1};
    l.captionRect = RECTL{x0, yb, x1, framed ? cy - t : cy};
    return l;
}

MRESULT EXPENTRY groupBox3DProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        ControlData *cd = createControl(hwnd, kindGroupBox3D, static_cast<CREATESTRUCT *>(PVOIDFROMMP(mp2)));
        if (!cd) return MRFROMLONG(TRUE);
        cd->textCy = static_cast<ULONG>(cd->lineHeight);
        layoutCaption(hwnd, cd);
        return MRFROMLONG(FALSE);
    }
    ControlData *cd = controlData(hwnd);
    if (!cd) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_DESTROY: return destroyControl(hwnd, cd);
        case WM_SYSCOLORCHANGE: return sysColorChanged(hwnd, cd);
        case WM_ENABLE: return enableChanged(hwnd, cd);
        case WM_QUERYWINDOWPARAMS: return queryWindowParams(cd, mp1);
        case WM_SETFOCUS: return refuseFocus(hwnd, cd, SHORT1FROMMP(mp2));
        case WM_QUERYCONVERTPOS: return MRFROMLONG(QCP_NOCONVERT);
        case WM_ADJUSTWINDOWPOS: {
            auto *swp = static_cast<SWP *>(PVOIDFROMMP(mp1));
            if (swp->fl & (SWP_SIZE | SWP_MOVE)) adjustPosition(hwnd, cd, swp);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
        case WM_SETWINDOWPARAMS: {
            BOOL copied = setText(hwnd, cd, static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1)));
            // Also after a failed copy, so no line points into the old text.
            layoutCaption(hwnd, cd);
            invalidateControl(hwnd, cd, FALSE);
            return MRFROMLONG(copied);
        }
        case WM_PRESPARAMCHANGED:
            if (presParamChanged(hwnd, cd, LONGFROMMP(mp1))) {
                // One presentation space serves both steps, and their order counts: the metrics
                // come first, because the line height is the starting height for the new layout.
                cd->hps = WinGetPS(hwnd);
                queryFontMetrics(cd);
                cd->textCy = static_cast<ULONG>(cd->lineHeight);
                layoutText(cd, FALSE, TRUE);
                WinReleasePS(cd->hps);
                cd->hps = NULLHANDLE;
            }
            invalidateControl(hwnd, cd, FALSE);
            return nullptr;
        case WM_PAINT:
            cd->style = WinQueryWindowULong(hwnd, QWL_STYLE);
            if (cd->style & GBS_LINE)
                linePaint(hwnd, cd);
            else
                framePaint(hwnd, cd);
            return nullptr;
        // Pointer messages pass to the window behind; CS_HITTEST in the class registration is what
        // makes the system ask.
        case WM_HITTEST: return MRFROMLONG(HT_TRANSPARENT);
        case WM_MOUSEMOVE:
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
            return nullptr;
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_STATIC | DLGC_TABONCLICK);
        case WM_MATCHMNEMONIC: return MRFROMLONG(matchMnemonic(cd, SHORT1FROMMP(mp1)));
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace orveld
