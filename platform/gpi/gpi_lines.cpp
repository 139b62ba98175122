// Current position, lines, boxes, arcs and single pels.
#include "gpi/drawing.h"

using namespace os2;
using namespace os2::gpi;

extern "C" {

BOOL APIENTRY GpiMove(HPS hps, PPOINTL pptlPoint) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pptlPoint) return FALSE;
    moveTo(*ps, *pptlPoint);
    return TRUE;
}

BOOL APIENTRY GpiSetCurrentPosition(HPS hps, PPOINTL pptlPoint) { return GpiMove(hps, pptlPoint); }

// The position is part of the attributes, so GpiRestorePS also brings back the one current at the
// save.
BOOL APIENTRY GpiQueryCurrentPosition(HPS hps, PPOINTL pptlPoint) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pptlPoint) return FALSE;
    *pptlPoint = ps->attrs.position;
    return TRUE;
}

LONG APIENTRY GpiLine(HPS hps, PPOINTL pptlEndPoint) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pptlEndPoint) return GPI_ERROR;
    // One line is a polyline with a single point, so GpiLine and GpiPolyLine share the same
    // drawing path.
    polyLineTo(*ps, std::span(pptlEndPoint, 1));
    return GPI_OK;
}

LONG APIENTRY GpiPolyLine(HPS hps, LONG lCount, PPOINTL aptlPoints) {
    PresentationSpace *ps = lookupPS(hps);
    // A count of 0 is valid even with a null array and passes on an empty span.
    if (!ps || lCount < 0 || (lCount > 0 && !aptlPoints)) return GPI_ERROR;
    polyLineTo(*ps, std::span(aptlPoints, static_cast<size_t>(lCount)));
    return GPI_OK;
}

// The box runs from the current position to the given corner, both corners
// included; the current position does not move.
LONG APIENTRY GpiBox(HPS hps, LONG lControl, PPOINTL pptlPoint, LONG lHRound, LONG lVRound) {
    PresentationSpace *ps = lookupPS(hps);
    // The control value is checked as a range, which relies on the DRO_ constants from DRO_FILL to
    // DRO_OUTLINEFILL being consecutive.
    if (!ps || !pptlPoint || lControl < DRO_FILL || lControl > DRO_OUTLINEFILL) return GPI_ERROR;
    drawClosedFigure(*ps, boxFigure(ps->attrs.position, *pptlPoint, lHRound, lVRound), lControl);
    return GPI_OK;
}

BOOL APIENTRY GpiSetArcParams(HPS hps, PARCPARAMS parcpArcParams) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !parcpArcParams) return FALSE;
    // Nothing is drawn here. GpiFullArc reads the stored parameters when it runs, so a change
    // affects later arcs only.
    ps->attrs.arcParams = *parcpArcParams;
    return TRUE;
}

BOOL APIENTRY GpiQueryArcParams(HPS hps, PARCPARAMS parcpArcParams) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !parcpArcParams) return FALSE;
    *parcpArcParams = ps->attrs.arcParams;
    return TRUE;
}

// A full ellipse around the current position.
LONG APIENTRY GpiFullArc(HPS hps, LONG lControl, FIXED fxMultiplier) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || lControl < DRO_FILL || lControl > DRO_OUTLINEFILL || fxMultiplier < 0) return GPI_ERROR;
    // FIXED holds 16 fraction bits, so dividing by 65536 gives the real multiplier: 98304 becomes
    // 1.5. Zero passes the check above; negative values do not.
    drawClosedFigure(*ps, ellipseFigure(ps->attrs.position, ps->attrs.arcParams, fxMultiplier / 65536.0), lControl);
    return GPI_OK;
}

LONG APIENTRY GpiSetPel(HPS hps, PPOINTL pptlPoint) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pptlPoint) return GPI_ERROR;
    // Without a surface there is nothing to plot on, yet the call still reports success.
    if (ps->surface) {
        Painter painter(*ps->surface, ps->clip);
        // A pel takes its colour and mix from the line pen, not the area brush. The current
        // position is neither used nor changed.
        Pen pen = linePen(*ps);
        POINTL p = toSurface(*ps, *pptlPoint);
        painter.plot(p.x, p.y, pen.color, pen.mix);
    }
    return GPI_OK;
}

// The colour at a point: RGB in RGB mode, else the nearest index. Outside
// the visible part the answer is CLR_NOINDEX.
LONG APIENTRY GpiQueryPel(HPS hps, PPOINTL pptlPoint) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !pptlPoint) return CLR_ERROR;
    POINTL p = toSurface(*ps, *pptlPoint);
    // The test uses the visible region rather than the clip, so a pel that clipping protects from
    // drawing can still be read. It must come before pixel(), since the surface may be null.
    if (!ps->surface || !ps->visible.contains(p.x, p.y)) return CLR_NOINDEX;
    LONG rgb = static_cast<LONG>(ps->surface->pixel(p.x, p.y));
    // The index is searched from the colour and may differ from the one used for drawing: if
    // entries 3 and 7 hold the same colour, a pel drawn with 7 cannot come back as 7, because ties
    // go to the lower index.
    return ps->colors.rgb ? rgb : GpiQueryColorIndex(hps, 0, rgb);
}

}  // extern "C"
