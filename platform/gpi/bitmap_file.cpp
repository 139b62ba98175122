/*
 * Turns the bytes of an OS/2 bitmap, pointer or icon into a DecodedBitmap. decodeBitmapFile gets
 * the header offsets from bitmapArrayEntries, picks the entry for the display and passes its
 * offset to decodeBitmapAt; decodeBits starts from a header in memory instead. Both ways then run
 * readFormat, which checks the info header and loads the colour table, and decodeRaster, which
 * relies on those checks when it expands the bits. Failure is an empty optional, with a reason in
 * the error string if the caller passed one.
 */
#include "gpi/bitmap_file.h"

#include <cstring>
#include <new>

namespace os2::gpi {

namespace {

// Bounds-checked little-endian reads.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> data) : data_(data) {}
    // Subtracting from the size, once the offset is known to be inside, keeps the test right for
    // huge values, where offset + size could wrap round and look small.
    bool has(size_t offset, size_t size) const { return offset <= data_.size() && size <= data_.size() - offset; }
    // u16 and u32 index the data without a check, so a caller must have asked has() about those
    // bytes first.
    uint16_t u16(size_t o) const { return static_cast<uint16_t>(data_[o] | (data_[o + 1] << 8)); }
    uint32_t u32(size_t o) const {
        return static_cast<uint32_t>(data_[o]) | (static_cast<uint32_t>(data_[o + 1]) << 8) |
               (static_cast<uint32_t>(data_[o + 2]) << 16) | (static_cast<uint32_t>(data_[o + 3]) << 24);
    }
    std::span<const uint8_t> data() const { return data_; }

private:
    std::span<const uint8_t> data_;
};

struct Format {
    uint32_t width = 0, height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = BCA_UNCOMP;
    std::vector<uint32_t> palette;
};

std::optional<DecodedBitmap> fail(std::string *error, const char *why) {
    if (error) *error = why;
    return std::nullopt;
}

// Rows are padded to a multiple of 4 bytes: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 gives
// 2 units, so the row takes 8 bytes.
size_t rowBytes(uint32_t width, uint16_t bitCount) { return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4; }

// Reads the info header at `o` and the colour table after it.
bool readFormat(const Reader &r, size_t o, Format &f, std::string *error) {
    auto bad = [&](const char *why) {
        if (error) *error = why;
        return false;
    };
    if (!r.has(o, 4)) return bad("truncated info header");
    uint32_t cbFix = r.u32(o);
    bool old = cbFix == 12;
    // A newer header may be cut short, but 16 bytes are the least that still hold the plane and
    // bit counts at offsets 12 and 14.
    if (!old && (cbFix < 16 || cbFix > 64)) return bad("unknown info header size");
    if (!r.has(o, cbFix)) return bad("truncated info header");
    uint16_t planes;
    if (old) {
        f.width = r.u16(o + 4);
        f.height = r.u16(o + 6);
        planes = r.u16(o + 8);
        f.bitCount = r.u16(o + 10);
    } else {
        f.width = r.u32(o + 4);
        f.height = r.u32(o + 8);
        planes = r.u16(o + 12);
        f.bitCount = r.u16(o + 14);
        if (cbFix >= 20) f.compression = r.u32(o + 16);
    }
    if (planes != 1) return bad("more than one plane");
    if (f.bitCount != 1 && f.bitCount != 4 && f.bitCount != 8 && f.bitCount != 24) return bad("unsupported bit count");
    if (!isAcceptableBitmapSize(f.width, f.height)) return bad("bad size");
    if (f.compression == BCA_RLE8 ? f.bitCount != 8
        : f.compression == BCA_RLE4 ? f.bitCount != 4
                                    : f.compression != BCA_UNCOMP)
        return bad("unsupported compression");
    if (f.bitCount <= 8) {
        uint32_t entries = 1u << f.bitCount;
        // The number of colours used is at offset 32, so a header must reach 36 bytes to hold it.
        // For 8 bits per pixel, 16 reads 16 entries, while 0 or 300 reads the full 256.
        if (!old && cbFix >= 36) {
            uint32_t used = r.u32(o + 32);
            if (used > 0 && used < entries) entries = used;
        }
        // Old tables hold 3 bytes per colour, newer ones 4 with the last ignored; blue comes first
        // in both.
        size_t entrySize = old ? 3 : 4, table = o + cbFix;
        if (!r.has(table, entries * entrySize)) return bad("truncated colour table");
        for (uint32_t i = 0; i < entries; ++i) {
            size_t e = table + i * entrySize;
            const auto &d = r.data();
            f.palette.push_back((uint32_t(d[e + 2]) << 16) | (uint32_t(d[e + 1]) << 8) | d[e]);
        }
    }
    return true;
}

// Uncompressed or run-length encoded bits to colour indexes (or colours
// for 24 bits per pixel).
bool decodeRaster(const Format &f, std::span<const uint8_t> bits, DecodedBitmap &out, std::string *error) {
    auto bad = [&](const char *why) {
        if (error) *error = why;
        return false;
    };
    const size_t w = f.width, h = f.height;
    out.width = static_cast<int32_t>(w);
    out.height = static_cast<int32_t>(h);
    out.bitCount = f.bitCount;
    // Within the size limit this can still exhaust memory; a bad file is
    // refused, never an exception thrown through the C API.
    try {
        out.pixels.assign(w * h, 0);
        if (f.bitCount <= 8) out.indexes.assign(w * h, 0);
    } catch (const std::bad_alloc &) {
        return bad("not enough memory for the bitmap");
    }
    if (f.compression == BCA_UNCOMP) {
        size_t stride = rowBytes(f.width, f.bitCount);
        if (stride * h > bits.size()) return bad("truncated bits");
        for (size_t y = 0; y < h; ++y) {
            const uint8_t *row = bits.data() + y * stride;
            for (size_t x = 0; x < w; ++x) {
                size_t i = y * w + x;
                switch (f.bitCount) {
                    case 24: out.pixels[i] = (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3]; break;
                    case 8: out.indexes[i] = row[x]; break;
                    case 4: out.indexes[i] = (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F; break;
                    default: out.indexes[i] = (row[x / 8] >> (7 - (x & 7))) & 1; break;
                }
            }
        }
    } else {
        const bool four = f.compression == BCA_RLE4;
        size_t x = 0, y = 0, p = 0;
        // x moves on even when the pixel falls outside, so a run that overshoots the row is cut
        // off there instead of wrapping into the next one.
        auto put = [&](uint8_t index) {
            if (x < w && y < h) out.indexes[y * w + x] = index;
            ++x;
        };
        bool ended = false;
        while (!ended) {
            if (p + 2 > bits.size()) return bad("truncated run-length data");
            uint8_t count = bits[p], value = bits[p + 1];
            p += 2;
            if (count > 0) {
                // With RLE4 a run alternates between the two halves of the byte: count 5 and value
                // 0x12 give 1, 2, 1, 2, 1.
                for (uint8_t k = 0; k < count; ++k) put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
                continue;
            }
            switch (value) {
                case 0: x = 0, ++y; break;
                case 1: ended = true; break;
                case 2:
                    if (p + 2 > bits.size()) return bad("truncated delta");
                    // The skipped pixels keep index 0 from the assign above.
                    x += bits[p], y += bits[p + 1];
                    p += 2;
                    break;
                default: {
                    // Values from 3 up count literal pixels, whose bytes are padded to an even
                    // number: 5 pixels in RLE4 take 3 bytes, and p moves on by 4.
                    size_t bytes = four ? (value + 1) / 2 : value;
                    if (p + bytes > bits.size()) return bad("truncated absolute run");
                    for (size_t k = 0; k < value; ++k)
                        put(four ? ((k & 1) ? bits[p + k / 2] & 0x0F : bits[p + k / 2] >> 4) : bits[p + k]);
                    p += bytes + (bytes & 1);
                    break;
                }
            }
            // Past the last row nothing more can be drawn, so data that lacks an end code is still
            // accepted.
            if (y >= h) ended = true;
        }
    }
    // The indexes stay in the result beside the colours. A short table can leave an index without
    // a colour, and that pixel becomes black.
    if (f.bitCount <= 8) {
        for (size_t i = 0; i < w * h; ++i) {
            uint8_t index = out.indexes[i];
            out.pixels[i] = index < f.palette.size() ? f.palette[index] : 0;
        }
    }
    return true;
}

bool isBitmapType(uint16_t type) {
    return type == BFT_BMAP || type == BFT_ICON || type == BFT_POINTER || type == BFT_COLORICON || type == BFT_COLORPOINTER;
}

}  // namespace

std::optional<DecodedBitmap> decodeBitmapAt(std::span<const uint8_t> file, size_t offset, std::string *error) {
    Reader r(file);
    if (!r.has(offset, 14)) return fail(error, "truncated file header");
    uint16_t type = r.u16(offset);
    if (!isBitmapType(type)) return fail(error, "not a bitmap");
    Format f;
    if (!readFormat(r, offset + 14, f, error)) return std::nullopt;
    uint32_t offBits = r.u32(offset + 10);
    // An offset equal to the file size passes here and leaves an empty span, which decodeRaster
    // then refuses as truncated.
    if (offBits > file.size()) return fail(error, "bits outside the file");
    DecodedBitmap out;
    out.type = type;
    out.hotspot = {static_cast<SHORT>(r.u16(offset + 6)), static_cast<SHORT>(r.u16(offset + 8))};
    if (!decodeRaster(f, file.subspan(offBits), out, error)) return std::nullopt;
    return out;
}

std::optional<std::vector<ArrayEntry>> bitmapArrayEntries(std::span<const uint8_t> file) {
    Reader r(file);
    if (!r.has(0, 2)) return std::nullopt;
    // A plain file counts as one device-independent entry at offset 0; decodeBitmapAt checks its
    // type later.
    if (r.u16(0) != BFT_BITMAPARRAY) return std::vector<ArrayEntry>{{0, 0, 0}};
    std::vector<ArrayEntry> entries;
    size_t offset = 0;
    // offNext must move forward, so a loop in the chain ends.
    for (;;) {
        if (!r.has(offset, 14) || r.u16(offset) != BFT_BITMAPARRAY) return std::nullopt;
        entries.push_back({offset + 14, r.u16(offset + 10), r.u16(offset + 12)});
        uint32_t next = r.u32(offset + 6);
        if (next == 0) break;
        if (next <= offset) return std::nullopt;
        offset = next;
    }
    return entries;
}

std::optional<DecodedBitmap> decodeBitmapFile(std::span<const uint8_t> file, int32_t displayWidth, int32_t displayHeight,
                                              std::string *error) {
    auto entries = bitmapArrayEntries(file);
    if (!entries || entries->empty()) return fail(error, "malformed bitmap array");
    // With entries for 640x480, 0x0 and 1024x768, a 1024x768 display moves best from the first to
    // the second and then the third, while 800x600 stays at the second. The cxDisplay test keeps
    // the first device-independent entry when there are several.
    const ArrayEntry *best = &entries->front();
    for (const ArrayEntry &e : *entries)
        if (e.cxDisplay == displayWidth && e.cyDisplay == displayHeight) {
            best = &e;
            break;
        } else if (e.cxDisplay == 0 && e.cyDisplay == 0 && best->cxDisplay != 0) {
            best = &e;
        }
    return decodeBitmapAt(file, best->headerOffset, error);
}

std::optional<DecodedBitmap> decodeBits(const BITMAPINFO2 &info, const uint8_t *bits, size_t bitsSize) {
    if (!bits) return std::nullopt;
    // The header and the colour table follow each other in memory.
    if (info.cbFix != 12 && (info.cbFix < 16 || info.cbFix > 64)) return std::nullopt;
    size_t cbFix = info.cbFix;
    USHORT bitCount = cbFix == 12 ? reinterpret_cast<const BITMAPINFOHEADER &>(info).cBitCount : info.cBitCount;
    size_t entries = bitCount <= 8 ? (size_t(1) << bitCount) : 0;
    // The table size has to agree with readFormat's own sum, because its bounds checks measure
    // against the span built here. The caller must have that many colours in memory behind info.
    if (cbFix >= 36 && info.cclrUsed > 0 && info.cclrUsed < entries) entries = info.cclrUsed;
    size_t headerSize = cbFix + entries * (cbFix == 12 ? 3 : 4);
    std::span<const uint8_t> header(reinterpret_cast<const uint8_t *>(&info), headerSize);
    Format f;
    if (!readFormat(Reader(header), 0, f, nullptr)) return std::nullopt;
    DecodedBitmap out;
    out.type = BFT_BMAP;
    if (!decodeRaster(f, std::span(bits, bitsSize), out, nullptr)) return std::nullopt;
    return out;
}

}  // namespace os2::gpi
