/*
 * Turns the unarchiver database from its packed block into editable strings and back, and finds a
 * mask's place in the sorted entries. An edit decodes the block, changes the vector at the place
 * found and encodes a new block, so an existing block is never altered in place.
 */
#include "prefs/unarc_editor.h"

#include <cstring>

#include "shell/heap.h"
#include "shell/unarc_data.h"

std::vector<UnarcEntryTexts> decodeDatabase(const BYTE *data, ULONG count) {
    std::vector<UnarcEntryTexts> entries;
    for (ULONG i = 0; i < count; ++i) {
        const UnarchiverEntry entry = unarchiverEntry(data, i);
        entries.push_back({entry.mask, entry.program, entry.fileToExtract, entry.parameters});
    }
    return entries;
}

// The caller owns the block. On failure `size` is left unwritten.
PBYTE encodeDatabase(const std::vector<UnarcEntryTexts> &entries, ULONG *size) {
    const ULONG indexSize = static_cast<ULONG>(entries.size() + 1) * kUnarcSlotSize;
    ULONG total = indexSize;
    for (const UnarcEntryTexts &e : entries)
        total += static_cast<ULONG>(e.mask.size() + e.program.size() + e.fileToExtract.size() + e.parameters.size() + 4);
    auto *block = static_cast<PBYTE>(queldoAlloc(total));
    if (!block) return nullptr;
    ULONG at = indexSize;
    // Offsets count from the block's start. A slot is taken as four words of 4 bytes, so
    // kUnarcSlotSize must agree. One entry "*.zip", "unzip", "a", "x" has a 32-byte index, texts
    // at 32, 38, 44 and 46, and a total of 48.
    auto putOffset = [block](ULONG word, ULONG offset) { std::memcpy(block + word * 4, &offset, 4); };
    for (size_t i = 0; i < entries.size(); ++i) {
        const UnarcEntryTexts &e = entries[i];
        // The slot's words in the block's order: mask, program, file to extract, parameters.
        const std::string *texts[] = {&e.mask, &e.program, &e.fileToExtract, &e.parameters};
        for (ULONG field = 0; field < 4; ++field) {
            putOffset(static_cast<ULONG>(4 * i + field), at);
            std::memcpy(block + at, texts[field]->c_str(), texts[field]->size() + 1);
            at += static_cast<ULONG>(texts[field]->size() + 1);
        }
    }
    // The end slot's words all hold the total size, 48 in that example.
    for (ULONG field = 0; field < 4; ++field) putOffset(static_cast<ULONG>(4 * entries.size() + field), total);
    *size = total;
    return block;
}

int compareMasks(std::string_view a, std::string_view b) {
    // Taking unsigned char makes bytes above 127 sort after ASCII.
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]) ? -1 : 1;
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// A binary search, so the entries must be sorted by compareMasks. For "*.lzh" among "*.arj" and
// "*.zip" it tries index 1, then 0, and returns 1.
size_t placeOfMask(const std::vector<UnarcEntryTexts> &entries, std::string_view mask, bool *found) {
    size_t low = 0, high = entries.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const int order = compareMasks(entries[middle].mask, mask);
        if (order == 0) {
            *found = true;
            return middle;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    *found = false;
    return low;
}
