// libFuzzer target: any bytes as a stored text attribute, as another tool may
// have written it. Its display text stays within the buffer, and plain
// text, saved again as the program saves a field, builds a value that shows
// as the same lines.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "attrs/ea_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > kMaxValueLength) return 0;
    std::vector<CHAR> text(kEaWorkBufferSize + 1);
    BOOL plain = FALSE;
    const ULONG length = flattenEAValue(data, static_cast<ULONG>(size), text.data(), &plain);
    if (length > kEaWorkBufferSize) abort();
    // Only plain text is ever written back unedited.
    if (!plain) return 0;

    // The field holds the lines without the last line end, cut to its limit.
    ULONG fieldLength = length >= 2 && text[length - 2] == '\r' ? length - 2 : length;
    if (fieldLength > kEaTextLimit) fieldLength = wholeCharacters(text.data(), kEaTextLimit);
    std::vector<BYTE> work(kEaWorkBufferSize);
    std::memcpy(work.data() + kEaTextOffset, text.data(), fieldLength);
    ULONG built = fieldLength;
    const ULONG valueOffset = feaValueOffset(9);
    const APIRET rc = buildMultiValue(work.data(), valueOffset, &built);
    if (rc != NO_ERROR && rc != ERROR_EAS_DIDNT_FIT) abort();
    if (rc != NO_ERROR || built == 0) return 0;
    if (built > kMaxValueLength) abort();

    std::vector<CHAR> again(kEaWorkBufferSize + 1);
    BOOL againPlain = FALSE;
    const ULONG againLength = flattenEAValue(work.data() + valueOffset, built, again.data(), &againPlain);
    const ULONG againField = againLength >= 2 && again[againLength - 2] == '\r' ? againLength - 2 : againLength;
    if (againField != fieldLength || std::memcmp(again.data(), text.data(), fieldLength) != 0) abort();
    return 0;
}
