/*
 * Writes the part of an area that lies on the surface as 8-bit RGB, one converted row at a time.
 * An empty intersection fails before the file is opened, and the file is closed on every way out.
 */
#include "gpi/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace os2::gpi {

bool writePng(const Surface &surface, const Rect &area, const std::string &path) {
    Rect r = area.intersected(surface.bounds());
    if (r.empty()) return false;
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must be built before setjmp: libpng errors jump back there, and a jump past the vector's
    // construction would skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(r.width()) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(r.width()), static_cast<png_uint_32>(r.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG rows run top to bottom, the surface's bottom to top.
    for (int32_t y = r.top - 1; y >= r.bottom; --y) {
        const uint32_t *src = surface.row(y) + r.left;
        for (int32_t x = 0; x < r.width(); ++x) {
            // Pixels are 0x00RRGGBB, so 0x112233 is stored as the bytes 11, 22, 33.
            row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(src[x] >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing brings out write errors still hidden in the stdio buffer.
    return std::fflush(file.get()) == 0;
}

}  // namespace os2::gpi
