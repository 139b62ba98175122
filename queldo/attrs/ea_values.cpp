#include "attrs/ea_values.h"

#include <cstring>

namespace {

constexpr ULONG kPlaceholderLength = sizeof kEaPlaceholderLine - 1;
// Multi-values inside multi-values are only measured, to be skipped; this
// bounds the recursion of a hostile value.
constexpr int kMaxNesting = 16;

// The bytes the item at `at` takes, at most room; 0 when it does not fit
// or nests too deep.
ULONG itemExtent(const BYTE *at, ULONG room, int depth) {
    if (room < 4 || depth > kMaxNesting) return 0;
    const USHORT type = readEaWord(at);
    if (type == EAT_MVMT || type == EAT_MVST) {
        const ULONG header = type == EAT_MVMT ? 6 : 8;
        if (room < header) return 0;
        ULONG used = header;
        for (ULONG count = readEaWord(at + 4); count > 0; --count) {
            ULONG entry = 0;
            if (type == EAT_MVMT) {
                entry = itemExtent(at + used, room - used, depth + 1);
            } else if (room - used >= 2) {
                entry = 2 + readEaWord(at + used);
                if (entry > room - used) entry = 0;
            }
            if (entry == 0) return 0;
            used += entry;
        }
        return used;
    }
    const ULONG extent = 4 + readEaWord(at + 2);
    return extent <= room ? extent : 0;
}

// Writes the display lines of a value into a text buffer of
// kEaWorkBufferSize bytes; a line is written only where it leaves room for
// the closing placeholder line.
class Flattener {
public:
    Flattener(const BYTE *value, ULONG valueLength, PCHAR text) : value_(value), end_(valueLength), text_(text) {}

    ULONG run(BOOL *plain) {
        if (end_ > 0) topItem();
        if (plain) *plain = plain_;
        return written_;
    }

private:
    ULONG remaining(ULONG at) const { return end_ - at; }

    void topItem() {
        if (end_ < 4) return stop();
        const USHORT type = readEaWord(value_);
        if (type == EAT_ASCII) {
            const ULONG length = readEaWord(value_ + 2);
            if (length > remaining(4)) return stop();
            textLine(4, length);
            if (4 + length < end_) plain_ = FALSE;  // bytes after the value
            return;
        }
        if (type == EAT_MVMT) return multiValue(6, true);
        if (type == EAT_MVST) return multiValue(8, false);
        plain_ = FALSE;
        placeholderLine();
    }

    // The count entries after the header: each an item of its own
    // (EAT_MVMT) or a length and bytes of the common type (EAT_MVST).
    void multiValue(ULONG header, bool ownTypes) {
        if (end_ < header) return stop();
        const USHORT entryType = ownTypes ? 0 : readEaWord(value_ + 6);
        if (!ownTypes && entryType != EAT_ASCII) plain_ = FALSE;
        ULONG next = header;
        for (ULONG count = readEaWord(value_ + 4); count > 0 && !full_; --count) {
            if (next == end_) return endAtData();  // the count promises more than there is
            if (ownTypes ? !typedEntry(next) : !sharedTypeEntry(next, entryType)) return;
        }
        if (next < end_) plain_ = FALSE;
    }

    // These two move `next` past the entry; false when the entry does not
    // fit the data (the text has then been closed).
    bool typedEntry(ULONG &next) {
        if (remaining(next) < 4) return stop(), false;
        const USHORT type = readEaWord(value_ + next);
        if (type == EAT_MVMT || type == EAT_MVST) {
            const ULONG extent = itemExtent(value_ + next, remaining(next), 1);
            if (extent == 0) return stop(), false;
            plain_ = FALSE;
            next += extent;
            return placeholderLine(), true;
        }
        const ULONG length = readEaWord(value_ + next + 2);
        if (length > remaining(next + 4)) return stop(), false;
        const ULONG at = next + 4;
        next = at + length;
        if (type == EAT_ASCII) return textLine(at, length), true;
        plain_ = FALSE;
        return placeholderLine(), true;
    }

    bool sharedTypeEntry(ULONG &next, USHORT type) {
        if (remaining(next) < 2) return stop(), false;
        const ULONG length = readEaWord(value_ + next);
        if (length > remaining(next + 2)) return stop(), false;
        const ULONG at = next + 2;
        next = at + length;
        if (type == EAT_ASCII) return textLine(at, length), true;
        return placeholderLine(), true;
    }

    bool fits(ULONG lineLength) const {
        return !full_ && written_ + lineLength <= kEaWorkBufferSize - kPlaceholderLength;
    }

    void textLine(ULONG at, ULONG length) {
        if (!fits(length + 2)) return stop();
        // A field would split an entry at a line end inside it and end it at
        // a NUL: such text cannot be written back as it was read.
        const BYTE *bytes = value_ + at;
        if (std::memchr(bytes, '\r', length) || std::memchr(bytes, '\n', length) || std::memchr(bytes, '\0', length))
            plain_ = FALSE;
        std::memcpy(text_ + written_, value_ + at, length);
        text_[written_ + length] = '\r';
        text_[written_ + length + 1] = '\n';
        written_ += length + 2;
    }

    void placeholderLine() {
        if (!fits(kPlaceholderLength)) return stop();
        std::memcpy(text_ + written_, kEaPlaceholderLine, kPlaceholderLength);
        written_ += kPlaceholderLength;
    }

    // Ends the text with the placeholder line: the rest is malformed or
    // does not fit.
    void stop() {
        plain_ = FALSE;
        if (full_) return;
        full_ = true;
        std::memcpy(text_ + written_, kEaPlaceholderLine, kPlaceholderLength);
        written_ += kPlaceholderLength;
    }

    void endAtData() {
        plain_ = FALSE;
        full_ = true;
    }

    const BYTE *value_;
    ULONG end_;
    PCHAR text_;
    ULONG written_ = 0;
    BOOL plain_ = TRUE;
    bool full_ = false;
};

// Calls line(start, length) for each line of the text: a CR ends a line and
// the byte after it, normally LF, is skipped; the text after the last CR
// is the last line, empty when the text ends with a line end.
template <typename Line>
void forEachLine(const BYTE *text, ULONG length, Line line) {
    ULONG start = 0, i = 0;
    while (start + i < length) {
        if (text[start + i] == '\r') {
            line(start, i);
            start += i + 2;
            i = 0;
        } else {
            ++i;
        }
    }
    line(start < length ? start : length, i);
}

}  // namespace

namespace {

// The length of a UTF-8 sequence from its first byte; 1 for anything else.
ULONG sequenceLength(BYTE first) {
    if ((first & 0xE0) == 0xC0) return 2;
    if ((first & 0xF0) == 0xE0) return 3;
    if ((first & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

ULONG wholeCharacters(const CHAR *text, ULONG length) {
    ULONG first = length;
    while (first > 0 && length - first < 4 && (static_cast<BYTE>(text[first - 1]) & 0xC0) == 0x80) --first;
    if (first == 0) return length;
    --first;
    return first + sequenceLength(static_cast<BYTE>(text[first])) > length ? first : length;
}


ULONG flattenEAValue(const BYTE *value, ULONG valueLength, PCHAR text, BOOL *plain) {
    return Flattener(value, valueLength, text).run(plain);
}

APIRET buildMultiValue(PBYTE buffer, ULONG valueOffset, PULONG length) {
    const ULONG textLength = *length;
    if (textLength == 0) return NO_ERROR;
    if (textLength > kEaTextLimit) return ERROR_EAS_DIDNT_FIT;

    ULONG entries = 0, valueLength = 6;
    forEachLine(buffer + kEaTextOffset, textLength, [&](ULONG, ULONG bytes) {
        ++entries;
        valueLength += 4 + bytes;
    });
    if (valueLength > kMaxValueLength || valueOffset + valueLength > kEaWorkBufferSize) return ERROR_EAS_DIDNT_FIT;

    // The text moves to the end of the buffer: a value that fits in front
    // of that end then never overtakes the part of the text still to read.
    const PBYTE text = buffer + kEaWorkBufferSize - textLength;
    std::memmove(text, buffer + kEaTextOffset, textLength);
    PBYTE value = buffer + valueOffset;
    putEaWord(value, EAT_MVMT);
    putEaWord(value + 2, 0);
    putEaWord(value + 4, entries);
    ULONG out = 6;
    forEachLine(text, textLength, [&](ULONG from, ULONG bytes) {
        putEaWord(value + out, EAT_ASCII);
        putEaWord(value + out + 2, bytes);
        std::memmove(value + out + 4, text + from, bytes);
        out += 4 + bytes;
    });
    *length = out;
    return NO_ERROR;
}
