// WC_COMBOBOX: an entry field over a list box, both real controls. List
// messages go to the list, entry messages to the entry field; their
// notifications come back here and leave as CBN_ ones. CBS_SIMPLE keeps the
// list below the field; the drop-down kinds show it on demand as a window of
// the desktop under the field, so it may reach past the dialog.
#include <algorithm>
#include <cstring>

#include "controls/child_field.h"
#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"

namespace os2::controls {

namespace {

// The field keeps its own id so that programs can find it by CBID_EDIT.
constexpr USHORT kEntryId = CBID_EDIT;
constexpr USHORT kListId = CBID_LIST;

enum class Kind { Simple, DropDown, DropDownList };

// The per-window record, made in create and destroyed at WM_DESTROY. The control's procedure and
// the field's subclass both work on it.
struct ComboBox {
    HWND hwnd = 0;
    HWND entry = 0;
    HWND list = 0;
    PFNWP entryProc = nullptr;  // the entry field's own procedure
    Kind kind = Kind::Simple;
    LONG listHeight = 0;        // of the dropped list
    // Stays false for Simple, whose list is permanently visible and which showList ignores.
    bool listShown = false;
    bool hilite = false;        // the drop-down button drawn pressed
    bool keyboardPick = false;  // a list selection made by keys forwarded from the field

    bool dropDown() const { return kind != Kind::Simple; }
};

// Depends on the window's current font, which is why a presentation parameter change runs layout
// again. A font 16 high gives a field of 22.
LONG fieldHeight(HWND hwnd) {
    MeasurePS m(hwnd);
    return fontBox(m.hps()).height + 6;
}

// The button's width is three quarters of its height, held between 12 and 20: a height of 22 gives
// 16, a height of 40 gives 20. Simple gets an empty rectangle at the right edge, so layout can use
// xLeft as the field's width for every kind.
RECTL buttonRect(const ComboBox &cb) {
    RECTL r;
    WinQueryWindowRect(cb.hwnd, &r);
    if (!cb.dropDown()) return RECTL{r.xRight, r.yTop, r.xRight, r.yTop};
    const LONG h = r.yTop - r.yBottom;
    return RECTL{r.xRight - std::clamp<LONG>(h * 3 / 4, 12, 20), r.yBottom, r.xRight, r.yTop};
}

// PM's origin is at the bottom left, so the field hangs from yTop. In a Simple box 100 high with a
// field of 22, the field starts at y 78 and the list fills 0 to 78. A dropped list is placed by
// showList instead.
void layout(ComboBox &cb) {
    RECTL r;
    WinQueryWindowRect(cb.hwnd, &r);
    const LONG eh = std::min(fieldHeight(cb.hwnd), r.yTop);
    const LONG right = buttonRect(cb).xLeft;
    WinSetWindowPos(cb.entry, 0, 0, r.yTop - eh, right, eh, SWP_MOVE | SWP_SIZE | SWP_NOADJUST);
    if (!cb.dropDown())
        WinSetWindowPos(cb.list, 0, 0, 0, r.xRight, std::max<LONG>(0, r.yTop - eh), SWP_MOVE | SWP_SIZE | SWP_NOADJUST);
}

// Draws the drop-down button pressed or raised; answers the previous state.
bool setHilite(ComboBox &cb, bool on) {
    if (!cb.dropDown()) return false;
    const bool was = cb.hilite;
    if (was != on) {
        cb.hilite = on;
        RECTL b = buttonRect(cb);
        WinInvalidateRect(cb.hwnd, &b, FALSE);
    }
    return was;
}

void showList(ComboBox &cb, bool show) {
    if (!cb.dropDown()) return;
    if (show == cb.listShown) return;
    // Changed before the window calls and the notification, so code that runs during them already
    // sees the new state.
    cb.listShown = show;
    if (show) {
        RECTL r;
        WinQueryWindowRect(cb.hwnd, &r);
        // The control's bottom left corner in desktop coordinates is the list's top left. With the
        // corner at y 300 and a list 80 high, the list is placed at y 220.
        POINTL at{0, 0};
        WinMapWindowPoints(cb.hwnd, HWND_DESKTOP, &at, 1);
        WinSetWindowPos(cb.list, HWND_TOP, at.x, at.y - cb.listHeight, r.xRight, cb.listHeight,
                        SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
        // LIT_NONE is negative, so without a selection the list keeps its scroll position.
        const SHORT sel = SHORT1FROMMR(WinSendMsg(cb.list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
        if (sel >= 0) WinSendMsg(cb.list, LM_SETTOPINDEX, MPFROMSHORT(sel), nullptr);
        notifyOwner(cb.hwnd, CBN_SHOWLIST);
    } else {
        WinShowWindow(cb.list, FALSE);
    }
    // The button stays pressed while its list is down.
    setHilite(cb, show);
}

// The picked item's text goes into the field (CBN_EFCHANGE), then CBN_LBSELECT.
void listPicked(ComboBox &cb) {
    const SHORT sel = SHORT1FROMMR(WinSendMsg(cb.list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
    if (sel >= 0) {
        const SHORT len = SHORT1FROMMR(WinSendMsg(cb.list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(sel), nullptr));
        // One byte more than the length, for the terminating null, and never less than one byte
        // even for a negative length. "Red" takes a buffer of 4, which the resize below cuts back
        // to 3.
        std::string text(static_cast<size_t>(std::max<SHORT>(0, len)) + 1, '\0');
        WinSendMsg(cb.list, LM_QUERYITEMTEXT, MPFROM2SHORT(sel, text.size()), MPFROMP(text.data()));
        text.resize(std::strlen(text.c_str()));
        // Equal text is not set again, so picking the same item does not report a change of the
        // field.
        if (windowText(cb.entry) != text) WinSetWindowText(cb.entry, text.c_str());
    }
    notifyOwner(cb.hwnd, CBN_LBSELECT);
    // A pick by mouse closes the list. A pick by forwarded keys leaves it open, so the user can
    // keep moving through the items.
    if (cb.listShown && !cb.keyboardPick) {
        showList(cb, false);
        WinSetFocus(HWND_DESKTOP, cb.entry);
    }
}

// Takes the notifications of both children, told apart by id, and turns them into CBN_ codes for
// the owner.
void childNotice(ComboBox &cb, USHORT id, USHORT code) {
    if (id == kEntryId) {
        if (code == EN_CHANGE) notifyOwner(cb.hwnd, CBN_EFCHANGE);
        else if (code == EN_SCROLL) notifyOwner(cb.hwnd, CBN_EFSCROLL);
        else if (code == EN_KILLFOCUS && cb.listShown) {
            // Decided once the focus has settled: the list itself may be taking it.
            WinPostMsg(cb.hwnd, WM_CONTROL, MPFROM2SHORT(kListId, LN_KILLFOCUS), nullptr);
        }
        // Entry and list codes are numbered independently, so an EN_ code must not reach the
        // switch below.
        return;
    }
    switch (code) {
        case LN_SELECT: listPicked(cb); break;
        case LN_SCROLL: notifyOwner(cb.hwnd, CBN_LBSCROLL); break;
        case LN_ENTER:
            notifyOwner(cb.hwnd, CBN_ENTER);
            if (cb.listShown) {
                showList(cb, false);
                WinSetFocus(HWND_DESKTOP, cb.entry);
            }
            break;
        // The field keeps the keyboard; the list is worked through it.
        case LN_SETFOCUS: WinSetFocus(HWND_DESKTOP, cb.entry); break;
        // Comes from the list itself or from the message posted above. The current focus decides,
        // not the sender: moving between field and list keeps the list open, and focus anywhere
        // else closes it.
        case LN_KILLFOCUS: {
            HWND focus = WinQueryFocus(HWND_DESKTOP);
            if (cb.listShown && focus != cb.entry && focus != cb.list) showList(cb, false);
            break;
        }
        default: break;
    }
}

// Sees the field's messages before entryProc does. It handles the clicks and keys that work the
// list and passes the rest on; the record is found through the field's parent.
MRESULT EXPENTRY entrySubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ComboBox *cb = recordOf<ComboBox>(WinQueryWindow(hwnd, QW_PARENT));
    if (!cb || !cb->entryProc) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // The text cannot be edited here, so a click anywhere in the field acts like the button. The
    // field's own procedure does not get the click.
    if (msg == WM_BUTTON1DOWN && cb->kind == Kind::DropDownList && WinIsWindowEnabled(hwnd)) {
        WinSetFocus(HWND_DESKTOP, hwnd);
        showList(*cb, !cb->listShown);
        return MRFROMLONG(TRUE);
    }
    if (msg == WM_CHAR) {
        KeyStroke k = keyStroke(mp1, mp2);
        // Releases skip the list handling, so one keystroke toggles or moves only once.
        if (k.up()) return cb->entryProc(hwnd, msg, mp1, mp2);
        if (k.virtualKey()) {
            // Alt+Down and F4 open or close the list. In a Simple box they fall through to the
            // field's own procedure.
            const bool toggle = (k.vk == VK_DOWN && k.alt()) || k.vk == VK_F4;
            if (toggle && cb->dropDown()) {
                showList(*cb, !cb->listShown);
                return MRFROMLONG(TRUE);
            }
            // Escape is consumed only while the list is down; otherwise it goes on to the field's
            // own procedure. Enter below follows the same rule.
            if (k.vk == VK_ESC && cb->listShown) {
                showList(*cb, false);
                return MRFROMLONG(TRUE);
            }
            if ((k.vk == VK_NEWLINE || k.vk == VK_ENTER) && cb->listShown) {
                showList(*cb, false);
                return MRFROMLONG(TRUE);
            }
            const bool listKey = k.vk == VK_UP || k.vk == VK_DOWN || k.vk == VK_PAGEUP || k.vk == VK_PAGEDOWN;
            if (listKey && !k.alt()) {
                // The flag covers just this send, so an LN_SELECT raised within it updates the
                // text in listPicked without closing the list.
                cb->keyboardPick = true;
                WinSendMsg(cb->list, WM_CHAR, mp1, mp2);
                cb->keyboardPick = false;
                return MRFROMLONG(TRUE);
            }
        }
        // A drop-down list has no typing: letters jump in the list. Control
        // characters (Enter above all) go on to the dialog.
        const bool printable = !k.text.empty() && static_cast<unsigned char>(k.text[0]) >= 0x20;
        // The unsigned cast above matters for national characters: as a signed char, byte 0x82
        // would be negative and count as a control character.
        if (cb->kind == Kind::DropDownList && printable && !k.ctrl() && !k.alt()) {
            cb->keyboardPick = true;
            WinSendMsg(cb->list, WM_CHAR, mp1, mp2);
            cb->keyboardPick = false;
            return MRFROMLONG(TRUE);
        }
    }
    return cb->entryProc(hwnd, msg, mp1, mp2);
}

// Handles WM_CREATE, where answering TRUE refuses the window. Both children must exist before
// layout runs, since it positions them by handle.
MRESULT create(HWND hwnd, MPARAM, MPARAM mp2) {
    auto *cs = static_cast<CREATESTRUCT *>(PVOIDFROMMP(mp2));
    ComboBox &cb = createRecord<ComboBox>(hwnd);
    const ULONG style = cs->flStyle;
    // The drop-down list bit is tested first, so it wins if both drop-down bits are set.
    cb.kind = (style & CBS_DROPDOWNLIST) ? Kind::DropDownList
              : (style & CBS_DROPDOWN)   ? Kind::DropDown
                                         : Kind::Simple;
    const ULONG disabled = style & WS_DISABLED;
    ULONG entryStyle = WS_VISIBLE | ES_MARGIN | ES_AUTOSCROLL | disabled;
    if (cb.kind == Kind::DropDownList) entryStyle |= ES_READONLY;
    cb.entry = createChildField(hwnd, kEntryId, entryStyle, entrySubclass, cb.entryProc);
    if (cb.dropDown()) {
        // The window keeps only the field's height, its top edge where it was;
        // the rest of the template height is the dropped list's.
        const LONG eh = std::min(fieldHeight(hwnd), cs->cy);
        // A template 120 high with a field of 22 leaves 98 for the list, and the window moves up
        // by 98. A template only 30 high would leave 8, so the list gets the minimum of two field
        // heights, 44.
        cb.listHeight = std::max<LONG>(eh * 2, cs->cy - eh);
        // Its parent is the desktop but its owner is this control, so it is not clipped to the
        // dialog. It starts hidden because WS_VISIBLE is absent.
        cb.list = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", LS_NOADJUSTPOS | WS_SAVEBITS, 0, 0, cs->cx,
                                  cb.listHeight, hwnd, HWND_TOP, kListId, nullptr, nullptr);
        WinSetWindowPos(hwnd, 0, cs->x, cs->y + cs->cy - eh, cs->cx, eh, SWP_MOVE | SWP_SIZE | SWP_NOADJUST);
    } else {
        cb.list = WinCreateWindow(hwnd, WC_LISTBOX, "", WS_VISIBLE | LS_NOADJUSTPOS | disabled, 0, 0, 0, 0, hwnd,
                                  HWND_TOP, kListId, nullptr, nullptr);
    }
    // The record goes last, because the field's subclass still looks it up while the field is
    // being destroyed.
    if (!cb.entry || !cb.list) {
        if (cb.entry) WinDestroyWindow(cb.entry);
        if (cb.list) WinDestroyWindow(cb.list);
        destroyRecord<ComboBox>(hwnd);
        return MRFROMLONG(TRUE);
    }
    if (cs->pszText && *cs->pszText) WinSetWindowText(cb.entry, cs->pszText);
    layout(cb);
    return MRFROMLONG(FALSE);
}

// Draws only the background and the button; the field and the list paint themselves.
void paint(ComboBox &cb) {
    PaintScope ps(cb.hwnd);
    HPS hps = ps.hps();
    RECTL all;
    WinQueryWindowRect(cb.hwnd, &all);
    fillRect(hps, all, presColor(cb.hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND));
    if (!cb.dropDown()) return;
    RECTL b = buttonRect(cb);
    const bool enabled = WinIsWindowEnabled(cb.hwnd);
    fillRect(hps, b, WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0));
    drawBevel(hps, b, cb.hilite ? Bevel::Sunken : Bevel::Raised, 2);
    const LONG ink = enabled ? WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENUTEXT, 0)
                             : paletteOf(cb.hwnd, SYSCLR_DIALOGBACKGROUND).disabledFore;
    // Warp 4's drop-down mark: a down arrow over a short bar.
    const LONG mid = (b.yBottom + b.yTop) / 2;
    // With a button 16 wide and 22 high, mid is 11: the arrow is centred between y 10 and 18, and
    // the bar fills y 7 to 9.
    drawArrow(hps, RECTL{b.xLeft + 3, mid - 1, b.xRight - 3, b.yTop - 4}, Arrow::Down, ink);
    fillRect(hps, RECTL{b.xLeft + 5, mid - 4, b.xRight - 5, mid - 2}, ink);
}

}  // namespace

// WM_CREATE comes first because no record exists yet. Entry and list messages are then forwarded
// by number range, with the child's answer returned directly, and childFieldMessage gets its turn
// before the control's own cases.
MRESULT EXPENTRY comboBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return create(hwnd, mp1, mp2);
    ComboBox *cb = recordOf<ComboBox>(hwnd);
    if (!cb) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (msg >= EM_QUERYCHANGED && msg <= EM_SETINSERTMODE) return WinSendMsg(cb->entry, msg, mp1, mp2);
    if (msg >= LM_QUERYITEMCOUNT && msg <= LM_DELETEALL) return WinSendMsg(cb->list, msg, mp1, mp2);
    if (std::optional<MRESULT> r = childFieldMessage(cb->entry, msg, mp1, mp2)) return *r;
    switch (msg) {
        case WM_DESTROY:
            // The subclass comes off before the record is destroyed, since the field is still
            // alive and its subclass reads that record. The dropped list is a child of the
            // desktop, so it is destroyed explicitly.
            releaseChildField(cb->entry, cb->entryProc);
            if (cb->dropDown()) WinDestroyWindow(cb->list);
            destroyRecord<ComboBox>(hwnd);
            return nullptr;
        case WM_PAINT: paint(*cb); return nullptr;
        case WM_SIZE: layout(*cb); return nullptr;
        case WM_ENABLE:
            WinEnableWindow(cb->entry, SHORT1FROMMP(mp1));
            WinEnableWindow(cb->list, SHORT1FROMMP(mp1));
            // A disabled control must not keep its list open on the desktop.
            if (!SHORT1FROMMP(mp1)) showList(*cb, false);
            WinInvalidateRect(hwnd, nullptr, TRUE);
            return nullptr;
        case WM_PRESPARAMCHANGED:
            layout(*cb);
            WinInvalidateRect(hwnd, nullptr, TRUE);
            return nullptr;
        case WM_CONTROL: childNotice(*cb, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)); return nullptr;
        case WM_BUTTON1DOWN:
            if (WinIsWindowEnabled(hwnd) && contains(buttonRect(*cb), mouseX(mp1), mouseY(mp1))) {
                WinSetFocus(HWND_DESKTOP, cb->entry);
                showList(*cb, !cb->listShown);
            }
            return MRFROMLONG(TRUE);
        case CBM_SHOWLIST: showList(*cb, SHORT1FROMMP(mp1) != 0); return MRFROMLONG(TRUE);
        // A Simple box answers TRUE because its list is in view without being dropped.
        case CBM_ISLISTSHOWING: return MRFROMLONG(cb->dropDown() ? cb->listShown : TRUE);
        case CBM_HILITE: return MRFROMLONG(setHilite(*cb, SHORT1FROMMP(mp1) != 0));
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace os2::controls
