// Bitmap files (headers, bit counts, run-length data, arrays), malformed
// files, bitmap objects, memory presentation spaces and blits.
#include <gtest/gtest.h>

#include "canvas.h"
#include "gpi/bitmap_file.h"
#include "os2_files.h"

using gpitest::Bytes;
using gpitest::Canvas;
using gpitest::Image;

namespace {

// Index 0 is white, 1 red, 2 green and 3 blue, so the pixel data below can be read straight into
// the letters '.', 'r', 'g' and 'b'.
const std::vector<uint32_t> kPalette = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
const std::map<uint32_t, char> kLegend = {{0xFFFFFF, '.'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}, {0x0000FF, 'b'}, {0, 'k'}};

std::vector<std::string> rows(const os2::gpi::DecodedBitmap &b) {
    std::vector<std::string> out;
    // Decoded pixels start with the bottom row, so the loop runs downwards to list the top row
    // first. A colour outside the legend makes at() throw, which fails the test.
    for (int32_t y = b.height - 1; y >= 0; --y) {
        std::string row;
        for (int32_t x = 0; x < b.width; ++x) row += kLegend.at(b.pixels[static_cast<size_t>(y) * b.width + x]);
        out.push_back(row);
    }
    return out;
}

std::vector<std::string> decode(const Image &img) {
    Bytes file = gpitest::bitmapFile(img);
    std::string error;
    auto b = os2::gpi::decodeBitmapFile(file, 1024, 768, &error);
    EXPECT_TRUE(b) << error;
    // EXPECT_TRUE does not stop the test, so a failed decode must not be dereferenced. The empty
    // list then fails the caller's comparison too.
    return b ? rows(*b) : std::vector<std::string>{};
}

}  // namespace

TEST(BitmapFile, Rle8DecodesRunsAbsoluteRunsAndDeltas) {
    // A count followed by an index is a run; a zero count introduces an absolute run, a delta, or
    // the end of a row or bitmap. Three absolute indices are an odd number of bytes, hence the
    // padding byte. Pixels that no code writes, such as the last one of row 1 and both ends of row
    // 2, come out as index 0, white.
    Image img{BFT_BMAP, 4, 3, 8, kPalette,
              {3, 1, 1, 2, 0, 0,                 // row 0: 1 1 1 2
               0, 3, 2, 0, 1, 0, 0, 0,           // row 1: absolute 2 0 1, padded
               0, 2, 1, 0, 2, 3, 0, 1},          // row 2: skip one, 3 3, end
              BCA_RLE8};
    EXPECT_EQ(decode(img), (std::vector<std::string>{".bb.", "g.r.", "rrrg"}));
}

TEST(BitmapFile, Rle4DecodesAlternatingNibblesAndAbsoluteRuns) {
    // Counts are in pixels, not bytes: 5 with 0x12 repeats the two nibbles as 1 2 1 2 1. The
    // absolute run of three takes two bytes, 0x30 and 0x10, whose last nibble is unused, and needs
    // no padding since two is even.
    Image img{BFT_BMAP, 5, 2, 4, kPalette,
              {5, 0x12, 0, 0,                     // row 0: 1 2 1 2 1
               0, 3, 0x30, 0x10, 2, 0x22, 0, 1},  // row 1: absolute 3 0 1, then 2 2
              BCA_RLE4};
    EXPECT_EQ(decode(img), (std::vector<std::string>{"b.rgg", "rgrgr"}));
}

TEST(BitmapFile, UncompressedBitCountsAndTheOldHeader) {
    struct Case { const char *name; Image img; std::vector<std::string> expected; };
    // Rows are stored bottom first and padded to four bytes. In the 1 bpp case 0xA0 starts with
    // the bits 1 0 1, giving ".k." at the bottom, and 0x40 with 0 1 0, giving "k.k" above it. The
    // 24 bpp bytes are in blue, green, red order, so FF 00 00 is blue.
    const Case cases[] = {
        {"1 bpp", {BFT_BMAP, 3, 2, 1, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}}, {"k.k", ".k."}},
        {"4 bpp", {BFT_BMAP, 3, 1, 4, kPalette, {0x12, 0x30, 0, 0}}, {"rgb"}},
        {"8 bpp", {BFT_BMAP, 2, 2, 8, kPalette, {3, 2, 0, 0, 1, 0, 0, 0}}, {"r.", "bg"}},
        {"24 bpp", {BFT_BMAP, 2, 1, 24, {}, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0}}, {"br"}},
        {"old header", {BFT_BMAP, 2, 1, 1, {0x0000FF, 0xFF0000}, {0x40, 0, 0, 0}, BCA_UNCOMP, true}, {"br"}},
    };
    for (const Case &c : cases) EXPECT_EQ(decode(c.img), c.expected) << c.name;
}

TEST(BitmapFile, ArrayTakesTheEntryForTheDisplay) {
    // Builds the 14-byte array header and the one-pixel bitmap separately, because the offsets in
    // both can be filled in only once their place in the file is known. The fourth data byte pads
    // the three-byte row.
    auto entry = [](USHORT cx, USHORT cy, uint32_t color) {
        Bytes b;
        gpitest::put16(b, BFT_BITMAPARRAY);
        gpitest::put32(b, 0);
        gpitest::put32(b, 0);  // offNext, patched
        gpitest::put16(b, cx);
        gpitest::put16(b, cy);
        Bytes bmp = gpitest::bitmapFile({BFT_BMAP, 1, 1, 24, {}, {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), 0}});
        return std::make_pair(b, bmp);
    };
    Bytes file;
    size_t previousNext = 0;
    for (auto [cx, cy, color] : {std::tuple{640, 480, 0xFF0000u}, {1024, 768, 0x00FF00u}, {0, 0, 0x0000FFu}}) {
        auto [header, bmp] = entry(static_cast<USHORT>(cx), static_cast<USHORT>(cy), color);
        // An entry's offNext is known only when the next entry is appended, so it is patched one
        // step late. The last entry keeps 0, which ends the chain.
        if (!file.empty()) gpitest::patch32(file, previousNext, static_cast<uint32_t>(file.size()));
        size_t start = file.size();
        // offNext follows the two-byte type and a four-byte field, so it sits 6 bytes into the
        // header.
        previousNext = start + 6;
        file.insert(file.end(), header.begin(), header.end());
        // offBits inside the embedded bitmap count from the file start.
        size_t bmpStart = file.size();
        // Two bytes are enough for the offset in so small a file.
        uint32_t innerOffBits = bmp[10] | (bmp[11] << 8);
        file.insert(file.end(), bmp.begin(), bmp.end());
        gpitest::patch32(file, bmpStart + 10, static_cast<uint32_t>(bmpStart + innerOffBits));
    }
    // 1024 by 768 matches the second entry exactly. 800 by 600 matches none and gets the 0 by 0
    // entry, although that comes last, so neither lookup simply takes the first bitmap.
    auto at1024 = os2::gpi::decodeBitmapFile(file, 1024, 768);
    auto at800 = os2::gpi::decodeBitmapFile(file, 800, 600);
    ASSERT_TRUE(at1024 && at800);
    EXPECT_EQ(at1024->pixels[0], 0x00FF00u);
    EXPECT_EQ(at800->pixels[0], 0x0000FFu);  // device-independent entry
}

TEST(BitmapFile, MalformedFilesAreRefused) {
    const Bytes good = gpitest::bitmapFile({BFT_BMAP, 4, 2, 8, kPalette, Bytes(8, 1)});
    // Overwrites bytes in place without changing the length, so each such case differs from a good
    // file in one spot. The info header starts at byte 14, with the width at 18, the planes at 26,
    // the bit count at 28 and the compression at 30.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        Bytes b = good;
        for (size_t i = 0; i < bytes.size(); ++i) b[at + i] = bytes[i];
        return b;
    };
    Bytes rleLoop = gpitest::bitmapFile({BFT_BMAP, 4, 2, 8, kPalette, {0, 3, 1}, BCA_RLE8});  // absolute run past the end
    // One run of two pixels, then the data stops without the 0, 1 end code. That is refused rather
    // than filled up with background.
    Bytes rleNoEnd = gpitest::bitmapFile({BFT_BMAP, 4, 2, 8, kPalette, {2, 1}, BCA_RLE8});
    Bytes arrayLoop = {0x42, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    arrayLoop.insert(arrayLoop.end(), good.begin(), good.end());
    gpitest::patch32(arrayLoop, 6, 0);  // points back at itself
    arrayLoop[6] = 0;
    Bytes arrayBack = arrayLoop;
    // Offset 1 falls inside the array's own 14-byte header, so following it would not lead on to a
    // later entry.
    gpitest::patch32(arrayBack, 6, 1);
    struct Case { const char *name; Bytes bytes; };
    const Case cases[] = {
        {"empty", {}},
        {"only a type", {0x42, 0x4D}},
        {"truncated info header", Bytes(good.begin(), good.begin() + 20)},
        {"truncated colour table", Bytes(good.begin(), good.begin() + 60)},
        {"truncated bits", Bytes(good.end() - 3 == good.begin() ? good : Bytes(good.begin(), good.end() - 3))},
        {"bits offset past the end", with(10, {0xFF, 0xFF, 0, 0})},
        {"header size 0", with(14, {0, 0, 0, 0})},
        {"header size 200", with(14, {200, 0, 0, 0})},
        {"zero width", with(18, {0, 0, 0, 0})},
        {"absurd size", with(18, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"two planes", with(26, {2, 0})},
        {"seven bits", with(28, {7, 0})},
        {"RLE8 on 24 bits", with(28, {24, 0, 1, 0})},
        {"unknown type", with(0, {'X', 'Y'})},
        {"absolute run past the end", rleLoop},
        {"runs without an end", rleNoEnd},
        {"array offNext backwards", arrayBack},
        // Found by fuzzing: width times height passes 2^63 as a signed product.
        {"size product past 2^63",
         {0x42, 0x4d, 0x02, 0x00, 0x55, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1a, 0x00,
          0x00, 0x00, 0x27, 0x00, 0x12, 0xa2, 0x00, 0x00, 0x00, 0xcb, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x29, 0x2c, 0x86, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x1a, 0x00, 0x00, 0x00, 0x27, 0x00, 0x12, 0xa2, 0x00, 0x00, 0x00, 0xcb, 0x01, 0x00, 0x01,
          0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case &c : cases) EXPECT_FALSE(os2::gpi::decodeBitmapFile(c.bytes)) << c.name;
    // The unaltered file must decode, or the refusals above could come from a fault in the base
    // file.
    EXPECT_TRUE(os2::gpi::decodeBitmapFile(good));
}

TEST(Bitmaps, LoadFromResourcesAndDraw) {
    // Static storage keeps the bytes alive after the test, as the registration is not undone here.
    // The bitmap reads "b." over "rg".
    static const Bytes file = gpitest::bitmapFile({BFT_BMAP, 2, 2, 4, kPalette, {0x12, 0, 0, 0, 0x30, 0, 0, 0}});
    const RESOURCEDEF table[] = {os2res::fileResource(RT_BITMAP, 600, file)};
    ASSERT_TRUE(PmrRegisterResources(NULLHANDLE, table, 1));
    Canvas c(4, 3);
    HBITMAP hbm = GpiLoadBitmap(c.hps(), NULLHANDLE, 600, 0, 0);
    ASSERT_NE(hbm, NULLHANDLE);
    EXPECT_EQ(GpiLoadBitmap(c.hps(), NULLHANDLE, 601, 0, 0), NULLHANDLE);
    EXPECT_EQ(GpiLoadBitmap(c.hps(), NULLHANDLE, 600, 0x7FFFFFFF, 0x7FFFFFFF), NULLHANDLE);  // absurd stretch
    BITMAPINFOHEADER2 info{};
    // 16 bytes cover the fields up to cBitCount: three of four bytes and two of two.
    info.cbFix = 16;
    ASSERT_TRUE(GpiQueryBitmapInfoHeader(hbm, &info));
    EXPECT_EQ(info.cx, 2u);
    EXPECT_EQ(info.cBitCount, 4);
    // The point is the bottom left corner of the target, so "rg" lands at y = 1 and "b." at y = 2.
    POINTL at{1, 1};
    EXPECT_TRUE(WinDrawBitmap(c.hps(), hbm, nullptr, &at, 0, 0, DBM_NORMAL));
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{".b..", ".rg.", "...."}));
    // With DBM_STRETCH the point argument is read as a whole rectangle, hence the cast. Four by
    // two pixels double each column; the row at y = 2 is still the one from the first draw.
    RECTL stretch{0, 0, 4, 2};
    EXPECT_TRUE(WinDrawBitmap(c.hps(), hbm, nullptr, reinterpret_cast<PPOINTL>(&stretch), 0, 0, DBM_STRETCH));
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{".b..", "bb..", "rrgg"}));
    EXPECT_TRUE(GpiDeleteBitmap(hbm));
    EXPECT_FALSE(GpiDeleteBitmap(hbm));
}

TEST(Bitmaps, MemoryPresentationSpaceDrawsIntoTheSelectedBitmap) {
    HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL size{0, 0};
    HPS mem = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC | GPIT_MICRO);
    ASSERT_NE(mem, NULLHANDLE);
    BITMAPINFOHEADER2 header{};
    header.cbFix = 16;
    header.cPlanes = 1;
    header.cBitCount = 24;
    // 0xC0000000 is 3 * 2^30, so the product is 9 * 2^60, which fits in 64 unsigned bits but not
    // in 64 signed ones.
    header.cx = header.cy = 0xC0000000;  // the pixel count passes 2^63
    EXPECT_EQ(GpiCreateBitmap(mem, &header, 0, nullptr, nullptr), HBITMAP(GPI_ERROR));
    header.cx = 3;
    header.cy = 2;
    HBITMAP hbm = GpiCreateBitmap(mem, &header, 0, nullptr, nullptr);
    // The call returns the bitmap selected before, here none; the same call at the end of the test
    // hands hbm back.
    EXPECT_EQ(GpiSetBitmap(mem, hbm), NULLHANDLE);
    // Without an RGB table the fill colours below would be taken as colour indices.
    GpiCreateLogColorTable(mem, 0, LCOLF_RGB, 0, 0, nullptr);
    // The right and top sides of a rectangle are exclusive, so the second one covers just pixel
    // (1,0).
    RECTL all{0, 0, 3, 2}, one{1, 0, 2, 1};
    WinFillRect(mem, &all, 0x0000FF);
    WinFillRect(mem, &one, 0xFF0000);
    EXPECT_FALSE(GpiDeleteBitmap(hbm));  // still selected

    Canvas c(5, 3);
    // Two target corners, then the source origin. With three points the source has the size of the
    // target, three by two, so nothing is stretched.
    POINTL blt[] = {{1, 1}, {4, 3}, {0, 0}};
    EXPECT_EQ(GpiBitBlt(c.hps(), mem, 3, blt, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{".bbb.", ".brb.", "....."}));
    // This operation uses no source, so two points and a null source handle suffice. Inverting the
    // white bottom row gives black.
    POINTL invert[] = {{0, 0}, {5, 1}};
    GpiBitBlt(c.hps(), NULLHANDLE, 2, invert, ROP_DSTINVERT, BBO_IGNORE);
    EXPECT_EQ(c.map(kLegend), (std::vector<std::string>{".bbb.", ".brb.", "kkkkk"}));

    // The bitmap has to be deselected before it can be deleted, and the presentation space goes
    // before the device context it is associated with.
    EXPECT_EQ(GpiSetBitmap(mem, NULLHANDLE), hbm);
    EXPECT_TRUE(GpiDeleteBitmap(hbm));
    EXPECT_TRUE(GpiDestroyPS(mem));
    EXPECT_EQ(DevCloseDC(dc), DEV_OK);
}
