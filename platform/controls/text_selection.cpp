/*
 * Carries out clipboard commands and pointer selection for an edit control through the
 * EditableText interface, which supplies the text, the offsets and the actual change. Keys and
 * mouse messages are turned into calls on that object, and the functions answer whether the
 * message was theirs. A drag lives in `dragging` and the mouse capture, both set by the button
 * press and both cleared by endSelectionDrag.
 */
#include "controls/text_selection.h"

#include "clipboard/clipboard_text.h"

namespace os2::controls {

void copySelection(EditableText &t) {
    if (!t.hasSelection()) return;
    if (std::optional<std::string> text = t.selectionForClipboard()) clipboard::putText(*text);
}

namespace {

void eraseSelection(EditableText &t, SelectionEdit edit) {
    if (!t.readOnly() && t.hasSelection()) t.replaceSelection({}, edit);
}

}  // namespace

void clearSelection(EditableText &t) { eraseSelection(t, SelectionEdit::Clear); }

// The copy must come first, since erasing removes the text it reads. In a read-only control only
// the copy happens.
void cutSelection(EditableText &t) {
    copySelection(t);
    eraseSelection(t, SelectionEdit::Cut);
}

void pasteClipboard(EditableText &t) {
    if (t.readOnly()) return;
    // Without a selection the replaced range is empty and the text is inserted at the cursor.
    if (std::optional<std::string> text = clipboard::text())
        t.replaceSelection(t.fromClipboard(*text), SelectionEdit::Paste);
}

bool clipboardKey(EditableText &t, const KeyStroke &k) {
    if (k.up() || !k.virtualKey()) return false;
    if (k.vk == VK_DELETE && k.shift()) {
        cutSelection(t);
        return true;
    }
    // Tested before Shift+Insert, so Ctrl+Shift+Insert copies.
    if (k.vk == VK_INSERT && k.ctrl()) {
        copySelection(t);
        return true;
    }
    if (k.vk == VK_INSERT && k.shift()) {
        pasteClipboard(t);
        return true;
    }
    return false;
}

bool selectionMouse(EditableText &t, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_BUTTON1DOWN: {
            if (!WinIsWindowEnabled(t.hwnd)) return true;
            if (!t.focused) WinSetFocus(HWND_DESKTOP, t.hwnd);
            const size_t at = t.offsetAt(mouseX(mp1), mouseY(mp1));
            // With Shift the old anchor stays: anchor 3 and a press at offset 8 select [3,8).
            t.select((mouseKeys(mp2) & KC_SHIFT) ? t.anchor : at, at);
            t.dragging = true;
            // Capture brings in moves and the release even outside the window.
            WinSetCapture(HWND_DESKTOP, t.hwnd);
            return true;
        }
        case WM_MOUSEMOVE:
            if (t.dragging) t.select(t.anchor, t.offsetAt(mouseX(mp1), mouseY(mp1)));
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_TEXT, FALSE));
            return true;
        case WM_BUTTON1UP: endSelectionDrag(t); return true;
        case WM_BUTTON1DBLCLK: {
            const auto [first, last] = t.wordAround(t.offsetAt(mouseX(mp1), mouseY(mp1)));
            t.select(first, last);
            return true;
        }
        default: return false;
    }
}

void endSelectionDrag(EditableText &t) {
    // Without a drag the capture may belong to another window and is left alone.
    if (!t.dragging) return;
    t.dragging = false;
    WinSetCapture(HWND_DESKTOP, 0);
}

}  // namespace os2::controls
