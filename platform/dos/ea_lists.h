// The GEA2LIST and FEA2LIST records callers hand over and get back, read and
// written with bounds checks against the list's own cbList.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "os2def.h"

namespace os2::dos {

struct EaRequest {
    std::string name;
};

struct EaInput {
    std::string name;
    std::span<const uint8_t> value;  // empty: delete the EA
};

struct EaOutput {
    std::string name;
    std::vector<uint8_t> value;  // empty: the file has no such EA
};

struct ListCheck {
    APIRET error = 0;   // ERROR_EA_LIST_INCONSISTENT or ERROR_INVALID_EA_NAME
    ULONG offset = 0;   // of the entry at fault, for EAOP2.oError
};

// `list` covers the caller's cbList bytes (cbList included).
ListCheck parseGeaList(std::span<const uint8_t> list, std::vector<EaRequest> &out);
ListCheck parseFeaList(std::span<const uint8_t> list, std::vector<EaInput> &out);

// Bytes the FEA2LIST of these values takes: entries 4-byte aligned,
// the last one unpadded.
size_t feaListSize(const std::vector<EaOutput> &values);
// Writes the list into `out` (feaListSize bytes at least).
void writeFeaList(std::span<uint8_t> out, const std::vector<EaOutput> &values);

// The size of an EA list in OS/2's 16-bit FEALIST form, which
// FILESTATUS4.cbList reports: 4 plus, per EA, 5 bytes, the name and the value.
ULONG fealistSize(const std::vector<std::pair<size_t, size_t>> &nameAndValueLengths);

// An EA name we can keep: 1 to 255 bytes, no control characters, and not
// the name of the platform's own bookkeeping xattrs.
bool isValidEaName(std::string_view name);

}  // namespace os2::dos
