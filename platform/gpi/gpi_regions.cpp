// Regions and clipping: GpiCreateRegion ... GpiSetClipRegion,
// GpiIntersectClipRectangle, GpiExcludeClipRectangle.
#include "gpi/drawing.h"
#include "gpi/region_handles.h"

using namespace os2;
using namespace os2::gpi;

namespace os2::gpi {

namespace {
// The table is created on first use and shared by the whole process, so a region handle is not
// tied to the PS passed when it was made.
HandleTable<Region> &regions() {
    static HandleTable<Region> table(HandleKind::Region);
    return table;
}

// What "no clipping" stands for when a clip rectangle is excluded from it.
constexpr Rect kEverything{-(1 << 27), -(1 << 27), 1 << 27, 1 << 27};
}  // namespace

// The table owns the region from here until destroyRegionHandle. Pointers from lookupRegion are
// borrowed, and the calls below use them without keeping them.
HRGN createRegionHandle(Region region) { return regions().add(std::make_unique<Region>(std::move(region))); }
Region *lookupRegion(HRGN hrgn) { return regions().get(hrgn); }
bool destroyRegionHandle(HRGN hrgn) { return regions().remove(hrgn) != nullptr; }

namespace {
// Overlapping rectangles simply merge, and a count of 0 gives an empty region without touching the
// array.
Region regionFromRects(LONG lCount, PRECTL arcl) {
    Region r;
    for (LONG i = 0; i < lCount; ++i) r.unite(Rect::fromRectl(arcl[i]));
    return r;
}

LONG clipComplexity(PresentationSpace &ps) {
    // ps.clip is derived from the clip region, so it has to be recomputed first; otherwise the
    // result would describe the clipping from before the change.
    updateClip(ps);
    return regionComplexity(ps.clip);
}
}  // namespace

}  // namespace os2::gpi

extern "C" {

HRGN APIENTRY GpiCreateRegion(HPS hps, LONG lCount, PRECTL arclRectangles) {
    if (lCount < 0 || (lCount > 0 && !arclRectangles)) return HRGN_ERROR;
    HRGN h = createRegionHandle(regionFromRects(lCount, arclRectangles));
    // A null handle from the table is turned into the error value callers test for.
    return h ? h : HRGN_ERROR;
}

BOOL APIENTRY GpiDestroyRegion(HPS hps, HRGN hrgn) { return destroyRegionHandle(hrgn) ? TRUE : FALSE; }

BOOL APIENTRY GpiSetRegion(HPS hps, HRGN hrgn, LONG lCount, PRECTL arclRectangles) {
    Region *r = lookupRegion(hrgn);
    // The contents are replaced behind the same handle. A PS already clipping with this region
    // keeps its own copy and does not follow the change.
    if (!r || lCount < 0 || (lCount > 0 && !arclRectangles)) return FALSE;
    *r = regionFromRects(lCount, arclRectangles);
    return TRUE;
}

LONG APIENTRY GpiCombineRegion(HPS hps, HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, LONG lMode) {
    Region *dest = lookupRegion(hrgnDest), *a = lookupRegion(hrgnSrc1);
    if (!dest || !a) return RGN_ERROR;
    // The result is built apart and stored only at the end, so the destination may also be a
    // source, and a failed call leaves it unchanged.
    Region result = *a;
    // CRGN_COPY needs only the first source, so the second handle is not even looked up.
    if (lMode != CRGN_COPY) {
        Region *b = lookupRegion(hrgnSrc2);
        if (!b) return RGN_ERROR;
        switch (lMode) {
            case CRGN_OR: result.unite(*b); break;
            case CRGN_AND: result.intersect(*b); break;
            case CRGN_DIFF: result.subtract(*b); break;
            case CRGN_XOR: {
                // XOR joins what is only in b with what is only in a. For a spanning x 0 to 10 and
                // b spanning 5 to 15, other keeps 10 to 15, result keeps 0 to 5, and the union
                // holds both.
                Region other = *b;
                other.subtract(*a);
                result.subtract(*b);
                result.unite(other);
                break;
            }
            default: return RGN_ERROR;
        }
    }
    *dest = std::move(result);
    return regionComplexity(*dest);
}

LONG APIENTRY GpiQueryRegionBox(HPS hps, HRGN hrgn, PRECTL prclBound) {
    Region *r = lookupRegion(hrgn);
    if (!r || !prclBound) return RGN_ERROR;
    *prclBound = r->bounds().toRectl();
    return regionComplexity(*r);
}

LONG APIENTRY GpiPtInRegion(HPS hps, HRGN hrgn, PPOINTL pptlPoint) {
    Region *r = lookupRegion(hrgn);
    if (!r || !pptlPoint) return PRGN_ERROR;
    // The point is compared in the region's own coordinates; no PS origin is applied.
    return r->contains(pptlPoint->x, pptlPoint->y) ? PRGN_INSIDE : PRGN_OUTSIDE;
}

BOOL APIENTRY GpiOffsetRegion(HPS hps, HRGN hrgn, PPOINTL pptlOffset) {
    Region *r = lookupRegion(hrgn);
    if (!r || !pptlOffset) return FALSE;
    // The region moves in place, and a copy already set as clipping stays where it was.
    r->offset(pptlOffset->x, pptlOffset->y);
    return TRUE;
}

// Fills the region with the area attributes (colour, pattern, mixes).
LONG APIENTRY GpiPaintRegion(HPS hps, HRGN hrgn) {
    PresentationSpace *ps = lookupPS(hps);
    Region *r = lookupRegion(hrgn);
    if (!ps || !r) return GPI_ERROR;
    if (ps->surface) {
        Painter painter(*ps->surface, ps->clip);
        Brush brush = areaBrush(*ps);
        // Region rectangles are relative to the PS while the painter works on the surface, so each
        // is shifted by the origin: with the origin at x 100, a rectangle at 10 is painted at 110.
        for (const Rect &rect : r->rects()) painter.fillRect(rect.offset(ps->origin.x, ps->origin.y), brush);
    }
    return GPI_OK;
}

// The region's contents become the PS's clipping; its handle stays valid
// and is handed back by the next call. A null handle removes the clipping.
LONG APIENTRY GpiSetClipRegion(HPS hps, HRGN hrgn, PHRGN phrgnOld) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps) return RGN_ERROR;
    if (hrgn) {
        Region *r = lookupRegion(hrgn);
        // A bad handle is caught before anything changes, so the old clipping stays in force.
        if (!r) return RGN_ERROR;
        // The PS takes a copy, so later changes to the region have no effect on the clipping until
        // it is set again.
        ps->clipRegion = *r;
    } else {
        ps->clipRegion.reset();
    }
    // The old handle must be handed out before the next line overwrites it.
    if (phrgnOld) *phrgnOld = ps->clipRegionHandle;
    ps->clipRegionHandle = hrgn;
    return clipComplexity(*ps);
}

LONG APIENTRY GpiIntersectClipRectangle(HPS hps, PRECTL prclRectangle) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !prclRectangle) return RGN_ERROR;
    // Only the PS's copy is narrowed. The region behind clipRegionHandle keeps its contents, and
    // the handle itself stays recorded.
    Rect r = Rect::fromRectl(*prclRectangle);
    if (ps->clipRegion)
        ps->clipRegion->intersect(r);
    else
        ps->clipRegion = Region(r);
    return clipComplexity(*ps);
}

LONG APIENTRY GpiExcludeClipRectangle(HPS hps, PRECTL prclRectangle) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || !prclRectangle) return RGN_ERROR;
    // There is nothing to subtract from while no clip region is set, so a rectangle reaching
    // 134217728 units each way from zero stands in for unlimited space.
    if (!ps->clipRegion) ps->clipRegion = Region(kEverything);
    ps->clipRegion->subtract(Rect::fromRectl(*prclRectangle));
    return clipComplexity(*ps);
}

LONG APIENTRY GpiQueryClipBox(HPS hps, PRECTL prclBound) {
    PresentationSpace *ps = lookupPS(hps);
    // The clip is held in surface coordinates and the caller expects PS coordinates, so the origin
    // is subtracted: a left edge at 130 with the origin at 100 is reported as 30.
    if (!ps || !prclBound) return RGN_ERROR;
    *prclBound = ps->clip.bounds().offset(-ps->origin.x, -ps->origin.y).toRectl();
    return regionComplexity(ps->clip);
}

}  // extern "C"
