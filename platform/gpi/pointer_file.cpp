/*
 * Decodes each entry of a pointer or icon file into an ARGB image with a separate list of
 * inverting pixels, and keeps the best-scoring one. decodePointerFile takes the offsets from
 * bitmapArrayEntries and hands each to decodeAt, which merges the mask with the colour bitmap if
 * there is one. Entries that fail to decode are skipped, so one bad entry does not lose the rest.
 */
#include "gpi/pointer_file.h"

#include "gpi/bitmap_file.h"

namespace os2::gpi {

namespace {

bool isColor(USHORT type) { return type == BFT_COLORICON || type == BFT_COLORPOINTER; }

std::optional<kernel::PointerImage> decodeAt(std::span<const uint8_t> file, size_t offset) {
    auto mask = decodeBitmapAt(file, offset);
    if (!mask || mask->bitCount != 1 || mask->height < 2 || (mask->height & 1)) return std::nullopt;
    if (mask->type != BFT_POINTER && mask->type != BFT_ICON && !isColor(mask->type)) return std::nullopt;
    const int32_t w = mask->width, h = mask->height / 2;
    std::optional<DecodedBitmap> color;
    if (isColor(mask->type)) {
        // The colour bitmap's header follows the mask's file header, info
        // header and two-entry colour table; its size must match.
        if (offset > file.size() || file.size() - offset < 18) return std::nullopt;
        const uint8_t *p = file.data() + offset + 14;
        uint32_t cbFix = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
        // Colour table entries take 3 bytes after a 12-byte info header and 4 otherwise, so the
        // second header lies 14 + 12 + 6 = 32 or, for a 40-byte header, 62 bytes on.
        color = decodeBitmapAt(file, offset + 14 + cbFix + 2 * (cbFix == 12 ? 3 : 4));
        if (!color || color->width != w || color->height != h) return std::nullopt;
    }
    kernel::PointerImage image;
    image.width = w;
    image.height = h;
    image.hotspot = mask->hotspot;
    image.isIcon = mask->type == BFT_ICON || mask->type == BFT_COLORICON;
    image.argb.assign(static_cast<size_t>(w) * h, 0);
    image.inverts.assign(static_cast<size_t>(w) * h, false);
    // Bottom half XOR mask, top half AND mask.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            bool xorBit = mask->indexes[i] != 0;
            bool andBit = mask->indexes[static_cast<size_t>(y + h) * w + x] != 0;
            // A set AND bit leaves argb at 0, which is transparent, unless the XOR bit marks the
            // pixel as inverting.
            if (andBit) {
                image.inverts[i] = xorBit;
            } else {
                uint32_t rgb = color ? color->pixels[i] : (xorBit ? 0xFFFFFF : 0x000000);
                image.argb[i] = 0xFF000000u | rgb;
            }
        }
    return image;
}

}  // namespace

std::optional<kernel::PointerImage> decodePointerFile(std::span<const uint8_t> file, int32_t preferredSize) {
    auto entries = bitmapArrayEntries(file);
    if (!entries || entries->empty()) return std::nullopt;
    std::optional<kernel::PointerImage> best;
    int bestScore = -1;
    for (const ArrayEntry &e : *entries) {
        auto image = decodeAt(file, e.headerOffset);
        if (!image) continue;
        bool colored = false;
        for (uint32_t p : image->argb) colored |= ((p >> 16) & 0xFF) != (p & 0xFF) || ((p >> 8) & 0xFF) != (p & 0xFF);
        // Matching width outweighs the other two together, 4 against 2 + 1.
        int score = (image->width == preferredSize ? 4 : 0) + (e.cxDisplay == 0 ? 2 : 0) + (colored ? 1 : 0);
        // On a tie the earlier entry stays.
        if (score > bestScore) {
            bestScore = score;
            best = std::move(image);
        }
    }
    return best;
}

}  // namespace os2::gpi
