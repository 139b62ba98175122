// WC_MLE: the multi-line edit. Lines end in '\n' inside; import and export
// turn them into CR LF (MLFIE_CFTEXT, MLFIE_WINFMT) or keep them
// (MLFIE_NOTRANS). Offsets (IPT) count bytes of the inside text.
#include <algorithm>
#include <cstring>
#include <optional>

#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/mle_text.h"
#include "controls/text_selection.h"
#include "controls/utf8_text.h"

namespace os2::controls {

namespace {

constexpr USHORT kVScrollId = 1, kHScrollId = 2;
constexpr LONG kFontId = 1;

// One step of undo: `removed` was replaced by `inserted` at `pos`. Undoing
// swaps them, so a second MLM_UNDO redoes, as in PM.
struct UndoStep {
    USHORT operation = 0;  // WM_CHAR, MLM_CUT, MLM_PASTE, ...
    size_t pos = 0;
    std::string removed, inserted;
    bool isUndo = true;
};

// The record behind one control window, taken from the window by mleProc for each message. Edits
// go through replace(), which changes text, then lines, then the view; only create() fills text
// directly, and it calls relayout() afterwards. Offsets into text and the line table must always
// change together, since painting, hit testing and cursor moves combine both.
struct Mle final : EditableText {
    HWND vscroll = 0, hscroll = 0;
    GapBuffer text;
    LineLayout lines;
    // Index of the visual line (counted after wrapping) drawn at the top of the text area.
    size_t topLine = 0;
    // Pixels by which the text is shifted to the left; scrollToCursor() puts it back to 0 while
    // word wrap is on.
    LONG xOffset = 0;
    // -1 stands for no goal; setSelection() and replace() clear it, and moveTo() puts it back for
    // vertical moves.
    LONG goalX = -1;  // kept over Up and Down
    size_t limit = 0;  // 0: none
    bool changed = false, insertMode = true;
    ULONG format = MLFIE_CFTEXT;
    // The caller's own buffer: only the pointer is kept, so it has to stay valid for as long as
    // imports and exports are sent.
    char *ioBuffer = nullptr;
    ULONG ioSize = 0;
    // A single step, not a stack: the next recorded edit that cannot be joined to it overwrites
    // it.
    std::optional<UndoStep> undo;
    std::optional<FATTRS> font;  // MLM_SETFONT's; else the window's font

    ULONG style() const { return WinQueryWindowULong(hwnd, QWL_STYLE); }
    bool readOnly() const override { return style() & MLS_READONLY; }
    void select(size_t anchor, size_t cursor) override;
    size_t offsetAt(LONG x, LONG y) override;
    std::pair<size_t, size_t> wordAround(size_t pos) override;
    std::optional<std::string> selectionForClipboard() override;
    std::string fromClipboard(std::string_view text) override;
    void replaceSelection(std::string_view text, SelectionEdit edit) override;
};

// Without a font from MLM_SETFONT, or if the logical font cannot be created, the presentation
// space keeps the font it came with.
void applyFont(const Mle &m, HPS hps) {
    if (!m.font) return;
    FATTRS f = *m.font;
    if (GpiCreateLogFont(hps, nullptr, kFontId, &f) != GPI_ERROR) GpiSetCharSet(hps, kFontId);
}

// A PS of the control with its font, for measuring.
class FontPS {
public:
    // The font is selected before anything is measured, so widths match what paint() draws after
    // its own applyFont().
    explicit FontPS(const Mle &m) : ps_(m.hwnd) { applyFont(m, ps_.hps()); }
    HPS hps() const { return ps_.hps(); }

private:
    MeasurePS ps_;
};

// The font in use as font attributes: MLM_SETFONT's, or those of the
// presentation-parameter font the window draws with.
FATTRS currentFont(const Mle &m) {
    if (m.font) return *m.font;
    FontPS ps(m);
    FONTMETRICS fm{};
    FATTRS f{};
    f.usRecordLength = sizeof f;
    // If the metrics cannot be read, the answer is zeroed except for the record length.
    if (!GpiQueryFontMetrics(ps.hps(), sizeof fm, &fm)) return f;
    f.fsSelection = fm.fsSelection & (FATTR_SEL_ITALIC | FATTR_SEL_UNDERSCORE | FATTR_SEL_OUTLINE |
                                      FATTR_SEL_STRIKEOUT | FATTR_SEL_BOLD);
    f.lMatch = fm.lMatch;
    std::memcpy(f.szFacename, fm.szFacename, FACESIZE);
    // The copy takes all FACESIZE bytes, so the last one is forced to zero to end the name in any
    // case.
    f.szFacename[FACESIZE - 1] = '\0';
    f.idRegistry = fm.idRegistry;
    f.usCodePage = fm.usCodePage;
    f.lMaxBaselineExt = fm.lMaxBaselineExt;
    f.lAveCharWidth = fm.lAveCharWidth;
    f.fsFontUse = (fm.fsDefn & FM_DEFN_OUTLINE) ? FATTR_FONTUSE_OUTLINE : 0;
    return f;
}

// Drops the CR of each CR LF and turns a lone CR into '\n': "a\r\nb\rc" becomes "a\nb\nc". With
// MLFIE_NOTRANS each byte is kept, CRs included.
std::string toInside(std::string_view s, ULONG format) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (format != MLFIE_NOTRANS && s[i] == '\r') {
            // The CR is skipped here and the next pass copies the '\n', so the pair gives one line
            // end.
            if (i + 1 < s.size() && s[i + 1] == '\n') continue;
            out.push_back('\n');  // a lone CR ends a line too
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

// The way back from toInside(): each '\n' gets a CR in front, so the 3 bytes "a\nb" become 4.
std::string toFormat(std::string_view s, ULONG format) {
    if (format == MLFIE_NOTRANS) return std::string(s);
    std::string out;
    // Room for about one line end in 16 bytes; text with shorter lines merely makes the string
    // grow.
    out.reserve(s.size() + s.size() / 16);
    for (char c : s) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

// Wrapping, row count, hit testing and painting all take their rectangle from here, so they agree.
// y grows upwards, which is why a horizontal bar raises yBottom. A bordered window of 200 by 100
// without bars loses 2 and then 1 pixel on each side, leaving 194 by 94.
RECTL textArea(const Mle &m) {
    RECTL r;
    WinQueryWindowRect(m.hwnd, &r);
    if (m.style() & MLS_BORDER) r = inset(r, 2, 2);
    if (m.vscroll) r.xRight -= WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
    if (m.hscroll) r.yBottom += WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
    return inset(r, 1, 1);
}

LONG lineHeight(const Mle &m) {
    FontPS ps(m);
    return fontBox(ps.hps()).height;
}

// Counts whole lines only: an area 94 high with lines of 16 gives 5. The lower bound of 1 keeps
// paging and scrolling working in a window too small for a line.
size_t visibleLines(const Mle &m) {
    RECTL a = textArea(m);
    return static_cast<size_t>(std::max<LONG>(1, (a.yTop - a.yBottom) / lineHeight(m)));
}

// The function returned refers to the record instead of copying it, so it may be used only while
// the record lives. Each call opens its own presentation space with the control's font.
LineLayout::Measure measurer(const Mle &m) {
    return [&m](std::string_view s) {
        FontPS ps(m);
        std::vector<LONG> x = bytePositions(ps.hps(), s);
        return std::vector<long>(x.begin(), x.end());
    };
}

// Needed whenever the width, the font or the wrap style changes, because each can move every line
// break. Edits use the narrower LineLayout::edited() instead.
void relayout(Mle &m) {
    RECTL a = textArea(m);
    // A width of 0 is passed when word wrap is off. The pixel taken off leaves a column for the
    // cursor bar after a full line.
    m.lines.setWrapWidth((m.style() & MLS_WORDWRAP) ? a.xRight - a.xLeft - 1 : 0);
    m.lines.rebuild(m.text, measurer(m));
}

void updateScrollBars(Mle &m) {
    if (m.vscroll) {
        const size_t rows = visibleLines(m), count = m.lines.count();
        // The highest top line that still fills the window: 20 lines in 5 rows give 15, and a text
        // that fits gives 0.
        const size_t maxTop = count > rows ? count - rows : 0;
        // The position is held to maxTop because setFirstChar() may put a later line at the top.
        // Range and thumb values travel as 16-bit halves, hence the cap of 32767.
        WinSendMsg(m.vscroll, SBM_SETSCROLLBAR, MPFROMSHORT(std::min(m.topLine, maxTop)),
                   MPFROM2SHORT(0, std::min<size_t>(maxTop, 32767)));
        WinSendMsg(m.vscroll, SBM_SETTHUMBSIZE, MPFROM2SHORT(rows, std::min<size_t>(count, 32767)), nullptr);
    }
    if (m.hscroll) {
        RECTL a = textArea(m);
        const LONG width = a.xRight - a.xLeft;
        // No longest line is known, so the range is an estimate of four area widths, stretched
        // when the offset is already beyond it. With the visible part that makes five widths,
        // which is the total given to the thumb.
        WinSendMsg(m.hscroll, SBM_SETSCROLLBAR, MPFROMSHORT(m.xOffset), MPFROM2SHORT(0, std::max<LONG>(m.xOffset, 4 * width)));
        WinSendMsg(m.hscroll, SBM_SETTHUMBSIZE, MPFROM2SHORT(width, 5 * width), nullptr);
    }
}

// With both bars present the vertical one starts above the horizontal one, which in turn ends
// short of it, so the corner stays free and they do not overlap.
void layoutScrollBars(Mle &m) {
    RECTL r;
    WinQueryWindowRect(m.hwnd, &r);
    if (m.style() & MLS_BORDER) r = inset(r, 2, 2);
    const LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL), h = WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
    if (m.vscroll)
        WinSetWindowPos(m.vscroll, 0, r.xRight - w, r.yBottom + (m.hscroll ? h : 0), w,
                        r.yTop - r.yBottom - (m.hscroll ? h : 0), SWP_MOVE | SWP_SIZE | SWP_SHOW);
    if (m.hscroll)
        WinSetWindowPos(m.hscroll, 0, r.xLeft, r.yBottom, r.xRight - r.xLeft - (m.vscroll ? w : 0), h,
                        SWP_MOVE | SWP_SIZE | SWP_SHOW);
}

// x of `pos` within its visual line.
LONG xOfPos(const Mle &m, HPS hps, size_t pos) {
    // Measured from the start of the visual line, without xOffset; callers add the scroll position
    // themselves.
    const size_t line = m.lines.lineOf(pos);
    std::string s = m.text.substr(m.lines.start(line), pos - m.lines.start(line));
    return textWidth(hps, s);
}

// Finds the character boundary nearest to x. A character reaching from 10 to 18 has its middle at
// 14: x = 13 gives the offset before it, x = 14 moves on to the next one. An x beyond the text
// gives the end of the line.
size_t posInLine(const Mle &m, HPS hps, size_t line, LONG x) {
    const size_t start = m.lines.start(line), end = m.lines.end(m.text, line);
    std::string s = m.text.substr(start, end - start);
    std::vector<LONG> xs = bytePositions(hps, s);
    for (size_t i = 0; i < s.size();) {
        size_t next = nextChar(s, i);
        if (x < (xs[i] + xs[next]) / 2) return start + i;
        i = next;
    }
    return end;
}

void scrollToCursor(Mle &m) {
    const size_t line = m.lines.lineOf(m.cursor), rows = visibleLines(m);
    if (line < m.topLine) m.topLine = line;
    else if (line >= m.topLine + rows) m.topLine = line - rows + 1;
    if (!(m.style() & MLS_WORDWRAP)) {
        FontPS ps(m);
        RECTL a = textArea(m);
        const LONG x = xOfPos(m, ps.hps(), m.cursor), width = a.xRight - a.xLeft;
        // Jumps so that a third of the width stays as context, instead of scrolling at every key.
        // With a width of 300 and the cursor at 500 past the right edge, the offset becomes 300
        // and the cursor appears at 200.
        if (x < m.xOffset) m.xOffset = std::max<LONG>(0, x - width / 3);
        else if (x >= m.xOffset + width - 1) m.xOffset = x - width + width / 3;
    } else {
        m.xOffset = 0;
    }
    updateScrollBars(m);
    WinInvalidateRect(m.hwnd, nullptr, FALSE);
}

void setSelection(Mle &m, size_t anchor, size_t cursor) {
    // Offsets past the end are cut to the text size. UTF-8 continuation bytes have 10 as their top
    // bits, so the loops below step back to the lead byte: offset 1 inside a two-byte character at
    // 0 becomes 0.
    m.anchor = std::min(anchor, m.text.size());
    m.cursor = std::min(cursor, m.text.size());
    m.goalX = -1;
    // Never inside a character.
    while (m.anchor > 0 && m.anchor < m.text.size() && (static_cast<unsigned char>(m.text.at(m.anchor)) & 0xC0) == 0x80) --m.anchor;
    while (m.cursor > 0 && m.cursor < m.text.size() && (static_cast<unsigned char>(m.text.at(m.cursor)) & 0xC0) == 0x80) --m.cursor;
    scrollToCursor(m);
}

// Replaces [pos, pos + count) with `insert`, cut to the text limit; the
// one edit primitive, so change flag, notification, layout and undo agree.
size_t replace(Mle &m, size_t pos, size_t count, std::string insert, USHORT operation, bool record = true) {
    // Out-of-range positions and counts are cut here, so callers may pass any. The text inserted
    // may be shortened as well, so a caller that needs the length must use the returned one.
    pos = std::min(pos, m.text.size());
    count = std::min(count, m.text.size() - pos);
    // With a limit of 10, a text of 8 and 2 bytes replaced, 6 bytes remain and there is room for 4
    // of the new ones.
    if (m.limit && m.text.size() - count + insert.size() > m.limit) {
        // The text may already be longer than a limit set later; the test keeps the unsigned
        // subtraction from wrapping and gives no room instead.
        size_t room = m.limit > m.text.size() - count ? m.limit - (m.text.size() - count) : 0;
        insert.resize(charFloor(insert, room));
        notifyOwner(m.hwnd, MLN_OVERFLOW, nullptr);
    }
    // Nothing would change, so the change flag, the undo step and the selection stay as they are
    // and no MLN_CHANGE is sent.
    if (count == 0 && insert.empty()) return 0;
    // Has to be copied before the erase below, as undo needs it.
    std::string removed = m.text.substr(pos, count);
    if (record && !(m.style() & MLS_DISABLEUNDO)) {
        // Typing is joined into one step when it continues right where the last step ended: after
        // "ab" typed at 5, a character at 7 joins it. Removing text, moving the cursor elsewhere
        // or an undo in between starts a new step.
        const bool coalesce = operation == WM_CHAR && m.undo && m.undo->isUndo && m.undo->operation == WM_CHAR &&
                              removed.empty() && m.undo->pos + m.undo->inserted.size() == pos;
        if (coalesce) m.undo->inserted += insert;
        else m.undo = UndoStep{operation, pos, removed, insert, true};
    }
    m.text.erase(pos, count);
    m.text.insert(pos, insert);
    // Comes after both changes to the text, since the layout is given the new text along with the
    // old and new lengths of the changed part.
    m.lines.edited(m.text, pos, count, insert.size(), measurer(m));
    m.anchor = m.cursor = pos + insert.size();
    m.changed = true;
    m.goalX = -1;
    scrollToCursor(m);
    // Sent last, so an owner that queries the control in answer sees the new text, layout and
    // cursor.
    notifyOwner(m.hwnd, MLN_CHANGE);
    return insert.size();
}

// Without a selection both ends are equal, so this is a plain insertion at the cursor.
void replaceSelectedText(Mle &m, std::string insert, USHORT operation) {
    replace(m, m.selMin(), m.selMax() - m.selMin(), std::move(insert), operation);
}

bool undo(Mle &m) {
    if (!m.undo) return false;
    UndoStep step = *m.undo;
    // Passes false for `record`, so replace() leaves m.undo alone and the swapped step can be
    // stored below. After "cat" typed at 4, the first call replaces 3 bytes at 4 with nothing; the
    // next one replaces 0 bytes at 4 with "cat".
    replace(m, step.pos, step.inserted.size(), step.removed, step.operation, false);
    std::swap(step.removed, step.inserted);
    // MLM_QUERYUNDO reports this flag, and replace() will not join typing to a step that is now a
    // redo.
    step.isUndo = !step.isUndo;
    m.undo = step;
    return true;
}

void Mle::select(size_t a, size_t c) { setSelection(*this, a, c); }

std::optional<std::string> Mle::selectionForClipboard() {
    // The clipboard gets CR LF whatever MLM_FORMAT chose. With no selection the answer is an empty
    // string, not nullopt.
    return toFormat(text.substr(selMin(), selMax() - selMin()), MLFIE_CFTEXT);
}

std::string Mle::fromClipboard(std::string_view clip) { return toInside(clip, MLFIE_CFTEXT); }

void Mle::replaceSelection(std::string_view insert, SelectionEdit edit) {
    // The kind of edit is kept as the matching message number, which MLM_QUERYUNDO later returns.
    const USHORT operation = edit == SelectionEdit::Cut     ? MLM_CUT
                             : edit == SelectionEdit::Clear ? MLM_CLEAR
                                                            : MLM_PASTE;
    replaceSelectedText(*this, std::string(insert), operation);
}

void paint(Mle &m) {
    PaintScope ps(m.hwnd);
    HPS hps = ps.hps();
    applyFont(m, hps);
    RECTL all;
    WinQueryWindowRect(m.hwnd, &all);
    Palette pal = paletteOf(m.hwnd, SYSCLR_ENTRYFIELD);
    const bool enabled = WinIsWindowEnabled(m.hwnd);
    // The whole window is filled on each paint, which is why the control invalidates itself with
    // no rectangle after any change.
    fillRect(hps, all, pal.back);
    if (m.style() & MLS_BORDER) drawBevel(hps, all, Bevel::Sunken, 2);
    RECTL area = textArea(m);
    // Keeps text that is scrolled sideways, or a half-visible bottom row, off the border and the
    // scroll bars.
    GpiIntersectClipRectangle(hps, &area);
    FontBox fb = fontBox(hps);
    // One more than the whole rows, so the partly visible line at the bottom is drawn too.
    const size_t rows = visibleLines(m) + 1;
    for (size_t line = m.topLine; line < m.lines.count() && line < m.topLine + rows; ++line) {
        // Rows go down from yTop: with yTop 97, a height of 16 and a descender of 4, the second
        // row has its top at 81 and its baseline at 69.
        const LONG top = area.yTop - static_cast<LONG>(line - m.topLine) * fb.height;
        const LONG baseline = top - fb.height + fb.descender;
        const size_t start = m.lines.start(line), end = m.lines.end(m.text, line);
        std::string s = m.text.substr(start, end - start);
        const LONG x0 = area.xLeft - m.xOffset;
        drawText(hps, x0, baseline, s, enabled ? pal.fore : pal.disabledFore);
        const size_t a = std::max(m.selMin(), start), b = std::min(m.selMax(), end);
        // True when the selection runs on past this line. The strip of half a character added for
        // it makes a selected empty line visible.
        const bool lineEndSelected = m.selMax() > end && m.selMin() <= end && end < m.text.size();
        if (m.focused && (a < b || lineEndSelected)) {
            std::vector<LONG> xs = bytePositions(hps, s);
            const LONG left = x0 + xs[std::min(a, end) - start];
            const LONG right = x0 + xs[std::max(b, std::min(a, end)) - start] + (lineEndSelected ? fb.averageWidth / 2 : 0);
            RECTL sel{left, top - fb.height, right, top};
            fillRect(hps, sel, pal.hiliteBack);
            // The line is drawn again in the hilite colour, clipped to the selection, so a glyph
            // crossing its edge is split cleanly. Restoring the saved state removes that clip
            // before the next line.
            GpiSavePS(hps);
            GpiIntersectClipRectangle(hps, &sel);
            drawText(hps, x0, baseline, s, pal.hiliteFore);
            GpiRestorePS(hps, -1);
        }
        // The cursor is part of the painted picture, so each move of it needs a repaint;
        // setSelection() and replace() see to that through scrollToCursor().
        if (m.focused && m.lines.lineOf(m.cursor) == line) {
            const LONG cx = x0 + xOfPos(m, hps, m.cursor);
            fillRect(hps, {cx, top - fb.height, cx + 1, top}, pal.fore);
        }
    }
}

void moveTo(Mle &m, size_t to, bool extend, bool keepGoal = false) {
    // setSelection() clears the goal, so it is saved first and put back for moves that keep it.
    LONG goal = m.goalX;
    setSelection(m, extend ? m.anchor : to, to);
    if (keepGoal) m.goalX = goal;
}

void moveLines(Mle &m, long delta, bool extend) {
    FontPS ps(m);
    // Taken only at the first of a run of vertical moves, so going through a short line and on to
    // a long one returns to the original column.
    if (m.goalX < 0) m.goalX = xOfPos(m, ps.hps(), m.cursor);
    const long line = static_cast<long>(m.lines.lineOf(m.cursor));
    const long target = std::clamp<long>(line + delta, 0, static_cast<long>(m.lines.count()) - 1);
    size_t pos = posInLine(m, ps.hps(), static_cast<size_t>(target), m.goalX);
    // Up on the first line goes to the start of the text, and Down on the last line to its end,
    // since the clamp above would leave the cursor on the same line.
    if (delta < 0 && line == 0) pos = 0;
    if (delta > 0 && line == static_cast<long>(m.lines.count()) - 1) pos = m.text.size();
    // For page moves the view shifts by the same number of lines as the cursor, which tends to
    // keep its row; scrollToCursor() then corrects the top line if the cursor is outside.
    if (delta != 0 && std::labs(delta) > 1) {
        long top = std::clamp<long>(static_cast<long>(m.topLine) + delta, 0, static_cast<long>(m.lines.count()) - 1);
        m.topLine = static_cast<size_t>(top);
    }
    moveTo(m, pos, extend, true);
}

size_t wordStep(const Mle &m, size_t pos, bool forward) {
    // Words are looked up in the visual line around `pos`, plus its neighbour.
    const size_t line = m.lines.lineOf(pos);
    // Copies at most three visual lines instead of the whole text. The word functions work on
    // offsets within that copy, so `first` is subtracted going in and added coming out.
    const size_t first = m.lines.start(line > 0 ? line - 1 : line);
    const size_t lastLine = std::min(line + 1, m.lines.count() - 1);
    const size_t last = lastLine + 1 < m.lines.count() ? m.lines.start(lastLine + 1) : m.text.size();
    std::string s = m.text.substr(first, last - first);
    return first + (forward ? nextWord(s, pos - first) : prevWord(s, pos - first));
}

// Answers whether the key was used; mleProc hands unused ones to the default procedure.
bool key(Mle &m, const KeyStroke &k) {
    if (k.up()) return false;
    if (clipboardKey(m, k)) return true;
    const bool hasSel = m.hasSelection();
    if (k.virtualKey()) {
        switch (k.vk) {
            case VK_LEFT: {
                size_t to = k.ctrl() ? wordStep(m, m.cursor, false)
                                     : (m.cursor ? m.cursor - 1 : 0);
                while (to > 0 && (static_cast<unsigned char>(m.text.at(to)) & 0xC0) == 0x80) --to;
                // A plain arrow with a selection collapses it instead of moving: with 3 to 7
                // selected, Left goes to 3 and Right to 7. With Shift or Ctrl the move starts at
                // the cursor.
                moveTo(m, (!k.shift() && hasSel && !k.ctrl()) ? m.selMin() : to, k.shift());
                return true;
            }
            case VK_RIGHT: {
                size_t to = k.ctrl() ? wordStep(m, m.cursor, true) : std::min(m.cursor + 1, m.text.size());
                while (to < m.text.size() && (static_cast<unsigned char>(m.text.at(to)) & 0xC0) == 0x80) ++to;
                moveTo(m, (!k.shift() && hasSel && !k.ctrl()) ? m.selMax() : to, k.shift());
                return true;
            }
            case VK_UP: moveLines(m, -1, k.shift()); return true;
            case VK_DOWN: moveLines(m, 1, k.shift()); return true;
            case VK_PAGEUP: moveLines(m, -static_cast<long>(std::max<size_t>(1, visibleLines(m) - 1)), k.shift()); return true;
            case VK_PAGEDOWN: moveLines(m, static_cast<long>(std::max<size_t>(1, visibleLines(m) - 1)), k.shift()); return true;
            case VK_HOME:
                // Home and End work on the visual line, so in wrapped text they stop at the wrap,
                // not at the paragraph's ends.
                moveTo(m, k.ctrl() ? 0 : m.lines.start(m.lines.lineOf(m.cursor)), k.shift());
                return true;
            case VK_END:
                moveTo(m, k.ctrl() ? m.text.size() : m.lines.end(m.text, m.lines.lineOf(m.cursor)), k.shift());
                return true;
            case VK_BACKSPACE:
                if (m.readOnly()) return true;
                // Without a selection, the character before the cursor is made the selection and
                // then deleted like any other. At offset 0 the selection stays empty and replace()
                // does nothing.
                if (!hasSel && m.cursor > 0) {
                    size_t from = m.cursor - 1;
                    while (from > 0 && (static_cast<unsigned char>(m.text.at(from)) & 0xC0) == 0x80) --from;
                    m.anchor = from;
                }
                replaceSelectedText(m, {}, WM_CHAR);
                return true;
            case VK_DELETE:
                if (m.readOnly()) return true;
                if (!hasSel && m.cursor < m.text.size()) {
                    size_t to = m.cursor + 1;
                    while (to < m.text.size() && (static_cast<unsigned char>(m.text.at(to)) & 0xC0) == 0x80) ++to;
                    m.anchor = to;
                }
                // Recorded as MLM_CLEAR, not WM_CHAR, so typing afterwards starts its own undo
                // step.
                replaceSelectedText(m, {}, MLM_CLEAR);
                return true;
            case VK_INSERT: m.insertMode = !m.insertMode; return true;
            case VK_ENTER:
            case VK_NEWLINE:
                // Unlike Backspace and Delete, which are swallowed, Enter in a read-only control
                // is left to the default procedure.
                if (m.readOnly()) return false;
                // Recorded as typing, so several typed lines can form one undo step.
                replaceSelectedText(m, "\n", WM_CHAR);
                return true;
            case VK_TAB:
                if ((m.style() & MLS_IGNORETAB) || k.ctrl() || m.readOnly()) return false;
                replaceSelectedText(m, "\t", WM_CHAR);
                return true;
            default: break;
        }
    }
    // Control characters and DEL are not text. The cast matters where char is signed: bytes from
    // 0x80 up, which begin non-ASCII characters, would otherwise compare as negative and be
    // refused.
    if ((k.flags & KC_CHAR) && !k.text.empty() && !k.ctrl() && !k.alt() &&
        static_cast<unsigned char>(k.text[0]) >= 0x20 && k.text[0] != 0x7F) {
        if (m.readOnly()) return true;
        // In overtype mode the next character becomes the selection and is replaced. A '\n' is
        // left alone, so typing at the end of a line does not join it to the next.
        if (!m.insertMode && !hasSel && m.cursor < m.text.size() && m.text.at(m.cursor) != '\n') {
            size_t to = m.cursor + 1;
            while (to < m.text.size() && (static_cast<unsigned char>(m.text.at(to)) & 0xC0) == 0x80) ++to;
            m.anchor = to;
        }
        replaceSelectedText(m, k.text, WM_CHAR);
        return true;
    }
    return false;
}

size_t Mle::offsetAt(LONG x, LONG y) {
    RECTL area = textArea(*this);
    const LONG h = lineHeight(*this);
    // y grows upwards, so the distance is taken from the top: with yTop 97 and a height of 16, y
    // from 96 down to 81 is row 0 and 80 is row 1. Points above the area give the line before the
    // top one, so selecting there can scroll the view.
    LONG row = y >= area.yTop ? -1 : (area.yTop - 1 - y) / h;
    long line = static_cast<long>(topLine) + row;
    if (line < 0) return 0;
    if (line >= static_cast<long>(lines.count())) return text.size();
    FontPS ps(*this);
    return posInLine(*this, ps.hps(), static_cast<size_t>(line), x - area.xLeft + xOffset);
}

std::pair<size_t, size_t> Mle::wordAround(size_t pos) {
    // The backward search starts one byte further on, so that a position on the first letter of a
    // word finds this word and not the one before.
    return {wordStep(*this, std::min(pos + 1, text.size()), false), wordStep(*this, pos, true)};
}

// Moves the view only; the cursor stays where it is and may go out of sight until the next move or
// edit.
void scrolled(Mle &m, bool vertical, USHORT cmd, SHORT pos) {
    if (vertical) {
        const long rows = static_cast<long>(visibleLines(m));
        long top = static_cast<long>(m.topLine);
        switch (cmd) {
            case SB_LINEUP: --top; break;
            case SB_LINEDOWN: ++top; break;
            case SB_PAGEUP: top -= rows; break;
            case SB_PAGEDOWN: top += rows; break;
            case SB_SLIDERTRACK:
            case SB_SLIDERPOSITION: top = pos; break;
            // Other commands change nothing, so they cause neither a notification nor a repaint.
            default: return;
        }
        const long maxTop = std::max<long>(0, static_cast<long>(m.lines.count()) - rows);
        m.topLine = static_cast<size_t>(std::clamp<long>(top, 0, maxTop));
        notifyOwner(m.hwnd, MLN_VSCROLL);
    } else {
        RECTL a = textArea(m);
        LONG x = m.xOffset;
        switch (cmd) {
            case SB_LINELEFT: x -= 8; break;
            case SB_LINERIGHT: x += 8; break;
            case SB_PAGELEFT: x -= a.xRight - a.xLeft; break;
            case SB_PAGERIGHT: x += a.xRight - a.xLeft; break;
            case SB_SLIDERTRACK:
            case SB_SLIDERPOSITION: x = pos; break;
            default: return;
        }
        // No upper bound is applied; updateScrollBars() stretches the bar's range to the new
        // offset.
        m.xOffset = std::max<LONG>(0, x);
        notifyOwner(m.hwnd, MLN_HSCROLL);
    }
    updateScrollBars(m);
    WinInvalidateRect(m.hwnd, nullptr, FALSE);
}

MRESULT importText(Mle &m, PIPT where, ULONG count) {
    if (!m.ioBuffer || !where) return MRFROMLONG(0);
    // Never reads more than the buffer size given with MLM_SETIMPORTEXPORT.
    count = std::min(count, m.ioSize);
    std::string inside = toInside(std::string_view(m.ioBuffer, count), m.format);
    size_t at = std::min<size_t>(static_cast<size_t>(std::max<IPT>(0, *where)), m.text.size());
    size_t done = replace(m, at, 0, inside, MLM_INSERT);
    *where = static_cast<IPT>(at + done);
    // The answer counts bytes of the caller's buffer, not of the inside text. If "ab\r\ncd" is cut
    // by the limit to the inside text "ab\n", 3 bytes were inserted but 4 are reported, so the
    // caller knows where to go on.
    return MRFROMLONG(done == inside.size() ? count : static_cast<ULONG>(toFormat(inside.substr(0, done), m.format).size()));
}

MRESULT exportText(Mle &m, PIPT where, PULONG count) {
    if (!m.ioBuffer || !where || !count) return MRFROMLONG(0);
    size_t pos = std::min<size_t>(static_cast<size_t>(std::max<IPT>(0, *where)), m.text.size());
    ULONG room = std::min(*count, m.ioSize), written = 0;
    const bool crlf = m.format != MLFIE_NOTRANS;
    while (pos < m.text.size()) {
        char c = m.text.at(pos);
        ULONG need = (c == '\n' && crlf) ? 2 : 1;
        // A CR LF is written whole or not at all. Exporting "a\nb" into 2 bytes writes only 'a'
        // and leaves the offset at 1, so the next call starts with the line end. No terminating
        // zero is added.
        if (written + need > room) break;
        if (need == 2) m.ioBuffer[written++] = '\r';
        m.ioBuffer[written++] = c;
        ++pos;
    }
    *where = static_cast<IPT>(pos);
    *count -= written;
    return MRFROMLONG(written);
}

// The size an export of this range would need: a negative length means up to the end, and each
// '\n' counts twice unless the format is MLFIE_NOTRANS.
ULONG formatLength(const Mle &m, IPT start, IPT length) {
    size_t from = std::min<size_t>(static_cast<size_t>(std::max<IPT>(0, start)), m.text.size());
    size_t to = length < 0 ? m.text.size() : std::min<size_t>(m.text.size(), from + static_cast<size_t>(length));
    ULONG n = static_cast<ULONG>(to - from);
    if (m.format != MLFIE_NOTRANS)
        for (size_t i = from; i < to; ++i) n += m.text.at(i) == '\n';
    return n;
}

MRESULT create(HWND hwnd, MPARAM, MPARAM) {
    Mle &m = createRecord<Mle>(hwnd);
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    // The bars are created without a size and get their place from layoutScrollBars() below. This
    // window owns them, so their scroll messages come to mleProc.
    if (style & MLS_VSCROLL)
        m.vscroll = WinCreateWindow(hwnd, WC_SCROLLBAR, "", SBS_VERT, 0, 0, 0, 0, hwnd, HWND_TOP, kVScrollId, nullptr, nullptr);
    if (style & MLS_HSCROLL)
        m.hscroll = WinCreateWindow(hwnd, WC_SCROLLBAR, "", SBS_HORZ, 0, 0, 0, 0, hwnd, HWND_TOP, kHScrollId, nullptr, nullptr);
    std::string initial = windowText(hwnd);
    // Bypasses replace() on purpose of state: the initial text sets no change flag, leaves no undo
    // step and notifies nobody.
    if (!initial.empty()) m.text.insert(0, toInside(initial, MLFIE_CFTEXT));
    layoutScrollBars(m);
    relayout(m);
    updateScrollBars(m);
    return MRFROMLONG(FALSE);
}

MRESULT queryParams(Mle &m, WNDPARAMS *p) {
    if (!p) return MRFROMLONG(FALSE);
    std::string t = toFormat(m.text.substr(0, m.text.size()), MLFIE_CFTEXT);
    // cchText is the buffer size going in and the text length coming out, so the copy must be made
    // before it is overwritten.
    if (p->fsStatus & WPM_TEXT) copyToBuffer(t, p->pszText, p->cchText);
    if (p->fsStatus & WPM_CCHTEXT) p->cchText = static_cast<ULONG>(t.size());
    return MRFROMLONG(TRUE);
}

MRESULT querySel(const Mle &m, USHORT how) {
    switch (how) {
        case MLFQS_MINSEL: return MRFROMLONG(m.selMin());
        case MLFQS_MAXSEL: return MRFROMLONG(m.selMax());
        case MLFQS_ANCHORSEL: return MRFROMLONG(m.anchor);
        case MLFQS_CURSORSEL: return MRFROMLONG(m.cursor);
        // Both ends share one result as 16-bit halves; the single queries above return a full
        // offset.
        default: return MRFROM2SHORT(m.selMin(), m.selMax());
    }
}

// The window text replaces the whole text; the cursor goes to the start.
MRESULT setWindowParams(Mle &m, const WNDPARAMS *p) {
    if (!p || !(p->fsStatus & WPM_TEXT)) return MRFROMLONG(FALSE);
    // A null pointer counts as empty text, so it clears the control.
    const std::string_view text(p->pszText ? p->pszText : "", p->pszText ? p->cchText : 0);
    replace(m, 0, m.text.size(), toInside(text, MLFIE_CFTEXT), MLM_INSERT);
    setSelection(m, 0, 0);
    return MRFROMLONG(TRUE);
}

// After a size or font change: the scroll bars, the lines and the view.
void layoutAnew(Mle &m) {
    layoutScrollBars(m);
    // The lines must be rebuilt before scrollToCursor(), which looks up the cursor's line in them.
    relayout(m);
    scrollToCursor(m);
}

void focusChanged(Mle &m, bool focused) {
    m.focused = focused;
    if (!focused) endSelectionDrag(m);
    // Selection and cursor are drawn only with the focus, so both gaining and losing it change the
    // picture.
    WinInvalidateRect(m.hwnd, nullptr, FALSE);
    notifyOwner(m.hwnd, focused ? MLN_SETFOCUS : MLN_KILLFOCUS);
}

MRESULT setImportExport(Mle &m, char *buffer, ULONG size) {
    m.ioBuffer = buffer;
    m.ioSize = size;
    return MRFROMLONG(buffer != nullptr);
}

MRESULT setFormat(Mle &m, ULONG format) {
    if (format > MLFIE_WINFMT) return MRFROMLONG(FALSE);
    m.format = format;
    return MRFROMLONG(TRUE);
}

MRESULT deleteText(Mle &m, ULONG first, ULONG count) {
    const size_t from = std::min<size_t>(first, m.text.size());
    // Cut to the text here as well as in replace(), because the answer is the number of bytes
    // really removed.
    const size_t n = std::min<size_t>(count, m.text.size() - from);
    replace(m, from, n, {}, MLM_DELETE);
    return MRFROMLONG(n);
}

// MLM_INSERT replaces the selection; the answer is the length given.
MRESULT insertText(Mle &m, const char *text) {
    if (!text) return MRFROMLONG(0);
    replaceSelectedText(m, toInside(text, MLFIE_CFTEXT), MLM_INSERT);
    return MRFROMLONG(std::strlen(text));
}

MRESULT setChanged(Mle &m, bool changed) {
    const bool was = m.changed;
    m.changed = changed;
    return MRFROMLONG(was);
}

// Negative offsets count as 0.
MRESULT setSel(Mle &m, LONG anchor, LONG cursor) {
    setSelection(m, static_cast<size_t>(std::max<LONG>(0, anchor)), static_cast<size_t>(std::max<LONG>(0, cursor)));
    return MRFROMLONG(TRUE);
}

// Answers whether the style bit was set before.
MRESULT setStyleBit(Mle &m, ULONG bit, bool on) {
    const ULONG style = m.style();
    // Only the style word changes. That is enough for the read-only bit, which is read at each
    // key, while setWrap() has to rebuild the lines itself.
    WinSetWindowULong(m.hwnd, QWL_STYLE, on ? (style | bit) : (style & ~bit));
    return MRFROMLONG((style & bit) != 0);
}

// A negative limit is none; the answer tells whether the text is longer.
MRESULT setTextLimit(Mle &m, LONG limit) {
    // Since 0 stands for no limit inside, a limit of 0 means none as well. Text already longer is
    // kept; the limit acts on later edits.
    m.limit = limit < 0 ? 0 : static_cast<size_t>(limit);
    return MRFROMLONG(m.limit && m.text.size() > m.limit);
}

MRESULT setFont(Mle &m, const FATTRS *font) {
    if (!font) return MRFROMLONG(FALSE);
    m.font = *font;
    relayout(m);
    scrollToCursor(m);
    return MRFROMLONG(TRUE);
}

MRESULT queryFont(const Mle &m, FATTRS *font) {
    if (!font) return MRFROMLONG(FALSE);
    *font = currentFont(m);
    return MRFROMLONG(TRUE);
}

MRESULT setWrap(Mle &m, bool on) {
    setStyleBit(m, MLS_WORDWRAP, on);
    relayout(m);
    scrollToCursor(m);
    return MRFROMLONG(TRUE);
}

// The visual line of `pos`; a negative one is the cursor's.
size_t lineAt(const Mle &m, LONG pos) {
    return m.lines.lineOf(pos < 0 ? m.cursor : std::min<size_t>(static_cast<size_t>(pos), m.text.size()));
}

// The offset where `line` starts (a negative one: the cursor's line), -1
// past the last line.
MRESULT charFromLine(const Mle &m, LONG line) {
    if (line < 0) line = static_cast<LONG>(m.lines.lineOf(m.cursor));
    if (static_cast<size_t>(line) >= m.lines.count()) return MRFROMLONG(static_cast<ULONG>(-1));
    return MRFROMLONG(m.lines.start(static_cast<size_t>(line)));
}

MRESULT lineLength(const Mle &m, LONG pos) {
    const size_t line = lineAt(m, pos);
    return MRFROMLONG(m.lines.end(m.text, line) - m.lines.start(line));
}

// The line of `pos` becomes the top one.
MRESULT setFirstChar(Mle &m, ULONG pos) {
    // Not held to the last full page, so even the last line can be put on top; the cursor is not
    // moved.
    m.topLine = m.lines.lineOf(std::min<size_t>(pos, m.text.size()));
    updateScrollBars(m);
    WinInvalidateRect(m.hwnd, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

}  // namespace

MRESULT EXPENTRY mleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return create(hwnd, mp1, mp2);
    Mle *m = recordOf<Mle>(hwnd);
    // Messages that arrive before WM_CREATE has made the record, or after WM_DESTROY has removed
    // it, get default handling.
    if (!m) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // Mouse selection is tried first; what it uses never reaches the switch.
    if (selectionMouse(*m, msg, mp1, mp2)) return MRFROMLONG(TRUE);
    switch (msg) {
        case WM_DESTROY: destroyRecord<Mle>(hwnd); return nullptr;
        case WM_PAINT: paint(*m); return nullptr;
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_MLE);
        case WM_PRESPARAMCHANGED:
            // A font given as a presentation parameter replaces MLM_SETFONT's.
            if (LONGFROMMP(mp1) == PP_FONTNAMESIZE) m->font.reset();
            layoutAnew(*m);
            return nullptr;
        case WM_SIZE: layoutAnew(*m); return nullptr;
        case WM_ENABLE: WinInvalidateRect(hwnd, nullptr, FALSE); return nullptr;
        case WM_QUERYWINDOWPARAMS: return queryParams(*m, static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1)));
        case WM_SETWINDOWPARAMS: return setWindowParams(*m, static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1)));
        case WM_SETFOCUS: focusChanged(*m, SHORT1FROMMP(mp2) != 0); return nullptr;
        case WM_CHAR:
            if (key(*m, keyStroke(mp1, mp2))) return MRFROMLONG(TRUE);
            break;
        case WM_VSCROLL:
        case WM_HSCROLL: scrolled(*m, msg == WM_VSCROLL, SHORT2FROMMP(mp2), static_cast<SHORT>(SHORT1FROMMP(mp2))); return nullptr;
        case MLM_SETIMPORTEXPORT: return setImportExport(*m, static_cast<char *>(PVOIDFROMMP(mp1)), LONGFROMMP(mp2));
        case MLM_IMPORT: return importText(*m, static_cast<PIPT>(PVOIDFROMMP(mp1)), LONGFROMMP(mp2));
        case MLM_EXPORT: return exportText(*m, static_cast<PIPT>(PVOIDFROMMP(mp1)), static_cast<PULONG>(PVOIDFROMMP(mp2)));
        case MLM_FORMAT: return setFormat(*m, LONGFROMMP(mp1));
        case MLM_QUERYFORMATTEXTLENGTH:
            return MRFROMLONG(formatLength(*m, static_cast<IPT>(LONGFROMMP(mp1)), static_cast<IPT>(LONGFROMMP(mp2))));
        case MLM_QUERYTEXTLENGTH: return MRFROMLONG(m->text.size());
        case MLM_DELETE: return deleteText(*m, LONGFROMMP(mp1), LONGFROMMP(mp2));
        case MLM_INSERT: return insertText(*m, static_cast<const char *>(PVOIDFROMMP(mp1)));
        case MLM_QUERYCHANGED: return MRFROMLONG(m->changed);
        case MLM_SETCHANGED: return setChanged(*m, LONGFROMMP(mp1) != 0);
        case MLM_QUERYSEL: return querySel(*m, SHORT1FROMMP(mp1));
        case MLM_SETSEL: return setSel(*m, static_cast<LONG>(LONGFROMMP(mp1)), static_cast<LONG>(LONGFROMMP(mp2)));
        case MLM_UNDO: return MRFROMLONG(undo(*m));
        case MLM_QUERYUNDO: return m->undo ? MRFROM2SHORT(m->undo->operation, m->undo->isUndo) : MRFROMLONG(0);
        case MLM_RESETUNDO: m->undo.reset(); return MRFROMLONG(TRUE);
        case MLM_CUT: cutSelection(*m); return MRFROMLONG(TRUE);
        case MLM_COPY: copySelection(*m); return MRFROMLONG(TRUE);
        case MLM_PASTE: pasteClipboard(*m); return MRFROMLONG(TRUE);
        case MLM_CLEAR: clearSelection(*m); return MRFROMLONG(TRUE);
        case MLM_QUERYREADONLY: return MRFROMLONG(m->readOnly());
        case MLM_SETREADONLY: return setStyleBit(*m, MLS_READONLY, LONGFROMMP(mp1) != 0);
        case MLM_SETTEXTLIMIT: return setTextLimit(*m, static_cast<LONG>(LONGFROMMP(mp1)));
        // No limit is reported as all ones, which is -1 when read as a LONG.
        case MLM_QUERYTEXTLIMIT: return MRFROMLONG(m->limit ? m->limit : 0xFFFFFFFF);
        case MLM_SETFONT: return setFont(*m, static_cast<const FATTRS *>(PVOIDFROMMP(mp1)));
        case MLM_QUERYFONT: return queryFont(*m, static_cast<FATTRS *>(PVOIDFROMMP(mp1)));
        case MLM_SETWRAP: return setWrap(*m, LONGFROMMP(mp1) != 0);
        case MLM_QUERYWRAP: return MRFROMLONG((m->style() & MLS_WORDWRAP) != 0);
        case MLM_QUERYLINECOUNT: return MRFROMLONG(m->lines.count());
        case MLM_CHARFROMLINE: return charFromLine(*m, static_cast<LONG>(LONGFROMMP(mp1)));
        case MLM_LINEFROMCHAR: return MRFROMLONG(lineAt(*m, static_cast<LONG>(LONGFROMMP(mp1))));
        case MLM_QUERYLINELENGTH: return lineLength(*m, static_cast<LONG>(LONGFROMMP(mp1)));
        // The minimum keeps the index inside the line table; like moveLines() and wordStep(), it
        // relies on the layout having at least one line, even for empty text.
        case MLM_QUERYFIRSTCHAR: return MRFROMLONG(m->lines.start(std::min(m->topLine, m->lines.count() - 1)));
        case MLM_SETFIRSTCHAR: return setFirstChar(*m, LONGFROMMP(mp1));
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace os2::controls
