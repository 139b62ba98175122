// Bitmaps, memory device contexts and blits: GpiLoadBitmap ... GpiBitBlt,
// WinDrawBitmap.
#include "gpi/bitmap.h"

#include <cstring>

#include "gpi/presentation_space.h"
#include "os2res.h"

namespace os2::gpi {

namespace {

HandleTable<Bitmap> &bitmaps() {
    static HandleTable<Bitmap> table(HandleKind::Bitmap);
    return table;
}

struct DeviceContext {
    LONG type;
};
HandleTable<DeviceContext> &deviceContexts() {
    static HandleTable<DeviceContext> table(HandleKind::DeviceContext);
    return table;
}

// A bit count of 0 is recorded as 24. The count is descriptive, as the surface itself stores four
// bytes per pixel.
BITMAPINFOHEADER2 headerFor(int32_t width, int32_t height, USHORT bitCount) {
    BITMAPINFOHEADER2 h{};
    h.cbFix = sizeof h;
    h.cx = static_cast<ULONG>(width);
    h.cy = static_cast<ULONG>(height);
    h.cPlanes = 1;
    h.cBitCount = bitCount ? bitCount : 24;
    return h;
}

// The result of a ternary raster operation: bit i of the ROP is the result
// for pattern, source and destination bits (P << 2 | S << 1 | D) = i.
uint32_t rop3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
    // ROP_SRCCOPY is 0xCC, with bits 2, 3, 6 and 7 set. Those are the indexes with the S bit, so
    // the terms combine to exactly s.
    uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((rop >> i) & 1)) continue;
        out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    // The complements above set the top byte too; the mask keeps the 24 colour bits.
    return out & 0xFFFFFF;
}

// Borrows the surface, which must stay alive for the length of the blit.
struct Source {
    const Surface *surface;
    POINTL origin;  // surface position of the source's (0, 0)
};

// Copies (stretching when the sizes differ) the source rectangle onto the
// target rectangle through the raster operation; rectangles exclude their
// right and top edges.
void blit(PresentationSpace &target, const Source *source, Rect to, Rect from, uint8_t rop, bool halftone = false) {
    // A memory PS without a selected bitmap has no surface, so drawing into it does nothing.
    if (!target.surface || to.empty()) return;
    Painter painter(*target.surface, target.clip);
    // The fast path needs equal sizes because it does no scaling, and a plain source copy because
    // it ignores the pattern and the old pixels. Halftone is excluded since it skips pixels.
    if (source && rop == ROP_SRCCOPY && !halftone && to.width() == from.width() && to.height() == from.height()) {
        // A plain copy: row by row, inside the source's own bounds.
        const int32_t dx = target.origin.x - source->origin.x + to.left - from.left;
        // dx and dy lead from source surface positions to target ones. With both origins at 0,
        // from.left 10 and to.left 100 give dx 90, so target column 100 reads source column 10.
        const int32_t dy = target.origin.y - source->origin.y + to.bottom - from.bottom;
        Rect readable = source->surface->bounds().offset(dx, dy);
        painter.forEachRow(to.offset(target.origin.x, target.origin.y), [&](int32_t y, int32_t x0, int32_t x1, uint32_t *row) {
            int32_t a = x0, b = x1;
            // Target rows with no source row behind them become 0, which is black.
            if (y < readable.bottom || y >= readable.top) {
                std::fill(row + a, row + b, 0u);
                return;
            }
            a = std::max(a, readable.left), b = std::min(b, readable.right);
            std::fill(row + x0, row + std::max(x0, a), 0u);
            std::fill(row + std::min(x1, std::max(a, b)), row + x1, 0u);
            if (a < b) std::memcpy(row + a, source->surface->row(y - dy) + (a - dx), static_cast<size_t>(b - a) * 4);
        });
        return;
    }
    Brush pattern = areaBrush(target);
    Rect device = to.offset(target.origin.x, target.origin.y);
    painter.forEachPixel(device, [&](int32_t x, int32_t y, uint32_t &pixel) {
        // Draws just the pixels whose x + y is even, leaving a checkerboard of the old contents.
        if (halftone && ((x + y) & 1)) return;
        uint32_t s = 0;
        if (source) {
            // Picks one source pixel by its proportional offset, without blending: 4 columns
            // stretched to 8 send device offset 5 to 5 * 4 / 8 = 2. The product is formed in 64
            // bits so that large sizes cannot overflow it.
            int64_t sx = from.left + (int64_t(x - device.left) * from.width()) / device.width();
            int64_t sy = from.bottom + (int64_t(y - device.bottom) * from.height()) / device.height();
            s = source->surface->pixel(static_cast<int32_t>(sx + source->origin.x), static_cast<int32_t>(sy + source->origin.y));
        }
        // Without a pattern, the whole area counts as foreground. Otherwise the pattern is
        // anchored at patternRef, not at the rectangle's corner.
        bool fg = !pattern.pattern || pattern.pattern->foreground(x - pattern.patternRef.x, y - pattern.patternRef.y);
        pixel = rop3(rop, fg ? pattern.fore : pattern.back, s, pixel);
    });
}

LONG bitBlt(PresentationSpace &target, const Source *source, LONG lCount, PPOINTL aptl, LONG lRop) {
    // Two points give the target rectangle, and a source needs at least a third. The raster
    // operation must fit in one byte, as rop3 has eight cases.
    if (!aptl || lCount < 2 || (source && lCount < 3) || lRop < 0 || lRop > 0xFF) return GPI_ERROR;
    Rect to{aptl[0].x, aptl[0].y, aptl[1].x, aptl[1].y};
    Rect from = to;
    if (source) {
        // With three points the source takes the target's size, so nothing is stretched; a fourth
        // point sets the size explicitly.
        from = {aptl[2].x, aptl[2].y, aptl[2].x + to.width(), aptl[2].y + to.height()};
        if (lCount >= 4) from = {aptl[2].x, aptl[2].y, aptl[3].x, aptl[3].y};
        if (from.empty()) return GPI_OK;
    }
    blit(target, source, to, from, static_cast<uint8_t>(lRop));
    return GPI_OK;
}

}  // namespace

// Expects width * height tightly packed 32-bit pixels in the surface's row order. They are copied,
// so the image may be discarded afterwards.
HBITMAP createBitmap(const DecodedBitmap &image) {
    auto bitmap = std::make_unique<Bitmap>(image.width, image.height);
    for (int32_t y = 0; y < image.height; ++y)
        std::memcpy(bitmap->surface.row(y), image.pixels.data() + static_cast<size_t>(y) * image.width,
                    static_cast<size_t>(image.width) * 4);
    bitmap->header = headerFor(image.width, image.height, image.bitCount);
    return bitmaps().add(std::move(bitmap));
}

// The table owns the bitmap; do not keep the pointer across GpiDeleteBitmap.
Bitmap *lookupBitmap(HBITMAP hbm) { return bitmaps().get(hbm); }

// Returns a view of the resource's own memory, not a copy. A missing resource or one without data
// gives an empty span.
std::span<const uint8_t> resourceBytes(HMODULE module, ULONG type, ULONG id) {
    const RESOURCEDEF *res = PmrFindResource(module, type, id);
    if (!res || !res->pData) return {};
    return {static_cast<const uint8_t *>(res->pData), res->cbData};
}

}  // namespace os2::gpi

using namespace os2;
using namespace os2::gpi;

extern "C" {

// Contexts other than OD_MEMORY are refused. The type is all that is kept; the remaining
// parameters have no effect.
HDC APIENTRY DevOpenDC(HAB hab, LONG lType, PCSZ pszToken, LONG lCount, PDEVOPENDATA pdopData, HDC hdcComp) {
    if (lType != OD_MEMORY) return NULLHANDLE;
    return deviceContexts().add(std::make_unique<DeviceContext>(DeviceContext{lType}));
}

HMF APIENTRY DevCloseDC(HDC hdc) { return deviceContexts().remove(hdc) ? DEV_OK : DEV_ERROR; }

// Only memory device contexts exist apart from windows; a PS of one draws
// into the bitmap selected with GpiSetBitmap.
HPS APIENTRY GpiCreatePS(HAB hab, HDC hdc, PSIZEL psizlSize, ULONG flOptions) {
    // An hdc of 0 is accepted, while a nonzero one must name an open context.
    if (hdc && !deviceContexts().contains(hdc)) return NULLHANDLE;
    return createMemoryPS(hdc);
}

BOOL APIENTRY GpiDestroyPS(HPS hps) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || ps->window) return FALSE;  // window PSs belong to the window manager
    // Releases the bitmap before the PS disappears. Otherwise it would stay marked as selected,
    // and GpiDeleteBitmap would go on refusing it.
    if (Bitmap *b = lookupBitmap(ps->bitmap)) b->selectedInto = 0;
    destroyPS(hps);
    return TRUE;
}

HDC APIENTRY GpiQueryDevice(HPS hps) {
    PresentationSpace *ps = lookupPS(hps);
    // -1 separates an unknown PS from one whose device context is 0.
    return ps ? ps->dc : HDC(-1);
}

HBITMAP APIENTRY GpiLoadBitmap(HPS hps, HMODULE Resource, ULONG idBitmap, LONG lWidth, LONG lHeight) {
    std::span<const uint8_t> bytes = resourceBytes(Resource, RT_BITMAP, idBitmap);
    if (bytes.empty()) return NULLHANDLE;
    auto image = decodeBitmapFile(bytes);
    if (!image) return NULLHANDLE;
    // Scales only when both sizes are positive and differ from the image; a zero or negative value
    // keeps the original size.
    if (lWidth > 0 && lHeight > 0 && (lWidth != image->width || lHeight != image->height)) {
        // Checked before the sizes are used to allocate the pixel buffer.
        if (!isAcceptableBitmapSize(lWidth, lHeight)) return NULLHANDLE;
        DecodedBitmap scaled;
        scaled.width = lWidth;
        scaled.height = lHeight;
        scaled.bitCount = image->bitCount;
        scaled.pixels.resize(static_cast<size_t>(lWidth) * lHeight);
        // Takes the proportional source pixel without blending: widening 2 columns to 4 reads
        // columns 0, 0, 1, 1.
        for (LONG y = 0; y < lHeight; ++y)
            for (LONG x = 0; x < lWidth; ++x)
                scaled.pixels[static_cast<size_t>(y) * lWidth + x] =
                    image->pixels[static_cast<size_t>(int64_t(y) * image->height / lHeight) * image->width +
                                  static_cast<size_t>(int64_t(x) * image->width / lWidth)];
        return createBitmap(scaled);
    }
    return createBitmap(*image);
}

BOOL APIENTRY GpiDeleteBitmap(HBITMAP hbm) {
    Bitmap *b = lookupBitmap(hbm);
    // A selected bitmap is still the drawing surface of its PS, so it must be deselected first.
    if (!b || b->selectedInto) return FALSE;
    bitmaps().remove(hbm);
    return TRUE;
}

HBITMAP APIENTRY GpiCreateBitmap(HPS hps, PBITMAPINFOHEADER2 pbmpNew, ULONG flOptions, PBYTE pbInitData,
                                 PBITMAPINFO2 pbmiInfoTable) {
    if (!pbmpNew) return GPI_ERROR;
    // A cbFix of 12 marks the older header, whose size fields are 16 bits wide and sit at other
    // offsets. The same memory therefore has to be read through the other type.
    ULONG cx = pbmpNew->cbFix == 12 ? reinterpret_cast<PBITMAPINFOHEADER>(pbmpNew)->cx : pbmpNew->cx;
    ULONG cy = pbmpNew->cbFix == 12 ? reinterpret_cast<PBITMAPINFOHEADER>(pbmpNew)->cy : pbmpNew->cy;
    if (!isAcceptableBitmapSize(cx, cy)) return GPI_ERROR;
    // Initial bits are used only if the flag, the data and the info table are all present;
    // otherwise the bitmap starts out blank.
    if ((flOptions & CBM_INIT) && pbInitData && pbmiInfoTable) {
        USHORT bitCount = pbmiInfoTable->cbFix == 12 ? reinterpret_cast<PBITMAPINFO>(pbmiInfoTable)->cBitCount
                                                     : pbmiInfoTable->cBitCount;
        // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
        // units, so 16 bytes.
        size_t stride = ((static_cast<size_t>(cx) * bitCount + 31) / 32) * 4;
        auto image = decodeBits(*pbmiInfoTable, pbInitData, stride * cy);
        if (!image) return GPI_ERROR;
        return createBitmap(*image);
    }
    DecodedBitmap blank;
    blank.width = static_cast<int32_t>(cx);
    blank.height = static_cast<int32_t>(cy);
    blank.bitCount = pbmpNew->cbFix == 12 ? reinterpret_cast<PBITMAPINFOHEADER>(pbmpNew)->cBitCount : pbmpNew->cBitCount;
    blank.pixels.assign(static_cast<size_t>(cx) * cy, 0);
    return createBitmap(blank);
}

// Selects a bitmap into a memory PS (0 deselects) and answers the one
// selected before; a bitmap is selected into one PS at a time.
HBITMAP APIENTRY GpiSetBitmap(HPS hps, HBITMAP hbm) {
    PresentationSpace *ps = lookupPS(hps);
    if (!ps || ps->window) return HBM_ERROR;
    Bitmap *b = nullptr;
    if (hbm) {
        b = lookupBitmap(hbm);
        // Selecting the bitmap into the PS that already holds it is allowed. The checks come
        // before the first change, so a refusal leaves the old selection in place.
        if (!b || (b->selectedInto && b->selectedInto != hps)) return HBM_ERROR;
    }
    HBITMAP previous = ps->bitmap;
    // The old mark is cleared before the new one is set. When both are the same bitmap, the
    // reverse order would leave it selected but unmarked.
    if (Bitmap *old = lookupBitmap(previous)) old->selectedInto = 0;
    ps->bitmap = hbm;
    if (b) {
        b->selectedInto = hps;
        // Drawing now goes to the bitmap's pixels, with the clip region reset to its full area.
        retarget(*ps, &b->surface, Region(b->surface.bounds()));
    } else {
        retarget(*ps, nullptr, Region());
    }
    return previous;
}

BOOL APIENTRY GpiQueryBitmapInfoHeader(HBITMAP hbm, PBITMAPINFOHEADER2 pbmpData) {
    Bitmap *b = lookupBitmap(hbm);
    if (!b || !pbmpData) return FALSE;
    // The caller's cbFix chooses the layout of the answer; 12 asks for the older header with its
    // 16-bit sizes.
    if (pbmpData->cbFix == 12) {
        auto *old = reinterpret_cast<PBITMAPINFOHEADER>(pbmpData);
        old->cx = static_cast<USHORT>(b->header.cx);
        old->cy = static_cast<USHORT>(b->header.cy);
        old->cPlanes = 1;
        old->cBitCount = b->header.cBitCount;
        return TRUE;
    }
    ULONG size = std::clamp<ULONG>(pbmpData->cbFix, 16, sizeof(BITMAPINFOHEADER2));
    std::memcpy(pbmpData, &b->header, size);
    // The copy has just overwritten cbFix with the stored header's full size, so it is set to the
    // number of bytes written.
    pbmpData->cbFix = size;
    return TRUE;
}

// 24 bits per pixel, bottom-up rows padded to four bytes.
LONG APIENTRY GpiQueryBitmapBits(HPS hps, LONG lScanStart, LONG lScans, PBYTE pbBuffer, PBITMAPINFO2 pbmiInfoTable) {
    PresentationSpace *ps = lookupPS(hps);
    Bitmap *b = ps ? lookupBitmap(ps->bitmap) : nullptr;
    if (!b || !pbBuffer || !pbmiInfoTable || pbmiInfoTable->cBitCount != 24 || lScanStart < 0 || lScans < 0) return BMB_ERROR;
    const int32_t w = b->surface.width();
    const size_t stride = ((static_cast<size_t>(w) * 24 + 31) / 32) * 4;
    // Negative when the start lies beyond the last row; then the loop does not run and the result
    // below is 0.
    LONG rows = std::min<LONG>(lScans, b->surface.height() - lScanStart);
    for (LONG r = 0; r < rows; ++r) {
        const uint32_t *src = b->surface.row(lScanStart + r);
        PBYTE dst = pbBuffer + static_cast<size_t>(r) * stride;
        // Clears the padding behind the last pixel as well, so no stale bytes remain there.
        std::memset(dst, 0, stride);
        for (int32_t x = 0; x < w; ++x) {
            // Lowest byte first: a pixel of 0x112233 is stored as 33 22 11.
            dst[x * 3] = static_cast<BYTE>(src[x]);
            dst[x * 3 + 1] = static_cast<BYTE>(src[x] >> 8);
            dst[x * 3 + 2] = static_cast<BYTE>(src[x] >> 16);
        }
    }
    return std::max<LONG>(rows, 0);
}

LONG APIENTRY GpiSetBitmapBits(HPS hps, LONG lScanStart, LONG lScans, PBYTE pbBuffer, PBITMAPINFO2 pbmiInfoTable) {
    PresentationSpace *ps = lookupPS(hps);
    Bitmap *b = ps ? lookupBitmap(ps->bitmap) : nullptr;
    if (!b || !pbBuffer || !pbmiInfoTable || lScanStart < 0 || lScans < 0) return BMB_ERROR;
    // cbFix sets the length of the header copy below, so it must not exceed the full header the
    // buffer reserves. At least 16 bytes are needed to reach cBitCount.
    if (pbmiInfoTable->cbFix < 16 || pbmiInfoTable->cbFix > sizeof(BITMAPINFOHEADER2)) return BMB_ERROR;
    LONG rows = std::min<LONG>(lScans, b->surface.height() - lScanStart);
    if (rows <= 0) return 0;
    // The header with the bitmap's width and the rows given, then the
    // caller's colour table, which follows its header in memory.
    const USHORT bitCount = pbmiInfoTable->cBitCount;
    // Up to 8 bits per pixel the table has 2^bitCount entries, so 16 for 4 bits; deeper formats
    // have none.
    size_t entries = bitCount <= 8 ? (size_t(1) << bitCount) : 0;
    // cclrUsed ends at byte 36. In a shorter header those bytes would belong to the colour table,
    // so the field is not read there.
    if (pbmiInfoTable->cbFix >= 36 && pbmiInfoTable->cclrUsed > 0 && pbmiInfoTable->cclrUsed < entries)
        entries = pbmiInfoTable->cclrUsed;
    // A private copy, because cx and cy are replaced below and the caller's header must stay as it
    // was. Header fields the caller left out remain zero.
    std::vector<uint8_t> header(sizeof(BITMAPINFOHEADER2) + entries * sizeof(RGB2), 0);
    std::memcpy(header.data(), pbmiInfoTable, pbmiInfoTable->cbFix);
    std::memcpy(header.data() + pbmiInfoTable->cbFix,
                reinterpret_cast<const uint8_t *>(pbmiInfoTable) + pbmiInfoTable->cbFix, entries * sizeof(RGB2));
    auto *info = reinterpret_cast<BITMAPINFO2 *>(header.data());
    info->cx = static_cast<ULONG>(b->surface.width());
    info->cy = static_cast<ULONG>(rows);
    size_t stride = ((static_cast<size_t>(info->cx) * bitCount + 31) / 32) * 4;
    // Decodes into a separate image, so a failure returns before the bitmap is changed.
    auto image = decodeBits(*info, pbBuffer, stride * rows);
    if (!image) return BMB_ERROR;
    for (LONG r = 0; r < rows; ++r)
        std::memcpy(b->surface.row(lScanStart + r), image->pixels.data() + static_cast<size_t>(r) * image->width,
                    static_cast<size_t>(image->width) * 4);
    return rows;
}

LONG APIENTRY GpiBitBlt(HPS hpsTarget, HPS hpsSource, LONG lCount, PPOINTL aptlPoints, LONG lRop, ULONG flOptions) {
    PresentationSpace *target = lookupPS(hpsTarget);
    if (!target) return GPI_ERROR;
    PresentationSpace *sourcePS = hpsSource ? lookupPS(hpsSource) : nullptr;
    if (hpsSource && !sourcePS) return GPI_ERROR;
    // A source PS without a selected bitmap is an error, whereas a target without one succeeds and
    // draws nothing.
    if (sourcePS && !sourcePS->surface) return GPI_ERROR;
    Source source{sourcePS ? sourcePS->surface : nullptr, sourcePS ? sourcePS->origin : POINTL{0, 0}};
    return bitBlt(*target, sourcePS ? &source : nullptr, lCount, aptlPoints, lRop);
}

// Reads the bitmap directly, without having it selected into a PS. Its origin is (0, 0), so the
// source points are bitmap positions.
LONG APIENTRY GpiWCBitBlt(HPS hpsTarget, HBITMAP hbmSource, LONG lCount, PPOINTL aptlPoints, LONG lRop, ULONG flOptions) {
    PresentationSpace *target = lookupPS(hpsTarget);
    Bitmap *b = lookupBitmap(hbmSource);
    if (!target || !b) return GPI_ERROR;
    Source source{&b->surface, {0, 0}};
    return bitBlt(*target, &source, lCount, aptlPoints, lRop);
}

// The bitmap (or its part pwrcSrc) at pptlDst, or stretched into the
// rectangle pptlDst points at with DBM_STRETCH.
BOOL APIENTRY WinDrawBitmap(HPS hpsDst, HBITMAP hbm, PRECTL pwrcSrc, PPOINTL pptlDst, LONG clrFore, LONG clrBack, ULONG fl) {
    PresentationSpace *ps = lookupPS(hpsDst);
    Bitmap *b = lookupBitmap(hbm);
    if (!ps || !b || !pptlDst) return FALSE;
    // The part is cut to the bitmap's bounds first. Without stretching, the target size below
    // follows the reduced part, and an empty part counts as success.
    Rect from = pwrcSrc ? Rect::fromRectl(*pwrcSrc).intersected(b->surface.bounds()) : b->surface.bounds();
    if (from.empty()) return TRUE;
    Rect to = (fl & DBM_STRETCH) ? Rect::fromRectl(*reinterpret_cast<PRECTL>(pptlDst))
                                 : Rect{pptlDst->x, pptlDst->y, pptlDst->x + from.width(), pptlDst->y + from.height()};
    Source source{&b->surface, {0, 0}};
    // The inverted copy and the halftone both take the pixel-by-pixel path in blit, even when the
    // sizes are equal.
    blit(*ps, &source, to, from, (fl & DBM_INVERT) ? ROP_NOTSRCCOPY : ROP_SRCCOPY, fl & DBM_HALFTONE);
    return TRUE;
}

}  // extern "C"
