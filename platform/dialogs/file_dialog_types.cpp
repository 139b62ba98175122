/*
 * Asks the file system for a file's .TYPE attribute and turns its binary value into a list of type
 * names. The reader builds the request and checks that the returned value lies within its buffer,
 * then hands it to a parser that knows the single and the multi-value form. The buffer is shared
 * between calls, so one reader must not be used by two threads at once.
 */
#include "dialogs/file_dialog_types.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace os2::dialogs {

namespace {

constexpr char kTypeEa[] = ".TYPE";
// An FEA2LIST that holds any one EA: header, entry, longest name, longest value.
constexpr size_t kFeaRoom = sizeof(ULONG) + sizeof(FEA2) + 255 + 0xFFFF + 4;

USHORT wordAt(const uint8_t *p) {
    USHORT w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

}  // namespace

std::vector<std::string> typesInValue(const uint8_t *value, size_t size) {
    std::vector<std::string> out;
    if (size < 4) return out;
    const uint8_t *end = value + size;
    const USHORT kind = wordAt(value);
    if (kind == EAT_ASCII) {
        const USHORT len = wordAt(value + 2);
        // The text follows the type and length words. A length beyond the value yields no type
        // rather than a cut one.
        if (len <= size - 4) out.emplace_back(reinterpret_cast<const char *>(value + 4), len);
        return out;
    }
    if (kind != EAT_MVMT || size < 6) return out;
    USHORT count = wordAt(value + 4);  // after the code page
    const uint8_t *p = value + 6;
    // Both limits are needed: the stored count may promise more entries than the bytes hold. An
    // entry takes 4 bytes plus its text, 14 for a ten-letter name.
    for (; count > 0 && end - p >= 4; --count) {
        const USHORT entryKind = wordAt(p), len = wordAt(p + 2);
        p += 4;
        // A cut entry ends the walk; the types read before it are kept.
        if (len > end - p) break;
        if (entryKind == EAT_ASCII) out.emplace_back(reinterpret_cast<const char *>(p), len);
        p += len;
    }
    return out;
}

std::vector<std::string> FileTypeReader::typesOf(const std::string &drivePath) {
    // GEA2LIST asking for .TYPE: list size, then one entry with its name.
    alignas(ULONG) uint8_t gea[sizeof(ULONG) + sizeof(GEA2) + sizeof kTypeEa] = {};
    auto *geaList = reinterpret_cast<PGEA2LIST>(gea);
    geaList->cbList = sizeof gea;
    geaList->list[0].oNextEntryOffset = 0;
    // The name length leaves out the terminator: 5 for ".TYPE".
    geaList->list[0].cbName = sizeof kTypeEa - 1;
    std::memcpy(geaList->list[0].szName, kTypeEa, sizeof kTypeEa);

    buffer_.resize(kFeaRoom);
    auto *feaList = reinterpret_cast<PFEA2LIST>(buffer_.data());
    // Set again for each file, because the query reads the available room from it.
    feaList->cbList = static_cast<ULONG>(buffer_.size());
    EAOP2 op{geaList, feaList, 0};
    if (DosQueryPathInfo(drivePath.c_str(), FIL_QUERYEASFROMLIST, &op, sizeof op) != NO_ERROR) return {};
    const FEA2 &fea = feaList->list[0];
    // The value starts after the name and its terminator, 6 bytes past the start of szName for
    // ".TYPE".
    const size_t valueAt = offsetof(FEA2, szName) + fea.cbName + 1;
    const size_t room = buffer_.size() - offsetof(FEA2LIST, list);
    // A missing attribute comes back with a value length of 0.
    if (fea.cbValue == 0 || valueAt + fea.cbValue > room) return {};
    return typesInValue(reinterpret_cast<const uint8_t *>(&fea) + valueAt, fea.cbValue);
}

bool FileTypeReader::hasType(const std::string &drivePath, const std::string &type) {
    const std::vector<std::string> types = typesOf(drivePath);
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace os2::dialogs
