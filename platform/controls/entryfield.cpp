// WC_ENTRYFIELD: the single-line text field. Text is UTF-8; positions are
// byte offsets and never fall inside a character.
#include <algorithm>
#include <cstring>

#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/text_selection.h"
#include "controls/utf8_text.h"

namespace os2::controls {

namespace {

constexpr size_t kDefaultLimit = 32;

// The field's record, made in create and freed at WM_DESTROY. The text is kept within `limit`
// bytes by cutting at a character boundary wherever it is set or grows. The overrides give the
// shared selection and clipboard code this field's own rules.
struct EntryField final : EditableText {
    std::string text;
    size_t limit = kDefaultLimit;
    // Moved by scrollToCursor on each redraw, and directly by EM_SETFIRSTCHAR.
    size_t first = 0;  // first visible byte
    // Set by textChanged and cleared when EM_QUERYCHANGED reads it.
    bool changed = false;
    // When false, a typed character replaces the one at the cursor, and the cursor is painted as a
    // block.
    bool insertMode = true;

    ULONG style() const { return WinQueryWindowULong(hwnd, QWL_STYLE); }
    // Read from the window style each time, so a style changed by EM_SETREADONLY counts from the
    // next key on.
    bool readOnly() const override { return style() & ES_READONLY; }
    void select(size_t anchor, size_t cursor) override;
    size_t offsetAt(LONG x, LONG y) override;
    std::pair<size_t, size_t> wordAround(size_t pos) override { return wordAt(text, pos); }
    std::optional<std::string> selectionForClipboard() override;
    std::string fromClipboard(std::string_view text) override;
    void replaceSelection(std::string_view text, SelectionEdit) override;
};

// Pixels between the window's edge and the text: the margin's sunken frame
// and one blank line, or just the blank line.
LONG textInset(ULONG style) { return (style & ES_MARGIN) ? 3 : 1; }

// The area inside the insets, used for scrolling, hit testing and painting alike, so a click lands
// on the character drawn there.
RECTL textArea(const EntryField &ef) {
    RECTL r;
    WinQueryWindowRect(ef.hwnd, &r);
    const LONG by = textInset(ef.style());
    return inset(r, by, by);
}

// ES_AUTOSIZE: one line of the font plus the insets high; the width and
// the lower left corner stay.
void fitHeightToFont(HWND hwnd) {
    MeasurePS m(hwnd);
    // With a 16-pixel font and ES_MARGIN this gives 16 + 2 * 3 = 22; without the margin, 18.
    const LONG cy = fontBox(m.hps()).height + 2 * textInset(WinQueryWindowULong(hwnd, QWL_STYLE));
    SWP swp;
    // A window that already has the right height is left alone, which spares it a needless resize.
    if (WinQueryWindowPos(hwnd, &swp) && swp.cy != cy)
        WinSetWindowPos(hwnd, 0, 0, 0, swp.cx, cy, SWP_SIZE | SWP_NOADJUST);
}

// What is drawn: the text, or one '*' per character when unreadable.
std::string shownText(const EntryField &ef) {
    if (!(ef.style() & ES_UNREADABLE)) return ef.text;
    std::string stars;
    // Steps by character, not byte, so a two-byte letter shows as one star.
    for (size_t i = 0; i < ef.text.size(); i = nextChar(ef.text, i)) stars.push_back('*');
    return stars;
}

// x of each byte offset of the real text, relative to the text start.
std::vector<LONG> offsetsX(const EntryField &ef, HPS hps) {
    // For unreadable text the drawn string is shorter than the real one when characters take
    // several bytes, so the star positions are spread back over the real bytes. Text of a two-byte
    // letter and an "a" shows two stars; with stars 6 wide, shownX is 0, 6, 12 and the result is
    // 0, 0, 6, 12. Cursor and selection offsets can then index the result directly.
    std::string shown = shownText(ef);
    std::vector<LONG> shownX = bytePositions(hps, shown);
    if (!(ef.style() & ES_UNREADABLE)) return shownX;
    std::vector<LONG> x(ef.text.size() + 1, 0);
    size_t star = 0;
    for (size_t i = 0; i < ef.text.size(); ++star) {
        const size_t next = nextChar(ef.text, i);
        for (; i < next; ++i) x[i] = shownX[star];
    }
    // The end position is one past the last byte; `star` now equals the number of characters, so
    // this is the right edge of the last star.
    x[ef.text.size()] = shownX[star];
    return x;
}

// x of the text start in window coordinates for the current scroll.
LONG originX(const EntryField &ef, const std::vector<LONG> &x, const RECTL &area) {
    const LONG width = area.xRight - area.xLeft, total = x.back();
    // ES_RIGHT and ES_CENTER apply only while the whole text fits and nothing is scrolled off;
    // otherwise the first visible byte sits at the left edge. Centred text 40 wide in an area from
    // 3 to 103 starts at 3 + (100 - 40) / 2 = 33.
    if (total <= width && ef.first == 0) {
        if (ef.style() & ES_RIGHT) return area.xRight - total;
        if (ef.style() & ES_CENTER) return area.xLeft + (width - total) / 2;
    }
    return area.xLeft - x[ef.first];
}

// Brings the cursor into view with the least scrolling. The cursor must already lie within the
// text, because it indexes the position table. One pixel of the width is held back for the cursor
// bar, which stands to the right of the last character when the cursor is at the end.
void scrollToCursor(EntryField &ef) {
    MeasurePS m(ef.hwnd);
    std::vector<LONG> x = offsetsX(ef, m.hps());
    RECTL area = textArea(ef);
    const LONG width = std::max<LONG>(1, area.xRight - area.xLeft);
    // The text may have become shorter since the last scroll, so `first` is brought back into
    // range before it is used as an index.
    ef.first = std::min(ef.first, ef.text.size());
    if (ef.cursor < ef.first) ef.first = ef.cursor;
    while (ef.first < ef.cursor && x[ef.cursor] - x[ef.first] > width - 1) ef.first = nextChar(ef.text, ef.first);
    // Keep as much text visible as fits when the end comes into view.
    while (ef.first > 0 && x.back() - x[prevChar(ef.text, ef.first)] <= width - 1) ef.first = prevChar(ef.text, ef.first);
}

void redraw(EntryField &ef) {
    scrollToCursor(ef);
    WinInvalidateRect(ef.hwnd, nullptr, FALSE);
}

// Both ends are moved to character boundaries here, so callers may pass raw byte offsets such as
// those of EM_SETSEL.
void setSelection(EntryField &ef, size_t anchor, size_t cursor) {
    ef.anchor = charFloor(ef.text, anchor);
    ef.cursor = charFloor(ef.text, cursor);
    redraw(ef);
}

// The common end of every edit. Callers set anchor and cursor to fit the new text first, since
// redraw scrolls by them. The owner is told last, so a handler that queries the field during
// EN_CHANGE finds the new text and scroll position.
void textChanged(EntryField &ef) {
    ef.changed = true;
    redraw(ef);
    notifyOwner(ef.hwnd, EN_CHANGE);
}

// Replaces the selection with `insert`, cut to the text limit at a
// character boundary; EN_OVERFLOW tells the owner when something was cut.
void replaceSelectedText(EntryField &ef, std::string_view insert) {
    const size_t min = ef.selMin(), max = ef.selMax();
    // Bytes that may go in, counting the selection as already removed. With a limit of 32, 30
    // bytes of text and 5 selected, 25 stay and 7 may be inserted. The comparison comes before the
    // subtraction because the sizes are unsigned and would wrap around.
    const size_t room = ef.limit > ef.text.size() - (max - min) ? ef.limit - (ef.text.size() - (max - min)) : 0;
    if (insert.size() > room) {
        insert = insert.substr(0, charFloor(insert, room));
        notifyOwner(ef.hwnd, EN_OVERFLOW);
    }
    // Nothing to insert and nothing to remove: no change flag and no EN_CHANGE. An insertion cut
    // down to nothing still deletes a selection.
    if (insert.empty() && min == max) return;
    ef.text.replace(min, max - min, insert);
    ef.anchor = ef.cursor = min + insert.size();
    textChanged(ef);
}

// Replaces everything and puts cursor and scroll at the start. Text over the limit is cut without
// EN_OVERFLOW, but EN_CHANGE is sent, even if the new text equals the old.
void setText(EntryField &ef, std::string_view text) {
    ef.text.assign(text.substr(0, charFloor(text, ef.limit)));
    ef.anchor = ef.cursor = ef.first = 0;
    textChanged(ef);
}

void EntryField::select(size_t anchor, size_t cursor) { setSelection(*this, anchor, cursor); }

size_t EntryField::offsetAt(LONG mx, LONG) {
    MeasurePS m(hwnd);
    std::vector<LONG> x = offsetsX(*this, m.hps());
    const LONG x0 = originX(*this, x, textArea(*this));
    for (size_t i = 0; i < text.size();) {
        const size_t next = nextChar(text, i);
        // The midpoint of a character decides: for one drawn from 10 to 18, x 13 gives the offset
        // before it and x 14 moves on to the next. A point right of the text gives the end.
        if (mx < x0 + (x[i] + x[next]) / 2) return i;
        i = next;
    }
    return text.size();
}

std::optional<std::string> EntryField::selectionForClipboard() {
    // No text is handed out for a field that shows only stars. An empty selection in a readable
    // field gives an empty string instead.
    if (style() & ES_UNREADABLE) return std::nullopt;
    return text.substr(selMin(), selMax() - selMin());
}

// One line only: the field has no line breaks.
std::string EntryField::fromClipboard(std::string_view clip) {
    // Without a line break find_first_of returns npos and the whole text is kept; "ab\r\ncd" gives
    // "ab".
    return std::string(clip.substr(0, clip.find_first_of("\r\n")));
}

void EntryField::replaceSelection(std::string_view insert, SelectionEdit) { replaceSelectedText(*this, insert); }

void paint(EntryField &ef) {
    PaintScope ps(ef.hwnd);
    HPS hps = ps.hps();
    RECTL all;
    WinQueryWindowRect(ef.hwnd, &all);
    const bool enabled = WinIsWindowEnabled(ef.hwnd);
    Palette pal = paletteOf(ef.hwnd, SYSCLR_ENTRYFIELD);
    fillRect(hps, all, pal.back);
    if (ef.style() & ES_MARGIN) drawBevel(hps, all, Bevel::Sunken, 2);
    RECTL area = textArea(ef);
    std::string shown = shownText(ef);
    std::vector<LONG> x = offsetsX(ef, hps);
    const LONG x0 = originX(ef, x, area);
    FontBox fb = fontBox(hps);
    // The line of text fits its ascent and descent inside the frame when
    // there is room, else inside the window: a field one line high (as
    // dialogs place them) shows accents and descenders over its frame
    // rather than cutting them off.
    const RECTL rows = fb.height <= area.yTop - area.yBottom ? area : all;
    // Window y grows upwards, so the baseline is the bottom of the centred line plus the
    // descender. For rows from 3 to 23, height 16 and descender 4 it is 3 + 2 + 4 = 9.
    const LONG baseline = rows.yBottom + (rows.yTop - rows.yBottom - fb.height) / 2 + fb.descender;
    RECTL clip{area.xLeft, rows.yBottom, area.xRight, rows.yTop};
    GpiIntersectClipRectangle(hps, &clip);
    drawText(hps, x0, baseline, shown, enabled ? pal.fore : pal.disabledFore);
    if (ef.focused && ef.hasSelection()) {
        RECTL sel{x0 + x[ef.selMin()], area.yBottom, x0 + x[ef.selMax()], area.yTop};
        // The selected part is filled and the whole string drawn again, clipped to that box, so
        // every character keeps the position it had in the first pass.
        fillRect(hps, sel, pal.hiliteBack);
        GpiIntersectClipRectangle(hps, &sel);
        drawText(hps, x0, baseline, shown, pal.hiliteFore);
    }
    if (ef.focused) {
        const LONG cx = x0 + x[ef.cursor];
        // The text may use the full window height, but the cursor is kept inside the text area and
        // so off the frame.
        const LONG top = std::min(area.yTop, baseline + fb.height - fb.descender);
        const LONG bottom = std::max(area.yBottom, baseline - fb.descender);
        // Overwrite mode inverts the character that typing would replace; at the end of the text
        // there is none, so the bar is used there too.
        if (ef.insertMode || ef.cursor == ef.text.size()) {
            fillRect(hps, {cx, bottom, cx + 1, top}, pal.fore);
        } else {
            RECTL block{cx, bottom, x0 + x[nextChar(ef.text, ef.cursor)], top};
            WinInvertRect(hps, &block);
        }
    }
}

void moveCursor(EntryField &ef, size_t to, bool extend) {
    setSelection(ef, extend ? ef.anchor : to, to);
}

// Returns true when the key is used up; on false entryFieldProc passes the message to
// WinDefWindowProc, as it does with key releases.
bool key(EntryField &ef, const KeyStroke &k) {
    if (k.up()) return false;
    if (clipboardKey(ef, k)) return true;
    // A view into the live text: valid only until replaceSelectedText changes the string, so each
    // branch reads it before editing.
    const std::string_view t = ef.text;
    const bool hasSel = ef.hasSelection();
    if (k.virtualKey()) {
        switch (k.vk) {
            case VK_LEFT:
                // A plain arrow first collapses a selection to its edge instead of moving on: with
                // bytes 2 to 5 selected, Left goes to 2 and Right to 5.
                if (!k.shift() && hasSel && !k.ctrl()) return moveCursor(ef, ef.selMin(), false), true;
                moveCursor(ef, k.ctrl() ? prevWord(t, ef.cursor) : prevChar(t, ef.cursor), k.shift());
                return true;
            case VK_RIGHT:
                if (!k.shift() && hasSel && !k.ctrl()) return moveCursor(ef, ef.selMax(), false), true;
                moveCursor(ef, k.ctrl() ? nextWord(t, ef.cursor) : nextChar(t, ef.cursor), k.shift());
                return true;
            case VK_HOME: moveCursor(ef, 0, k.shift()); return true;
            case VK_END: moveCursor(ef, t.size(), k.shift()); return true;
            case VK_BACKSPACE:
                if (ef.readOnly()) return true;
                // Deleting a single character is done by selecting it and replacing the selection
                // with nothing; if there is none to take, the range stays empty and no EN_CHANGE
                // is sent.
                if (!hasSel) ef.anchor = prevChar(t, ef.cursor);
                replaceSelectedText(ef, {});
                return true;
            case VK_DELETE:
                if (ef.readOnly()) return true;
                if (!hasSel) ef.anchor = nextChar(t, ef.cursor);
                replaceSelectedText(ef, {});
                return true;
            case VK_INSERT:
                ef.insertMode = !ef.insertMode;
                notifyOwner(ef.hwnd, EN_INSERTMODETOGGLE);
                redraw(ef);
                return true;
            default: break;
        }
    }
    // Virtual keys not handled above can still carry a character and arrive here. The unsigned
    // cast matters: UTF-8 bytes from 0x80 up would be negative in a signed char and fail the test
    // against 0x20.
    if ((k.flags & KC_CHAR) && !k.text.empty() && !k.ctrl() && !k.alt() &&
        static_cast<unsigned char>(k.text[0]) >= 0x20 && k.text[0] != 0x7F) {
        if (ef.readOnly()) {
            WinAlarm(HWND_DESKTOP, WA_WARNING);
            return true;
        }
        // Overwriting selects the next character so that the typed one replaces it; an existing
        // selection is replaced as it is.
        if (!ef.insertMode && !hasSel && ef.cursor < t.size()) ef.anchor = nextChar(t, ef.cursor);
        replaceSelectedText(ef, k.text);
        return true;
    }
    return false;
}

MRESULT queryParams(EntryField &ef, WNDPARAMS *p) {
    if (!p) return MRFROMLONG(FALSE);
    // The text goes first because cchText is still the size of the caller's buffer here; the next
    // step overwrites it with the text length.
    if (p->fsStatus & WPM_TEXT) copyToBuffer(ef.text, p->pszText, p->cchText);
    if (p->fsStatus & WPM_CCHTEXT) p->cchText = static_cast<ULONG>(ef.text.size());
    if (p->fsStatus & WPM_CBCTLDATA) p->cbCtlData = sizeof(ENTRYFDATA);
    if ((p->fsStatus & WPM_CTLDATA) && p->pCtlData) {
        ENTRYFDATA d{sizeof(ENTRYFDATA), static_cast<USHORT>(ef.limit), static_cast<USHORT>(ef.selMin()),
                     static_cast<USHORT>(ef.selMax())};
        std::memcpy(p->pCtlData, &d, sizeof d);
    }
    return MRFROMLONG(TRUE);
}

MRESULT create(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    EntryField &ef = createRecord<EntryField>(hwnd);
    // The limit has to be known before the window text is taken over, since that text is cut to
    // it. Without control data the defaults stay: 32 bytes and an empty selection at 0.
    if (auto *data = static_cast<const ENTRYFDATA *>(PVOIDFROMMP(mp1)); data && data->cb >= sizeof(ENTRYFDATA)) {
        ef.limit = data->cchEditLimit;
        ef.anchor = data->ichMinSel;
        ef.cursor = data->ichMaxSel;
    }
    auto *cs = static_cast<const CREATESTRUCT *>(PVOIDFROMMP(mp2));
    // Assigned directly rather than through setText, so a new field is not marked as changed and
    // sends no EN_CHANGE.
    if (cs && cs->pszText) ef.text.assign(cs->pszText, charFloor(cs->pszText, std::min(ef.limit, std::strlen(cs->pszText))));
    // The requested selection can be checked only now that the final text is known.
    ef.anchor = charFloor(ef.text, ef.anchor);
    ef.cursor = charFloor(ef.text, ef.cursor);
    // Done after the record is stored, so messages caused by the resize find it.
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & ES_AUTOSIZE) fitHeightToFont(hwnd);
    return MRFROMLONG(FALSE);
}

}  // namespace

MRESULT EXPENTRY entryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return create(hwnd, mp1, mp2);
    EntryField *ef = recordOf<EntryField>(hwnd);
    // Covers messages that come before WM_CREATE has stored the record or after WM_DESTROY has
    // freed it.
    if (!ef) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // Mouse selection gets each message first; what it takes does not reach the switch.
    if (selectionMouse(*ef, msg, mp1, mp2)) return MRFROMLONG(TRUE);
    switch (msg) {
        // `ef` points to freed memory after this, so the case returns at once.
        case WM_DESTROY: destroyRecord<EntryField>(hwnd); return nullptr;
        case WM_PAINT: paint(*ef); return nullptr;
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_ENTRYFIELD);
        case WM_QUERYWINDOWPARAMS: return queryParams(*ef, static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1)));
        case WM_SETWINDOWPARAMS: {
            auto *p = static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1));
            if (!p || !(p->fsStatus & WPM_TEXT)) return MRFROMLONG(FALSE);
            setText(*ef, std::string_view(p->pszText ? p->pszText : "", p->pszText ? p->cchText : 0));
            return MRFROMLONG(TRUE);
        }
        case WM_SETFOCUS:
            ef->focused = SHORT1FROMMP(mp2) != 0;
            // Gaining the focus selects the whole text, so typing replaces it.
            if (ef->focused) setSelection(*ef, 0, ef->text.size());
            else {
                // The selection itself survives the loss of focus; the redraw removes its
                // highlight and the cursor, which are painted only with the focus.
                endSelectionDrag(*ef);
                redraw(*ef);
            }
            notifyOwner(hwnd, ef->focused ? EN_SETFOCUS : EN_KILLFOCUS);
            return nullptr;
        case WM_PRESPARAMCHANGED:
            if (LONGFROMMP(mp1) == PP_FONTNAMESIZE && (ef->style() & ES_AUTOSIZE)) fitHeightToFont(hwnd);
            redraw(*ef);
            return nullptr;
        case WM_ENABLE:
        case WM_SIZE: redraw(*ef); return nullptr;
        case WM_CHAR:
            if (key(*ef, keyStroke(mp1, mp2))) return MRFROMLONG(TRUE);
            break;
        case EM_QUERYCHANGED: {
            // Reading resets the flag, so a second query answers FALSE until the next edit.
            bool was = ef->changed;
            ef->changed = false;
            return MRFROMLONG(was);
        }
        case EM_QUERYSEL: return MRFROM2SHORT(ef->selMin(), ef->selMax());
        case EM_SETSEL:
            setSelection(*ef, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
            return MRFROMLONG(TRUE);
        case EM_SETTEXTLIMIT: {
            ef->limit = SHORT1FROMMP(mp1);
            if (ef->text.size() > ef->limit) {
                // Only a limit below the current length cuts the text, at a character boundary:
                // five bytes ending in a two-byte letter become three under a limit of 4. Anchor
                // and cursor are then pulled back to the new end, before textChanged scrolls by
                // them.
                ef->text.resize(charFloor(ef->text, ef->limit));
                ef->anchor = std::min(ef->anchor, ef->text.size());
                ef->cursor = std::min(ef->cursor, ef->text.size());
                textChanged(*ef);
            }
            return MRFROMLONG(TRUE);
        }
        case EM_CUT: cutSelection(*ef); return MRFROMLONG(TRUE);
        case EM_COPY: copySelection(*ef); return MRFROMLONG(TRUE);
        case EM_CLEAR: clearSelection(*ef); return MRFROMLONG(TRUE);
        case EM_PASTE: pasteClipboard(*ef); return MRFROMLONG(TRUE);
        case EM_QUERYFIRSTCHAR: return MRFROMSHORT(ef->first);
        case EM_SETFIRSTCHAR:
            ef->first = charFloor(ef->text, SHORT1FROMMP(mp1));
            // Invalidates directly, because redraw would scroll back to the cursor and could undo
            // the position just set.
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMLONG(TRUE);
        case EM_QUERYREADONLY: return MRFROMLONG(ef->readOnly());
        case EM_SETREADONLY: {
            bool was = ef->readOnly();
            ULONG style = ef->style();
            WinSetWindowULong(hwnd, QWL_STYLE, SHORT1FROMMP(mp1) ? (style | ES_READONLY) : (style & ~ES_READONLY));
            return MRFROMLONG(was);
        }
        case EM_SETINSERTMODE: {
            bool was = ef->insertMode;
            ef->insertMode = SHORT1FROMMP(mp1) != 0;
            redraw(*ef);
            return MRFROMLONG(was);
        }
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace os2::controls
