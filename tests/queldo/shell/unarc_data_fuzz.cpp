// libFuzzer target: any bytes as an unarchiver database read from a
// profile, the first four its entry count. A block that passes the check
// has every entry's four strings inside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/unarc_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4) return 0;
    ULONG count;
    std::memcpy(&count, data, sizeof count);
    const std::vector<BYTE> block(data + 4, data + size);  // exactly the block, so a read past it is seen
    if (block.empty() || !unarcDataIsSound(block.data(), static_cast<ULONG>(block.size()), count)) return 0;
    const BYTE *end = block.data() + block.size();
    for (ULONG i = 0; i < count; ++i) {
        const UnarchiverEntry e = unarchiverEntry(block.data(), i);
        for (PCSZ text : {e.mask, e.program, e.fileToExtract, e.parameters})
            if (reinterpret_cast<const BYTE *>(text) + std::strlen(text) >= end) abort();
    }
    return 0;
}
