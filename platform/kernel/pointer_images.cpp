/*
 * Draws the built-in pointers and icons in code, so no image resources are needed.
 * systemPointerImage picks a drawing function by SPTR_ value; that function paints on a 32x32
 * Canvas from character art, discs, a triangle or single pixels. Later strokes overwrite earlier
 * ones, so outlines and backgrounds come first. Canvas works from the top row down, and its image
 * method flips the rows and the hotspot into the bottom-up layout of PointerImage.
 */
#include "kernel/pointer_images.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "os2.h"

namespace os2::kernel {

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kClear = 0;
constexpr int kSize = 32;

// A 32x32 image drawn top row first and turned into a PointerImage (row 0
// at the bottom) at the end.
class Canvas {
public:
    Canvas() : px_(kSize * kSize, kClear) {}
    // Pixels outside the canvas are dropped, so shapes may run over the edge without checks of
    // their own.
    void set(int x, int top, uint32_t argb) {
        if (x >= 0 && x < kSize && top >= 0 && top < kSize) px_[top * kSize + x] = argb;
    }
    // Rows of 'X' (black), '.' (white) and anything else (clear).
    void art(std::initializer_list<const char *> rows, int left, int top) {
        int y = top;
        for (const char *row : rows) {
            // Characters other than 'X' and '.' leave the pixel as it is rather than clearing it,
            // which lets a glyph be laid over a coloured disc.
            for (int x = 0; row[x]; ++x)
                if (row[x] == 'X' || row[x] == '.') set(left + x, y, row[x] == 'X' ? kBlack : kWhite);
            ++y;
        }
    }
    // Measures from pixel centres. With centre 16 and radius 15, column 1 on row 16 lies about
    // 14.5 away and is painted, column 0 lies about 15.5 away and is not, so the disc spans
    // columns 1 to 30.
    void disc(double cx, double cy, double r, uint32_t argb) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) set(x, y, argb);
    }
    void triangle(uint32_t fill, uint32_t edge) {
        for (int y = 2; y < 30; ++y) {
            // The half width grows by 0.5 a row: 0 at row 2, where no pixel centre is near enough,
            // 0.5 at row 3, which paints columns 15 and 16, and 13.5 at row 29, which paints
            // columns 2 to 29.
            double half = (y - 2) * 14.0 / 28.0;
            for (int x = 0; x < kSize; ++x) {
                double d = std::abs(x + 0.5 - 16.0);
                // The outer 1.5 pixels of each side and the two bottom rows take the edge colour,
                // the rest the fill.
                if (d <= half) set(x, y, (d > half - 1.5 || y >= 28) ? edge : fill);
            }
        }
    }
    PointerImage image(int hotX, int hotTop, LONG sptr, bool icon) const {
        PointerImage img;
        img.width = img.height = kSize;
        img.argb.resize(kSize * kSize);
        // No pixel of these images inverts the screen; clear pixels are simply transparent.
        img.inverts.assign(kSize * kSize, false);
        // Canvas row 0 is copied to image row 31 and row 31 to row 0.
        for (int top = 0; top < kSize; ++top)
            std::memcpy(&img.argb[(kSize - 1 - top) * kSize], &px_[top * kSize], kSize * sizeof(uint32_t));
        // The hotspot is flipped like the rows: a hot row of 0 becomes y = 31, and 15 becomes 16.
        img.hotspot = POINTL{hotX, kSize - 1 - hotTop};
        img.systemId = sptr;
        img.isIcon = icon;
        return img;
    }

private:
    std::vector<uint32_t> px_;
};

PointerImage arrow() {
    Canvas c;
    // The art starts in the top left corner, so the arrow's tip is pixel (0, 0), the same as the
    // hotspot.
    c.art({"X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X", "X........X",
           "X.....XXXXX", "X..X..X", "X.XX..X", "XX  X..X", "X   X..X", "     X..X", "     X..X", "      XX"},
          0, 0);
    return c.image(0, 0, SPTR_ARROW, false);
}

PointerImage text() {
    Canvas c;
    // The stem is the fourth character of each row; starting at column 12 puts it in column 15,
    // where the hotspot is.
    c.art({"XXX.XXX", " ..X.. ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ",
           "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", " ..X.. ", "XXX.XXX"},
          12, 8);
    return c.image(15, 15, SPTR_TEXT, false);
}

PointerImage wait() {
    Canvas c;
    c.art({"XXXXXXXXXXXXX", "X...........X", " X.........X ", "  X.XXXXX.X  ", "   X.XXX.X   ", "    X.X.X    ",
           "     X.X     ", "    X...X    ", "   X..X..X   ", "  X...X...X  ", " X...XXX...X ", "X..XXXXXXX..X",
           "XXXXXXXXXXXXX"},
          9, 9);
    return c.image(15, 15, SPTR_WAIT, false);
}

PointerImage sizeWE() {
    Canvas c;
    c.art({"    X          X    ", "   XX          XX   ", "  X.X          X.X  ", " X..XXXXXXXXXXXX..X ",
           "X..................X", " X..XXXXXXXXXXXX..X ", "  X.X          X.X  ", "   XX          XX   ",
           "    X          X    "},
          6, 11);
    return c.image(15, 15, SPTR_SIZEWE, false);
}

PointerImage sizeNS() {
    Canvas c;
    c.art({"    X    ", "   X.X   ", "  X...X  ", " X.....X ", "XXXX.XXXX", "   X.X   ", "   X.X   ", "   X.X   ",
           "   X.X   ", "   X.X   ", "   X.X   ", "   X.X   ", "   X.X   ", "   X.X   ", "   X.X   ", "XXXX.XXXX",
           " X.....X ", "  X...X  ", "   X.X   ", "    X    "},
          11, 6);
    return c.image(15, 15, SPTR_SIZENS, false);
}

PointerImage diagonal(bool nwse) {
    Canvas c;
    const char *rows[] = {"XXXXXX       ", "X....X       ", "X...X        ", "X..X.X       ", "X.X X.X      ",
                          "XX   X.X     ", "      X.X    ", "       X.X   ", "        X.X XX", "         X.X.X",
                          "          X..X", "         X...X", "        X....X", "        XXXXXX"};
    int top = 9;
    for (const char *row : rows) {
        // One set of rows serves both diagonals. The first character lands in column 9 for the one
        // and column 22 for its mirror image, and the fourteenth the other way round, so both
        // cover columns 9 to 22.
        for (int x = 0; row[x]; ++x)
            if (row[x] == 'X' || row[x] == '.') c.set(nwse ? 9 + x : 22 - x, top, row[x] == 'X' ? kBlack : kWhite);
        ++top;
    }
    return c.image(15, 15, nwse ? SPTR_SIZENWSE : SPTR_SIZENESW, false);
}

PointerImage move(LONG sptr) {
    Canvas c;
    // The art is 19 columns by 17 rows from (7, 7), so its middle is column 16, row 15. That is
    // why the hotspot differs from the (15, 15) used by the other centred pointers.
    c.art({"         X         ", "        X.X        ", "       X...X       ", "      XXX.XXX      ",
           "        X.X        ", "   X    X.X    X   ", "  XX    X.X    XX  ", " X.XXXXXX.XXXXXX.X ",
           "X.................X", " X.XXXXXX.XXXXXX.X ", "  XX    X.X    XX  ", "   X    X.X    X   ",
           "        X.X        ", "      XXX.XXX      ", "       X...X       ", "        X.X        ",
           "         X         "},
          7, 7);
    return c.image(16, 15, sptr, false);
}

PointerImage illegal() {
    Canvas c;
    c.disc(16, 16, 12, kBlack);
    // The smaller white disc leaves a black ring 3.5 pixels wide.
    c.disc(16, 16, 8.5, kWhite);
    // Adds a bar from upper left to lower right, five pixels wide on each row: columns 6 to 10 on
    // row 8, up to columns 22 to 26 on row 24.
    for (int i = -8; i <= 8; ++i)
        for (int w = -2; w <= 2; ++w) c.set(16 + i + w, 16 + i, kBlack);
    return c.image(15, 15, SPTR_ILLEGAL, false);
}

PointerImage roundIcon(LONG sptr, uint32_t color, std::initializer_list<const char *> glyph) {
    Canvas c;
    // The coloured disc is one pixel smaller in radius, so a thin black rim remains around it.
    c.disc(16, 16, 15, kBlack);
    c.disc(16, 16, 14, color);
    c.art(glyph, 11, 6);
    return c.image(15, 15, sptr, true);
}

PointerImage warningIcon() {
    Canvas c;
    c.triangle(0xFFFFCC00, kBlack);
    // The strokes are the third and fourth characters, which fall in columns 15 and 16, on either
    // side of the triangle's centre line.
    c.art({"  XX  ", "  XX  ", "  XX  ", "  XX  ", "  XX  ", "  XX  ", "  XX  ", "      ", "  XX  ", "  XX  "}, 13, 13);
    return c.image(15, 15, SPTR_ICONWARNING, true);
}

PointerImage appIcon(LONG sptr) {
    Canvas c;
    for (int y = 4; y < 28; ++y)
        for (int x = 3; x < 29; ++x) {
            // A 26 by 24 box with a one-pixel black border; inside it, rows 5 to 8 form a dark
            // blue band above a white body.
            bool edge = y == 4 || y == 27 || x == 3 || x == 28;
            c.set(x, y, edge ? kBlack : (y < 9 ? 0xFF000080 : kWhite));
        }
    return c.image(15, 15, sptr, true);
}

}  // namespace

PointerImage systemPointerImage(LONG sptr) {
    switch (sptr) {
        case SPTR_ARROW: return arrow();
        case SPTR_TEXT: return text();
        case SPTR_WAIT: return wait();
        // Both values share one drawing, and passing `sptr` on keeps systemId true to the value
        // requested.
        case SPTR_SIZE:
        case SPTR_MOVE: return move(sptr);
        case SPTR_SIZENWSE: return diagonal(true);
        case SPTR_SIZENESW: return diagonal(false);
        case SPTR_SIZEWE: return sizeWE();
        case SPTR_SIZENS: return sizeNS();
        case SPTR_ILLEGAL: return illegal();
        case SPTR_ICONERROR:
            return roundIcon(sptr, 0xFFCC0000,
                             {"X        X", ".X      X.", " .X    X. ", "  .X  X.  ", "   .XX.   ", "   .XX.   ",
                              "  .X  X.  ", " .X    X. ", ".X      X.", "X        X"});
        case SPTR_ICONINFORMATION:
            return roundIcon(sptr, 0xFF0000A0,
                             {"    ..    ", "    ..    ", "          ", "   ...    ", "    ..    ", "    ..    ",
                              "    ..    ", "    ..    ", "    ..    ", "   ....   "});
        case SPTR_ICONQUESTION:
            return roundIcon(sptr, 0xFF008000,
                             {"  ......  ", " ..    .. ", "        ..", "       .. ", "     ..   ", "    ..    ",
                              "    ..    ", "          ", "    ..    ", "    ..    "});
        case SPTR_ICONWARNING: return warningIcon();
        case SPTR_APPICON:
        case SPTR_FILE:
        case SPTR_FOLDER:
        case SPTR_MULTFILE:
        case SPTR_PROGRAM: return appIcon(sptr);
        // The default image has width 0, which callers take as "no such pointer".
        default: return PointerImage{};
    }
}

}  // namespace os2::kernel
