// The notebook's pages in order and how they group: a page with a major tab
// (BKA_MAJOR) starts a section that runs to the next major tab; inside it,
// a page with a minor tab (BKA_MINOR) starts a minor group. Pages without a
// tab belong to the tab before them. Only the page list: no window calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "os2.h"

namespace os2::controls::notebook {

struct Page {
    ULONG id = 0;
    USHORT style = 0;
    HWND window = 0;
    ULONG data = 0;
    std::string tabText;
    std::optional<std::string> statusText;  // unset: the page's place in its section
    bool majorTab() const { return style & BKA_MAJOR; }
    bool minorTab() const { return style & BKA_MINOR; }
};

// Page indexes [first, last).
struct Range {
    size_t first = 0, last = 0;
    size_t size() const { return last - first; }
    bool holds(size_t i) const { return i >= first && i < last; }
};

class Book {
public:
    const std::vector<Page> &pages() const { return pages_; }
    const Page &at(size_t i) const { return pages_[i]; }
    std::optional<size_t> indexOf(ULONG id) const;
    Page *find(ULONG id);
    ULONG top() const { return top_; }
    std::optional<size_t> topIndex() const { return indexOf(top_); }
    void setTop(ULONG id) { top_ = id; }

    // The major section holding page `i`.
    Range section(size_t i) const;
    // The pages with a minor tab in `section`, in order.
    std::vector<size_t> minorTabs(Range section) const;
    // The page whose minor tab page `i` is under, if any.
    std::optional<size_t> minorTabOf(size_t i) const;
    // What the bottom line shows for page `i` (empty without BKA_STATUSTEXTON).
    std::string statusLine(size_t i) const;

    // BKM_INSERTPAGE: the new page's id, 0 when the order or the reference
    // page is unknown. The first page becomes the top page.
    ULONG insert(ULONG ref, USHORT style, USHORT order);
    // The pages BKM_DELETEPAGE removes; nothing for an unknown page.
    std::optional<Range> deletion(ULONG id, USHORT how) const;
    void erase(Range r);
    // BKM_QUERYPAGEID: `which` is BKA_FIRST/LAST/NEXT/PREV/TOP, `kind` 0,
    // BKA_MAJOR or BKA_MINOR.
    ULONG pageId(ULONG ref, USHORT which, USHORT kind) const;
    // BKM_QUERYPAGECOUNT: from `from` (0: the first page) to `to`, a page
    // id, BKA_END, or BKA_MAJOR/BKA_MINOR for the pages before the next
    // major (or minor) tab.
    ULONG count(ULONG from, ULONG to) const;

private:
    // The end of the tab group starting at `i`: the next major tab, or for
    // `minorToo` the next tab of either kind.
    size_t groupEnd(size_t i, bool minorToo) const;

    std::vector<Page> pages_;
    // Ids start far above the BKA_ values that BKM_QUERYPAGECOUNT takes in
    // place of a page id, and are never reused.
    ULONG nextId_ = 0x10000;
    ULONG top_ = 0;  // 0 while there is no page
};

// BKM_QUERYTABTEXT / BKM_QUERYSTATUSLINETEXT: copies as much of `text` as
// fits with its terminating NUL and answers the bytes copied; without a
// buffer, answers the text's length.
LONG copyText(const std::string &text, BOOKTEXT *out);

}  // namespace os2::controls::notebook
