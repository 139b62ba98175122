// DosAllocMem, DosAllocSharedMem, DosSetMem, DosFreeMem: page-granular
// memory objects, and the test switch that makes allocations fail.
#include <cerrno>
#include <map>
#include <sys/mman.h>
#include <unistd.h>

#include "bsedos.h"
#include "bseerr.h"
#include "os2test.h"

namespace os2::dos {
namespace {

struct MemoryObject {
    size_t size;
};

std::map<uintptr_t, MemoryObject> &objects() {
    static std::map<uintptr_t, MemoryObject> map;
    return map;
}

// Calls to go before allocations start failing; 0 = never fail.
ULONG failCountdown = 0;

bool allocationFails() {
    if (failCountdown == 0) return false;
    if (failCountdown > 1) {
        --failCountdown;
        return false;
    }
    return true;
}

size_t pageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

int protection(ULONG flag) {
    if (!(flag & PAG_COMMIT)) return PROT_NONE;
    int prot = 0;
    if (flag & PAG_READ) prot |= PROT_READ;
    if (flag & PAG_WRITE) prot |= PROT_READ | PROT_WRITE;
    if (flag & PAG_EXECUTE) prot |= PROT_READ | PROT_EXEC;
    return prot;
}

APIRET allocate(PPVOID ppb, ULONG cb, ULONG flag, ULONG allowed, int mapFlags) {
    if (!ppb || cb == 0 || (flag & ~allowed) || !(flag & fPERM)) return ERROR_INVALID_PARAMETER;
    if (allocationFails()) return ERROR_NOT_ENOUGH_MEMORY;
    size_t size = (static_cast<size_t>(cb) + pageSize() - 1) & ~(pageSize() - 1);
    void *p = mmap(nullptr, size, protection(flag), mapFlags | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return ERROR_NOT_ENOUGH_MEMORY;
    objects()[reinterpret_cast<uintptr_t>(p)] = MemoryObject{size};
    *ppb = p;
    return NO_ERROR;
}

}  // namespace
}  // namespace os2::dos

using namespace os2::dos;

// Shared memory is handed between programs as a ULONG (the clipboard's data
// word), so it must lie below 4 GB.
#ifdef MAP_32BIT
static constexpr int kLowAddresses = MAP_32BIT;
#else
static constexpr int kLowAddresses = 0;
#endif

extern "C" APIRET APIENTRY DosAllocMem(PPVOID ppb, ULONG cb, ULONG flag) {
    return allocate(ppb, cb, flag, fPERM | PAG_COMMIT | OBJ_TILE | PAG_GUARD, MAP_PRIVATE);
}

extern "C" APIRET APIENTRY DosAllocSharedMem(PPVOID ppb, PCSZ pszName, ULONG cb, ULONG flag) {
    // Named shared memory needs a name service across processes, which the
    // platform does not have; unnamed giveable or gettable memory it has.
    if (pszName) return ERROR_NOT_SUPPORTED;
    if (!(flag & fSHARE)) return ERROR_INVALID_PARAMETER;
    return allocate(ppb, cb, flag, fPERM | PAG_COMMIT | OBJ_TILE | PAG_GUARD | fSHARE, MAP_SHARED | kLowAddresses);
}

extern "C" APIRET APIENTRY DosSetMem(PVOID pb, ULONG cb, ULONG flag) {
    uintptr_t address = reinterpret_cast<uintptr_t>(pb);
    if (cb == 0 || (address & (pageSize() - 1)) || (flag & ~(fPERM | PAG_COMMIT | PAG_DECOMMIT | PAG_GUARD)) ||
        ((flag & PAG_COMMIT) && (flag & PAG_DECOMMIT)))
        return ERROR_INVALID_PARAMETER;
    auto &map = objects();
    auto it = map.upper_bound(address);
    if (it == map.begin()) return ERROR_INVALID_ADDRESS;
    --it;
    size_t size = (static_cast<size_t>(cb) + pageSize() - 1) & ~(pageSize() - 1);
    if (address + size > it->first + it->second.size) return ERROR_INVALID_ADDRESS;
    if (flag & PAG_DECOMMIT) {
        // Decommitted pages lose their contents, as on OS/2.
        if (madvise(pb, size, MADV_DONTNEED) != 0 || mprotect(pb, size, PROT_NONE) != 0) return ERROR_INVALID_ADDRESS;
        return NO_ERROR;
    }
    if (!(flag & fPERM)) return ERROR_INVALID_PARAMETER;
    if (mprotect(pb, size, protection(flag | PAG_COMMIT)) != 0) return ERROR_INVALID_ADDRESS;
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosFreeMem(PVOID pb) {
    auto &map = objects();
    auto it = map.find(reinterpret_cast<uintptr_t>(pb));
    if (it == map.end()) return ERROR_INVALID_ADDRESS;
    munmap(pb, it->second.size);
    map.erase(it);
    return NO_ERROR;
}

extern "C" void PmtFailAllocationsFrom(ULONG n) { failCountdown = n; }
