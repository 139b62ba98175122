/*
 * Turns host pointer, button, key, text and wheel events into PM messages in two stages. The queue
 * functions only record raw events, stamped with the position, time and modifiers of that moment.
 * When takeInput finds no fitting message in a queue, it cooks raw events one at a time, oldest
 * first, picking the target window and appending messages to that window's queue. Because routing
 * waits until then, capture, focus or activation changed while handling one message already
 * applies to the next event. The state is shared by all queues and lasts until resetInput.
 */
#include "kernel/input.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <set>

#include "kernel/clock.h"
#include "kernel/desktop.h"
#include "kernel/focus.h"
#include "kernel/system_values.h"
#include "kernel/window_class.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {

enum class RawKind { Move, Button, Key, ContextMenuKey, Wheel };

// Lines one step of the wheel scrolls, as OS/2's wheel mouse drivers did.
constexpr int kLinesPerWheelStep = 3;

// One host event before routing. Which fields count depends on kind; the rest keep their defaults.
struct RawInput {
    RawKind kind = RawKind::Move;
    POINTL pos{0, 0};
    uint32_t time = 0;
    ULONG button = 0;
    bool down = false;
    bool repeat = false;
    bool lone = false;  // a release with no other key pressed since the press
    ULONG vk = 0;
    UCHAR scan = 0;
    uint32_t character = 0;
    USHORT modifiers = 0;
    int32_t wheelX = 0, wheelY = 0;  // steps: right and up positive
};

// One button between its press and its release. A press that was refused leaves the default state,
// so its release is ignored too.
struct ButtonState {
    bool down = false;
    POINTL at{0, 0};
    HWND target = 0;
    uint32_t time = 0;
    bool motionStarted = false;
    bool doubleClick = false;
};

// The press that began the last completed click, against which the next press is compared. Button
// 0 matches no real button, so the default value means there is none.
struct LastClick {
    ULONG button = 0;
    HWND target = 0;
    POINTL at{0, 0};
    uint32_t time = 0;
};

// Events not yet cooked, oldest first.
std::deque<RawInput> raw;
// Moves as soon as a host event is queued, so it can be ahead of the messages a program has read
// so far.
POINTL pointer{0, 0};
std::array<ButtonState, 3> buttons;
LastClick lastClick;
bool shift = false, ctrl = false, alt = false;
std::set<std::pair<ULONG, UCHAR>> keysDown;
// The newest key still held with no other key pressed after it; {0, 0} when there is none.
// Auto-repeat does not change it.
std::pair<ULONG, UCHAR> lastPressed{0, 0};

RawInput makeRaw(RawKind kind) {
    RawInput r;
    r.kind = kind;
    r.pos = pointer;
    r.time = clock::now();
    return r;
}

// The deepest showing window at `x`, `y` (coordinates of `w`), skipping the
// windows that answered HT_TRANSPARENT and their descendants.
Window *windowAt(Window &w, int32_t x, int32_t y, const std::set<HWND> &skipped) {
    // The first child that contains the point wins, so the order of children decides between
    // overlapping siblings. Coordinates become relative at each level: for a child at (10, 20),
    // the point (15, 25) turns into (5, 5). If no child fits, the window itself is the answer.
    for (Window *c : w.children) {
        if (!c->visibleFlag() || skipped.count(c->handle)) continue;
        if (Rect{c->x, c->y, c->x + c->cx, c->y + c->cy}.contains(x, y)) return windowAt(*c, x - c->x, y - c->y, skipped);
    }
    return &w;
}

struct Route {
    HWND target = 0;
    SHORT hit = HT_NORMAL;
};

// Capture beats everything and skips the hit test. Otherwise each window that answers
// HT_TRANSPARENT joins the skipped set and the search restarts from the desktop; the set grows on
// each pass, so the loop ends at the desktop at the latest.
Route route(POINTL pos) {
    if (HWND cap = captureWindow()) return {cap, HT_NORMAL};
    std::set<HWND> skipped;
    for (;;) {
        Window *w = windowAt(desktopWindow(), pos.x, pos.y, skipped);
        if (w->handle == HWND_DESKTOP) return {HWND_DESKTOP, HT_NORMAL};
        HWND h = w->handle;
        SHORT hit;
        if (w->classStyle & CS_HITTEST) {
            POINTL o = desktopOrigin(*w);
            hit = static_cast<SHORT>(
                LONGFROMMR(WinSendMsg(h, WM_HITTEST, MPFROM2SHORT(pos.x - o.x, pos.y - o.y), nullptr)));
            // The handler may have destroyed its own window, which leaves w dangling; from here on
            // only the handle is used.
            if (!findWindow(h)) return {0, HT_DISCARD};
        } else {
            hit = isEnabledChain(*w) ? HT_NORMAL : HT_ERROR;
        }
        // A window procedure may answer HT_NORMAL although the window cannot take input, so the
        // enabled state has the last word.
        if (hit == HT_NORMAL && !isEnabledChain(*findWindow(h))) hit = HT_ERROR;
        if (hit != HT_TRANSPARENT) return {h, hit};
        skipped.insert(h);
    }
}

// Appends to the queue of the target's own thread, or the current queue if the window has none.
// The message carries the time and position of the raw event, not those of its delivery. If the
// target is gone, the message is dropped.
void deliver(HWND target, ULONG msg, MPARAM mp1, MPARAM mp2, const RawInput &r) {
    Window *w = findWindow(target);
    if (!w) return;
    MessageQueue *q = w->queue ? w->queue : currentQueue();
    if (q) q->input.push_back(QMSG{target, msg, mp1, mp2, r.time, r.pos, 0});
}

// Desktop position relative to the target's origin. Under capture the pointer may lie left of or
// below the target, which gives negative values, hence the signed shorts.
MPARAM pointIn(HWND target, POINTL pos) {
    Window *w = findWindow(target);
    POINTL o = w ? desktopOrigin(*w) : POINTL{0, 0};
    return MPFROM2SHORT(static_cast<SHORT>(pos.x - o.x), static_cast<SHORT>(pos.y - o.y));
}

MPARAM hitAndFlags(SHORT hit, USHORT flags) { return MPFROM2SHORT(static_cast<USHORT>(hit), flags); }

// The messages of successive buttons lie three apart, so for button 3 the result is first + 6.
ULONG buttonMessage(ULONG button, ULONG first) { return first + (button - 1) * 3; }
ULONG motionMessage(ULONG button, ULONG first) { return first + (button - 1) * 3; }

void cookMove(const RawInput &r) {
    Route rt = route(r.pos);
    if (rt.target && rt.hit != HT_DISCARD && rt.hit != HT_ERROR)
        deliver(rt.target, WM_MOUSEMOVE, pointIn(rt.target, r.pos), hitAndFlags(rt.hit, r.modifiers), r);
    // A held button starts a drag once the pointer is further from the press point than the system
    // value on either axis: with a limit of 4, a distance of 4 does nothing and 5 starts it. This
    // happens once per press, and goes to the capture window or the pressed window even if the
    // pointer has left it.
    for (ULONG b = 1; b <= 3; ++b) {
        ButtonState &s = buttons[b - 1];
        if (!s.down || s.motionStarted) continue;
        if (std::abs(r.pos.x - s.at.x) > systemValue(SV_CXMOTIONSTART) ||
            std::abs(r.pos.y - s.at.y) > systemValue(SV_CYMOTIONSTART)) {
            s.motionStarted = true;
            HWND t = captureWindow() ? captureWindow() : s.target;
            deliver(t, motionMessage(b, WM_BUTTON1MOTIONSTART), pointIn(t, r.pos), hitAndFlags(HT_NORMAL, r.modifiers), r);
        }
    }
}

void cookButton(const RawInput &r) {
    if (r.button < 1 || r.button > 3) return;
    ButtonState &s = buttons[r.button - 1];
    Route rt = route(r.pos);
    if (r.down) {
        if (rt.hit == HT_ERROR) WinAlarm(HWND_DESKTOP, WA_WARNING);
        if (!rt.target || rt.hit == HT_DISCARD || rt.hit == HT_ERROR) {
            s = ButtonState{};
            return;
        }
        // A press in an inactive top-level window activates it first.
        if (Window *w = findWindow(rt.target))
            if (Window *top = topLevelOf(*w); top && top->handle != activeWindow() && top->parent == HWND_DESKTOP)
                activate(top->handle);
        // Time runs from press to press. The unsigned subtraction survives a wrap of the clock:
        // from 0xFFFFFFF0 to 0x10 is 32 ms.
        bool dbl = lastClick.button == r.button && lastClick.target == rt.target &&
                   r.time - lastClick.time <= static_cast<uint32_t>(systemValue(SV_DBLCLKTIME)) &&
                   std::abs(r.pos.x - lastClick.at.x) <= systemValue(SV_CXDBLCLK) &&
                   std::abs(r.pos.y - lastClick.at.y) <= systemValue(SV_CYDBLCLK);
        s = ButtonState{true, r.pos, rt.target, r.time, false, dbl};
        // Forgetting the click keeps a quick third press from counting as another double click.
        if (dbl) lastClick = LastClick{};
        deliver(rt.target, buttonMessage(r.button, dbl ? WM_BUTTON1DBLCLK : WM_BUTTON1DOWN), pointIn(rt.target, r.pos),
                hitAndFlags(rt.hit, r.modifiers), r);
        return;
    }
    if (!s.down) return;
    ButtonState was = s;
    s = ButtonState{};
    if (rt.target && rt.hit != HT_DISCARD && rt.hit != HT_ERROR)
        deliver(rt.target, buttonMessage(r.button, WM_BUTTON1UP), pointIn(rt.target, r.pos),
                hitAndFlags(rt.hit, r.modifiers), r);
    // The release that ends a drag is not a click and gives no context menu.
    if (was.motionStarted) {
        HWND t = captureWindow() ? captureWindow() : was.target;
        deliver(t, motionMessage(r.button, WM_BUTTON1MOTIONEND), pointIn(t, r.pos), hitAndFlags(HT_NORMAL, r.modifiers), r);
        return;
    }
    // The second release of a double click sends no click message, and neither does one whose
    // pressed window has died.
    if (was.doubleClick || !findWindow(was.target)) return;
    deliver(was.target, motionMessage(r.button, WM_BUTTON1CLICK), pointIn(was.target, r.pos),
            hitAndFlags(HT_NORMAL, r.modifiers), r);
    lastClick = LastClick{r.button, was.target, was.at, was.time};
    if (r.button == 2)
        deliver(was.target, WM_CONTEXTMENU, pointIn(was.target, r.pos), MPFROM2SHORT(0, TRUE), r);
}

// Falls back from the focus window to the active one. A disabled target gives 0, and the key is
// then dropped.
HWND keyboardTarget() {
    HWND t = focusWindow();
    if (!t) t = activeWindow();
    Window *w = findWindow(t);
    return w && isEnabledChain(*w) ? t : 0;
}

void cookKey(const RawInput &r) {
    HWND target = keyboardTarget();
    if (!target) return;
    USHORT flags = r.modifiers;
    if (r.vk) flags |= KC_VIRTUALKEY;
    if (r.scan) flags |= KC_SCANCODE;
    if (r.down) {
        if (r.character) flags |= KC_CHAR;
        if (r.repeat) flags |= KC_PREVDOWN;
    } else {
        flags |= KC_KEYUP | KC_PREVDOWN;
        if (r.lone) flags |= KC_LONEKEY;
    }
    // A release carries no character. The packed bytes of a two-byte character still fit the low
    // half of mp2, with the virtual key in the high half.
    uint32_t ch = r.down ? r.character : 0;
    // A character of three or four UTF-8 bytes fills the whole of mp2.
    MPARAM mp2 = (ch > 0xFFFF) ? MPFROMLONG(ch) : MPFROM2SHORT(static_cast<USHORT>(ch), static_cast<USHORT>(r.vk));
    deliver(target, WM_CHAR, MPFROMSH2CH(flags, 1, r.scan), mp2, r);
    if (r.down && r.vk == VK_F10 && (r.modifiers & KC_SHIFT))
        deliver(target, WM_CONTEXTMENU, pointIn(target, r.pos), MPFROM2SHORT(0, FALSE), r);
}

// Wheel steps as PM's scroll messages to the window under the pointer, a
// line each, the way OS/2's wheel mouse drivers sent them; over a scroll
// bar they go to the scroll bar's owner, the window it scrolls.
void cookWheel(const RawInput &r) {
    Route rt = route(r.pos);
    if (!rt.target || rt.hit == HT_DISCARD || rt.hit == HT_ERROR) return;
    HWND target = rt.target;
    // Read before the target may change to the owner, so that the owner learns which scroll bar
    // the message speaks for.
    USHORT id = WinQueryWindowUShort(target, QWS_ID);
    static const std::string scrollBar = *classKey(WC_SCROLLBAR);
    if (Window *w = findWindow(target); w && w->className == scrollBar && w->owner && findWindow(w->owner))
        target = w->owner;
    auto send = [&](ULONG msg, int32_t steps, USHORT back, USHORT forward) {
        for (int32_t i = 0; i < std::abs(steps) * kLinesPerWheelStep; ++i)
            deliver(target, msg, MPFROMSHORT(id), MPFROM2SHORT(0, steps > 0 ? back : forward), r);
    };
    // Two steps up give six SB_LINEUP messages; zero steps send nothing.
    send(WM_VSCROLL, r.wheelY, SB_LINEUP, SB_LINEDOWN);
    // The sign is turned because right is positive in wheelX, while send takes positive steps as
    // backward, here left.
    send(WM_HSCROLL, -r.wheelX, SB_LINELEFT, SB_LINERIGHT);
}

void cook(const RawInput &r) {
    switch (r.kind) {
        case RawKind::Move: cookMove(r); break;
        case RawKind::Button: cookButton(r); break;
        case RawKind::Key: cookKey(r); break;
        case RawKind::Wheel: cookWheel(r); break;
        case RawKind::ContextMenuKey:
            if (HWND t = keyboardTarget()) deliver(t, WM_CONTEXTMENU, pointIn(t, r.pos), MPFROM2SHORT(0, FALSE), r);
            break;
    }
}

void trackModifier(ULONG vk, bool down) {
    if (vk == VK_SHIFT) shift = down;
    if (vk == VK_CTRL) ctrl = down;
    if (vk == VK_ALT || vk == VK_ALTGRAF) alt = down;
}

// Packs one UTF-8 character with its first byte lowest, so the bytes C3 A9 become 0xA9C3, and
// moves i past it. A byte that cannot lead a sequence is taken alone, and a sequence cut off by
// the end of the text is shortened; i must be inside the text on entry.
uint32_t packUtf8(std::string_view text, size_t &i) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + len > text.size()) len = text.size() - i;
    uint32_t packed = 0;
    for (size_t k = 0; k < len; ++k) packed |= static_cast<uint32_t>(static_cast<unsigned char>(text[i + k])) << (8 * k);
    i += len;
    return packed;
}

}  // namespace

void queuePointerMove(int32_t x, int32_t y) {
    // Set before makeRaw, which copies the position from it.
    pointer = POINTL{x, y};
    RawInput r = makeRaw(RawKind::Move);
    r.modifiers = modifierFlags();
    raw.push_back(r);
}

void queueButton(ULONG button, bool down) {
    RawInput r = makeRaw(RawKind::Button);
    r.button = button;
    r.down = down;
    r.modifiers = modifierFlags();
    raw.push_back(r);
}

void queueKey(ULONG vk, UCHAR scan, bool down, bool repeat, uint32_t character) {
    auto key = std::make_pair(vk, scan);
    bool wasDown = keysDown.count(key) != 0;
    // On a press the modifier is tracked before modifierFlags is read, on a release after it. Both
    // events of the Shift key itself therefore carry KC_SHIFT.
    if (down) {
        trackModifier(vk, true);
        keysDown.insert(key);
        if (!wasDown) lastPressed = key;
    }
    RawInput r = makeRaw(RawKind::Key);
    r.vk = vk;
    r.scan = scan;
    r.down = down;
    r.repeat = repeat || (down && wasDown);
    r.character = character;
    r.modifiers = modifierFlags();
    // Alt pressed and released by itself is lone. If F10 is pressed in between, it replaces Alt as
    // the last key, so the release of Alt is not lone.
    r.lone = !down && lastPressed == key;
    raw.push_back(r);
    if (!down) {
        trackModifier(vk, false);
        keysDown.erase(key);
        if (lastPressed == key) lastPressed = {0, 0};
    }
}

// Each character becomes a press and a release without virtual key or scan code. The table of held
// keys is not touched, so text neither counts as a repeat nor spoils a lone key.
void queueText(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        uint32_t ch = packUtf8(utf8, i);
        RawInput r = makeRaw(RawKind::Key);
        r.character = ch;
        r.modifiers = modifierFlags();
        r.down = true;
        raw.push_back(r);
        r.down = false;
        raw.push_back(r);
    }
}

void queueContextMenuKey() { raw.push_back(makeRaw(RawKind::ContextMenuKey)); }

void queueWheel(int32_t right, int32_t up) {
    RawInput r = makeRaw(RawKind::Wheel);
    r.wheelX = right;
    r.wheelY = up;
    r.modifiers = modifierFlags();
    raw.push_back(r);
}

// The scan restarts after each cooked event, since cooking may append to this queue and invalidate
// its iterators. Messages the filter refuses stay queued in order. Even with remove false, raw
// events are used up and their messages wait in the queues.
bool takeInput(MessageQueue &queue, const MessageFilter &filter, bool remove, QMSG &out) {
    for (;;) {
        for (auto it = queue.input.begin(); it != queue.input.end(); ++it)
            if (filter.accepts(*it)) {
                out = *it;
                if (remove) queue.input.erase(it);
                return true;
            }
        if (raw.empty()) return false;
        RawInput r = raw.front();
        raw.pop_front();
        cook(r);
    }
}

POINTL pointerPosition() { return pointer; }

USHORT modifierFlags() { return (shift ? KC_SHIFT : 0) | (ctrl ? KC_CTRL : 0) | (alt ? KC_ALT : 0); }

void resetInput() {
    raw.clear();
    pointer = POINTL{0, 0};
    buttons = {};
    lastClick = LastClick{};
    shift = ctrl = alt = false;
    keysDown.clear();
    lastPressed = {0, 0};
}

// Returns 0 for a key without an entry; a key event with scan code 0 is sent without KC_SCANCODE.
UCHAR scanCodeOfVirtualKey(ULONG vk) {
    switch (vk) {
        case VK_BREAK: return 0x6E;
        case VK_BACKSPACE: return 0x0E;
        case VK_TAB:
        case VK_BACKTAB: return 0x0F;
        case VK_NEWLINE: return 0x1C;
        case VK_SHIFT: return 0x2A;
        case VK_CTRL: return 0x1D;
        case VK_ALT: return 0x38;
        case VK_ALTGRAF: return 0x5E;
        case VK_PAUSE: return 0x5F;
        case VK_CAPSLOCK: return 0x3A;
        case VK_ESC: return 0x01;
        case VK_SPACE: return 0x39;
        case VK_PAGEUP: return 0x62;
        case VK_PAGEDOWN: return 0x67;
        case VK_END: return 0x65;
        case VK_HOME: return 0x60;
        case VK_LEFT: return 0x63;
        case VK_UP: return 0x61;
        case VK_RIGHT: return 0x64;
        case VK_DOWN: return 0x66;
        case VK_PRINTSCRN: return 0x5D;
        case VK_INSERT: return 0x68;
        case VK_DELETE: return 0x69;
        case VK_SCRLLOCK: return 0x46;
        case VK_NUMLOCK: return 0x45;
        case VK_ENTER: return 0x5A;
        case VK_SYSRQ: return 0x54;
        default: break;
    }
    // F1 to F10 have consecutive codes, so F10 gives 0x3B + 9 = 0x44; F11 and F12 lie outside that
    // run.
    if (vk >= VK_F1 && vk <= VK_F10) return static_cast<UCHAR>(0x3B + (vk - VK_F1));
    if (vk == VK_F11) return 0x57;
    if (vk == VK_F12) return 0x58;
    return 0;
}

// Covers only keys with a fixed control character or a space. For the others it gives 0, which in
// a key event means that KC_CHAR stays unset.
uint32_t characterOfVirtualKey(ULONG vk) {
    switch (vk) {
        case VK_BACKSPACE: return 0x08;
        case VK_TAB: return 0x09;
        case VK_NEWLINE:
        case VK_ENTER: return 0x0D;
        case VK_ESC: return 0x1B;
        case VK_SPACE: return 0x20;
        default: return 0;
    }
}

}  // namespace os2::kernel
