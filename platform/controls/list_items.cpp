/*
 * Keeps list items in a chain of short blocks and translates a list index into a block and an
 * offset. Lookups walk the block sizes, while insertSorted finds its place by binary search over
 * the blocks and then inside one. Both ways of inserting end in insertAt, which splits a block
 * that has grown too long. The code relies on two rules: size_ equals the sum of the block sizes,
 * and no block stays empty.
 */
#include "controls/list_items.h"

#include <algorithm>

namespace os2::controls {

namespace {
unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
}  // namespace

// Bytes compare as unsigned, so those above 127 sort after ASCII. When one text is the start of
// the other, the shorter comes first: "ab" before "ABC".
int compareItemText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = fold(a[i]), y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::pair<size_t, size_t> ListItems::locate(size_t index) const {
    // Appending is the common case of filling; it needs no walk.
    if (index >= size_) return pastLast();
    size_t base = 0;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        if (index < base + blocks_[b].size()) return {b, index - base};
        base += blocks_[b].size();
    }
    return pastLast();
}

std::pair<size_t, size_t> ListItems::pastLast() const {
    if (blocks_.empty()) return {0, 0};
    return {blocks_.size() - 1, blocks_.back().size()};
}

// The index must be below size(): locate answers a larger one with the slot past the last item,
// which holds nothing.
ListItem &ListItems::at(size_t index) {
    auto [b, o] = locate(index);
    return blocks_[b][o];
}

const ListItem &ListItems::at(size_t index) const {
    auto [b, o] = locate(index);
    return blocks_[b][o];
}

void ListItems::insertAt(size_t block, size_t offset, ListItem item) {
    if (blocks_.empty()) blocks_.emplace_back();
    auto &target = blocks_[block];
    target.insert(target.begin() + static_cast<ptrdiff_t>(offset), std::move(item));
    ++size_;
    if (target.size() > kBlockMax) {
        // At 129 items the lower 64 stay and the upper 65 move to a new block right behind. The
        // target reference must not be used after the insertion below, which can relocate the
        // blocks.
        std::vector<ListItem> upper(std::make_move_iterator(target.begin() + kBlockMax / 2),
                                    std::make_move_iterator(target.end()));
        target.resize(kBlockMax / 2);
        blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(block) + 1, std::move(upper));
    }
}

void ListItems::insert(size_t index, ListItem item) {
    auto [b, o] = locate(std::min(index, size_));
    insertAt(b, o, std::move(item));
}

// Needs a list already sorted in the same direction; equal texts keep their order of insertion.
size_t ListItems::insertSorted(ListItem item, bool descending) {
    // "Goes after x": x sorts before the item or equal to it.
    auto after = [&](const ListItem &x) {
        int c = compareItemText(x.text, item.text);
        return descending ? c >= 0 : c <= 0;
    };
    // The first block whose last item does not go before the new one.
    auto blockIt = std::partition_point(blocks_.begin(), blocks_.end(),
                                        [&](const std::vector<ListItem> &block) { return after(block.back()); });
    size_t b = static_cast<size_t>(blockIt - blocks_.begin()), base = 0;
    for (size_t i = 0; i < b; ++i) base += blocks_[i].size();
    if (b == blocks_.size()) {
        // Read before insertAt, which raises size_.
        size_t index = size_;
        insertAt(blocks_.empty() ? 0 : blocks_.size() - 1, blocks_.empty() ? 0 : blocks_.back().size(), std::move(item));
        return index;
    }
    auto &block = blocks_[b];
    auto it = std::partition_point(block.begin(), block.end(), after);
    size_t offset = static_cast<size_t>(it - block.begin());
    insertAt(b, offset, std::move(item));
    return base + offset;
}

void ListItems::erase(size_t index) {
    if (index >= size_) return;
    auto [b, o] = locate(index);
    blocks_[b].erase(blocks_[b].begin() + static_cast<ptrdiff_t>(o));
    // insertSorted reads back() of the blocks, which an empty one would not have.
    if (blocks_[b].empty()) blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(b));
    --size_;
}

void ListItems::clear() {
    blocks_.clear();
    size_ = 0;
}

}  // namespace os2::controls
