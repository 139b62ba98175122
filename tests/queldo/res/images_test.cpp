// The program's bitmaps and pointers: after registerImageResources() each
// one loads at its size and colour depth, the logo is run-length encoded,
// and every drawn pixel is the one its source map in queldo/res/images says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "os2.h"
#include "os2test.h"
#include "platform/gpi/canvas.h"
#include "res/image_resources.h"

namespace {

namespace fs = std::filesystem;

// Draws each bitmap and pointer on a canvas filled beforehand with one reserved colour, turns the
// canvas back into rows of characters, and compares those with the text map the image was drawn
// from. readSource supplies both the expected rows and the legend for that translation. What
// drawing cannot show, such as compression and the layout of the headers, is read by header() from
// the raw resource bytes. The fixture registers the images before each test, as every lookup and
// load depends on it.
constexpr uint32_t kSeeThrough = 0x123456;  // a canvas colour of no image, left by transparent pixels

const fs::path kSources = QUELDO_IMAGE_SOURCES;

// A source map as rows from the top, scaled to the image's size, and its
// legend from colours to characters ('-' for transparent pixels).
struct SourceMap {
    std::vector<std::string> rows;
    std::map<uint32_t, char> legend{{kSeeThrough, '-'}};
};

// Consumes the lines up to and including "pixels", so the stream is left at the first pixel row
// for readSource. A palette file goes through the same function into the same map, and for a
// colour named twice the later symbol stays.
void readLegend(std::istream &in, SourceMap &map, int &scale) {
    std::string text;
    while (std::getline(in, text) && text != "pixels") {
        std::istringstream words(text);
        std::string word, symbol, first;
        words >> word;
        if (word == "scale") words >> scale;
        if (word == "palette") {
            words >> first;
            std::ifstream palette(kSources / first);
            readLegend(palette, map, scale);
        }
        if (word != "colour") continue;
        // The first value is read as text because it may be the word "transparent". For "colour a
        // 255 128 0" the numbers are packed as 0xFF8000, which then maps to 'a'.
        words >> symbol >> first;
        // Transparent pixels have no colour of their own to enter; they are known by the canvas
        // colour already in the legend, so the source rows must write them as '-'.
        if (first == "transparent") continue;
        uint32_t r = std::stoul(first), g = 0, b = 0;
        words >> g >> b;
        map.legend[(r << 16) | (g << 8) | b] = symbol[0];
    }
}

SourceMap readSource(const std::string &name) {
    std::ifstream in(kSources / (name + ".img"));
    EXPECT_TRUE(in) << name;
    SourceMap map;
    int scale = 1;
    readLegend(in, map, scale);
    std::string text;
    while (std::getline(in, text)) {
        std::string row;
        // Scaling repeats each character across and then the whole row down: at scale 2 the line
        // "ab" becomes "aabb", twice.
        for (char c : text) row.append(static_cast<size_t>(scale), c);
        for (int i = 0; i < scale; ++i) map.rows.push_back(row);
    }
    return map;
}

// The resource's file header and its (first) info header.
struct Header {
    uint16_t type;
    uint32_t width, height;
    uint16_t bitCount;
    uint32_t compression, colorsImportant, offBits;
};

// Fields are put together byte by byte, low byte first, which avoids any need for alignment or
// packing. The info header starts at 14, after the file header, so the width at its offset 4 is
// read from 18. The offset argument moves all of this to a later header in the same resource.
Header header(ULONG type, ULONG id, size_t offset = 0) {
    const RESOURCEDEF *res = PmrFindResource(NULLHANDLE, type, id);
    EXPECT_NE(res, nullptr);
    const auto *b = static_cast<const uint8_t *>(res->pData) + offset;
    auto u16 = [&](size_t o) { return static_cast<uint16_t>(b[o] | (b[o + 1] << 8)); };
    auto u32 = [&](size_t o) { return uint32_t(u16(o)) | (uint32_t(u16(o + 2)) << 16); };
    return {u16(0), u32(18), u32(22), u16(28), u32(30), u32(50), u32(10)};
}

class Images : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PmtStartHeadless(640, 480));
        hab_ = WinInitialize(0);
        // SetUp runs anew for each test, so within one process this must succeed on repeated calls
        // too.
        ASSERT_TRUE(registerImageResources());
    }
    void TearDown() override { WinTerminate(hab_); }
    // Starts as null because TearDown runs even when SetUp stops at an assertion before it is set.
    HAB hab_ = NULLHANDLE;
};

struct BitmapCase {
    ULONG id;
    const char *source;
    LONG width, height;
};

const BitmapCase kBitmaps[] = {
    {100, "browse_open", 18, 18}, {101, "browse_close", 18, 18}, {102, "previous_file", 8, 4},
    {103, "next_file", 8, 4},     {104, "save", 18, 18},         {105, "import", 18, 18},
    {106, "report", 18, 18},      {107, "find", 18, 18},         {108, "log_window", 18, 18},
    {600, "logo", 300, 90},
};

TEST_F(Images, BitmapsLoadAtTheirSizeAndDepthWithTheirSourcesPixels) {
    for (const BitmapCase &c : kBitmaps) {
        SCOPED_TRACE(c.source);
        gpitest::Canvas canvas(c.width, c.height, kSeeThrough);
        // The zeros for width and height ask for the bitmap's own size; given numbers would
        // stretch it and make the size checks below meaningless.
        HBITMAP hbm = GpiLoadBitmap(canvas.hps(), NULLHANDLE, c.id, 0, 0);
        ASSERT_NE(hbm, NULLHANDLE);
        BITMAPINFOHEADER2 info{};
        // The call reads cbFix to learn how much of the structure it may fill, so it is set first.
        info.cbFix = sizeof info;
        ASSERT_TRUE(GpiQueryBitmapInfoHeader(hbm, &info));
        EXPECT_EQ(info.cx, ULONG(c.width));
        EXPECT_EQ(info.cy, ULONG(c.height));
        EXPECT_EQ(info.cBitCount, c.id == 600 ? 8 : 4);
        POINTL origin{0, 0};
        ASSERT_TRUE(WinDrawBitmap(canvas.hps(), hbm, nullptr, &origin, 0, 0, DBM_NORMAL));
        SourceMap source = readSource(c.source);
        EXPECT_EQ(canvas.map(source.legend), source.rows);
        GpiDeleteBitmap(hbm);
    }
}

TEST_F(Images, TheLogoIsRunLengthEncodedWithA256ColourTableOf39UsedColours) {
    Header logo = header(RT_BITMAP, 600);
    EXPECT_EQ(logo.type, BFT_BMAP);
    EXPECT_EQ(logo.bitCount, 8);
    EXPECT_EQ(logo.compression, ULONG(BCA_RLE8));
    EXPECT_EQ(logo.colorsImportant, 39u);
    // The colour table is stored in full, 256 entries of 4 bytes, though only 39 matter: 14 + 64 +
    // 1024 puts the pixel data at 1102.
    EXPECT_EQ(logo.offBits, 14u + 64u + 256u * 4u);
    const RESOURCEDEF *res = PmrFindResource(NULLHANDLE, RT_BITMAP, 600);
    // Unpacked, the pixels would take 300 * 90 = 27000 bytes; the encoded ones must stay under
    // half of that, 13500.
    EXPECT_LT(res->cbData, logo.offBits + 300u * 90u / 2u);
}

struct PointerCase {
    ULONG id;
    const char *source;
};

const PointerCase kPointers[] = {{1, "program_icon"}, {100, "open_folder"}, {101, "folder"}};

TEST_F(Images, PointersAreColourIconsWithTheirSourcesPixelsAndTransparency) {
    for (const PointerCase &c : kPointers) {
        SCOPED_TRACE(c.source);
        // A colour icon holds two headers in a row. The second follows the mask's file header,
        // info header and two-entry colour table, at 14 + 64 + 8 = 86.
        Header mask = header(RT_POINTER, c.id), color = header(RT_POINTER, c.id, 14 + 64 + 2 * 4);
        EXPECT_EQ(mask.type, BFT_COLORICON);
        EXPECT_EQ(mask.bitCount, 1);
        EXPECT_EQ(mask.width, 32u);
        // The mask is twice as high as the icon because its AND and XOR halves are stacked, 32
        // rows each.
        EXPECT_EQ(mask.height, 64u);
        EXPECT_EQ(color.type, BFT_COLORICON);
        EXPECT_EQ(color.bitCount, 4);
        EXPECT_EQ(color.width, 32u);
        EXPECT_EQ(color.height, 32u);
        HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, c.id);
        ASSERT_NE(hptr, NULLHANDLE);
        gpitest::Canvas canvas(32, 32, kSeeThrough);
        ASSERT_TRUE(WinDrawPointer(canvas.hps(), 0, 0, hptr, DP_NORMAL));
        SourceMap source = readSource(c.source);
        EXPECT_EQ(canvas.map(source.legend), source.rows);
        // A corner must still have the canvas's own colour. This is asked without the legend, so
        // it holds whatever the source map says.
        EXPECT_EQ(canvas.pixel(0, 31), kSeeThrough);
        WinDestroyPointer(hptr);
    }
}

}  // namespace
