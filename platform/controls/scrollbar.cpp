// WC_SCROLLBAR: arrows, trough and slider, vertical or horizontal. The
// owner moves the slider (SBM_SETPOS) in answer to WM_VSCROLL/WM_HSCROLL;
// held arrows and trough repeat on TID_SCROLL at the system's scroll rates.
#include <algorithm>

#include "controls/auto_repeat.h"
#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"

namespace os2::controls {

namespace {

// Keeps the thumb large enough to grab when the visible share is tiny; geometry() lowers it
// further if the track itself is shorter.
constexpr LONG kMinThumb = 8;

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The state of one bar, kept with its window. `held` is set by buttonDown and cleared by buttonUp;
// the mouse and timer handling in between depends on it.
struct ScrollBar {
    HWND hwnd = 0;
    SHORT first = 0, last = 0, pos = 0;
    SHORT visible = 0, total = 0;  // thumb size; 0 total: a square thumb
    Part held = Part::None;
    bool pointerInHeld = false;
    LONG grabOffset = 0;           // pointer to thumb start while dragging
    // The position under a dragged thumb. It is kept apart from `pos` so that, without
    // SBS_AUTOTRACK, `pos` changes only when the owner sets it.
    SHORT trackPos = 0;

    bool vertical() const { return WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_VERT; }
    // A bar whose range is empty has nowhere to scroll and counts as disabled, even if its window
    // is enabled.
    bool enabled() const { return first < last && WinIsWindowEnabled(hwnd); }
};

// Lengths along the bar, measured from its top (vertical) or left end.
struct Geometry {
    LONG length, thickness, arrow, trackStart, trackLength, thumbStart, thumbLength;
};

// Works out all lengths afresh from the window size. For a bar 132 long and 16 thick, the arrows
// take 16 each and the track is 100. With 20 of 100 visible the thumb is 20 long, leaving room for
// 80; position 10 in a range 0..40 then puts it at 16 + 80 * 10 / 40 = 36.
Geometry geometry(const ScrollBar &sb, SHORT pos) {
    RECTL r;
    WinQueryWindowRect(sb.hwnd, &r);
    Geometry g{};
    g.length = sb.vertical() ? r.yTop : r.xRight;
    g.thickness = sb.vertical() ? r.xRight : r.yTop;
    // A bar shorter than two square arrows splits its length between them: with length 20 and
    // thickness 16 each gets 10 and the track is empty.
    g.arrow = std::min(g.thickness, g.length / 2);
    g.trackStart = g.arrow;
    g.trackLength = std::max<LONG>(0, g.length - 2 * g.arrow);
    if (sb.total > 0 && sb.visible > 0 && sb.visible < sb.total)
        g.thumbLength = g.trackLength * sb.visible / sb.total;
    else
        g.thumbLength = g.thickness;
    // The lower bound is itself limited to the track length, because std::clamp needs its low end
    // not to exceed its high end.
    g.thumbLength = std::clamp<LONG>(g.thumbLength, std::min(kMinThumb, g.trackLength), g.trackLength);
    const LONG range = sb.last - sb.first;
    const LONG room = g.trackLength - g.thumbLength;
    // Position and range may be out of step for a caller, so the position is clamped first; an
    // empty range avoids the division and leaves the thumb at the track start.
    g.thumbStart = g.trackStart + (range > 0 ? room * (std::clamp<SHORT>(pos, sb.first, sb.last) - sb.first) / range : 0);
    return g;
}

// A span along the bar as a window rectangle.
RECTL spanRect(const ScrollBar &sb, const Geometry &g, LONG start, LONG length) {
    // Window y grows upwards while lengths run from the top, so a vertical span is flipped: start
    // 0, length 16 in a bar of 132 becomes y 116..132.
    if (sb.vertical()) return RECTL{0, g.length - start - length, g.thickness, g.length - start};
    return RECTL{start, 0, start + length, g.thickness};
}

// The inverse of spanRect for one point: in a vertical bar of length 132, y 131 is 0 and y 0 is
// 131.
LONG along(const ScrollBar &sb, const Geometry &g, LONG x, LONG y) { return sb.vertical() ? g.length - 1 - y : x; }

// Tests the arrows before looking at enabled(), so a disabled bar still reports them; buttonDown
// has to turn those presses away itself.
Part hitPart(const ScrollBar &sb, LONG x, LONG y) {
    Geometry g = geometry(sb, sb.pos);
    LONG a = along(sb, g, x, y);
    if (a < g.arrow) return Part::LineUp;
    if (a >= g.length - g.arrow) return Part::LineDown;
    if (!sb.enabled()) return Part::None;
    if (a < g.thumbStart) return Part::PageUp;
    if (a >= g.thumbStart + g.thumbLength) return Part::PageDown;
    return Part::Thumb;
}

// The message is sent, not posted, so the owner may already have changed `pos` through SBM_SETPOS
// when this returns. Without an owner nothing is sent.
void notify(ScrollBar &sb, USHORT cmd, SHORT pos) {
    HWND owner = WinQueryWindow(sb.hwnd, QW_OWNER);
    if (!owner) return;
    WinSendMsg(owner, sb.vertical() ? WM_VSCROLL : WM_HSCROLL, MPFROMSHORT(WinQueryWindowUShort(sb.hwnd, QWS_ID)),
               MPFROM2SHORT(pos, cmd));
}

USHORT commandOf(Part part) {
    switch (part) {
        case Part::LineUp: return SB_LINEUP;
        case Part::LineDown: return SB_LINEDOWN;
        case Part::PageUp: return SB_PAGEUP;
        case Part::PageDown: return SB_PAGEDOWN;
        default: return 0;
    }
}

void paint(ScrollBar &sb) {
    PaintScope ps(sb.hwnd);
    HPS hps = ps.hps();
    // During a drag the thumb follows the pointer, whether or not the owner has taken over the
    // position yet.
    const SHORT shown = sb.held == Part::Thumb ? sb.trackPos : sb.pos;
    Geometry g = geometry(sb, shown);
    const LONG trough = presColor(sb.hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_SCROLLBAR);
    const LONG face = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
    const LONG ink = sb.enabled() ? WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWTEXT, 0)
                                  : WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    fillRect(hps, spanRect(sb, g, g.trackStart, g.trackLength), trough);
    auto button = [&](LONG start, Arrow arrow, bool pressed) {
        RECTL r = spanRect(sb, g, start, g.arrow);
        fillRect(hps, r, face);
        drawBevel(hps, r, pressed ? Bevel::Sunken : Bevel::Raised, 1);
        drawArrow(hps, r, arrow, ink);
    };
    const bool pressedUp = sb.held == Part::LineUp && sb.pointerInHeld;
    const bool pressedDown = sb.held == Part::LineDown && sb.pointerInHeld;
    button(0, sb.vertical() ? Arrow::Up : Arrow::Left, pressedUp);
    button(g.length - g.arrow, sb.vertical() ? Arrow::Down : Arrow::Right, pressedDown);
    if (sb.enabled() && g.trackLength > 0) {
        RECTL thumb = spanRect(sb, g, g.thumbStart, g.thumbLength);
        fillRect(hps, thumb, face);
        drawBevel(hps, thumb, Bevel::Raised, 1);
    }
}

// Sends the first step at once and leaves the later ones to WM_TIMER. The held part is recorded
// before the notice goes out, so messages handled during it already see the press.
void startRepeat(ScrollBar &sb, Part part) {
    sb.held = part;
    sb.pointerInHeld = true;
    notify(sb, commandOf(part), sb.pos);
    startAutoRepeat(sb.hwnd, TID_SCROLL);
}

void buttonDown(ScrollBar &sb, LONG x, LONG y) {
    Part part = hitPart(sb, x, y);
    if (part == Part::None) return;
    if (!sb.enabled() && part != Part::None) return;
    WinSetCapture(HWND_DESKTOP, sb.hwnd);
    if (part == Part::Thumb) {
        Geometry g = geometry(sb, sb.pos);
        sb.held = Part::Thumb;
        sb.trackPos = sb.pos;
        // Remembers where in the thumb it was grabbed, so it doesn't jump to the pointer: a press
        // at 40 on a thumb starting at 36 gives 4.
        sb.grabOffset = along(sb, g, x, y) - g.thumbStart;
    } else {
        startRepeat(sb, part);
    }
    WinInvalidateRect(sb.hwnd, nullptr, FALSE);
}

// Turns a pointer place back into a position, the reverse of geometry(). With track start 16, room
// 80 and range 0..40, a pointer at 63 grabbed at 4 gives start 43, and (40 * 43 + 40) / 80 = 22;
// adding half the room rounds to the nearest position.
SHORT positionAt(const ScrollBar &sb, LONG x, LONG y) {
    Geometry g = geometry(sb, sb.pos);
    const LONG room = g.trackLength - g.thumbLength;
    if (room <= 0) return sb.first;
    LONG start = std::clamp<LONG>(along(sb, g, x, y) - sb.grabOffset - g.trackStart, 0, room);
    return static_cast<SHORT>(sb.first + ((sb.last - sb.first) * start + room / 2) / room);
}

void mouseMove(ScrollBar &sb, LONG x, LONG y) {
    if (sb.held == Part::Thumb) {
        SHORT p = positionAt(sb, x, y);
        // Pointer moves too small to reach another position send nothing and repaint nothing.
        if (p != sb.trackPos) {
            sb.trackPos = p;
            if (WinQueryWindowULong(sb.hwnd, QWL_STYLE) & SBS_AUTOTRACK) sb.pos = p;
            notify(sb, SB_SLIDERTRACK, p);
            WinInvalidateRect(sb.hwnd, nullptr, FALSE);
        }
    } else if (sb.held != Part::None) {
        // Sliding off the pressed part only suspends it: `held` stays, so coming back resumes the
        // repeats without a new press.
        bool inside = hitPart(sb, x, y) == sb.held;
        if (inside != sb.pointerInHeld) {
            sb.pointerInHeld = inside;
            WinInvalidateRect(sb.hwnd, nullptr, FALSE);
        }
    }
}

void buttonUp(ScrollBar &sb) {
    if (sb.held == Part::None) return;
    // The part is saved and `held` cleared before any notice, so a repaint caused by the owner no
    // longer shows the drag.
    Part was = sb.held;
    sb.held = Part::None;
    stopAutoRepeat(sb.hwnd, TID_SCROLL);
    WinSetCapture(HWND_DESKTOP, 0);
    if (was == Part::Thumb) notify(sb, SB_SLIDERPOSITION, sb.trackPos);
    // Read after the slider notice, so the closing message carries whatever position the owner has
    // just set.
    notify(sb, SB_ENDSCROLL, sb.pos);
    WinInvalidateRect(sb.hwnd, nullptr, FALSE);
}

// Accepts the two ends in either order and keeps first <= pos <= last, which the clamps elsewhere
// rely on.
void setRange(ScrollBar &sb, SHORT pos, SHORT first, SHORT last) {
    sb.first = std::min(first, last);
    sb.last = std::max(first, last);
    sb.pos = std::clamp(pos, sb.first, sb.last);
    WinInvalidateRect(sb.hwnd, nullptr, FALSE);
}

MRESULT create(HWND hwnd, MPARAM mp1, MPARAM) {
    ScrollBar &sb = createRecord<ScrollBar>(hwnd);
    // Creation data is optional. Without it, or with a block that is too short, the range stays
    // 0..0 and the bar is disabled until SBM_SETSCROLLBAR.
    if (auto *d = static_cast<const SBCDATA *>(PVOIDFROMMP(mp1)); d && d->cb >= sizeof(SBCDATA)) {
        sb.first = std::min(d->posFirst, d->posLast);
        sb.last = std::max(d->posFirst, d->posLast);
        sb.pos = std::clamp(d->posThumb, sb.first, sb.last);
        sb.visible = d->cVisible;
        sb.total = d->cTotal;
    }
    return MRFROMLONG(FALSE);
}

}  // namespace

MRESULT EXPENTRY scrollBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return create(hwnd, mp1, mp2);
    ScrollBar *sb = recordOf<ScrollBar>(hwnd);
    if (!sb) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_DESTROY: destroyRecord<ScrollBar>(hwnd); return nullptr;
        case WM_PAINT: paint(*sb); return nullptr;
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_SCROLLBAR);
        case WM_ENABLE:
        case WM_SIZE:
        case WM_PRESPARAMCHANGED: WinInvalidateRect(hwnd, nullptr, FALSE); return nullptr;
        case WM_BUTTON1DOWN:
            buttonDown(*sb, mouseX(mp1), mouseY(mp1));
            return MRFROMLONG(TRUE);
        // The second of two quick clicks arrives as a double click; it has to press again or that
        // step would be lost.
        case WM_BUTTON1DBLCLK:
            buttonDown(*sb, mouseX(mp1), mouseY(mp1));
            return MRFROMLONG(TRUE);
        case WM_MOUSEMOVE:
            mouseMove(*sb, mouseX(mp1), mouseY(mp1));
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_BUTTON1UP: buttonUp(*sb); return MRFROMLONG(TRUE);
        case WM_TIMER:
            if (SHORT1FROMMP(mp1) != TID_SCROLL) break;
            // A tick still queued after the release finds nothing held and is dropped. While the
            // pointer is off the part the timer keeps running, but no step is sent.
            if (sb->held != Part::None && sb->held != Part::Thumb) {
                continueAutoRepeat(hwnd, TID_SCROLL);
                if (sb->pointerInHeld) notify(*sb, commandOf(sb->held), sb->pos);
            }
            return nullptr;
        case WM_CHAR: {
            KeyStroke k = keyStroke(mp1, mp2);
            if (k.up() || !k.virtualKey()) break;
            // Only the arrow keys that run along the bar count; the other pair goes on to the
            // default procedure, while the page keys work in both directions.
            const bool v = sb->vertical();
            USHORT cmd = 0;
            if (k.vk == (v ? VK_UP : VK_LEFT)) cmd = SB_LINEUP;
            else if (k.vk == (v ? VK_DOWN : VK_RIGHT)) cmd = SB_LINEDOWN;
            else if (k.vk == VK_PAGEUP) cmd = SB_PAGEUP;
            else if (k.vk == VK_PAGEDOWN) cmd = SB_PAGEDOWN;
            if (!cmd || !sb->enabled()) break;
            notify(*sb, cmd, sb->pos);
            // A key has no release step here, so each key press closes its own scroll.
            notify(*sb, SB_ENDSCROLL, sb->pos);
            return MRFROMLONG(TRUE);
        }
        case SBM_SETSCROLLBAR:
            setRange(*sb, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT1FROMMP(mp2)),
                     static_cast<SHORT>(SHORT2FROMMP(mp2)));
            return MRFROMLONG(TRUE);
        case SBM_SETPOS:
            // While the thumb is being dragged paint() shows trackPos, so a position set now
            // becomes visible only after the release.
            sb->pos = std::clamp(static_cast<SHORT>(SHORT1FROMMP(mp1)), sb->first, sb->last);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMLONG(TRUE);
        case SBM_QUERYPOS: return MRFROMSHORT(sb->pos);
        case SBM_QUERYRANGE: return MRFROM2SHORT(sb->first, sb->last);
        case SBM_SETTHUMBSIZE:
            // The sizes are stored as given; geometry() falls back to a square thumb unless 0 <
            // visible < total.
            sb->visible = static_cast<SHORT>(SHORT1FROMMP(mp1));
            sb->total = static_cast<SHORT>(SHORT2FROMMP(mp1));
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMLONG(TRUE);
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace os2::controls
