// Reading OS/2 bitmap data: BITMAPFILEHEADER2 with BITMAPINFOHEADER2 or the
// old 12-byte header, 1, 4, 8 and 24 bits per pixel, uncompressed, RLE8 and
// RLE4, and bitmap arrays. Every read is checked against the data: a
// malformed file gives an error, never a read outside it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "os2.h"

namespace os2::gpi {

struct DecodedBitmap {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row 0 at the bottom
    std::vector<uint8_t> indexes;  // the colour index of each pixel, for 1 to 8 bits per pixel
    USHORT bitCount = 0;
    POINTL hotspot{0, 0};
    USHORT type = 0;               // BFT_* of the file header
};

// A size limit against absurd headers: 64 million pixels.
inline constexpr int64_t kMaxBitmapPixels = int64_t(1) << 26;
// Whether a bitmap of `width` by `height` pixels is within the limit; the
// product of two 32-bit sizes cannot overflow 64 unsigned bits.
inline bool isAcceptableBitmapSize(uint32_t width, uint32_t height) {
    return width != 0 && height != 0 && uint64_t(width) * height <= uint64_t(kMaxBitmapPixels);
}

// One bitmap whose BITMAPFILEHEADER(2) starts at `offset` in `file`; the
// bits are found at its offBits, counted from the start of `file`.
std::optional<DecodedBitmap> decodeBitmapAt(std::span<const uint8_t> file, size_t offset, std::string *error = nullptr);

// A bitmap file or bitmap array; from an array, the entry that best fits a
// display of the given size (an exact display match, else a
// device-independent one, else the first).
std::optional<DecodedBitmap> decodeBitmapFile(std::span<const uint8_t> file, int32_t displayWidth = 1024,
                                              int32_t displayHeight = 768, std::string *error = nullptr);

// Offsets of the file headers in a file: one for a plain file, one per
// entry for a bitmap array (with the display size each entry is for).
struct ArrayEntry {
    size_t headerOffset;
    USHORT cxDisplay, cyDisplay;
};
std::optional<std::vector<ArrayEntry>> bitmapArrayEntries(std::span<const uint8_t> file);

// Decodes raw bits laid out as `info` describes (GpiCreateBitmap with
// CBM_INIT, GpiSetBitmapBits): the header, its colour table and the bits.
std::optional<DecodedBitmap> decodeBits(const BITMAPINFO2 &info, const uint8_t *bits, size_t bitsSize);

}  // namespace os2::gpi
