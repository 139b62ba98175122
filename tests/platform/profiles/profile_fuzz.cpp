// libFuzzer target: any bytes as a profile file. A file that parses must
// write back to bytes that parse to the same contents.
#include <cstdlib>

#include "profiles/ini_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace os2::profiles;
    auto parsed = parseIni({data, size});
    if (!parsed) return 0;
    auto again = parseIni(serialiseIni(*parsed));
    if (!again || again->size() != parsed->size()) abort();
    for (size_t i = 0; i < parsed->size(); ++i) {
        if ((*again)[i].name != (*parsed)[i].name || (*again)[i].keys.size() != (*parsed)[i].keys.size()) abort();
        for (size_t k = 0; k < (*parsed)[i].keys.size(); ++k)
            if ((*again)[i].keys[k].name != (*parsed)[i].keys[k].name || (*again)[i].keys[k].value != (*parsed)[i].keys[k].value)
                abort();
    }
    return 0;
}
