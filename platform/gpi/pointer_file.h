// Reading OS/2 pointer and icon data ('PT', 'IC', colour 'CP', 'CI', and
// arrays of them) into pointer images: an AND/XOR mask bitmap of double
// height, for colour kinds followed by the colour bitmap. Malformed data
// gives nothing, never a read outside it.
#pragma once

#include <optional>
#include <span>

#include "kernel/pointer.h"

namespace os2::gpi {

// From an array, the entry for the display size, else a device-independent
// one, preferring images of `preferredSize` pixels and more colours.
std::optional<kernel::PointerImage> decodePointerFile(std::span<const uint8_t> file, int32_t preferredSize = 32);

}  // namespace os2::gpi
