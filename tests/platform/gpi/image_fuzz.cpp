// libFuzzer entry for the readers of outside image data: bitmap files and
// arrays, and pointer and icon files. Any input must give a result or a
// refusal, never a read outside the data.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gpi/bitmap_file.h"
#include "gpi/pointer_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    if (auto bitmap = os2::gpi::decodeBitmapFile(bytes)) {
        volatile uint32_t sink = bitmap->pixels.empty() ? 0 : bitmap->pixels.back();
        (void)sink;
    }
    if (auto pointer = os2::gpi::decodePointerFile(bytes)) {
        volatile uint32_t sink = pointer->argb.empty() ? 0 : pointer->argb.back();
        (void)sink;
    }
    return 0;
}
