// Drawing speed: text, area filling and bitmap blitting on a private
// surface, each beside the bare cost of writing the same pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "gpi/presentation_space.h"
#include "os2.h"

namespace {

// Measures drawing calls on a 640 by 480 surface in memory, with plain loops over pixel arrays as
// the yardstick. Each drawing benchmark makes its own Canvas, so patterns and positions set by one
// do not reach another. The surface is declared before the presentation space because that is
// created on it, and the destructor releases the space while the surface still exists. The RGB
// colour table makes colour arguments such as 0x123456 direct values instead of indexes.
struct Canvas {
    os2::Surface surface{640, 480};
    HPS hps = os2::gpi::createWindowPS(0, surface, {0, 0}, os2::Region(surface.bounds()));
    Canvas() { GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr); }
    ~Canvas() { os2::gpi::destroyPS(hps); }
};

void BM_BareFill(benchmark::State &state) {
    std::vector<uint32_t> pixels(640 * 480);
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), 0x123456);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_BareFill);

void BM_WinFillRect(benchmark::State &state) {
    Canvas c;
    // The right and top edges of a RECTL are exclusive, so 640 and 480 cover the whole surface.
    RECTL all{0, 0, 640, 480};
    for (auto _ : state) WinFillRect(c.hps, &all, 0x123456);
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_WinFillRect);

// A bevel band as the status bar draws it, many times over.
void BM_AreaBevel(benchmark::State &state) {
    Canvas c;
    // GpiPolyLine starts at the current position, so (0,1) is not listed here. The outline runs up
    // the left side, along the top and back one pel further in; GpiEndArea closes it from (1,2) to
    // (0,1).
    POINTL band[] = {{0, 479}, {638, 479}, {637, 478}, {1, 478}, {1, 2}};
    for (auto _ : state) {
        GpiBeginArea(c.hps, BA_NOBOUNDARY);
        POINTL start{0, 1};
        GpiMove(c.hps, &start);
        GpiPolyLine(c.hps, 5, band);
        GpiEndArea(c.hps);
    }
}
BENCHMARK(BM_AreaBevel);

void BM_AreaTriangle(benchmark::State &state) {
    Canvas c;
    POINTL tri[] = {{639, 0}, {320, 479}};
    for (auto _ : state) {
        GpiBeginArea(c.hps, BA_NOBOUNDARY);
        POINTL start{0, 0};
        GpiMove(c.hps, &start);
        GpiPolyLine(c.hps, 2, tri);
        GpiEndArea(c.hps);
    }
    // The triangle spans the full width and height, so it covers about half the surface: 153,600
    // pixels.
    state.SetItemsProcessed(state.iterations() * 640 * 480 / 2);
}
BENCHMARK(BM_AreaTriangle);

void BM_HalftoneBox(benchmark::State &state) {
    Canvas c;
    GpiSetPattern(c.hps, PATSYM_HALFTONE);
    // Box corners are inclusive, hence 639 and 479; the first corner is the current position set
    // by GpiMove.
    POINTL a{0, 0}, b{639, 479};
    for (auto _ : state) {
        GpiMove(c.hps, &a);
        GpiBox(c.hps, DRO_FILL, &b, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_HalftoneBox);

// One line of dialog text, as a control paints it.
void BM_TextLine(benchmark::State &state) {
    Canvas c;
    const char text[] = "Ordinary attributes: Archived, Hidden, Read-only, System";
    POINTL at{4, 200};
    // Drawn once before the loop so that the first-use cost of the glyphs is not timed. The length
    // leaves out the terminating zero.
    GpiCharStringAt(c.hps, &at, sizeof text - 1, const_cast<PCH>(text));  // glyphs cached
    for (auto _ : state) GpiCharStringAt(c.hps, &at, sizeof text - 1, const_cast<PCH>(text));
    state.SetItemsProcessed(state.iterations() * (sizeof text - 1));
}
BENCHMARK(BM_TextLine);

void BM_TextMeasure(benchmark::State &state) {
    Canvas c;
    std::string text(511, 'x');
    // One more position than characters: the last is where the text ends.
    std::vector<POINTL> pos(512);
    for (auto _ : state) GpiQueryCharStringPos(c.hps, 0, 511, text.data(), nullptr, pos.data());
    state.SetItemsProcessed(state.iterations() * 511);
}
BENCHMARK(BM_TextMeasure);

void BM_BareCopy(benchmark::State &state) {
    std::vector<uint32_t> from(32 * 32, 0x445566), to(640 * 480);
    for (auto _ : state) {
        // Rows are copied singly because the strides differ: row 2 goes from index 64 to index
        // 1280.
        for (int y = 0; y < 32; ++y) std::memcpy(&to[static_cast<size_t>(y) * 640], &from[static_cast<size_t>(y) * 32], 32 * 4);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_BareCopy);

void BM_BitBlt32(benchmark::State &state) {
    Canvas c;
    HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL size{0, 0};
    HPS mem = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC);
    BITMAPINFOHEADER2 header{};
    // Only the first 16 bytes of the header count: the size, width, height, planes and bit count
    // set here.
    header.cbFix = 16;
    header.cx = 32;
    header.cy = 32;
    header.cPlanes = 1;
    header.cBitCount = 24;
    HBITMAP hbm = GpiCreateBitmap(mem, &header, 0, nullptr, nullptr);
    GpiSetBitmap(mem, hbm);
    // Target corners, then the source corner. The upper target corner is exclusive, so 132 - 100 =
    // 32 pels are copied unscaled.
    POINTL pts[] = {{100, 100}, {132, 132}, {0, 0}};
    for (auto _ : state) GpiBitBlt(c.hps, mem, 3, pts, ROP_SRCCOPY, BBO_IGNORE);
    state.SetItemsProcessed(state.iterations() * 32 * 32);
    // The bitmap must be deselected before it can be deleted, and the space goes before the device
    // context it is associated with.
    GpiSetBitmap(mem, NULLHANDLE);
    GpiDeleteBitmap(hbm);
    GpiDestroyPS(mem);
    DevCloseDC(dc);
}
BENCHMARK(BM_BitBlt32);

}  // namespace
