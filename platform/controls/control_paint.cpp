#include "controls/control_paint.h"

#include <algorithm>
#include <cctype>

namespace os2::controls {

MRESULT notifyOwner(HWND hwnd, USHORT code, MPARAM mp2) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    if (!owner) return nullptr;
    return WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), mp2);
}

LONG presColor(HWND hwnd, ULONG ppRgb, ULONG ppIndex, LONG sysColor) {
    LONG rgb = 0;
    if (WinQueryPresParam(hwnd, ppRgb, ppIndex, nullptr, sizeof rgb, &rgb, QPF_ID2COLORINDEX) == sizeof rgb)
        return rgb;
    return WinQuerySysColor(HWND_DESKTOP, sysColor, 0);
}

Palette paletteOf(HWND hwnd, LONG sysBack) {
    return Palette{
        presColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT),
        presColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, sysBack),
        presColor(hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX, SYSCLR_HILITEFOREGROUND),
        presColor(hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX, SYSCLR_HILITEBACKGROUND),
        presColor(hwnd, PP_DISABLEDFOREGROUNDCOLOR, PP_DISABLEDFOREGROUNDCOLORINDEX, SYSCLR_MENUDISABLEDTEXT),
    };
}

void useRgb(HPS hps) { GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr); }

PaintScope::PaintScope(HWND hwnd) : hps_(WinBeginPaint(hwnd, 0, &update_)) { useRgb(hps_); }
PaintScope::~PaintScope() { WinEndPaint(hps_); }

void fillRect(HPS hps, const RECTL &r, LONG rgb) {
    if (r.xRight <= r.xLeft || r.yTop <= r.yBottom) return;
    RECTL copy = r;
    WinFillRect(hps, &copy, rgb);
}

RECTL shrink(const RECTL &r, LONG by) { return RECTL{r.xLeft + by, r.yBottom + by, r.xRight - by, r.yTop - by}; }

bool contains(const RECTL &r, LONG x, LONG y) { return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop; }

void drawEdge(HPS hps, const RECTL &r, bool raised, LONG width) {
    const LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
    const LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    const LONG topLeft = raised ? light : dark, bottomRight = raised ? dark : light;
    for (LONG i = 0; i < width; ++i) {
        RECTL e = shrink(r, i);
        fillRect(hps, {e.xLeft, e.yTop - 1, e.xRight, e.yTop}, topLeft);
        fillRect(hps, {e.xLeft, e.yBottom, e.xLeft + 1, e.yTop}, topLeft);
        fillRect(hps, {e.xLeft + 1, e.yBottom, e.xRight, e.yBottom + 1}, bottomRight);
        fillRect(hps, {e.xRight - 1, e.yBottom + 1, e.xRight, e.yTop - 1}, bottomRight);
    }
}

void drawFrame(HPS hps, const RECTL &r, LONG rgb) {
    fillRect(hps, {r.xLeft, r.yTop - 1, r.xRight, r.yTop}, rgb);
    fillRect(hps, {r.xLeft, r.yBottom, r.xRight, r.yBottom + 1}, rgb);
    fillRect(hps, {r.xLeft, r.yBottom, r.xLeft + 1, r.yTop}, rgb);
    fillRect(hps, {r.xRight - 1, r.yBottom, r.xRight, r.yTop}, rgb);
}

void drawFocusRect(HPS hps, const RECTL &r, LONG rgb) {
    for (LONG x = r.xLeft; x < r.xRight; x += 2) {
        fillRect(hps, {x, r.yBottom, x + 1, r.yBottom + 1}, rgb);
        fillRect(hps, {x, r.yTop - 1, x + 1, r.yTop}, rgb);
    }
    for (LONG y = r.yBottom; y < r.yTop; y += 2) {
        fillRect(hps, {r.xLeft, y, r.xLeft + 1, y + 1}, rgb);
        fillRect(hps, {r.xRight - 1, y, r.xRight, y + 1}, rgb);
    }
}

void drawArrow(HPS hps, const RECTL &r, Arrow dir, LONG rgb) {
    const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
    const LONG size = std::max<LONG>(2, std::min(w, h) / 3);  // rows of the triangle
    const LONG cx = r.xLeft + w / 2, cy = r.yBottom + h / 2;
    for (LONG i = 0; i < size; ++i) {
        switch (dir) {
            case Arrow::Up: fillRect(hps, {cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1}, rgb); break;
            case Arrow::Down: fillRect(hps, {cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}, rgb); break;
            case Arrow::Left: fillRect(hps, {cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}, rgb); break;
            case Arrow::Right: fillRect(hps, {cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1}, rgb); break;
        }
    }
}

FontBox fontBox(HPS hps) {
    FONTMETRICS fm{};
    if (!GpiQueryFontMetrics(hps, sizeof fm, &fm)) return FontBox{16, 4, 7};
    return FontBox{std::max<LONG>(1, fm.lMaxBaselineExt), fm.lMaxDescender, std::max<LONG>(1, fm.lAveCharWidth)};
}

std::vector<LONG> bytePositions(HPS hps, std::string_view text) {
    std::vector<POINTL> points(text.size() + 1);
    std::vector<LONG> x(text.size() + 1, 0);
    if (text.empty()) return x;
    if (!GpiQueryCharStringPos(hps, 0, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()), nullptr,
                               points.data()))
        return x;
    for (size_t i = 0; i < points.size(); ++i) x[i] = points[i].x - points[0].x;
    return x;
}

LONG textWidth(HPS hps, std::string_view text) {
    if (text.empty()) return 0;
    POINTL box[TXTBOX_COUNT];
    if (!GpiQueryTextBox(hps, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()), TXTBOX_COUNT, box))
        return 0;
    return box[TXTBOX_CONCAT].x;
}

void drawText(HPS hps, LONG x, LONG baseline, std::string_view text, LONG rgb) {
    if (text.empty()) return;
    GpiSetColor(hps, rgb);
    POINTL at{x, baseline};
    GpiCharStringAt(hps, &at, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()));
}

namespace {
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t nextChar(std::string_view s, size_t pos) {
    if (pos >= s.size()) return s.size();
    ++pos;
    while (pos < s.size() && continuation(static_cast<unsigned char>(s[pos]))) ++pos;
    return pos;
}

size_t prevChar(std::string_view s, size_t pos) {
    pos = std::min(pos, s.size());
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && continuation(static_cast<unsigned char>(s[pos]))) --pos;
    return pos;
}

size_t charFloor(std::string_view s, size_t pos) {
    pos = std::min(pos, s.size());
    while (pos > 0 && pos < s.size() && continuation(static_cast<unsigned char>(s[pos]))) --pos;
    return pos;
}

bool isWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

size_t nextWord(std::string_view s, size_t pos) {
    while (pos < s.size() && isWordByte(s[pos])) ++pos;
    while (pos < s.size() && !isWordByte(s[pos])) ++pos;
    return pos;
}

size_t prevWord(std::string_view s, size_t pos) {
    pos = std::min(pos, s.size());
    while (pos > 0 && !isWordByte(s[pos - 1])) --pos;
    while (pos > 0 && isWordByte(s[pos - 1])) --pos;
    return pos;
}

std::pair<size_t, size_t> wordAt(std::string_view s, size_t pos) {
    pos = charFloor(s, pos);
    if (pos >= s.size() || !isWordByte(s[pos])) return {pos, nextChar(s, pos)};
    size_t first = pos, last = pos;
    while (first > 0 && isWordByte(s[first - 1])) --first;
    while (last < s.size() && isWordByte(s[last])) ++last;
    return {first, last};
}

KeyStroke keyStroke(MPARAM mp1, MPARAM mp2) {
    KeyStroke k;
    k.flags = SHORT1FROMMP(mp1);
    if (k.flags & KC_VIRTUALKEY) k.vk = SHORT2FROMMP(mp2);
    if (k.flags & KC_CHAR) {
        // The character's UTF-8 bytes, first byte lowest; with a virtual
        // key the high word is the key, so only two bytes can be there.
        ULONG bytes = LONGFROMMP(mp2);
        int count = (k.flags & KC_VIRTUALKEY) ? 2 : 4;
        for (int i = 0; i < count; ++i) {
            char c = static_cast<char>((bytes >> (8 * i)) & 0xFF);
            if (!c) break;
            k.text.push_back(c);
        }
    }
    return k;
}

std::string windowTextOf(HWND hwnd) {
    LONG n = WinQueryWindowTextLength(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    LONG got = WinQueryWindowText(hwnd, n + 1, s.data());
    s.resize(static_cast<size_t>(std::max<LONG>(0, got)));
    return s;
}

}  // namespace os2::controls
