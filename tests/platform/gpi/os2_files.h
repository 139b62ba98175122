// Builds OS/2 bitmap, icon and pointer files in memory for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "os2.h"

namespace gpitest {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes &b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(Bytes &b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void patch32(Bytes &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

struct Image {
    USHORT type = BFT_BMAP;
    uint32_t width, height;
    USHORT bitCount;
    std::vector<uint32_t> palette;  // 0xRRGGBB
    Bytes bits;                     // rows bottom-up, padded, or run-length data
    uint32_t compression = BCA_UNCOMP;
    bool oldHeader = false;
    SHORT xHot = 0, yHot = 0;
};

// Appends a file header, info header and colour table; returns the offset
// of the offBits field to patch once the bits' place is known.
inline size_t appendHeader(Bytes &out, const Image &img) {
    put16(out, img.type);
    put32(out, 0);
    put16(out, static_cast<uint16_t>(img.xHot));
    put16(out, static_cast<uint16_t>(img.yHot));
    size_t offBits = out.size();
    put32(out, 0);
    if (img.oldHeader) {
        put32(out, 12);
        put16(out, img.width);
        put16(out, img.height);
        put16(out, 1);
        put16(out, img.bitCount);
        for (uint32_t c : img.palette) {
            out.push_back(c & 0xFF);
            out.push_back((c >> 8) & 0xFF);
            out.push_back((c >> 16) & 0xFF);
        }
    } else {
        put32(out, 40);
        put32(out, img.width);
        put32(out, img.height);
        put16(out, 1);
        put16(out, img.bitCount);
        put32(out, img.compression);
        put32(out, static_cast<uint32_t>(img.bits.size()));
        put32(out, 0);
        put32(out, 0);
        put32(out, static_cast<uint32_t>(img.palette.size()));
        put32(out, 0);
        for (uint32_t c : img.palette) put32(out, c & 0xFFFFFF);
    }
    return offBits;
}

inline Bytes bitmapFile(const Image &img) {
    Bytes out;
    size_t offBits = appendHeader(out, img);
    patch32(out, offBits, static_cast<uint32_t>(out.size()));
    out.insert(out.end(), img.bits.begin(), img.bits.end());
    patch32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

// A colour icon or pointer: the mask header, the colour header, then the
// mask bits (XOR rows, then AND rows) and the colour bits.
inline Bytes colorPointerFile(const Image &mask, const Image &color) {
    Bytes out;
    size_t maskBits = appendHeader(out, mask);
    size_t colorBits = appendHeader(out, color);
    patch32(out, maskBits, static_cast<uint32_t>(out.size()));
    out.insert(out.end(), mask.bits.begin(), mask.bits.end());
    patch32(out, colorBits, static_cast<uint32_t>(out.size()));
    out.insert(out.end(), color.bits.begin(), color.bits.end());
    return out;
}

}  // namespace gpitest
