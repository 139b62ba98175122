// Builders of the GEA2LIST and FEA2LIST records callers pass.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "os2.h"

namespace os2test {

using Bytes = std::vector<uint8_t>;

// Builds the packed extended-attribute lists that Dos calls take, so tests can state names and
// values as strings and byte vectors. A list is a four-byte total followed by entries, each
// starting with the distance to the next one, or 0 in the last. setEas sends a value list to a
// path; queryEas sends a name list and walks the reply along those distances. asciiValue puts a
// type word and a two-byte length before the text, low byte first: "abc" becomes FD FF 03 00 61 62
// 63.
inline Bytes asciiValue(const std::string &text) {
    Bytes v = {0xFD, 0xFF, static_cast<uint8_t>(text.size()), static_cast<uint8_t>(text.size() >> 8)};
    v.insert(v.end(), text.begin(), text.end());
    return v;
}

// The four bytes must already exist in b; memcpy lets the offset be unaligned.
inline void put32(Bytes &b, size_t at, uint32_t v) { memcpy(b.data() + at, &v, 4); }

// Entries aligned to 4 bytes, as OS/2 lays lists out.
inline Bytes feaList(const std::vector<std::pair<std::string, Bytes>> &eas) {
    // Room for the total, filled in once the length is known.
    Bytes list(4);
    size_t previous = 0;
    for (size_t i = 0; i < eas.size(); ++i) {
        while (i > 0 && list.size() % 4) list.push_back(0);
        size_t at = list.size();
        // The distance can be written only after padding has fixed where this entry starts. A
        // first entry with an 8-byte name and a 5-byte value runs from 4 to 26, the next starts at
        // 28, so 24 is stored.
        if (i > 0) put32(list, previous, static_cast<uint32_t>(at - previous));
        const auto &[name, value] = eas[i];
        Bytes entry = {0, 0, 0, 0, 0, static_cast<uint8_t>(name.size()), static_cast<uint8_t>(value.size()),
                       static_cast<uint8_t>(value.size() >> 8)};
        entry.insert(entry.end(), name.begin(), name.end());
        entry.push_back(0);
        entry.insert(entry.end(), value.begin(), value.end());
        list.insert(list.end(), entry.begin(), entry.end());
        previous = at;
    }
    put32(list, 0, static_cast<uint32_t>(list.size()));
    return list;
}

inline Bytes geaList(const std::vector<std::string> &names) {
    Bytes list(4);
    size_t previous = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        while (i > 0 && list.size() % 4) list.push_back(0);
        size_t at = list.size();
        if (i > 0) put32(list, previous, static_cast<uint32_t>(at - previous));
        // A name entry has no flag or value fields, so its fixed part is 5 bytes, not 8.
        Bytes entry = {0, 0, 0, 0, static_cast<uint8_t>(names[i].size())};
        entry.insert(entry.end(), names[i].begin(), names[i].end());
        entry.push_back(0);
        list.insert(list.end(), entry.begin(), entry.end());
        previous = at;
    }
    put32(list, 0, static_cast<uint32_t>(list.size()));
    return list;
}

inline APIRET setEas(const char *path, Bytes list) {
    // Setting needs no name list, hence the null first field.
    EAOP2 op{nullptr, reinterpret_cast<PFEA2LIST>(list.data()), 0};
    return DosSetPathInfo(path, FIL_QUERYEASIZE, &op, CB_EAOP2_MIN, DSPI_WRTTHRU);
}

// The values of the named EAs (empty for a missing one), read in one query.
inline std::vector<std::pair<std::string, Bytes>> queryEas(const char *path, const std::vector<std::string> &names,
                                                            APIRET *rc = nullptr, ULONG room = 65535) {
    Bytes gea = geaList(names);
    Bytes fea(65536);
    // The output list's first field tells the call how much room it has; a small value provokes an
    // overflow.
    put32(fea, 0, room);
    EAOP2 op{reinterpret_cast<PGEA2LIST>(gea.data()), reinterpret_cast<PFEA2LIST>(fea.data()), 0};
    APIRET result = DosQueryPathInfo(path, FIL_QUERYEASFROMLIST, &op, CB_EAOP2_MIN);
    if (rc) *rc = result;
    std::vector<std::pair<std::string, Bytes>> out;
    if (result != NO_ERROR) return out;
    size_t at = 4;
    for (;;) {
        auto *e = reinterpret_cast<FEA2 *>(fea.data() + at);
        // The value follows the 8-byte fixed part, the name and its NUL.
        const uint8_t *value = fea.data() + at + 8 + e->cbName + 1;
        out.emplace_back(std::string(e->szName, e->cbName), Bytes(value, value + e->cbValue));
        if (!e->oNextEntryOffset) break;
        at += e->oNextEntryOffset;
    }
    return out;
}

}  // namespace os2test
