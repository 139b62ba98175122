// GPI demo: text in the PM faces, a bevelled panel drawn as areas, a bitmap
// and an icon from the program's own resources, and the system icons.
// `gpi-demo --png FILE` draws once on a headless desktop and saves it.
#define INCL_WIN
#define INCL_GPI
#include <os2.h>
#include <os2test.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Draws a page of text, panels, bitmaps and icons, using image files that it builds in memory. The
// byte helpers put together a bitmap and an icon during static initialisation, and these are
// registered as resources, so paint loads them by number as if they came with the program. main
// creates the main window and one child for each font, stacking the children downwards by their
// measured heights. It then either dispatches messages or paints once and saves the picture.
void put16(Bytes &b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so the bytes come out little-endian: 0x2050C0 is stored as C0 50 20 00.
void put32(Bytes &b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A file header and BITMAPINFOHEADER2 (40 bytes) with its colour table.
void header(Bytes &b, USHORT type, uint32_t cx, uint32_t cy, USHORT bits, const std::vector<uint32_t> &palette,
            uint32_t offBits) {
    // The first five fields make 2 + 4 + 2 + 2 + 4 = 14 bytes. The offsets worked out by the
    // callers rely on this size and on the 40 bytes that follow.
    put16(b, type);
    put32(b, 0);
    put16(b, 0);
    put16(b, 0);
    put32(b, offBits);
    put32(b, 40);
    put32(b, cx);
    put32(b, cy);
    put16(b, 1);
    put16(b, bits);
    // The fields from the length to the bit count take 16 bytes, and these six zeros add 24 to
    // reach the stated 40.
    for (int i = 0; i < 6; ++i) put32(b, 0);
    // A colour written as 0xRRGGBB lands in the file as blue, green, red and a zero byte.
    for (uint32_t c : palette) put32(b, c);
}

// An 8-bit bitmap of a sunset over the sea, as an OS/2 bitmap file.
Bytes sunsetBitmap() {
    // Rows in the file must fill whole groups of 4 bytes. At one byte per pixel 64 does so without
    // padding, but a width such as 62 would need two extra bytes per row.
    const uint32_t w = 64, h = 40;
    std::vector<uint32_t> palette;
    // Entries 0 to 127 keep red at 255 and raise green from 80 to 207, from red to yellow. Entries
    // 128 to 255 are blues, from (20, 0, 120) to (20, 127, 247).
    for (int i = 0; i < 256; ++i) palette.push_back(static_cast<uint32_t>(i < 128 ? (0xFF << 16) | ((80 + i) << 8) | 40 : (20 << 16) | ((i - 128) << 8) | (120 + (i - 128))));
    Bytes file;
    // The pixels start after both headers and 256 colours of 4 bytes: 14 + 40 + 1024 = 1078.
    header(file, BFT_BMAP, w, h, 8, palette, 14 + 40 + 256 * 4);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // Distance from the centre of the sun at (32, 20). Rows are stored from the bottom up,
            // so a small y is low in the picture.
            double sun = std::hypot(double(x) - 32, double(y) - 20);
            // The sea is tested first and so hides the part of the sun below row 16. Its indexes
            // run from 188 to 227, within the blues. The sky climbs 5 entries per row, from 0 at
            // row 16 to 115 at row 39, and the sun takes 127, the brightest warm entry.
            uint8_t index = y < 16 ? static_cast<uint8_t>(128 + ((x * 3 + y * 5) % 40) + 60)
                            : sun < 10 ? 127
                                       : static_cast<uint8_t>(std::min<uint32_t>(126, (y - 16) * 5));
            file.push_back(index);
        }
    return file;
}

// A 32x32 colour icon: a round blue badge with a white "i", transparent
// outside the circle.
Bytes badgeIcon() {
    // One bit per pixel makes 32 / 8 = 4 bytes per mask row.
    const uint32_t n = 32, stride = 4;
    // The mask holds two 32-row halves in 256 bytes. The first stays zero, and the second decides
    // what is transparent.
    Bytes maskBits(stride * n * 2, 0), colorBits;
    for (uint32_t y = 0; y < n; ++y)
        for (uint32_t x = 0; x < n; ++x) {
            // 15.5 is the middle of pixels 0 to 31, so the circle is symmetrical. Corner (0, 0) is
            // about 21.9 away and stays outside.
            bool inside = std::hypot(x - 15.5, y - 15.5) <= 15.0;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the second byte of its
            // row.
            if (!inside) maskBits[(y + n) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));  // AND: transparent
        }
    for (uint32_t y = 0; y < n; ++y)
        for (uint32_t x = 0; x < n; x += 2) {
            auto at = [&](uint32_t px) {
                // Rows go upwards, so the dot at 23 to 26 sits above the stem at 6 to 19.
                bool stem = px >= 14 && px <= 17 && y >= 6 && y <= 19, dot = px >= 14 && px <= 17 && y >= 23 && y <= 26;
                // Index 1 is white and 2 is blue. Pixels outside the circle get blue as well, but
                // the mask hides them.
                return static_cast<uint8_t>(stem || dot ? 1 : 2);
            };
            // Two pixels share a byte, the left one in the high half, giving 16 bytes per row with
            // no padding.
            colorBits.push_back(static_cast<uint8_t>((at(x) << 4) | at(x + 1)));
        }
    Bytes file;
    const std::vector<uint32_t> mono = {0x000000, 0xFFFFFF}, colors = {0x000000, 0xFFFFFF, 0x2050C0, 0};
    // Both headers with their colour tables come before any pixels: 108 + 8 + 64 = 180 bytes.
    const uint32_t headers = 2 * (14 + 40) + 2 * 4 + 16 * 4;
    // The height is doubled because this bitmap stacks both halves of the mask.
    header(file, BFT_COLORICON, n, 2 * n, 1, mono, headers);
    std::vector<uint32_t> sixteen = colors;
    // A 4-bit bitmap has 16 table entries, and the 64 bytes counted above depend on all of them
    // being written.
    sixteen.resize(16, 0);
    // The colour pixels follow the 256 mask bytes, at 180 + 256 = 436, so the two insertions below
    // have to keep this order.
    header(file, BFT_COLORICON, n, n, 4, sixteen, headers + static_cast<uint32_t>(maskBits.size()));
    file.insert(file.end(), maskBits.begin(), maskBits.end());
    file.insert(file.end(), colorBits.begin(), colorBits.end());
    return file;
}

// Both images must be defined above kResources, since initialisation follows the order of
// definition within a source file.
const Bytes kSunset = sunsetBitmap();
const Bytes kBadge = badgeIcon();
// The numbers 600 and 1 are the ones paint passes to GpiLoadBitmap and WinLoadPointer.
const RESOURCEDEF kResources[] = {
    os2res::fileResource(RT_BITMAP, 600, kSunset),
    os2res::fileResource(RT_POINTER, 1, kBadge),
};
const os2res::ModuleResources kRegistered(NULLHANDLE, kResources);

// A status-bar style bevel: top-left band in `a`, bottom-right band in `b`.
void bevel(HPS hps, LONG x, LONG y, LONG cx, LONG cy, LONG d, LONG a, LONG b) {
    LONG k = d == 1 ? 1 : 2;
    // Six corners of an L along the left and top edges, outer side first and then back along the
    // inner side d - 1 pixels further in. With d = 1 both sides coincide: for the first panel in
    // paint they lie on x = 12 and y = 35, leaving a band one pixel wide.
    const POINTL top[] = {{x, y + 1}, {x, y + cy - 1}, {x + cx - k, y + cy - 1}, {x + cx - k - d + 1, y + cy - d},
                          {x + d - 1, y + cy - d}, {x + d - 1, y + d}};
    const POINTL bottom[] = {{x + 1, y}, {x + cx - 1, y}, {x + cx - 1, y + cy - 2}, {x + cx - d, y + cy - d - 1},
                             {x + cx - d, y + d - 1}, {x + d, y + d - 1}};
    for (auto [pts, color] : {std::pair{top, a}, std::pair{bottom, b}}) {
        GpiSetColor(hps, color);
        GpiBeginArea(hps, BA_NOBOUNDARY);
        GpiMove(hps, const_cast<PPOINTL>(&pts[0]));
        // The first corner is the starting point, so 5 of the 6 remain to be joined. Closing the
        // area adds the last side.
        GpiPolyLine(hps, 5, const_cast<PPOINTL>(&pts[1]));
        GpiEndArea(hps);
    }
}

const char *const kFonts[] = {"9.WarpSans", "9.WarpSans Bold", "8.Helv", "10.Tms Rmn Italic", "10.Courier",
                              "5.System VIO", "10.System VIO", "10.System Proportional Underscore"};

// A line of sample text in the window's own font (its PP_FONTNAMESIZE,
// which is also its window text).
MRESULT EXPENTRY fontLineProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    // From here on colours are plain 0xRRGGBB values. This has to come before the fill, which
    // already uses one.
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    WinFillRect(hps, &all, 0xCCCCCC);
    char font[64] = {}, text[160];
    WinQueryWindowText(hwnd, sizeof font, font);
    FONTMETRICS fm;
    // Gives the metrics of the font this window was given through its presentation parameter.
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    // The second name has its u umlaut as two UTF-8 bytes, the third as the single code page byte
    // 0x81, so the line exercises both forms.
    std::snprintf(text, sizeof text, "%s \xE2\x80\x94 M\xC3\xBCller, M\x81ller 0123 (%ld px)", font,
                  static_cast<long>(fm.lMaxBaselineExt));
    WinDrawText(hps, -1, text, &all, 0x000000, 0, DT_LEFT | DT_VCENTER);
    WinEndPaint(hps);
    return nullptr;
}

void paint(HWND hwnd) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    WinFillRect(hps, &all, 0xCCCCCC);

    // A sunken panel and an etched one, as the status bar draws them.
    bevel(hps, 12, 12, 300, 24, 1, 0x808080, 0xFFFFFF);
    RECTL inner{16, 14, 308, 34};
    WinDrawText(hps, -1, const_cast<PCH>("Status line with a ~mnemonic"), &inner, 0x000000, 0, DT_VCENTER | DT_MNEMONIC);
    // Two bevels make the groove. The second starts 2 pixels further in on each side, hence 296 by
    // 20 instead of 300 by 24, and swaps dark and light.
    bevel(hps, 12, 44, 300, 24, 2, 0x808080, 0xFFFFFF);
    bevel(hps, 14, 46, 296, 20, 2, 0xFFFFFF, 0x808080);
    RECTL disabled{20, 48, 300, 64};
    WinDrawText(hps, -1, const_cast<PCH>("Halftoned (disabled) text"), &disabled, 0x000000, 0, DT_VCENTER | DT_HALFTONE);

    // The bitmap and the icon from resources, then the system icons.
    HBITMAP hbm = GpiLoadBitmap(hps, NULLHANDLE, 600, 0, 0);
    POINTL at{340, 12};
    WinDrawBitmap(hps, hbm, nullptr, &at, 0, 0, DBM_NORMAL);
    RECTL stretched{410, 12, 538, 92};
    // With DBM_STRETCH the last pointer is read as a whole target rectangle instead of a point,
    // hence the cast. The target is 128 by 80, twice the bitmap's 64 by 40.
    WinDrawBitmap(hps, hbm, nullptr, reinterpret_cast<PPOINTL>(&stretched), 0, 0, DBM_STRETCH);
    // The bitmap and the badge are loaded anew at each paint, so they have to be released here as
    // well.
    GpiDeleteBitmap(hbm);
    HPOINTER badge = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 1);
    WinDrawPointer(hps, 340, 60, badge, DP_NORMAL);
    WinDrawPointer(hps, 376, 60, badge, DP_HALFTONED);
    WinDestroyPointer(badge);
    LONG x = 340;
    for (LONG id : {SPTR_ICONINFORMATION, SPTR_ICONQUESTION, SPTR_ICONWARNING, SPTR_ICONERROR}) {
        // FALSE asks for the system's own pointer and not a copy, so it must not be destroyed like
        // the badge.
        WinDrawPointer(hps, x, 100, WinQuerySysPointer(HWND_DESKTOP, id, FALSE), DP_NORMAL);
        x += 40;
    }
    WinEndPaint(hps);
}

MRESULT EXPENTRY demoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT:
            paint(hwnd);
            return nullptr;
        case WM_CHAR:
            // The key code in mp2 counts only when KC_VIRTUALKEY is set.
            if ((SHORT1FROMMP(mp1) & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_ESC) WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
            return reinterpret_cast<MRESULT>(TRUE);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char **argv) {
    const char *png = argc == 3 && std::strcmp(argv[1], "--png") == 0 ? argv[2] : nullptr;
    // The headless desktop gets exactly the size of the window, which then fills the picture from
    // corner (0, 0).
    const LONG cx = 560, cy = 330;
    if (png && !PmtStartHeadless(cx, cy)) return 1;
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "GpiDemo", demoProc, CS_SIZEREDRAW, 0);
    WinRegisterClass(hab, "FontLine", fontLineProc, 0, 0);
    LONG x = png ? 0 : (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - cx) / 2;
    LONG y = png ? 0 : (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - cy) / 2;
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, "GpiDemo", "GPI demo", WS_VISIBLE, x, y, cx, cy, NULLHANDLE, HWND_TOP, 1,
                                nullptr, nullptr);
    // Lines are stacked from the top, and y grows upwards, so lineY falls with each font.
    LONG lineY = cy - 8;
    for (const char *font : kFonts) {
        // The height of 1 is provisional, because the real one is known only after the font is set
        // and measured.
        HWND line = WinCreateWindow(hwnd, "FontLine", font, WS_VISIBLE, 12, 0, cx - 24, 1, hwnd, HWND_TOP, 0, nullptr, nullptr);
        // The length includes the closing zero. The font must be set before WinGetPS, or the
        // metrics would belong to another font.
        WinSetPresParam(line, PP_FONTNAMESIZE, static_cast<ULONG>(std::strlen(font) + 1), const_cast<char *>(font));
        HPS hps = WinGetPS(line);
        FONTMETRICS fm;
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        WinReleasePS(hps);
        // A font 16 pixels high takes 18, moving the lower edge from 322 to 304 for the first
        // line.
        lineY -= fm.lMaxBaselineExt + 2;
        WinSetWindowPos(line, HWND_TOP, 12, lineY, cx - 24, fm.lMaxBaselineExt + 2, SWP_MOVE | SWP_SIZE);
    }
    // Without the focus the window would not receive the Esc key.
    WinSetFocus(HWND_DESKTOP, hwnd);
    int rc = 0;
    if (png) {
        PmtRunUntilIdle();
        rc = PmtSavePng(png) ? 0 : 1;
    } else {
        QMSG qmsg;
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    }
    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return rc;
}
