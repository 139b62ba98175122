/*
 * Stores edited text in one array with a movable gap and keeps a sorted list of the offsets where
 * visual lines start. Offsets passed in and out are logical, as if the gap did not exist. The
 * layout holds no reference to the text, so after each change to the buffer the caller must run
 * rebuild or edited before asking for lines. Both go through wrapParagraph, which measures one
 * paragraph at a time and appends its line starts.
 */
#include "controls/mle_text.h"

#include <algorithm>
#include <cstring>

#include "controls/utf8_text.h"

namespace os2::controls {

// Slides only the bytes between the old and new gap position across the gap; memmove is needed
// because source and target can overlap.
void GapBuffer::moveGap(size_t pos) {
    const size_t gap = gapEnd_ - gapStart_;
    if (pos < gapStart_) {
        std::memmove(&buffer_[pos + gap], &buffer_[pos], gapStart_ - pos);
    } else if (pos > gapStart_) {
        std::memmove(&buffer_[gapStart_], &buffer_[gapEnd_], pos - gapStart_);
    }
    gapStart_ = pos;
    gapEnd_ = pos + gap;
}

void GapBuffer::insert(size_t pos, std::string_view text) {
    pos = std::min(pos, size());
    if (gapEnd_ - gapStart_ < text.size()) {
        // With the gap at the end, enlarging the array simply widens it and no text has to be
        // shifted.
        moveGap(size());
        size_t grow = std::max(text.size(), buffer_.size() / 2 + 64);
        buffer_.resize(buffer_.size() + grow);
        gapEnd_ = buffer_.size();
    }
    moveGap(pos);
    std::memcpy(&buffer_[gapStart_], text.data(), text.size());
    gapStart_ += text.size();
}

void GapBuffer::erase(size_t pos, size_t count) {
    pos = std::min(pos, size());
    count = std::min(count, size() - pos);
    moveGap(pos);
    gapEnd_ += count;
}

std::string GapBuffer::substr(size_t pos, size_t count) const {
    pos = std::min(pos, size());
    count = std::min(count, size() - pos);
    std::string out(count, '\0');
    // The part ahead of the gap: with gapStart_ 5, pos 3 and count 4, two bytes come from before
    // the gap and two from behind it.
    const size_t before = pos < gapStart_ ? std::min(count, gapStart_ - pos) : 0;
    if (before) std::memcpy(out.data(), &buffer_[pos], before);
    if (count > before) std::memcpy(out.data() + before, &buffer_[pos + before + (gapEnd_ - gapStart_)], count - before);
    return out;
}

size_t GapBuffer::find(char c, size_t pos) const {
    const size_t n = size();
    for (; pos < n; ++pos)
        if (at(pos) == c) return pos;
    return n;
}

size_t GapBuffer::findBackward(char c, size_t pos) const {
    while (pos > 0)
        if (at(--pos) == c) return pos;
    return std::string::npos;
}

size_t LineLayout::end(const GapBuffer &text, size_t line) const {
    size_t next = line + 1 < starts_.size() ? starts_[line + 1] : text.size();
    // The first test keeps an empty last line from stepping back over the previous line's '\n'.
    if (next > starts_[line] && next <= text.size() && text.at(next - 1) == '\n') --next;
    return next;
}

size_t LineLayout::lineOf(size_t pos) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return static_cast<size_t>(it - starts_.begin()) - 1;
}

void LineLayout::wrapParagraph(const GapBuffer &text, size_t first, size_t last, const Measure &measure,
                               std::vector<size_t> &out) const {
    out.push_back(first);
    if (wrapWidth_ <= 0 || last == first) return;
    std::string para = text.substr(first, last - first);
    // Needs one entry more than the paragraph has bytes, since x.back() is read as the right edge.
    std::vector<long> x = measure(para);
    size_t lineStart = 0;
    // At width 50 and 10 per character, "abc defgh" fits 5 characters, backs up to 4 and starts
    // its second line there.
    while (x.back() - x[lineStart] > wrapWidth_) {
        // The last character that still fits, then back to a blank.
        size_t fit = lineStart;
        while (fit < para.size() && x[nextChar(para, fit)] - x[lineStart] <= wrapWidth_) fit = nextChar(para, fit);
        // Forces progress; otherwise the loop would never end.
        if (fit == lineStart) fit = nextChar(para, lineStart);  // one wide character
        size_t brk = fit;
        while (brk > lineStart && para[brk - 1] != ' ') --brk;
        if (brk == lineStart) brk = fit;
        while (brk < para.size() && para[brk] == ' ') ++brk;  // blanks stay at the end of the line
        // Trailing blanks alone don't open another line.
        if (brk >= para.size()) break;
        lineStart = brk;
        out.push_back(first + lineStart);
    }
}

void LineLayout::rebuild(const GapBuffer &text, const Measure &measure) {
    starts_.clear();
    size_t pos = 0;
    const size_t n = text.size();
    while (true) {
        size_t last = text.find('\n', pos);
        wrapParagraph(text, pos, last, measure, starts_);
        if (last >= n) break;
        pos = last + 1;
    }
}

// Call after the text has changed, while starts_ still describes the old text. Inserting one byte
// at 4 in "ab\ncd\nef" turns starts 0, 3, 6 into 0, 3, 7.
void LineLayout::edited(const GapBuffer &text, size_t pos, size_t removed, size_t inserted, const Measure &measure) {
    const long delta = static_cast<long>(inserted) - static_cast<long>(removed);
    // Paragraph bounds in the new text around the changed range.
    size_t nl = text.findBackward('\n', pos);
    const size_t first = nl == std::string::npos ? 0 : nl + 1;
    size_t last = text.find('\n', pos + inserted);
    // Old lines from `first` up to the old end of that paragraph are replaced.
    const size_t oldLast = static_cast<size_t>(static_cast<long>(last) - delta);
    auto from = std::lower_bound(starts_.begin(), starts_.end(), first);
    auto to = std::upper_bound(starts_.begin(), starts_.end(), oldLast);
    std::vector<size_t> fresh;
    size_t p = first;
    while (true) {
        size_t e = text.find('\n', p);
        wrapParagraph(text, p, e, measure, fresh);
        if (e >= last) break;
        p = e + 1;
    }
    // Copied before the erase below, which drops these entries.
    std::vector<size_t> tail(to, starts_.end());
    for (size_t &s : tail) s = static_cast<size_t>(static_cast<long>(s) + delta);
    starts_.erase(from, starts_.end());
    starts_.insert(starts_.end(), fresh.begin(), fresh.end());
    starts_.insert(starts_.end(), tail.begin(), tail.end());
}

}  // namespace os2::controls
