// WC_SPINBUTTON: a value field with up and down arrows. The field is a real
// entry field child (subclassed for the arrow keys and numeric-only typing);
// this window draws the border and the arrow buttons, keeps the value and its
// limits or the array of choices, and turns the field's notifications into
// SPBN_ ones for the owner.
#include <algorithm>
#include <charconv>
#include <optional>

#include "controls/auto_repeat.h"
#include "controls/child_field.h"
#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/utf8_text.h"

namespace os2::controls {

namespace {

// Notices in WM_CONTROL are recognised as the field's own by this id.
constexpr USHORT kFieldId = 1;
// Held arrows repeat on a timer of the window's own; the system ids above
// TID_USERMAX are refused for windows.
constexpr ULONG kRepeatTimer = 1;
// With SPBS_FASTSPIN the step doubles after every this many repeats.
constexpr int kRepeatsPerSpeedUp = 10;
// Reached after 60 repeats, when the step has doubled six times.
constexpr int kMaxFastStep = 64;
constexpr USHORT kDefaultTextLimit = 11;  // room for any LONG with its sign
constexpr LONG kBorder = 2;

enum class Pressed { None, Up, Down };

// The state of one spin button. `value` is the last accepted value, while the field's text may be
// something the user is still typing; the two are brought together when the button spins or is
// queried.
struct SpinButton {
    HWND hwnd = 0;
    HWND field = 0;
    PFNWP fieldProc = nullptr;       // the entry field's own procedure
    LONG value = 0;                  // the number, or the index into `items`
    LONG lower = 0, upper = 100;
    std::vector<std::string> items;  // SPBM_SETARRAY choices; empty: numeric
    USHORT textLimit = kDefaultTextLimit;
    HWND master = 0;                 // for servants: whose arrows spin them
    // Set when a field gains the focus and kept when it loses it, so the handle can outlive its
    // window; arrowTarget() checks it before use.
    HWND target = 0;                 // for masters: the field the arrows spin
    Pressed pressed = Pressed::None;
    // Timer ticks since the arrow went down; arrowStep() derives the fast step from it.
    int repeats = 0;

    ULONG style() const { return WinQueryWindowULong(hwnd, QWL_STYLE); }
    bool isMaster() const { return style() & SPBS_MASTER; }
    bool arrayMode() const { return !items.empty(); }
    // With choices loaded the limits are the valid indexes, and `lower` and `upper` are ignored.
    LONG first() const { return arrayMode() ? 0 : lower; }
    LONG last() const { return arrayMode() ? static_cast<LONG>(items.size()) - 1 : upper; }
};

// Three quarters of the height, held within 9..16: a height of 20 gives 15, 24 gives 16 and 10
// gives 9.
LONG arrowWidth(HWND hwnd) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    return std::clamp<LONG>((r.yTop - r.yBottom) * 3 / 4, 9, 16);
}

RECTL arrowsRect(const SpinButton &sb) {
    RECTL r;
    WinQueryWindowRect(sb.hwnd, &r);
    // A servant gets an empty strip at its right edge, so the code that places and paints the
    // field gives it the full width without a case of its own.
    if (!sb.isMaster()) return RECTL{r.xRight, r.yBottom, r.xRight, r.yTop};
    return RECTL{r.xRight - arrowWidth(sb.hwnd), r.yBottom, r.xRight, r.yTop};
}
// Both halves use the same midpoint, so an odd height leaves no gap: of 21 rows the lower arrow
// gets 0..10 and the upper 10..21.
RECTL upRect(const SpinButton &sb) {
    RECTL a = arrowsRect(sb);
    return RECTL{a.xLeft, (a.yBottom + a.yTop) / 2, a.xRight, a.yTop};
}
RECTL downRect(const SpinButton &sb) {
    RECTL a = arrowsRect(sb);
    return RECTL{a.xLeft, a.yBottom, a.xRight, (a.yBottom + a.yTop) / 2};
}

// In array mode `v` is used as an index without a check, so callers must pass one between first()
// and last().
std::string format(const SpinButton &sb, LONG v) {
    if (sb.arrayMode()) return sb.items[static_cast<size_t>(v)];
    // Widened before the sign is dropped, since the smallest LONG has no positive counterpart in
    // its own type.
    std::string digits = std::to_string(v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
    const size_t sign = v < 0 ? 1 : 0;
    // The sign takes one place of the limit and the zeros go behind it: -42 with a limit of 5
    // becomes -0042.
    if ((sb.style() & SPBS_PADWITHZEROS) && digits.size() + sign < sb.textLimit)
        digits.insert(0, sb.textLimit - sign - digits.size(), '0');
    return (v < 0 ? "-" : "") + digits;
}

// The value the field's text stands for, when it is a valid one.
std::optional<LONG> parse(const SpinButton &sb, std::string_view text) {
    if (sb.arrayMode()) {
        // A choice has to match exactly, blanks included; of equal choices the first one wins.
        for (size_t i = 0; i < sb.items.size(); ++i)
            if (sb.items[i] == text) return static_cast<LONG>(i);
        return std::nullopt;
    }
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    LONG v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "12x" is refused, as are a leading plus, an empty text
    // and a number too large for a LONG.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (v < sb.lower || v > sb.upper) return std::nullopt;
    return v;
}

// Shows the current value; the field's EN_CHANGE becomes SPBN_CHANGE.
void show(SpinButton &sb) {
    std::string s = format(sb, sb.value);
    // Left alone when the text is already right, so that no change is reported to the owner for
    // it.
    if (windowText(sb.field) != s) WinSetWindowText(sb.field, s.c_str());
}

// Takes the value unchecked; callers make sure it lies between first() and last().
void setValue(SpinButton &sb, LONG v) {
    sb.value = v;
    show(sb);
}

// Steps up (positive) or down, wrapping past one limit to the other.
void spin(SpinButton &sb, long long steps) {
    // Typed text counts before the step: with 5 stored and 40 typed, one step up gives 41. Text
    // that isn't valid is dropped in favour of the stored value.
    if (auto typed = parse(sb, windowText(sb.field))) sb.value = *typed;
    // Computed in long long, because the span of the full LONG range doesn't fit in a LONG.
    const long long lo = sb.first(), hi = sb.last(), span = hi - lo + 1;
    if (span <= 0) return;
    // Works on the distance from the lower limit. In 1..10, one up from 10 gives (9 + 1) % 10 = 0,
    // so 1; one down from 1 gives -1, which is moved up by the span to 9, so 10.
    long long v = (static_cast<long long>(sb.value) - lo + steps) % span;
    if (v < 0) v += span;
    setValue(sb, static_cast<LONG>(lo + v));
}

// A spin asked for by the user: arrow notification first, then the change.
void userSpin(SpinButton &sb, bool up, long long steps) {
    notifyOwner(sb.hwnd, up ? SPBN_UPARROW : SPBN_DOWNARROW);
    spin(sb, up ? steps : -steps);
}

// The spin button the arrows of `sb` act on: itself or its focused servant.
HWND arrowTarget(const SpinButton &sb) {
    return sb.target && WinIsWindow(WinQueryAnchorBlock(sb.hwnd), sb.target) ? sb.target : sb.hwnd;
}

// Makes one step for the pressed arrow. Speed and direction come from the button whose arrow is
// held, but the value changed, and the window the notices come from, are the target's. After 25
// repeats a fast step is 1 << 2, that is 4.
void arrowStep(SpinButton &sb) {
    long long step = 1;
    if (sb.style() & SPBS_FASTSPIN) step = std::min<long long>(kMaxFastStep, 1LL << (sb.repeats / kRepeatsPerSpeedUp));
    HWND target = arrowTarget(sb);
    const bool up = sb.pressed == Pressed::Up;
    if (target == sb.hwnd) userSpin(sb, up, step);
    else if (SpinButton *other = recordOf<SpinButton>(target)) userSpin(*other, up, step);
}

void paint(SpinButton &sb) {
    PaintScope ps(sb.hwnd);
    HPS hps = ps.hps();
    RECTL all;
    WinQueryWindowRect(sb.hwnd, &all);
    const bool enabled = WinIsWindowEnabled(sb.hwnd);
    Palette pal = paletteOf(sb.hwnd, SYSCLR_ENTRYFIELD);
    RECTL arrows = arrowsRect(sb);
    RECTL field{all.xLeft, all.yBottom, arrows.xLeft, all.yTop};
    fillRect(hps, field, pal.back);
    // Only the border and its background are painted here; the text belongs to the child window
    // that layoutField() places inside it.
    if (!(sb.style() & SPBS_NOBORDER)) drawBevel(hps, field, Bevel::Sunken, kBorder);
    if (!sb.isMaster()) return;
    const LONG face = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
    const LONG ink = enabled ? WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENUTEXT, 0) : pal.disabledFore;
    for (bool up : {true, false}) {
        RECTL r = up ? upRect(sb) : downRect(sb);
        const bool down = sb.pressed == (up ? Pressed::Up : Pressed::Down);
        fillRect(hps, r, face);
        drawBevel(hps, r, down ? Bevel::Sunken : Bevel::Raised, 1);
        drawArrow(hps, inset(r, 2, 2), up ? Arrow::Up : Arrow::Down, ink);
    }
}

// Fits the field between the border and the arrows. In a master 100 by 24 the arrows start at 84,
// so the field stands at 2,2 and is 80 by 20. In a window too small for that the size stops at 0.
void layoutField(SpinButton &sb) {
    RECTL all;
    WinQueryWindowRect(sb.hwnd, &all);
    const LONG b = (sb.style() & SPBS_NOBORDER) ? 0 : kBorder;
    const LONG right = arrowsRect(sb).xLeft - b;
    WinSetWindowPos(sb.field, 0, b, b, std::max<LONG>(0, right - b), std::max<LONG>(0, all.yTop - 2 * b),
                    SWP_MOVE | SWP_SIZE | SWP_NOADJUST);
}

// Sees the field's messages before the entry field does. The state belongs to the parent, so it is
// looked up there; until the record and the original procedure are both known, the default
// procedure answers.
MRESULT EXPENTRY fieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    SpinButton *sb = recordOf<SpinButton>(WinQueryWindow(hwnd, QW_PARENT));
    if (!sb || !sb->fieldProc) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (msg == WM_CHAR) {
        KeyStroke k = keyStroke(mp1, mp2);
        if (k.virtualKey() && (k.vk == VK_UP || k.vk == VK_DOWN) && !k.alt()) {
            // Each key-down, repeats included, is a single step, and the release ends the spin.
            // The keys spin this field's own button, whichever one the arrows of a master would
            // act on.
            if (k.up()) notifyOwner(sb->hwnd, SPBN_ENDSPIN);
            else userSpin(*sb, k.vk == VK_UP, 1);
            return MRFROMLONG(TRUE);
        }
        const bool typing = !k.up() && !k.text.empty() && !k.ctrl() && !k.alt() && !k.virtualKey();
        if (typing && (sb->style() & SPBS_NUMERICONLY)) {
            const char c = k.text[0];
            // A character of more than one byte can't be a digit and is refused too. The minus is
            // let through at any place in the text, so parse() still has to judge the result.
            if (k.text.size() != 1 || !((c >= '0' && c <= '9') || c == '-')) {
                WinAlarm(HWND_DESKTOP, WA_WARNING);
                return MRFROMLONG(TRUE);
            }
        }
    }
    return sb->fieldProc(hwnd, msg, mp1, mp2);
}

// The field's style follows the spin button's.
ULONG fieldStyleFor(ULONG style) {
    ULONG fieldStyle = WS_VISIBLE | ES_AUTOSCROLL;
    if (style & SPBS_READONLY) fieldStyle |= ES_READONLY;
    // The centre value shares bits with left and right, so it is compared as a whole and tested
    // before right.
    if ((style & SPBS_JUSTCENTER) == SPBS_JUSTCENTER) fieldStyle |= ES_CENTER;
    else if (style & SPBS_JUSTRIGHT) fieldStyle |= ES_RIGHT;
    if (style & WS_DISABLED) fieldStyle |= WS_DISABLED;
    return fieldStyle;
}

MRESULT create(HWND hwnd, MPARAM, MPARAM mp2) {
    const ULONG style = static_cast<CREATESTRUCT *>(PVOIDFROMMP(mp2))->flStyle;
    SpinButton &sb = createRecord<SpinButton>(hwnd);
    sb.field = createChildField(hwnd, kFieldId, fieldStyleFor(style), fieldProc, sb.fieldProc);
    if (!sb.field) {
        // Without its field the control can't work: the record is dropped again and TRUE makes the
        // window creation fail.
        destroyRecord<SpinButton>(hwnd);
        return MRFROMLONG(TRUE);
    }
    WinSendMsg(sb.field, EM_SETTEXTLIMIT, MPFROMSHORT(sb.textLimit), nullptr);
    layoutField(sb);
    show(sb);
    return MRFROMLONG(FALSE);
}

// Valid text becomes the value and is shown again in standard form, unless SPBQ_DONOTUPDATE
// forbids it. Text that isn't valid is replaced by the last value only with SPBQ_ALWAYSUPDATE. The
// result tells whether the text was valid.
MRESULT queryValue(SpinButton &sb, MPARAM mp1, MPARAM mp2) {
    const USHORT bufSize = SHORT1FROMMP(mp2), how = SHORT2FROMMP(mp2);
    std::string text = windowText(sb.field);
    std::optional<LONG> typed = parse(sb, text);
    if (typed && how != SPBQ_DONOTUPDATE) setValue(sb, *typed);
    if (!typed && how == SPBQ_ALWAYSUPDATE) show(sb);
    const LONG v = typed ? *typed : sb.value;
    if (void *out = PVOIDFROMMP(mp1)) {
        // The buffer size decides what `out` points to: 0 means a LONG, which in array mode
        // receives the index, anything else a text buffer. For invalid text the LONG gets the last
        // value and the buffer the text as it was read, before any restoring.
        if (bufSize == 0) {
            *static_cast<LONG *>(out) = v;
        } else {
            copyToBuffer(typed ? format(sb, v) : text, static_cast<char *>(out), bufSize);
        }
    }
    return MRFROMLONG(typed.has_value());
}

MRESULT setArray(SpinButton &sb, MPARAM mp1, MPARAM mp2) {
    auto *const *strings = static_cast<const char *const *>(PVOIDFROMMP(mp1));
    const ULONG count = LONGFROMMP(mp2);
    if (count && !strings) return MRFROMLONG(FALSE);
    sb.items.clear();
    // The strings are copied, so the caller's array is not needed afterwards; a null entry becomes
    // an empty choice.
    for (ULONG i = 0; i < count; ++i) sb.items.emplace_back(strings[i] ? strings[i] : "");
    setValue(sb, 0);
    return MRFROMLONG(TRUE);
}

// Clearing the choices returns to numeric mode. The limits may come in either order, and a former
// index is kept as a number: index 3 with limits 5..9 becomes 5.
void setLimits(SpinButton &sb, LONG upper, LONG lower) {
    sb.items.clear();
    sb.upper = std::max(upper, lower);
    sb.lower = std::min(upper, lower);
    // A value outside the new range moves to the nearest limit.
    setValue(sb, std::clamp(sb.value, sb.lower, sb.upper));
}

void pressArrow(SpinButton &sb, LONG x, LONG y) {
    const SpinButton *target = recordOf<SpinButton>(arrowTarget(sb));
    // The focus goes to the field about to spin before the first step, and is left alone if that
    // field already has it.
    if (target && WinQueryFocus(HWND_DESKTOP) != target->field) WinSetFocus(HWND_DESKTOP, target->field);
    // The caller has checked that the point lies in the arrows, so whatever isn't the upper one is
    // the lower one.
    sb.pressed = contains(upRect(sb), x, y) ? Pressed::Up : Pressed::Down;
    sb.repeats = 0;
    WinInvalidateRect(sb.hwnd, nullptr, TRUE);
    WinSetCapture(HWND_DESKTOP, sb.hwnd);
    // The first step comes at once, with `repeats` at 0 and therefore a step of 1; the timer makes
    // the others.
    arrowStep(sb);
    startAutoRepeat(sb.hwnd, kRepeatTimer);
}

void releaseArrow(SpinButton &sb) {
    // Button releases also arrive when no arrow was pressed, for example after a click into the
    // border, and must not end a spin.
    if (sb.pressed == Pressed::None) return;
    sb.pressed = Pressed::None;
    stopAutoRepeat(sb.hwnd, kRepeatTimer);
    WinSetCapture(HWND_DESKTOP, 0);
    WinInvalidateRect(sb.hwnd, nullptr, TRUE);
    notifyOwner(sb.hwnd, SPBN_ENDSPIN);
}

void fieldNotice(SpinButton &sb, USHORT code) {
    switch (code) {
        case EN_CHANGE: notifyOwner(sb.hwnd, SPBN_CHANGE); break;
        case EN_SETFOCUS:
            // A servant gaining the focus makes itself the target of its master's arrows; a master
            // gaining it takes its arrows back.
            if (sb.master) {
                if (SpinButton *m = recordOf<SpinButton>(sb.master)) m->target = sb.hwnd;
            }
            if (sb.isMaster()) sb.target = sb.hwnd;
            notifyOwner(sb.hwnd, SPBN_SETFOCUS);
            break;
        case EN_KILLFOCUS: notifyOwner(sb.hwnd, SPBN_KILLFOCUS); break;
        default: break;
    }
}

}  // namespace

MRESULT EXPENTRY spinButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return create(hwnd, mp1, mp2);
    SpinButton *sb = recordOf<SpinButton>(hwnd);
    if (!sb) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // The field helper gets the first look, so a message it answers doesn't reach the cases below,
    // not even those named there.
    if (std::optional<MRESULT> r = childFieldMessage(sb->field, msg, mp1, mp2)) return *r;
    switch (msg) {
        case WM_DESTROY:
            // Has to come before the record is destroyed, since both the field and its saved
            // procedure are read from it.
            releaseChildField(sb->field, sb->fieldProc);
            destroyRecord<SpinButton>(hwnd);
            return nullptr;
        case WM_PAINT: paint(*sb); return nullptr;
        case WM_SIZE: layoutField(*sb); return nullptr;
        case WM_ENABLE:
            WinEnableWindow(sb->field, SHORT1FROMMP(mp1));
            WinInvalidateRect(hwnd, nullptr, TRUE);
            return nullptr;
        case WM_PRESPARAMCHANGED:
            WinInvalidateRect(hwnd, nullptr, TRUE);
            return nullptr;
        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == kFieldId) fieldNotice(*sb, SHORT2FROMMP(mp1));
            return nullptr;
        case WM_BUTTON1DOWN:
            if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
            if (contains(arrowsRect(*sb), mouseX(mp1), mouseY(mp1))) pressArrow(*sb, mouseX(mp1), mouseY(mp1));
            else WinSetFocus(HWND_DESKTOP, sb->field);
            return MRFROMLONG(TRUE);
        case WM_BUTTON1UP: releaseArrow(*sb); return MRFROMLONG(TRUE);
        case WM_TIMER:
            if (SHORT1FROMMP(mp1) != kRepeatTimer) break;
            if (sb->pressed != Pressed::None) {
                // Counted before the step, so the tenth repeat already uses the doubled step. A
                // tick arriving after the release does nothing.
                ++sb->repeats;
                arrowStep(*sb);
                continueAutoRepeat(hwnd, kRepeatTimer);
            }
            return nullptr;
        case SPBM_SETLIMITS:
        case SPBM_OVERRIDESETLIMITS:
            setLimits(*sb, LONGFROMMP(mp1), LONGFROMMP(mp2));
            return MRFROMLONG(TRUE);
        case SPBM_QUERYLIMITS:
            // Either pointer may be null if the caller wants just one limit.
            if (auto *u = static_cast<LONG *>(PVOIDFROMMP(mp1))) *u = sb->last();
            if (auto *l = static_cast<LONG *>(PVOIDFROMMP(mp2))) *l = sb->first();
            return MRFROMLONG(TRUE);
        case SPBM_SETCURRENTVALUE: {
            const LONG v = LONGFROMMP(mp1);
            // Unlike setLimits(), a value out of range is refused here and the old one stays.
            if (v < sb->first() || v > sb->last()) return MRFROMLONG(FALSE);
            setValue(*sb, v);
            return MRFROMLONG(TRUE);
        }
        case SPBM_QUERYVALUE: return queryValue(*sb, mp1, mp2);
        case SPBM_SETTEXTLIMIT:
            sb->textLimit = std::max<USHORT>(1, SHORT1FROMMP(mp1));
            WinSendMsg(sb->field, EM_SETTEXTLIMIT, MPFROMSHORT(sb->textLimit), nullptr);
            // Shown again because zero padding fills the text up to the new limit.
            show(*sb);
            return MRFROMLONG(TRUE);
        // Calls spin() directly, so a spin made by the program sends no arrow notification. Counts
        // below 1 are taken as one step.
        case SPBM_SPINUP: spin(*sb, std::max<long long>(1, LONGFROMMP(mp1))); return MRFROMLONG(TRUE);
        case SPBM_SPINDOWN: spin(*sb, -std::max<long long>(1, LONGFROMMP(mp1))); return MRFROMLONG(TRUE);
        case SPBM_SETARRAY: return setArray(*sb, mp1, mp2);
        case SPBM_SETMASTER:
            // Only remembered here; the master learns of this servant when its field next gains
            // the focus.
            sb->master = HWNDFROMMP(mp1);
            return MRFROMLONG(TRUE);
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace os2::controls
