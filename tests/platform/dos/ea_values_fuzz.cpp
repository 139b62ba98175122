// libFuzzer target: any bytes as a GEA2LIST, an FEA2LIST and a
// user.DOSATTRIB value. Parsed entries must lie inside the input, and a
// decoded DOSATTRIB must survive a rewrite.
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "dos/dos_attrib.h"
#include "dos/ea_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace os2::dos;
    std::span<const uint8_t> input(data, size);
    // cbList as the caller's record states it, bounded by what exists.
    uint32_t cbList = 0;
    if (size >= 4) std::memcpy(&cbList, data, 4);
    std::span<const uint8_t> list = input.first(std::min<size_t>(cbList, size));

    std::vector<EaRequest> names;
    parseGeaList(list, names);
    std::vector<EaInput> values;
    if (parseFeaList(list, values).error == 0) {
        for (const EaInput &v : values)
            if (!v.value.empty() && (v.value.data() < data || v.value.data() + v.value.size() > data + size)) abort();
    }

    if (auto attrib = decodeDosAttrib(input)) {
        auto again = decodeDosAttrib(encodeDosAttrib(*attrib));
        if (!again || again->attributes != attrib->attributes || again->createTime != attrib->createTime ||
            again->itime != attrib->itime)
            abort();
    }
    return 0;
}
