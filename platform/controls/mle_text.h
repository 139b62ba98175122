// The text of a multi-line edit: a gap buffer (edits near the cursor move
// only the gap) with '\n' line ends, plus the visual line layout kept
// incrementally: an edit re-wraps only the paragraphs it touched.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace os2::controls {

class GapBuffer {
public:
    size_t size() const { return buffer_.size() - (gapEnd_ - gapStart_); }
    char at(size_t pos) const { return pos < gapStart_ ? buffer_[pos] : buffer_[pos + (gapEnd_ - gapStart_)]; }
    std::string substr(size_t pos, size_t count) const;
    void insert(size_t pos, std::string_view text);
    void erase(size_t pos, size_t count);
    // First position of `c` at or after `pos`, or size().
    size_t find(char c, size_t pos) const;
    // Last position of `c` before `pos`, or npos.
    size_t findBackward(char c, size_t pos) const;

private:
    void moveGap(size_t pos);
    std::vector<char> buffer_;
    size_t gapStart_ = 0, gapEnd_ = 0;
};

// Visual lines: the start offset of each, ascending; the first is 0.
class LineLayout {
public:
    // x of each byte's left edge and the end, for a paragraph's text.
    using Measure = std::function<std::vector<long>(std::string_view)>;

    void setWrapWidth(long width) { wrapWidth_ = width; }  // <= 0: no wrapping
    void rebuild(const GapBuffer &text, const Measure &measure);
    // After `removed` bytes at `pos` were replaced by `inserted` bytes.
    void edited(const GapBuffer &text, size_t pos, size_t removed, size_t inserted, const Measure &measure);

    size_t count() const { return starts_.size(); }
    size_t start(size_t line) const { return starts_[line]; }
    // End of the line's text (without its '\n').
    size_t end(const GapBuffer &text, size_t line) const;
    size_t lineOf(size_t pos) const;

private:
    // Visual line starts of the paragraph [first, last) (last: its '\n' or the end).
    void wrapParagraph(const GapBuffer &text, size_t first, size_t last, const Measure &measure,
                       std::vector<size_t> &out) const;
    std::vector<size_t> starts_{0};
    long wrapWidth_ = 0;
};

}  // namespace os2::controls
