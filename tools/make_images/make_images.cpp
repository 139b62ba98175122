// make_images: turns the program's image sources (text pixel maps with a
// colour legend, queldo/res/images/*.img) into OS/2 bitmap and pointer
// files, written as byte arrays in one C++ source together with the
// function that registers them as the program's resources.
//
//   make_images OUTPUT.cpp [--png-dir DIR] SOURCE.img...
//
// A source names its resource and format in a few header lines, then gives
// its pixels, top row first, one legend character per pixel:
//
//   # what the image shows (comment lines start with '#')
//   bitmap 100           (or: icon 1, pointer 2)
//   size 18 18           (the image's size in pixels)
//   bits 4               (bits per pixel of the colour bitmap: 1, 4 or 8)
//   rle8                 (optional, 8 bits only: run-length encoded)
//   scale 2              (optional: each map pixel becomes 2 x 2)
//   hotspot 0 0          (optional, pointers: from the lower left)
//   palette warp16.pal   (legend lines from a file beside the source)
//   colour R 255 0 0     (a legend character and its colour)
//   colour - transparent (icons and pointers: a see-through pixel)
//   pixels
//   ...
//
// The colour table lists the legend's colours in the order they are
// declared; it is padded to the full 2^bits entries.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Values of the OS/2 bitmap formats.
constexpr uint16_t kTypeBitmap = 0x4D42;        // 'BM'
// put16 stores the low byte first, so 0x4943 becomes the bytes 0x43 0x49, which read "CI" in the
// file.
constexpr uint16_t kTypeColorIcon = 0x4943;     // 'CI'
constexpr uint16_t kTypeColorPointer = 0x5043;  // 'CP'
constexpr uint32_t kFileHeaderSize = 14;        // BITMAPFILEHEADER2 without its info header
constexpr uint32_t kInfoHeaderSize = 64;        // BITMAPINFOHEADER2
constexpr uint32_t kCompressionRle8 = 1;        // BCA_RLE8
constexpr uint32_t kResourcePointer = 1, kResourceBitmap = 2;

// Icon and Pointer share one file layout and one id space; they differ only in the type word that
// pointerFile picks.
enum class Kind { Bitmap, Icon, Pointer };

// Width and height are the finished size, after scaling. The zero defaults make readSource reject
// a source that lacks its size or bits line.
struct Image {
    std::string stem;  // the source's file name without extension
    Kind kind = Kind::Bitmap;
    uint32_t id = 0;
    int width = 0, height = 0, bits = 0, scale = 1;
    int hotspotX = 0, hotspotY = 0;
    bool rle8 = false;
    // A colour's position here is its pixel index. readSource holds the count to 2^bits, so
    // putHeader drops no colour.
    std::vector<uint32_t> palette;  // 0xRRGGBB
    // Per pixel, row 0 at the bottom: the palette index, or -1 for a
    // transparent pixel.
    std::vector<int> pixels;
};

[[noreturn]] void fail(const fs::path &file, int line, const std::string &why) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + why);
}

// One legend serves a source and the palette files it names, so a character may be declared only
// once across all of them.
struct Legend {
    std::map<char, int> index;  // legend character to palette index, -1 transparent
};

// Expects the stream just after the word "colour", and appends to both the palette and the legend
// so that their indexes agree.
void readLegendLine(std::istringstream &in, const fs::path &file, int line, Image &image, Legend &legend) {
    std::string symbol, first;
    in >> symbol >> first;
    if (symbol.size() != 1 || symbol[0] == '#') fail(file, line, "a legend character is one character other than '#'");
    if (legend.index.contains(symbol[0])) fail(file, line, "legend character declared twice");
    if (first == "transparent") {
        // Kind::Bitmap is the default, so the icon or pointer line has to come before a
        // transparent legend line.
        if (image.kind == Kind::Bitmap) fail(file, line, "a bitmap has no transparent pixels");
        legend.index[symbol[0]] = -1;
        return;
    }
    int r = -1, g = -1, b = -1;
    // The first value was read as a word because it could have been "transparent"; only now is it
    // turned into a number.
    std::istringstream(first) >> r;
    if (!(in >> g >> b) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        fail(file, line, "a colour is three values 0 to 255");
    // The palette's size before the push is the new colour's index: the first colour gets 0, the
    // next 1. A transparent character takes no entry.
    legend.index[symbol[0]] = static_cast<int>(image.palette.size());
    // 255 128 0 becomes 0xFF8000; put32 later writes that as 00 80 FF 00, that is blue, green, red
    // and a zero byte.
    image.palette.push_back((uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b));
}

// Colours join the same palette as the source's own, so the place of the palette line among the
// colour lines decides the indexes. Errors carry the palette file's line numbers.
void readPalette(const fs::path &file, Image &image, Legend &legend) {
    std::ifstream in(file);
    if (!in) fail(file, 0, "cannot open");
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream words(text);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        if (word != "colour") fail(file, line, "a palette holds only colour lines");
        readLegendLine(words, file, line, image, legend);
    }
}

// Works in three stages: header lines, checks on the header as a whole, then the pixel map, which
// is flipped and enlarged into image.pixels. The writers index with the result without checking it
// again.
Image readSource(const fs::path &file) {
    std::ifstream in(file);
    if (!in) fail(file, 0, "cannot open");
    Image image;
    image.stem = file.stem().string();
    Legend legend;
    bool named = false;
    std::string text;
    int line = 0;
    // Ends at the "pixels" line or at the end of the file; in the latter case no rows follow and
    // the row count check below reports it.
    while (std::getline(in, text)) {
        ++line;
        std::istringstream words(text);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "bitmap" || word == "icon" || word == "pointer") {
            image.kind = word == "bitmap" ? Kind::Bitmap : word == "icon" ? Kind::Icon : Kind::Pointer;
            // A missing or unreadable id leaves named false, which is reported once the header has
            // been read.
            named = static_cast<bool>(words >> image.id);
        } else if (word == "size") {
            words >> image.width >> image.height;
        } else if (word == "bits") {
            words >> image.bits;
        } else if (word == "rle8") {
            image.rle8 = true;
        } else if (word == "scale") {
            words >> image.scale;
        } else if (word == "hotspot") {
            words >> image.hotspotX >> image.hotspotY;
        } else if (word == "palette") {
            std::string name;
            words >> name;
            readPalette(file.parent_path() / name, image, legend);
        } else if (word == "colour") {
            readLegendLine(words, file, line, image, legend);
        } else if (word == "pixels") {
            break;
        } else {
            fail(file, line, "unknown header line '" + word + "'");
        }
    }
    // These checks wait until the header is complete because its lines may come in a different
    // order, for example rle8 before bits.
    if (!named) fail(file, line, "no resource line (bitmap, icon or pointer with an id)");
    if (image.bits != 1 && image.bits != 4 && image.bits != 8) fail(file, line, "bits must be 1, 4 or 8");
    if (image.rle8 && image.bits != 8) fail(file, line, "rle8 needs 8 bits per pixel");
    // The scale is tested first, so a scale of 0 ends the condition before it can be used as a
    // divisor.
    if (image.scale < 1 || image.width <= 0 || image.height <= 0 || image.width % image.scale ||
        image.height % image.scale)
        fail(file, line, "the size must be a positive multiple of the scale");
    if (image.palette.size() > (size_t(1) << image.bits)) fail(file, line, "more colours than the bits can index");
    // Size 36 36 with scale 2 needs a map of 18 rows of 18 characters.
    const int mapWidth = image.width / image.scale, mapHeight = image.height / image.scale;
    std::vector<std::string> rows;
    while (std::getline(in, text)) {
        ++line;
        // Blank lines are allowed only after the last row; earlier ones count as rows of the wrong
        // width. Comments are not skipped here, and a space is a pixel like other characters.
        if (text.empty() && static_cast<int>(rows.size()) == mapHeight) continue;
        if (static_cast<int>(text.size()) != mapWidth)
            fail(file, line, "a pixel row has " + std::to_string(text.size()) + " pixels, not " + std::to_string(mapWidth));
        rows.push_back(text);
    }
    if (static_cast<int>(rows.size()) != mapHeight)
        fail(file, line, "the map has " + std::to_string(rows.size()) + " rows, not " + std::to_string(mapHeight));
    image.pixels.resize(size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The map starts at the top and the image at the bottom, so rows are taken in reverse.
            // With height 4 and scale 2, y 0 and 1 read map row 1, and y 2 and 3 read map row 0.
            char c = rows[size_t(mapHeight - 1 - y / image.scale)][size_t(x / image.scale)];
            auto it = legend.index.find(c);
            if (it == legend.index.end()) fail(file, 0, std::string("pixel '") + c + "' is not in the legend");
            image.pixels[size_t(y) * image.width + x] = it->second;
        }
    return image;
}

using Bytes = std::vector<uint8_t>;

// Little-endian, and bits above the low 16 are dropped: 0x4D42 is written as 42 4D.
void put16(Bytes &b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes &b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// BITMAPFILEHEADER2 with its BITMAPINFOHEADER2 and colour table.
void putHeader(Bytes &b, uint16_t type, const Image &image, uint32_t cy, int bits, const std::vector<uint32_t> &palette,
               uint32_t offBits, uint32_t compression, uint32_t imageSize, uint32_t colorsImportant) {
    // The height is passed separately from the image because the mask of a pointer is twice as
    // high. The fields must stay in this order, since the reader finds them by position alone.
    put16(b, type);
    // The structure's size, 14 + 64 = 78; the colour table behind it is not counted.
    put32(b, kFileHeaderSize + kInfoHeaderSize);
    put16(b, static_cast<uint32_t>(image.hotspotX));
    put16(b, static_cast<uint32_t>(image.hotspotY));
    // Counted from the start of the whole file, not from this header, which matters for the second
    // header of a pointer.
    put32(b, offBits);
    put32(b, kInfoHeaderSize);
    put32(b, static_cast<uint32_t>(image.width));
    put32(b, cy);
    put16(b, 1);
    put16(b, static_cast<uint32_t>(bits));
    put32(b, compression);
    put32(b, imageSize);
    put32(b, 0);  // resolutions
    put32(b, 0);
    put32(b, 0);  // colours used: the whole table
    put32(b, colorsImportant);
    // These 24 bytes bring the info header to the 64 that its size field states.
    for (int i = 0; i < 6; ++i) put32(b, 0);  // units, recording, rendering, sizes, encoding, identifier
    // Always writes 2^bits entries, with black for the unused ones. The offsets computed by
    // bitmapFile and pointerFile rely on this exact length.
    for (size_t i = 0; i < (size_t(1) << bits); ++i) put32(b, i < palette.size() ? palette[i] : 0);
}

// Rounds up to whole 32-bit words: 18 pixels of 4 bits are 72 bits, (72 + 31) / 32 = 3 words, so
// 12 bytes.
size_t rowBytes(int width, int bits) { return (size_t(width) * bits + 31) / 32 * 4; }

// Uncompressed rows, bottom row first, each padded to four bytes.
Bytes packRows(const std::vector<int> &indexes, int width, int height, int bits) {
    // Must start as zeros: pixels are merged in with OR, and the padding is never written.
    Bytes out(rowBytes(width, bits) * height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t *row = out.data() + rowBytes(width, bits) * y;
        for (int x = 0; x < width; ++x) {
            // A transparent -1 is stored as index 0; the mask built in pointerFile is what marks
            // the pixel as see-through.
            auto v = static_cast<uint8_t>(std::max(indexes[size_t(y) * width + x], 0));
            int bit = x * bits;
            // The leftmost pixel takes the highest bits. With 4 bits, x = 1 starts at bit 4 and
            // shifts by 8 - 4 - 4 = 0, into the low half of byte 0; with 1 bit, x = 10 goes to
            // byte 1, shifted by 5.
            row[bit / 8] |= static_cast<uint8_t>(v << (8 - bits - bit % 8));
        }
    }
    return out;
}

// BCA_RLE8: runs of a repeated index as (count, index); other stretches of
// three or more as absolute runs (0, count, indexes, padded to an even
// length); rows separated by end-of-line (0, 0), ended by (0, 1).
Bytes encodeRle8(const std::vector<int> &indexes, int width, int height) {
    // For example, the row 5 5 5 7 8 4 9 9 becomes 03 05, then 00 03 07 08 04 00, then 02 09,
    // followed by its end marker. Runs never cross from one row into the next.
    Bytes out;
    for (int y = 0; y < height; ++y) {
        const int *row = indexes.data() + size_t(y) * width;
        int x = 0;
        while (x < width) {
            // Counts are single bytes, so a run stops at 255 and the rest of a longer one starts a
            // new pair.
            int run = 1;
            while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
            if (run >= 2) {
                out.push_back(static_cast<uint8_t>(run));
                out.push_back(static_cast<uint8_t>(row[x]));
                x += run;
                continue;
            }
            int literal = 1;
            // Grows the stretch until the next two pixels are equal, which leaves that pair to be
            // coded as a run on the next pass.
            while (x + literal < width && literal < 255 &&
                   !(x + literal + 1 < width && row[x + literal] == row[x + literal + 1]))
                ++literal;
            // After a zero byte, the values 0, 1 and 2 are escape codes in RLE8, so one or two
            // single pixels cannot be an absolute run and are written as runs of length 1.
            if (literal < 3) {
                for (int k = 0; k < literal; ++k) {
                    out.push_back(1);
                    out.push_back(static_cast<uint8_t>(row[x + k]));
                }
            } else {
                out.push_back(0);
                out.push_back(static_cast<uint8_t>(literal));
                for (int k = 0; k < literal; ++k) out.push_back(static_cast<uint8_t>(row[x + k]));
                if (literal & 1) out.push_back(0);
            }
            x += literal;
        }
        out.push_back(0);
        // The last row gets the end-of-bitmap code in place of its end-of-line, not in addition to
        // it.
        out.push_back(y + 1 < height ? 0 : 1);
    }
    return out;
}

Bytes bitmapFile(const Image &image) {
    // Encoded before the header is written, because the header states the size of this data.
    Bytes bits = image.rle8 ? encodeRle8(image.pixels, image.width, image.height)
                            : packRows(image.pixels, image.width, image.height, image.bits);
    // The table takes 4 bytes for each of 2^bits colours: at 4 bits the pixels start at 14 + 64 +
    // 64 = 142.
    const uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + (4u << image.bits);
    Bytes file;
    putHeader(file, kTypeBitmap, image, static_cast<uint32_t>(image.height), image.bits, image.palette, offBits,
              image.rle8 ? kCompressionRle8 : 0, static_cast<uint32_t>(bits.size()),
              static_cast<uint32_t>(image.palette.size()));
    file.insert(file.end(), bits.begin(), bits.end());
    return file;
}

// A colour icon or pointer: the mask bitmap (XOR rows, then AND rows, at
// double height, two colours) and the colour bitmap, headers first.
Bytes pointerFile(const Image &image) {
    const int w = image.width, h = image.height;
    // The lower h rows, the XOR half, stay 0. A transparent pixel sets its AND bit h rows further
    // up, so the screen shows through; an opaque one leaves it 0.
    std::vector<int> mask(size_t(w) * h * 2, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.pixels[size_t(y) * w + x] < 0) mask[size_t(y + h) * w + x] = 1;
    Bytes maskBits = packRows(mask, w, 2 * h, 1), colorBits = packRows(image.pixels, w, h, image.bits);
    const uint16_t type = image.kind == Kind::Icon ? kTypeColorIcon : kTypeColorPointer;
    // Both headers with their tables come before any pixels. At 4 bits that is 2 * 78 + 8 + 64 =
    // 228, where the mask starts; a 32 x 32 image has 256 mask bytes, so its colours start at 484.
    const uint32_t headers = 2 * (kFileHeaderSize + kInfoHeaderSize) + 2 * 4 + (4u << image.bits);
    Bytes file;
    putHeader(file, type, image, static_cast<uint32_t>(2 * h), 1, {0x000000, 0xFFFFFF}, headers, 0,
              static_cast<uint32_t>(maskBits.size()), 2);
    putHeader(file, type, image, static_cast<uint32_t>(h), image.bits, image.palette,
              headers + static_cast<uint32_t>(maskBits.size()), 0, static_cast<uint32_t>(colorBits.size()),
              static_cast<uint32_t>(image.palette.size()));
    // The mask goes first, as the two offsets above assume.
    file.insert(file.end(), maskBits.begin(), maskBits.end());
    file.insert(file.end(), colorBits.begin(), colorBits.end());
    return file;
}

void writePng(const Image &image, const fs::path &path) {
    FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so the clean-up for a failed write is
    // here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        throw std::runtime_error("cannot write " + path.string());
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(image.width) * 4);
    // PNG stores the top row first, while row 0 of the image is the bottom one, hence the
    // countdown.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            int index = image.pixels[size_t(y) * image.width + x];
            uint32_t rgb = index < 0 ? 0 : image.palette[size_t(index)];
            png_byte *p = &row[size_t(x) * 4];
            p[0] = static_cast<png_byte>(rgb >> 16);
            p[1] = static_cast<png_byte>(rgb >> 8);
            p[2] = static_cast<png_byte>(rgb);
            // Alpha is either 0 or 255; a transparent pixel also has its colour set to black.
            p[3] = index < 0 ? 0 : 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// Icons and pointers share a prefix, so icon 1 and pointer 1 would both be kPointer1; main rejects
// such a pair before this is used.
std::string arrayName(const Image &image) {
    return (image.kind == Kind::Bitmap ? "kBitmap" : "kPointer") + std::to_string(image.id);
}

void writeSource(const fs::path &path, std::vector<Image> images) {
    // false sorts before true, so icons and pointers come first and bitmaps after them, each group
    // by id. The output therefore does not depend on the order of the arguments.
    std::sort(images.begin(), images.end(), [](const Image &a, const Image &b) {
        return std::pair(a.kind == Kind::Bitmap, a.id) < std::pair(b.kind == Kind::Bitmap, b.id);
    });
    // The text is built in memory first, so the output file is opened only when all images have
    // been encoded.
    std::ostringstream out;
    out << "// Generated by make_images from the sources in queldo/res/images; edit those, not this file.\n"
           "#include \"res/image_resources.h\"\n\n"
           "#include <cstdint>\n\n"
           "namespace {\n\n";
    for (const Image &image : images) {
        Bytes bytes = image.kind == Kind::Bitmap ? bitmapFile(image) : pointerFile(image);
        out << "// " << image.stem << ".img\n"
            << "const uint8_t " << arrayName(image) << "[] = {";
        for (size_t i = 0; i < bytes.size(); ++i)
            out << (i % 16 ? " " : "\n    ") << "0x" << "0123456789ABCDEF"[bytes[i] >> 4]
                << "0123456789ABCDEF"[bytes[i] & 15] << ",";
        out << "\n};\n\n";
    }
    out << "const RESOURCEDEF kImageResources[] = {\n";
    for (const Image &image : images)
        out << "    os2res::fileResource(" << (image.kind == Kind::Bitmap ? "RT_BITMAP" : "RT_POINTER") << ", "
            << image.id << ", " << arrayName(image) << "),\n";
    out << "};\n\n"
           "}  // namespace\n\n"
           "BOOL registerImageResources(void) {\n"
           "    return PmrRegisterResources(NULLHANDLE, kImageResources, sizeof kImageResources / sizeof kImageResources[0]);\n"
           "}\n";
    std::ofstream file(path);
    file << out.str();
    // A file that could not be opened fails the write as well, so this test catches that too.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc < 3) {
        std::cerr << "usage: make_images OUTPUT.cpp [--png-dir DIR] SOURCE.img...\n";
        return 2;
    }
    try {
        fs::path output = argv[1], pngDir;
        std::vector<Image> images;
        // Maps a resource to the argument that defined it, for the error message. Bitmap 1 and
        // icon 1 can exist together; icon 1 and pointer 1 cannot.
        std::map<std::pair<bool, uint32_t>, std::string> seen;
        for (int i = 2; i < argc; ++i) {
            if (std::string(argv[i]) == "--png-dir" && i + 1 < argc) {
                pngDir = argv[++i];
                continue;
            }
            // Every source is read before anything is written, so an error in one of them leaves
            // an existing output file as it was.
            Image image = readSource(argv[i]);
            auto key = std::pair(image.kind == Kind::Bitmap, image.id);
            if (seen.contains(key)) throw std::runtime_error(std::string(argv[i]) + ": same resource as " + seen[key]);
            seen[key] = argv[i];
            images.push_back(std::move(image));
        }
        // The PNG files have to be written before writeSource, because the images are moved into
        // that call.
        if (!pngDir.empty()) {
            fs::create_directories(pngDir);
            for (const Image &image : images) writePng(image, pngDir / (image.stem + ".png"));
        }
        writeSource(output, std::move(images));
    } catch (const std::exception &e) {
        std::cerr << "make_images: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
