// Pointers and icons: OS/2 colour icon data with AND/XOR masks, loading from
// resources, drawing with transparency, inversion and halftone.
#include <gtest/gtest.h>

#include "canvas.h"
#include "gpi/pointer_file.h"
#include "os2_files.h"

using gpitest::Bytes;
using gpitest::Canvas;
using gpitest::Image;

namespace {

// A 4 x 2 colour icon. Pixels, bottom row first: red, green, transparent,
// inverting; top row: blue, blue, transparent, transparent.
Bytes testIcon() {
    // 1 bpp mask, rows padded to 4 bytes: XOR rows 0-1, then AND rows 0-1.
    Image mask{BFT_COLORICON, 4, 4, 1, {0x000000, 0xFFFFFF},
               {0x10, 0, 0, 0,    // XOR row 0: pixel 3
                0x00, 0, 0, 0,    // XOR row 1
                0x30, 0, 0, 0,    // AND row 0: pixels 2, 3
                0x30, 0, 0, 0}};  // AND row 1: pixels 2, 3
    mask.xHot = 1;
    mask.yHot = 0;
    Image color{BFT_COLORICON, 4, 2, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {0x12, 0x00, 0, 0, 0x33, 0x00, 0, 0}};
    return gpitest::colorPointerFile(mask, color);
}

const std::map<uint32_t, char> kLegend = {{0xFFFFFF, '.'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}, {0x0000FF, 'b'},
                                          {0x000000, 'k'}, {0x808080, '-'}, {0x7F7F7F, 'i'}};

}  // namespace

TEST(PointerFile, ColourIconMasksGiveColourTransparencyAndInversion) {
    auto image = os2::gpi::decodePointerFile(testIcon());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->hotspot.x, 1);
    EXPECT_TRUE(image->isIcon);
    EXPECT_EQ(image->argb[0], 0xFFFF0000u);
    EXPECT_EQ(image->argb[1], 0xFF00FF00u);
    EXPECT_EQ(image->argb[2] >> 24, 0u);
    EXPECT_FALSE(image->inverts[2]);
    EXPECT_TRUE(image->inverts[3]);
    EXPECT_EQ(image->argb[4], 0xFF0000FFu);
}

TEST(PointerFile, MalformedDataIsRefused) {
    Bytes icon = testIcon();
    struct Case { const char *name; Bytes bytes; };
    Bytes oddMask = icon;
    oddMask[22] = 3;  // mask height 3: not two halves
    Bytes colorSize = icon;
    colorSize[14 + 40 + 8 + 14 + 4] = 9;  // colour bitmap wider than the mask
    const Case cases[] = {
        {"empty", {}},
        {"cut in the colour header", Bytes(icon.begin(), icon.begin() + 80)},
        {"cut in the bits", Bytes(icon.begin(), icon.end() - 2)},
        {"odd mask height", oddMask},
        {"colour size differs", colorSize},
        {"a plain bitmap", gpitest::bitmapFile({BFT_BMAP, 1, 2, 1, {0, 0xFFFFFF}, Bytes(8, 0)})},
    };
    for (const Case &c : cases) EXPECT_FALSE(os2::gpi::decodePointerFile(c.bytes)) << c.name;
}

TEST(Pointers, DrawnWithTransparencyInversionAndHalftone) {
    static const Bytes icon = testIcon();
    const RESOURCEDEF table[] = {os2res::fileResource(RT_POINTER, 1, icon)};
    PmrRegisterResources(NULLHANDLE, table, 1);
    HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 1);
    ASSERT_NE(hptr, NULLHANDLE);
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 2), NULLHANDLE);

    Canvas normal(5, 3, 0x808080), halftone(5, 3, 0x808080);
    EXPECT_TRUE(WinDrawPointer(normal.hps(), 1, 0, hptr, DP_NORMAL));
    EXPECT_TRUE(WinDrawPointer(halftone.hps(), 1, 0, hptr, DP_HALFTONED));
    EXPECT_EQ(normal.map(kLegend), (std::vector<std::string>{"-----", "-bb--", "-rg-i"}));
    EXPECT_EQ(halftone.map(kLegend), (std::vector<std::string>{"-----", "--b--", "-r---"}));
    EXPECT_TRUE(WinDestroyPointer(hptr));
    EXPECT_FALSE(WinDrawPointer(normal.hps(), 0, 0, hptr, DP_NORMAL));
}
