// The registry of compiled-in resources, by module, type and id.
#include <map>
#include <tuple>

#include "os2res.h"

namespace {
std::map<std::tuple<HMODULE, ULONG, ULONG>, RESOURCEDEF> &registry() {
    static std::map<std::tuple<HMODULE, ULONG, ULONG>, RESOURCEDEF> table;
    return table;
}
}  // namespace

extern "C" {

BOOL APIENTRY PmrRegisterResources(HMODULE hmod, const RESOURCEDEF *aResources, ULONG cResources) {
    if (!aResources && cResources > 0) return FALSE;
    // A later registration with the same module, type and id replaces the earlier entry.
    for (ULONG i = 0; i < cResources; ++i)
        registry()[{hmod, aResources[i].idType, aResources[i].idName}] = aResources[i];
    return TRUE;
}

const RESOURCEDEF *APIENTRY PmrFindResource(HMODULE hmod, ULONG idType, ULONG idName) {
    auto it = registry().find({hmod, idType, idName});
    // Points into the map, whose nodes do not move, so the pointer stays valid as more resources
    // are registered; registering the same key again changes what it points to.
    return it == registry().end() ? nullptr : &it->second;
}

}  // extern "C"
