/*
 * Keeps the notebook's pages as one flat ordered list and works out sections and minor groups from
 * the tab bits in each page's style whenever asked, so no grouping has to be updated after an
 * insert or erase. Callers hold page ids, which indexOf turns into positions; positions shift when
 * the list changes. Deleting takes two steps: deletion picks the range, erase removes it, and the
 * caller then sets a new top page if the old one was in it.
 */
#include "controls/notebook_book.h"

#include <algorithm>

#include "controls/utf8_text.h"

namespace os2::controls::notebook {

std::optional<size_t> Book::indexOf(ULONG id) const {
    auto it = std::find_if(pages_.begin(), pages_.end(), [id](const Page &p) { return p.id == id; });
    if (id == 0 || it == pages_.end()) return std::nullopt;
    return static_cast<size_t>(it - pages_.begin());
}

// The pointer goes into the vector, so it must not be kept across an insert or erase.
Page *Book::find(ULONG id) {
    const auto i = indexOf(id);
    return i ? &pages_[*i] : nullptr;
}

// The search starts after `i`, so a tab on page `i` itself doesn't end its own group.
size_t Book::groupEnd(size_t i, bool minorToo) const {
    for (size_t k = i + 1; k < pages_.size(); ++k)
        if (pages_[k].majorTab() || (minorToo && pages_[k].minorTab())) return k;
    return pages_.size();
}

Range Book::section(size_t i) const {
    // Pages before the first major tab form a section of their own that starts at 0.
    size_t first = i;
    while (first > 0 && !pages_[first].majorTab()) --first;
    return {first, groupEnd(first, false)};
}

std::vector<size_t> Book::minorTabs(Range s) const {
    std::vector<size_t> tabs;
    for (size_t k = s.first; k < s.last; ++k)
        if (pages_[k].minorTab()) tabs.push_back(k);
    return tabs;
}

std::optional<size_t> Book::minorTabOf(size_t i) const {
    const Range s = section(i);
    // Testing before decrementing lets the unsigned index reach s.first, even 0, without wrapping.
    for (size_t k = i + 1; k-- > s.first;)
        if (pages_[k].minorTab()) return k;
    return std::nullopt;
}

std::string Book::statusLine(size_t i) const {
    const Page &p = pages_[i];
    if (!(p.style & BKA_STATUSTEXTON)) return {};
    if (p.statusText) return *p.statusText;
    const Range s = section(i);
    // For page index 4 in section [3, 7) this gives "Page 2 of 4".
    return "Page " + std::to_string(i - s.first + 1) + " of " + std::to_string(s.size());
}

ULONG Book::insert(ULONG ref, USHORT style, USHORT order) {
    size_t at = pages_.size();
    if (order == BKA_FIRST) {
        at = 0;
    } else if (order == BKA_NEXT || order == BKA_PREV) {
        const auto i = indexOf(ref);
        if (!i) return 0;
        at = *i + (order == BKA_NEXT ? 1 : 0);
    } else if (order != BKA_LAST) {
        return 0;
    }
    Page p;
    p.id = nextId_++;
    p.style = style;
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(at), std::move(p));
    // Zero means no top page, so later inserts leave the shown page alone.
    if (!top_) top_ = pages_[at].id;
    return pages_[at].id;
}

std::optional<Range> Book::deletion(ULONG id, USHORT how) const {
    if (how & BKA_ALL) return Range{0, pages_.size()};
    const auto i = indexOf(id);
    if (!i) return std::nullopt;
    if (how & BKA_TAB) {
        // The tab the page is under: its own, or the nearest one before it.
        size_t tab = *i;
        while (tab > 0 && !pages_[tab].majorTab() && !pages_[tab].minorTab()) --tab;
        // A major tab takes its minor groups along; a minor tab's range stops at the next tab of
        // either kind.
        return Range{tab, groupEnd(tab, !pages_[tab].majorTab())};
    }
    if (how & BKA_SINGLE) return Range{*i, *i + 1};
    return std::nullopt;
}

void Book::erase(Range r) {
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(r.first),
                 pages_.begin() + static_cast<std::ptrdiff_t>(r.last));
}

ULONG Book::pageId(ULONG ref, USHORT which, USHORT kind) const {
    auto fits = [kind](const Page &p) {
        if (kind == BKA_MAJOR) return p.majorTab();
        if (kind == BKA_MINOR) return p.minorTab();
        return true;
    };
    // Signed indexes let a backward search end at -1; on an empty book BKA_LAST starts there and
    // finds nothing.
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(pages_.size());
    std::ptrdiff_t i = 0, step = 1;
    switch (which) {
        case BKA_TOP: return top_;
        case BKA_FIRST: break;
        case BKA_LAST: i = n - 1, step = -1; break;
        case BKA_NEXT:
        case BKA_PREV: {
            const auto at = indexOf(ref);
            if (!at) return 0;
            step = which == BKA_NEXT ? 1 : -1;
            i = static_cast<std::ptrdiff_t>(*at) + step;
            break;
        }
        default: return 0;
    }
    for (; i >= 0 && i < n; i += step)
        if (fits(pages_[static_cast<size_t>(i)])) return pages_[static_cast<size_t>(i)].id;
    return 0;
}

ULONG Book::count(ULONG from, ULONG to) const {
    if (pages_.empty()) return 0;
    const auto a = from ? indexOf(from) : std::optional<size_t>{0};
    if (!a) return 0;
    if (to == 0 || to == BKA_END) return static_cast<ULONG>(pages_.size() - *a);
    if (to == BKA_MAJOR || to == BKA_MINOR) return static_cast<ULONG>(groupEnd(*a, to == BKA_MINOR) - *a);
    const auto b = indexOf(to);
    // Both ends count: indexes 2 to 5 give 4, and a `to` before `from` gives 0.
    return b && *b >= *a ? static_cast<ULONG>(*b - *a + 1) : 0;
}

LONG copyText(const std::string &text, BOOKTEXT *out) {
    if (!out) return BOOKERR_INVALID_PARAMETERS;
    if (!out->pString) return static_cast<LONG>(text.size());
    return static_cast<LONG>(copyToBuffer(text, out->pString, out->textLen));
}

}  // namespace os2::controls::notebook
