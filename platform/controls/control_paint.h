// Helpers shared by the standard controls: the record kept in a window
// word, notifications to the owner, presentation-parameter colours, painting
// in RGB, text measuring and UTF-8 stepping.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "os2.h"

namespace os2::controls {

// Window data of the standard controls: word 0 (QWL_USER) stays free for
// programs (subclassing code keeps its previous procedure there); the
// control's own record lives at kStateWord.
inline constexpr LONG kStateWord = 4;
inline constexpr ULONG kStateBytes = 8;

template <typename T>
T *stateOf(HWND hwnd) {
    return static_cast<T *>(WinQueryWindowPtr(hwnd, kStateWord));
}
template <typename T>
T *attachState(HWND hwnd, std::unique_ptr<T> state) {
    T *raw = state.release();
    WinSetWindowPtr(hwnd, kStateWord, raw);
    return raw;
}
template <typename T>
void destroyState(HWND hwnd) {
    delete stateOf<T>(hwnd);
    WinSetWindowPtr(hwnd, kStateWord, nullptr);
}

// WM_CONTROL to the owner: id in the low word, code in the high word.
MRESULT notifyOwner(HWND hwnd, USHORT code, MPARAM mp2);
inline MRESULT notifyOwner(HWND hwnd, USHORT code) { return notifyOwner(hwnd, code, MPFROMHWND(hwnd)); }

// RGB of a colour presentation parameter (RGB or index form, inherited),
// else of the system colour.
LONG presColor(HWND hwnd, ULONG ppRgb, ULONG ppIndex, LONG sysColor);

// Colours most controls use, taken from presentation parameters.
struct Palette {
    LONG fore, back, hiliteFore, hiliteBack, disabledFore;
};
Palette paletteOf(HWND hwnd, LONG sysBack);

// A WinBeginPaint/WinEndPaint pair whose PS is in RGB colour mode.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd);
    ~PaintScope();
    PaintScope(const PaintScope &) = delete;
    PaintScope &operator=(const PaintScope &) = delete;
    HPS hps() const { return hps_; }

private:
    HPS hps_;
    RECTL update_{};
};
// Switches a PS to RGB colour mode.
void useRgb(HPS hps);

void fillRect(HPS hps, const RECTL &r, LONG rgb);
// 3-D edge, `width` pixels: light top and left when raised, dark when sunken.
void drawEdge(HPS hps, const RECTL &r, bool raised, LONG width = 1);
void drawFrame(HPS hps, const RECTL &r, LONG rgb);
// The dotted focus rectangle just inside `r`.
void drawFocusRect(HPS hps, const RECTL &r, LONG rgb);
// Small solid triangle pointing up, down, left or right, centred in `r`.
enum class Arrow { Up, Down, Left, Right };
void drawArrow(HPS hps, const RECTL &r, Arrow dir, LONG rgb);
RECTL shrink(const RECTL &r, LONG by);
bool contains(const RECTL &r, LONG x, LONG y);

struct FontBox {
    LONG height = 0;     // max baseline extent
    LONG descender = 0;
    LONG averageWidth = 0;
};
FontBox fontBox(HPS hps);
// A short-lived PS of the window, for measuring.
class MeasurePS {
public:
    explicit MeasurePS(HWND hwnd) : hps_(WinGetPS(hwnd)) {}
    ~MeasurePS() { WinReleasePS(hps_); }
    MeasurePS(const MeasurePS &) = delete;
    MeasurePS &operator=(const MeasurePS &) = delete;
    HPS hps() const { return hps_; }

private:
    HPS hps_;
};

// x of each byte's left edge relative to the string start, plus the end.
std::vector<LONG> bytePositions(HPS hps, std::string_view text);
LONG textWidth(HPS hps, std::string_view text);
void drawText(HPS hps, LONG x, LONG baseline, std::string_view text, LONG rgb);

// UTF-8 stepping: positions are byte offsets and never split a character.
size_t nextChar(std::string_view s, size_t pos);
size_t prevChar(std::string_view s, size_t pos);
// The largest character boundary not above `pos` (and not above the size).
size_t charFloor(std::string_view s, size_t pos);
bool isWordByte(unsigned char c);
size_t nextWord(std::string_view s, size_t pos);
size_t prevWord(std::string_view s, size_t pos);
// The word around `pos` (for double clicks): [first, last).
std::pair<size_t, size_t> wordAt(std::string_view s, size_t pos);

// A WM_CHAR message taken apart.
struct KeyStroke {
    USHORT flags = 0;
    USHORT vk = 0;      // valid with KC_VIRTUALKEY
    std::string text;   // the typed character as UTF-8, when KC_CHAR
    bool up() const { return flags & KC_KEYUP; }
    bool virtualKey() const { return flags & KC_VIRTUALKEY; }
    bool shift() const { return flags & KC_SHIFT; }
    bool ctrl() const { return flags & KC_CTRL; }
    bool alt() const { return flags & KC_ALT; }
};
KeyStroke keyStroke(MPARAM mp1, MPARAM mp2);

// Pointer position of a mouse message, window coordinates.
inline LONG mouseX(MPARAM mp1) { return static_cast<SHORT>(SHORT1FROMMP(mp1)); }
inline LONG mouseY(MPARAM mp1) { return static_cast<SHORT>(SHORT2FROMMP(mp1)); }
inline USHORT mouseKeys(MPARAM mp2) { return SHORT2FROMMP(mp2); }

std::string windowTextOf(HWND hwnd);

}  // namespace os2::controls
