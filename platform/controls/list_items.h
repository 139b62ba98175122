// The items of a list box: text, handle, selection state and text width, in
// list order.
// Kept in blocks of at most kBlockMax items so that inserting at a sorted
// place costs a binary search and a short move, not a shift of the whole
// list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "os2.h"

namespace os2::controls {

struct ListItem {
    std::string text;
    ULONG handle = 0;
    bool selected = false;
    LONG width = 0;  // text width in pixels, kept only for horizontal scrolling
};

// Case-insensitive order of item texts (ASCII letters folded, other bytes
// compared as they are), the order LIT_SORTASCENDING keeps.
int compareItemText(std::string_view a, std::string_view b);

class ListItems {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    ListItem &at(size_t index);
    const ListItem &at(size_t index) const;

    // Inserts before `index` (index == size appends).
    void insert(size_t index, ListItem item);
    // Inserts after the items that sort equal or before it; returns where.
    size_t insertSorted(ListItem item, bool descending);
    void erase(size_t index);
    void clear();

    // Calls f(index, item) from `first` on until f returns false.
    template <typename F>
    void forEachFrom(size_t first, F f) {
        size_t base = 0;
        for (auto &block : blocks_) {
            if (first < base + block.size())
                for (size_t i = first > base ? first - base : 0; i < block.size(); ++i)
                    if (!f(base + i, block[i])) return;
            base += block.size();
        }
    }

private:
    static constexpr size_t kBlockMax = 128;
    // Block and offset of an index; index == size gives the end of the last block.
    std::pair<size_t, size_t> locate(size_t index) const;
    // Block and offset just past the last item.
    std::pair<size_t, size_t> pastLast() const;
    void insertAt(size_t block, size_t offset, ListItem item);

    std::vector<std::vector<ListItem>> blocks_;
    size_t size_ = 0;
};

}  // namespace os2::controls
