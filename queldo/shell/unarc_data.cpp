/*
 * Builds, checks and reads the unarchiver database, whose index of offsets precedes the strings. A
 * block from outside must pass unarcDataIsSound first, because unarchiverEntry follows the offsets
 * unchecked.
 */
#include "shell/unarc_data.h"

#include <cstring>

#include "shell/settings.h"

namespace {

ULONG offsetAt(const BYTE *data, ULONG word) {
    ULONG offset;
    std::memcpy(&offset, data + word * sizeof offset, sizeof offset);
    return offset;
}

}  // namespace

void buildDefaultUnarcData(PBYTE data) {
    // Two 16-byte slots put the first string at 32; strings of 6, 10, 12 and 9 bytes give 38, 48,
    // 60 and the end, 69.
    const ULONG index[8] = {32, 38, 48, 60, 69, 69, 69, 69};
    std::memcpy(data, index, sizeof index);
    std::memcpy(data + sizeof index, "*.zip\0unzip.exe\0file_id.diz\0-C %f %i", kDefaultUnarcSize - sizeof index);
}

bool unarcDataIsSound(const BYTE *data, ULONG size, ULONG count) {
    if (size == 0 || data[size - 1] != '\0') return false;
    // Dividing avoids an overflow for huge counts: 69 bytes hold 4 slots, so at most 3 entries.
    if (count >= size / kUnarcSlotSize) return false;  // the entries and the end slot must fit
    for (ULONG i = 0; i < count * 4; ++i) {
        const ULONG offset = offsetAt(data, i);
        if (offset < (count + 1) * kUnarcSlotSize || offset >= size) return false;
    }
    return true;
}

UnarchiverEntry unarchiverEntry(const BYTE *data, ULONG index) {
    auto text = [&](ULONG field) { return reinterpret_cast<PCSZ>(data + offsetAt(data, 4 * index + field)); };
    return {text(0), text(1), text(kUnarcFileToExtract), text(3)};
}
