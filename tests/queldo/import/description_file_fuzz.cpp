// libFuzzer target: any bytes as a description file another tool wrote,
// searched for a few names as a run would. Every search stays within the
// data and moves only to a line start.
#include <cstdlib>
#include <string>
#include <string_view>

#include "import/description_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    size_t position = 0;
    for (const char *name : {"a.txt", "README.TXT", "\xC3\x84rger.txt", "x"}) {
        const std::string description = findDescription(file, name, position);
        if (description.size() > size || position > size) abort();
        if (position > 0 && position < size && file[position - 1] != '\n') abort();
    }
    return 0;
}
