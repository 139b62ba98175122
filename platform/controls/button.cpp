// WC_BUTTON: push buttons (with the default-button look and behaviour, and
// BS_BITMAP faces), check boxes and radio buttons. Clicks by pointer, Space
// and BM_CLICK; BS_AUTOSIZE buttons take their content's size.
#include <algorithm>

#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/mnemonic.h"
#include "controls/resource_text.h"

namespace os2::controls {

namespace {

// One per window, made in WM_CREATE and freed in WM_DESTROY. It holds only what the style bits
// cannot tell: the button's kind and BS_DEFAULT are read from QWL_STYLE on each use.
struct ButtonRecord {
    // Drawn pressed. It changes only through setHilite, which also asks for the redraw.
    bool hilite = false;
    bool tracking = false;  // button 1 went down on it and is still down
    bool doubleClick = false;  // ... and that press was a double click
    // Space went down here. A release without it, as when the key was pressed in another window,
    // does not click.
    bool spaceDown = false;
    // 0 is unchecked and 1 checked; 2 is the third state that BS_AUTO3STATE reaches.
    USHORT check = 0;
    HBITMAP bitmap = 0;  // the face of a BS_BITMAP push button, owned
};

// Around a bitmap face: the 2-pixel bevel and one pixel for the pushed
// shift and the focus ring.
constexpr LONG kBitmapFrame = 3;
// Around a text face: bevel and margins, horizontally and vertically.
constexpr LONG kTextFrameX = 6, kTextFrameY = 4;
// Check boxes and radio buttons: the box, the gap to the text.
constexpr LONG kBoxSide = 12, kBoxGap = 4;

ButtonRecord *recordFor(HWND hwnd) { return recordOf<ButtonRecord>(hwnd); }

// The primary style is a number within the masked bits, not a set of flags, so it must be compared
// with == and not tested bit by bit.
ULONG kind(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & BS_PRIMARYSTYLES; }
bool isPush(HWND hwnd) { return kind(hwnd) == BS_PUSHBUTTON; }
bool isRadio(HWND hwnd) { return kind(hwnd) == BS_RADIOBUTTON || kind(hwnd) == BS_AUTORADIOBUTTON; }
// Tells what the style asks for, not that a bitmap was loaded; for that, look at the record's
// bitmap as well.
bool hasBitmapFace(HWND hwnd) { return isPush(hwnd) && (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_BITMAP); }

// A BS_BITMAP push button's text "#123" names its bitmap; any other text,
// or a missing bitmap, leaves a text face.
void loadBitmapFace(HWND hwnd, ButtonRecord &rec) {
    // This runs again when the text changes, so the former bitmap goes first. The field is zeroed
    // before the early return below, so that it cannot keep a deleted handle.
    if (rec.bitmap) GpiDeleteBitmap(rec.bitmap);
    rec.bitmap = 0;
    const ULONG id = hasBitmapFace(hwnd) ? resourceIdFromText(windowText(hwnd)) : 0;
    if (!id) return;
    HPS hps = WinGetPS(hwnd);
    rec.bitmap = GpiLoadBitmap(hps, NULLHANDLE, id, 0, 0);
    WinReleasePS(hps);
}

// The size of the text in the window's font, the mnemonic marker left out.
SIZEL textSize(HWND hwnd) {
    MeasurePS m(hwnd);
    return drawnTextSize(m.hps(), windowText(hwnd));
}

// The window size that fits the button's content and frame.
SIZEL contentSize(HWND hwnd, const ButtonRecord &rec) {
    // The default button's border takes one pixel on each side, the same pixel by which paintPush
    // insets the face. A 32 x 32 bitmap gives a 38 x 38 window, or 40 x 40 with BS_DEFAULT.
    const LONG ring = (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_DEFAULT) ? 1 : 0;
    if (hasBitmapFace(hwnd) && rec.bitmap) {
        const SIZEL b = bitmapSize(rec.bitmap);
        return SIZEL{b.cx + 2 * (kBitmapFrame + ring), b.cy + 2 * (kBitmapFrame + ring)};
    }
    const SIZEL t = textSize(hwnd);
    // A text of 50 x 16 gives 62 x 24, or 64 x 26 with BS_DEFAULT.
    if (isPush(hwnd)) return SIZEL{t.cx + 2 * (kTextFrameX + ring), t.cy + 2 * (kTextFrameY + ring)};
    // The leading 1 is the box's offset from the left edge in paintCheck. A text of 50 x 16 gives
    // 1 + 12 + 4 + 50 + 2 = 69 wide and 16 high; a lower text still leaves 14 for the box.
    return SIZEL{1 + kBoxSide + kBoxGap + t.cx + 2, std::max<LONG>(kBoxSide + 2, t.cy)};
}

void autosize(HWND hwnd, const ButtonRecord &rec) {
    const SIZEL size = contentSize(hwnd, rec);
    WinSetWindowPos(hwnd, 0, 0, 0, size.cx, size.cy, SWP_SIZE);
}

void redraw(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

void setHilite(HWND hwnd, bool on) {
    ButtonRecord *rec = recordFor(hwnd);
    // Pointer moves and repeated key presses ask for the same state again and again; only a real
    // change redraws.
    if (!rec || rec->hilite == on) return;
    rec->hilite = on;
    redraw(hwnd);
}

// Auto radio buttons: a checked one, by click or by the program, is the
// only checked one of its group.
void uncheckOtherRadios(HWND hwnd) {
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    HWND first = WinEnumDlgItem(parent, hwnd, EDI_FIRSTGROUPITEM);
    HWND h = first;
    do {
        // The 0 sent here does not lead back into this function, because BM_SETCHECK calls it only
        // for a non-zero check. That ends the recursion after one level.
        if (h != hwnd && kind(h) == BS_AUTORADIOBUTTON) WinSendMsg(h, BM_SETCHECK, MPFROMSHORT(0), nullptr);
        // The enumeration wraps round within the group, so coming back to the first item ends the
        // walk.
        h = WinEnumDlgItem(parent, h, EDI_NEXTGROUPITEM);
    } while (h && h != first);
}

// A double click on a check box or radio button changes it as a click does
// and tells the owner BN_DBLCLICKED instead of BN_CLICKED.
void click(HWND hwnd, bool pointer, bool doubleClick = false) {
    ButtonRecord *rec = recordFor(hwnd);
    if (!rec) return;
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    const USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
    if (isPush(hwnd)) {
        const ULONG msg = (style & BS_SYSCOMMAND) ? WM_SYSCOMMAND : (style & BS_HELP) ? WM_HELP : WM_COMMAND;
        // Posted, not sent: the owner acts on the command after the button has finished with the
        // current message. A push button has no double click notice, so doubleClick plays no part
        // here.
        WinPostMsg(owner, msg, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, pointer ? TRUE : FALSE));
        return;
    }
    // Only the auto kinds change their own check. For the others the owner just gets the notice
    // and sets the check itself.
    switch (kind(hwnd)) {
        case BS_AUTOCHECKBOX: WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT(rec->check ? 0 : 1), nullptr); break;
        // Goes round 0, 1, 2 and back to 0.
        case BS_AUTO3STATE: WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT((rec->check + 1) % 3), nullptr); break;
        case BS_AUTORADIOBUTTON: WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT(1), nullptr); break;
        default: break;
    }
    // Sent after the check has changed, so an owner that queries the button while handling this
    // reads the new state. The owner may also destroy the button in there, so the record must not
    // be used afterwards.
    WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(id, doubleClick ? BN_DBLCLICKED : BN_CLICKED), MPFROMHWND(hwnd));
}

// The place of the checked button among the radio buttons of the group,
// from 0; -1 when none is checked.
LONG checkedIndexInGroup(HWND hwnd) {
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    HWND first = WinEnumDlgItem(parent, hwnd, EDI_FIRSTGROUPITEM);
    LONG index = 0;
    HWND h = first;
    do {
        // The control is asked what it is, so radio buttons of other window classes count too, and
        // anything else in the group takes no index. With a static text, an unchecked radio button
        // and a checked one, the answer is 1.
        if (LONGFROMMR(WinSendMsg(h, WM_QUERYDLGCODE, nullptr, nullptr)) & DLGC_RADIOBUTTON) {
            if (WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)) return index;
            ++index;
        }
        h = WinEnumDlgItem(parent, h, EDI_NEXTGROUPITEM);
    } while (h && h != first);
    return -1;
}

// PM's focus mark: a dotted rectangle around the text of the button that
// has the focus, drawn in `format`'s place of it inside `area`.
void drawTextFocusMark(HWND hwnd, HPS hps, const RECTL &area, std::string text, ULONG format) {
    if (WinQueryFocus(HWND_DESKTOP) != hwnd || text.empty()) return;
    RECTL extent = area;
    // With DT_QUERYEXTENT nothing is drawn; the call replaces the rectangle with the one the text
    // would fill. Hence the copy of the area.
    WinDrawText(hps, -1, text.data(), &extent, 0, 0, format | DT_QUERYEXTENT);
    const RECTL ring{extent.xLeft - 2, extent.yBottom - 1, extent.xRight + 2, extent.yTop + 1};
    drawFocusRect(hps, ring, SYSCLR_WINDOWTEXT);
}

void paintPush(HWND hwnd, HPS hps, const RECTL &all, const ButtonRecord &rec, const std::string &text) {
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    RECTL face = all;
    if (style & BS_DEFAULT) {
        // Drawn from the outside inwards: default border, face, bevel, content. Each step insets
        // the rectangle for the next.
        WinDrawBorder(hps, &face, 1, 1, SYSCLR_BUTTONDEFAULT, 0, DB_STANDARD);
        face = inset(face, 1, 1);
    }
    WinFillRect(hps, &face, SYSCLR_BUTTONMIDDLE);
    if (!(style & BS_NOBORDER)) drawBevel(hps, face, rec.hilite ? Bevel::Sunken : Bevel::Raised, 2);
    if (rec.bitmap) {
        // Pressed, the picture moves one pixel right and down.
        RECTL inner = inset(face, 2, 2);
        // The focus ring takes the pixel just inside the bevel, the third one of kBitmapFrame.
        if (WinQueryFocus(HWND_DESKTOP) == hwnd) WinDrawBorder(hps, &inner, 1, 1, SYSCLR_BUTTONDARK, 0, DB_STANDARD);
        drawBitmapCentred(hps, rec.bitmap, inner, rec.hilite ? POINTL{1, -1} : POINTL{0, 0}, !WinIsWindowEnabled(hwnd));
        return;
    }
    RECTL area = inset(face, 3, 2);
    // All four sides move, so the area keeps its size and the centred text shifts by exactly one
    // pixel. The y axis points up, so down is minus.
    if (rec.hilite) area = RECTL{area.xLeft + 1, area.yBottom - 1, area.xRight + 1, area.yTop - 1};
    const ULONG halftone = WinIsWindowEnabled(hwnd) ? 0 : DT_HALFTONE;
    // WinDrawText takes a pointer to writable text, so it gets a copy.
    std::string t = text;
    WinDrawText(hps, -1, t.data(), &area, SYSCLR_MENUTEXT, 0, DT_CENTER | DT_VCENTER | DT_MNEMONIC | halftone);
    drawTextFocusMark(hwnd, hps, area, text, DT_CENTER | DT_VCENTER | DT_MNEMONIC);
}

void paintCheck(HWND hwnd, HPS hps, const RECTL &all, const ButtonRecord &rec, const std::string &text) {
    WinFillRect(hps, const_cast<RECTL *>(&all), SYSCLR_DIALOGBACKGROUND);
    // The window rectangle starts at 0, so yTop is the height. In a window 20 high the box spans 4
    // to 16.
    const LONG side = kBoxSide, y = (all.yTop - side) / 2;
    RECTL box{all.xLeft + 1, y, all.xLeft + 1 + side, y + side};
    // The box's bevel is sunken in either state, so being pressed shows in the fill alone.
    WinFillRect(hps, &box, rec.hilite ? SYSCLR_BUTTONMIDDLE : SYSCLR_ENTRYFIELD);
    drawBevel(hps, box, Bevel::Sunken, 1);
    if (rec.check) {
        if (isRadio(hwnd)) {
            // Leaves a 4 x 4 square in the middle of the 12 pixel box.
            RECTL dot = inset(box, 4, 4);
            WinFillRect(hps, &dot, SYSCLR_WINDOWTEXT);
        } else {
            drawGlyph(hps, inset(box, 1, 1), Glyph::CheckMark, rec.check == 2 ? SYSCLR_BUTTONDARK : SYSCLR_WINDOWTEXT);
        }
    }
    RECTL area{box.xRight + kBoxGap, all.yBottom, all.xRight, all.yTop};
    std::string t = text;
    WinDrawText(hps, -1, t.data(), &area, SYSCLR_WINDOWTEXT, 0,
                DT_LEFT | DT_VCENTER | DT_MNEMONIC | (WinIsWindowEnabled(hwnd) ? 0 : DT_HALFTONE));
    drawTextFocusMark(hwnd, hps, area, text, DT_LEFT | DT_VCENTER | DT_MNEMONIC);
}

void paint(HWND hwnd) {
    RECTL all;
    // Begin and end are called even when there is no record: they validate the window, which would
    // otherwise be asked to paint over and over.
    HPS hps = WinBeginPaint(hwnd, 0, nullptr);
    WinQueryWindowRect(hwnd, &all);
    if (ButtonRecord *rec = recordFor(hwnd)) {
        std::string text = windowText(hwnd);
        if (isPush(hwnd))
            paintPush(hwnd, hps, all, *rec, text);
        else
            paintCheck(hwnd, hps, all, *rec, text);
    }
    WinEndPaint(hps);
}

bool insideButton(HWND hwnd, MPARAM mp1) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    // Signed, because during capture the pointer can be left of or below the window, where its
    // coordinates are negative.
    const SHORT x = SHORT1FROMMP(mp1), y = SHORT2FROMMP(mp1);
    return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
}

MRESULT keyPress(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    ButtonRecord *rec = recordFor(hwnd);
    const USHORT fl = SHORT1FROMMP(mp1);
    const bool space = (fl & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_SPACE;
    // Space with Alt or Ctrl is not a click and goes the default way like every other key.
    if (!rec || !space || (fl & (KC_ALT | KC_CTRL))) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    if (!(fl & KC_KEYUP)) {
        rec->spaceDown = true;
        setHilite(hwnd, true);
    } else if (rec->spaceDown) {
        rec->spaceDown = false;
        setHilite(hwnd, false);
        click(hwnd, false);
    }
    return MRFROMLONG(TRUE);
}

}  // namespace

MRESULT EXPENTRY buttonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Still null during WM_CREATE, which therefore works with the record it has just made.
    ButtonRecord *rec = recordFor(hwnd);
    switch (msg) {
        case WM_CREATE: {
            ButtonRecord &made = createRecord<ButtonRecord>(hwnd);
            // Loaded before autosizing, because the bitmap decides the size.
            loadBitmapFace(hwnd, made);
            if (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_AUTOSIZE) autosize(hwnd, made);
            return MRFROMLONG(FALSE);
        }
        case WM_DESTROY:
            // The record holds the handle, so the bitmap must go before the record does.
            if (rec && rec->bitmap) GpiDeleteBitmap(rec->bitmap);
            destroyRecord<ButtonRecord>(hwnd);
            return nullptr;
        case WM_PAINT: paint(hwnd); return nullptr;
        case WM_BUTTON1DOWN:
        case WM_BUTTON1DBLCLK:
            if (!rec) return MRFROMLONG(TRUE);
            if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & BS_NOPOINTERFOCUS)) WinSetFocus(HWND_DESKTOP, hwnd);
            rec->tracking = true;
            rec->doubleClick = msg == WM_BUTTON1DBLCLK;
            // With the capture, moves and the release arrive here even when the pointer has left
            // the button.
            WinSetCapture(HWND_DESKTOP, hwnd);
            setHilite(hwnd, true);
            return MRFROMLONG(TRUE);
        case WM_MOUSEMOVE:
            // Dragging off the button lifts it and dragging back presses it again, while tracking
            // stays on.
            if (rec && rec->tracking) setHilite(hwnd, insideButton(hwnd, mp1));
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_BUTTON1UP:
            if (rec && rec->tracking) {
                rec->tracking = false;
                WinSetCapture(HWND_DESKTOP, 0);
                setHilite(hwnd, false);
                // A release outside cancels the click. Tracking, capture and look are reset first,
                // since click can run the owner's code.
                if (insideButton(hwnd, mp1)) click(hwnd, true, rec->doubleClick);
            }
            return MRFROMLONG(TRUE);
        case WM_CHAR: return keyPress(hwnd, mp1, mp2);
        case BM_CLICK: click(hwnd, false); return nullptr;
        case BM_SETHILITE: {
            bool was = rec && rec->hilite;
            setHilite(hwnd, SHORT1FROMMP(mp1));
            return MRFROMLONG(was);
        }
        case BM_QUERYHILITE: return MRFROMLONG(rec && rec->hilite);
        case BM_SETCHECK: {
            if (!rec) return nullptr;
            USHORT was = rec->check;
            rec->check = SHORT1FROMMP(mp1);
            // The new check is already stored here. This runs even if the button was checked
            // before, so the group is put right in that case too.
            if (rec->check && kind(hwnd) == BS_AUTORADIOBUTTON) uncheckOtherRadios(hwnd);
            if (was != rec->check) redraw(hwnd);
            return MRFROMLONG(was);
        }
        case BM_QUERYCHECK: return MRFROMLONG(rec ? rec->check : 0);
        case BM_QUERYCHECKINDEX: return MRFROMSHORT(isRadio(hwnd) ? checkedIndexInGroup(hwnd) : -1);
        // The default state lives in the style bit, where painting, sizing and WM_QUERYDLGCODE
        // read it. The window keeps its size until BM_AUTOSIZE.
        case BM_SETDEFAULT: {
            ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
            ULONG now = SHORT1FROMMP(mp1) ? (style | BS_DEFAULT) : (style & ~BS_DEFAULT);
            if (now != style) {
                WinSetWindowULong(hwnd, QWL_STYLE, now);
                redraw(hwnd);
            }
            return MRFROMLONG(TRUE);
        }
        case WM_QUERYDLGCODE: {
            if (isPush(hwnd))
                return MRFROMLONG(DLGC_BUTTON | DLGC_PUSHBUTTON |
                                  ((WinQueryWindowULong(hwnd, QWL_STYLE) & BS_DEFAULT) ? DLGC_DEFAULT : 0));
            return MRFROMLONG(DLGC_BUTTON | (isRadio(hwnd) ? DLGC_RADIOBUTTON : DLGC_CHECKBOX));
        }
        case BM_AUTOSIZE:
            if (!rec) return MRFROMLONG(FALSE);
            autosize(hwnd, *rec);
            return MRFROMLONG(TRUE);
        case WM_MATCHMNEMONIC: return MRFROMLONG(matchesMnemonic(windowText(hwnd), SHORT1FROMMP(mp1)));
        case WM_SETWINDOWPARAMS: {
            // The default procedure goes first, so that loadBitmapFace reads the new text and not
            // the former one.
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            auto *params = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
            if (rec && params && (params->fsStatus & WPM_TEXT)) loadBitmapFace(hwnd, *rec);
            redraw(hwnd);
            return r;
        }
        case WM_ENABLE:
        case WM_SETFOCUS: {
            // Redrawn only after the default handling, for both the halftone text and the focus
            // mark depend on the new state.
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            redraw(hwnd);
            return r;
        }
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace os2::controls
