// Text layout (line breaking, the mnemonic marker) and text drawing.
#include <cstring>

#include "control_core.h"

namespace orveld {

namespace {

// Also the most characters a one-line layout takes in, since layoutOneLine cuts the text off at
// this many.
constexpr LONG kChunkChars = 511;  // characters per measurement
// A query for n characters returns n + 1 points, the last being the right edge of the last
// character, hence one slot more than the chunk.
constexpr ULONG kPositionSlots = kChunkChars + 1;

// Character positions of the text, measured one chunk of up to 511
// characters at a time into a fixed buffer, as the scan advances. x values
// are relative to the start of the text.
class Positions {
public:
    // The terminating zero is counted in total_, so x(i + 1) has an answer even when i is the zero
    // itself. The buffer stays the caller's and must outlive this object.
    Positions(HPS hps, PCSZ text, POINTL *buffer)
        : hps_(hps), text_(text), total_(static_cast<LONG>(std::strlen(text)) + 1), buffer_(buffer) {
        // An empty text still measures one character, its terminating zero, so buffer_[0] is
        // filled before anyone asks for x(0).
        measure(0, 0);
    }

    // Left edge of byte i (i up to the end of the terminating zero).
    LONG x(LONG i) {
        while (i > first_ + count_) measure(first_ + count_, at(first_ + count_));
        // Index i must not lie before first_. Asking for x(i) right after x(i + 1) is still fine:
        // x(512) moves the chunk to start at 511, and x(511) is then its first entry.
        return at(i);
    }

    // Continues the scan at byte i, behind the measured chunk, whose left
    // edge is known to be x.
    void restart(LONG i, LONG x) {
        // Needed when a line breaks at a space that lies in an earlier chunk. Inside the current
        // chunk the measured values still hold and nothing is queried again.
        if (i < first_) measure(i, x);
    }

private:
    LONG at(LONG i) const { return origin_ + buffer_[i - first_].x; }

    void measure(LONG from, LONG x) {
        first_ = from;
        count_ = total_ - from < kChunkChars ? total_ - from : kChunkChars;
        // If the query fails, zeroed positions give the whole chunk no width, so the scan goes on
        // to the end of the text instead of reading stale values.
        if (!GpiQueryCharStringPos(hps_, 0, count_, const_cast<PCH>(text_ + from), nullptr, buffer_))
            std::memset(buffer_, 0, sizeof(POINTL) * (count_ + 1));
        // Shifts the chunk so that its first character lands exactly on x, which joins it to the
        // chunk before without a gap.
        origin_ = x - buffer_[0].x;
    }

    HPS hps_;
    PCSZ text_;
    LONG total_;
    POINTL *buffer_;
    LONG first_ = 0;
    LONG count_ = 0;
    LONG origin_ = 0;
};

void forgetMnemonic(ControlData *cd) {
    cd->mnemonic = nullptr;
    cd->mnemonicLine = -1;
    cd->mnemonicOffset = 0;
}

// Takes the text as a single line: there is no wrapping, and line ends count as ordinary
// characters. The first "~" becomes the marker, and its width is left out of the line's width
// because drawText skips it.
void layoutOneLine(ControlData *cd, PCH text, Positions &pos) {
    LONG length = static_cast<LONG>(std::strlen(text));
    LONG end = length < kChunkChars ? length : kChunkChars;
    LONG markerWidth = 0;
    if (cd->style & DT_MNEMONIC)
        for (LONG i = 0; i < end; ++i)
            if (text[i] == '~') {
                cd->mnemonic = text + i + 1;
                cd->mnemonicLine = 0;
                cd->mnemonicOffset = i;
                markerWidth = pos.x(i + 1) - pos.x(i);
                break;
            }
    cd->mnemonicWidth = markerWidth;
    cd->lines[0] = TextLine{end, pos.x(end) - pos.x(0) - markerWidth, text};
    cd->lineCount = 1;
}

// Greedy line breaking: each line takes characters until one passes the limit, then falls back to
// the last space. The array behind cd->lines must hold maxLines entries; text beyond them is not
// laid out.
void layoutLines(ControlData *cd, PCH text, LONG maxLines, Positions &pos) {
    const bool markers = (cd->style & DT_MNEMONIC) != 0;
    const LONG limit = static_cast<LONG>(cd->textCx);
    LONG made = 0;
    LONG next = 0;
    while (made < maxLines) {
        const LONG start = next;
        const LONG startX = pos.x(start);
        LONG markerWidth = 0;
        LONG markerAt = -1;
        // The last space seen on this line, with the line's width in front of it and the x behind
        // it, kept so that a break there needs no second measurement.
        LONG spaceAt = -1, spaceWidth = 0, spaceRight = 0;
        LONG end = start, width = 0;
        bool textEnds = false;
        for (LONG i = start;; ++i) {
            const char c = text[i];
            // The terminating zero is never broken off: it only ends the text.
            if (c && c != '\r' && c != '\n' && pos.x(i + 1) - startX - markerWidth > limit) {
                if (c == ' ') {
                    // The space that does not fit is the break itself; it
                    // must not open a line of its own.
                    end = i;
                    // With characters 10 wide and a limit of 50, "ab cd ef" reaches 60 at the
                    // second space: the line is "ab cd", width 50, and the next one starts at
                    // "ef".
                    width = pos.x(i) - startX - markerWidth;
                    next = i + 1;
                } else if (spaceAt >= 0) {
                    // With the same numbers, "abc def" overflows at "e": the line becomes "abc",
                    // width 30, and "def" is scanned again from its start.
                    end = spaceAt;
                    width = spaceWidth;
                    next = spaceAt + 1;
                    pos.restart(next, spaceRight);
                    // A marker behind the break belongs to the next line. Forgetting it lets the
                    // rescan find it again and record it with the right line and offset.
                    if (markerAt > spaceAt) forgetMnemonic(cd);
                } else {
                    // Without a space to fall back to, the word is split in front of the character
                    // that does not fit.
                    end = i;
                    width = pos.x(i) - startX - markerWidth;
                    next = i;
                }
                break;
            }
            if (c == '~' && markers && !cd->mnemonic) {
                cd->mnemonic = text + i + 1;
                cd->mnemonicLine = made;
                cd->mnemonicOffset = i - start;
                markerWidth = pos.x(i + 1) - pos.x(i);
                cd->mnemonicWidth = markerWidth;
                markerAt = i;
            } else if (c == ' ') {
                spaceAt = i;
                spaceWidth = pos.x(i) - startX - markerWidth;
                spaceRight = pos.x(i + 1);
            } else if (c == '\n' || c == '\r' || c == 0) {
                end = i;
                width = pos.x(i) - startX - markerWidth;
                next = i + 1;
                // CR LF counts as one line end; otherwise the LF would add an empty line.
                if (c == '\r' && text[i + 1] == '\n') next = i + 2;
                // A text that ends in a line end gets one more, empty line, as the zero is then
                // met at the start of a new line, if maxLines allows it.
                textEnds = c == 0;
                break;
            }
        }
        cd->lines[made++] = TextLine{end - start, width, text + start};
        if (textEnds) break;
    }
    cd->lineCount = made;
}

// Bytes of the UTF-8 character that starts with `lead`.
LONG characterBytes(PCH at) {
    // Stops early at a byte that is no continuation byte, so a cut-off sequence does not swallow
    // the next character or the terminating zero: 0xE2 followed by "a" gives 1.
    auto lead = static_cast<UCHAR>(*at);
    LONG n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    for (LONG i = 1; i < n; ++i)
        if ((static_cast<UCHAR>(at[i]) & 0xC0) != 0x80) return i;
    return n;
}

}  // namespace

void layoutText(ControlData *cd, BOOL wordBreak, BOOL adjustSize) {
    forgetMnemonic(cd);
    LONG wanted = 1;
    if (wordBreak) {
        LONG cy = static_cast<LONG>(cd->textCy) < 0 ? 0 : static_cast<LONG>(cd->textCy);
        // One more than the full lines that fit, for a partly visible last one: a height of 50
        // with lines of 16 gives 3 + 1 = 4.
        wanted = cd->lineHeight > 0 ? cy / cd->lineHeight + 1 : 1;
    }
    freeBlock(cd->lines);
    // Cleared before the allocation, so that after a failure drawText finds no lines and returns.
    cd->lines = nullptr;
    cd->lineCount = 0;
    cd->lines = static_cast<TextLine *>(allocBlock(sizeof(TextLine) * wanted));
    if (!cd->lines) return;
    auto *buffer = static_cast<POINTL *>(allocBlock(sizeof(POINTL) * kPositionSlots));
    if (!buffer) return;

    PCH text = const_cast<PCH>(textOf(cd));
    Positions pos(cd->hps, text, buffer);
    if (wordBreak)
        layoutLines(cd, text, wanted, pos);
    else
        layoutOneLine(cd, text, pos);

    if (adjustSize) {
        LONG height = cd->lineCount * cd->lineHeight;
        // The height can only shrink here, while the width is replaced by that of the widest line.
        if (height < static_cast<LONG>(cd->textCy)) cd->textCy = height;
        LONG widest = 0;
        for (LONG k = 0; k < cd->lineCount; ++k)
            if (cd->lines[k].width > widest) widest = cd->lines[k].width;
        cd->textCx = widest;
    }
    freeBlock(buffer);
}

void drawText(ControlData *cd, ULONG flags, const RECTL *rcl) {
    if (!cd->lines) return;
    RECTL clip = *rcl;
    const LONG lineHeight = cd->lineHeight;
    const LONG blockHeight = cd->lineCount * lineHeight;
    LONG y;
    // y starts one line above the first baseline, because the loop subtracts lineHeight before
    // drawing. With yTop 100, lines of 16 and a descender of 4, the first baseline is 100 + 4 - 16
    // = 88.
    if (flags & DT_VCENTER)
        y = rcl->yTop + cd->descender - (static_cast<LONG>(cd->textCy) - blockHeight) / 2;
    else if (flags & DT_BOTTOM)
        y = rcl->yBottom + blockHeight + cd->descender;
    else
        y = rcl->yTop + cd->descender;

    for (LONG k = 0; k < cd->lineCount; ++k) {
        const TextLine &line = cd->lines[k];
        y -= lineHeight;
        LONG x = rcl->xLeft;
        if (flags & DT_CENTER)
            x = rcl->xLeft + (rcl->xRight - rcl->xLeft - line.width) / 2;
        else if (flags & DT_RIGHT)
            x = rcl->xRight - line.width;
        POINTL at{x, y};
        if (k != cd->mnemonicLine || !cd->mnemonic) {
            GpiCharStringPosAt(cd->hps, &at, &clip, CHS_CLIP, line.length, line.start, nullptr);
            continue;
        }
        // The marker's line: the part before the "~", the underlined
        // character after it, and the rest; the "~" itself is not drawn.
        GpiMove(cd->hps, &at);
        // The parts are drawn without positions of their own: each GpiCharStringPos starts where
        // the one before left the current position, so their order matters.
        LONG before = cd->mnemonicOffset;
        if (before > 0) GpiCharStringPos(cd->hps, &clip, CHS_CLIP, before, line.start, nullptr);
        PCH marked = line.start + before + 1;
        LONG markedBytes = *marked ? characterBytes(marked) : 0;
        if (markedBytes > 0)
            GpiCharStringPos(cd->hps, &clip, CHS_CLIP | CHS_UNDERSCORE, markedBytes, marked, nullptr);
        // For "~Open", length 5: nothing before, one byte underlined, and 5 - 0 - 1 - 1 = 3 bytes
        // after.
        LONG after = line.length - before - 1 - markedBytes;
        if (after > 0) GpiCharStringPos(cd->hps, &clip, CHS_CLIP, after, marked + markedBytes, nullptr);
    }
}

}  // namespace orveld
