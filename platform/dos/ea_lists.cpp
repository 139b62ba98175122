/*
 * Parses and writes the packed little-endian lists that carry extended attributes through the OS/2
 * API. Both parsers hand walk a callback that checks one entry, appends it to the output and
 * returns its size, while walk follows the offsets and stops at the first error. Entries accepted
 * before an error remain in the output, so callers must look at the returned check first. Writing
 * takes two steps, since the buffer must be sized with feaListSize before writeFeaList fills it.
 */
#include "dos/ea_lists.h"

#include <algorithm>
#include <cstring>

#include "bseerr.h"
#include "dos/wildcard.h"

namespace os2::dos {
namespace {

uint32_t read32(std::span<const uint8_t> d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

void write32(std::span<uint8_t> d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

constexpr size_t kGeaHeader = 5;  // oNextEntryOffset, cbName
constexpr size_t kFeaHeader = 8;  // oNextEntryOffset, fEA, cbName, cbValue

// Walks the entries of a list; `entry` checks one and returns its size or 0.
template <typename Entry>
ListCheck walk(std::span<const uint8_t> list, Entry entry) {
    // The bounds come from the span alone; the length word at the front is skipped, not compared.
    // Four bytes are an empty list.
    if (list.size() < 4) return {ERROR_EA_LIST_INCONSISTENT, 0};
    size_t offset = 4;
    if (list.size() == 4) return {};
    for (;;) {
        ListCheck check{};
        size_t size = entry(offset, check);
        if (check.error) return check;
        uint32_t next = read32(list, offset);
        if (next == 0) return {};
        // Each next entry lies beyond this one, so the walk always ends.
        if (next < size || next > list.size() - offset) return {ERROR_EA_LIST_INCONSISTENT, static_cast<ULONG>(offset)};
        // An offset landing exactly on the end passes, and the callback then rejects it for lack
        // of room.
        offset += next;
    }
}

}  // namespace

bool isValidEaName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    // Refused in any mix of case, as is the prefix below; user.DOSATTRIB already holds the DOS
    // attributes.
    if (equalsIgnoringCase(name, "DOSATTRIB")) return false;
    if (name.size() >= 10 && equalsIgnoringCase(name.substr(0, 10), "DOSSTREAM.")) return false;
    return true;
}

ListCheck parseGeaList(std::span<const uint8_t> list, std::vector<EaRequest> &out) {
    out.clear();
    return walk(list, [&](size_t offset, ListCheck &check) -> size_t {
        size_t room = list.size() - offset;
        // The comma expression stores the error and returns 0; walk looks at the error, not the
        // size.
        if (room < kGeaHeader + 1) return check = {ERROR_EA_LIST_INCONSISTENT, static_cast<ULONG>(offset)}, 0;
        size_t cbName = list[offset + 4];
        size_t size = kGeaHeader + cbName + 1;
        if (size > room || list[offset + kGeaHeader + cbName] != 0)
            return check = {ERROR_EA_LIST_INCONSISTENT, static_cast<ULONG>(offset)}, 0;
        std::string name(reinterpret_cast<const char *>(list.data() + offset + kGeaHeader), cbName);
        if (!isValidEaName(name) || name.find('\0') != std::string::npos)
            return check = {ERROR_INVALID_EA_NAME, static_cast<ULONG>(offset)}, 0;
        out.push_back({std::move(name)});
        return size;
    });
}

ListCheck parseFeaList(std::span<const uint8_t> list, std::vector<EaInput> &out) {
    out.clear();
    return walk(list, [&](size_t offset, ListCheck &check) -> size_t {
        size_t room = list.size() - offset;
        if (room < kFeaHeader + 1) return check = {ERROR_EA_LIST_INCONSISTENT, static_cast<ULONG>(offset)}, 0;
        size_t cbName = list[offset + 5];
        size_t cbValue = size_t(list[offset + 6]) | size_t(list[offset + 7]) << 8;
        // Name "ABC" with a two-byte value takes 8 + 3 + 1 + 2 = 14 bytes; padding shows up only
        // in the next offset.
        size_t size = kFeaHeader + cbName + 1 + cbValue;
        if (size > room || list[offset + kFeaHeader + cbName] != 0)
            return check = {ERROR_EA_LIST_INCONSISTENT, static_cast<ULONG>(offset)}, 0;
        std::string name(reinterpret_cast<const char *>(list.data() + offset + kFeaHeader), cbName);
        if (!isValidEaName(name) || name.find('\0') != std::string::npos)
            return check = {ERROR_INVALID_EA_NAME, static_cast<ULONG>(offset)}, 0;
        out.push_back({std::move(name), list.subspan(offset + kFeaHeader + cbName + 1, cbValue)});
        return size;
    });
}

size_t feaListSize(const std::vector<EaOutput> &values) {
    size_t total = 4;
    for (size_t i = 0; i < values.size(); ++i) {
        size_t entry = kFeaHeader + values[i].name.size() + 1 + values[i].value.size();
        // Padding goes between entries but not after the last: two 14-byte entries make 4 + 16 +
        // 14 = 34.
        total += i + 1 < values.size() ? align4(entry) : entry;
    }
    return total;
}

// The buffer must hold feaListSize(values) bytes. Names may have at most 255 bytes and values
// 65535, since their length fields are one and two bytes wide.
void writeFeaList(std::span<uint8_t> out, const std::vector<EaOutput> &values) {
    size_t total = feaListSize(values);
    // Clearing first supplies the NUL after each name and the padding bytes.
    std::memset(out.data(), 0, total);
    write32(out, 0, static_cast<uint32_t>(total));
    size_t offset = 4;
    for (size_t i = 0; i < values.size(); ++i) {
        const EaOutput &v = values[i];
        size_t entry = kFeaHeader + v.name.size() + 1 + v.value.size();
        size_t next = i + 1 < values.size() ? align4(entry) : 0;
        write32(out, offset, static_cast<uint32_t>(next));
        out[offset + 4] = 0;
        out[offset + 5] = static_cast<uint8_t>(v.name.size());
        out[offset + 6] = static_cast<uint8_t>(v.value.size());
        out[offset + 7] = static_cast<uint8_t>(v.value.size() >> 8);
        std::memcpy(out.data() + offset + kFeaHeader, v.name.data(), v.name.size());
        if (!v.value.empty()) std::memcpy(out.data() + offset + kFeaHeader + v.name.size() + 1, v.value.data(), v.value.size());
        offset += next;
    }
}

// Unlike feaListSize, counts a flat 5 bytes per entry and no padding, so a 3-byte name with a
// 2-byte value adds 10. Totals beyond 32 bits stop at the maximum instead of wrapping.
ULONG fealistSize(const std::vector<std::pair<size_t, size_t>> &nameAndValueLengths) {
    uint64_t total = 4;
    for (auto [name, value] : nameAndValueLengths) total += 5 + name + value;
    return static_cast<ULONG>(std::min<uint64_t>(total, 0xFFFFFFFFu));
}

}  // namespace os2::dos
