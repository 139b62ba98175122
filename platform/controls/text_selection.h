// The selection of the edit controls (entry field and MLE) and what is done
// with it alike in both: selecting with the pointer (a press places the
// cursor, Shift extends, dragging selects up to the pointer and the control
// scrolls to follow it, a double click selects a word) and the clipboard
// (cut, copy, paste and clear, by message or by Shift+Delete, Ctrl+Insert
// and Shift+Insert).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "controls/control_window.h"

namespace os2::controls {

// How the selection changes, for controls that keep an undo step.
enum class SelectionEdit { Cut, Clear, Paste };

// The part of an edit control's record the selection code works on; the
// control answers the questions below about its own text. Offsets are
// bytes of that text.
class EditableText {
public:
    HWND hwnd = 0;
    size_t anchor = 0, cursor = 0;  // the selection is [min, max) of the two
    bool focused = false;
    bool dragging = false;          // button 1 held after a press in the text

    size_t selMin() const { return std::min(anchor, cursor); }
    size_t selMax() const { return std::max(anchor, cursor); }
    bool hasSelection() const { return anchor != cursor; }

    virtual bool readOnly() const = 0;
    // Selects from `anchor` to `cursor` and scrolls the cursor into view.
    virtual void select(size_t anchor, size_t cursor) = 0;
    // The offset nearest a point of the window.
    virtual size_t offsetAt(LONG x, LONG y) = 0;
    // The word a double click at `pos` selects: [first, last).
    virtual std::pair<size_t, size_t> wordAround(size_t pos) = 0;
    // The selection as clipboard text; nothing when it may not leave the
    // control.
    virtual std::optional<std::string> selectionForClipboard() = 0;
    // Clipboard text as the control keeps it.
    virtual std::string fromClipboard(std::string_view text) = 0;
    virtual void replaceSelection(std::string_view text, SelectionEdit edit) = 0;

protected:
    ~EditableText() = default;
};

void copySelection(EditableText &t);
void cutSelection(EditableText &t);
void clearSelection(EditableText &t);
void pasteClipboard(EditableText &t);
// Shift+Delete, Ctrl+Insert and Shift+Insert; true when `k` was one of them.
bool clipboardKey(EditableText &t, const KeyStroke &k);

// WM_BUTTON1DOWN, WM_MOUSEMOVE, WM_BUTTON1UP and WM_BUTTON1DBLCLK on the
// control; true when `msg` was one of them (the control answers TRUE).
bool selectionMouse(EditableText &t, ULONG msg, MPARAM mp1, MPARAM mp2);
// Ends a drag when the focus goes elsewhere.
void endSelectionDrag(EditableText &t);

}  // namespace os2::controls
