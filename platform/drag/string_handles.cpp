// String handles (HSTR): names of dragged items shared between the source
// and the target of a drag.
#include <mutex>
#include <string>

#include "core/handle_table.h"
#include "kernel/errors.h"
#include "os2.h"

namespace {

// The lock is held for as long as a string taken from the table is in use, since another thread
// could delete its handle.
struct Strings {
    std::mutex lock;
    os2::HandleTable<std::string> table{os2::HandleKind::String};
};

Strings &strings() {
    static Strings s;
    return s;
}

}  // namespace

extern "C" {

// Stores a separate string per call without looking for equal text, so each handle is deleted on
// its own.
HSTR APIENTRY DrgAddStrHandle(PCSZ psz) {
    if (!psz) {
        os2::kernel::setError(PMERR_INVALID_PARAMETERS);
        return NULLHANDLE;
    }
    Strings &s = strings();
    std::lock_guard guard(s.lock);
    return s.table.add(std::make_unique<std::string>(psz));
}

BOOL APIENTRY DrgDeleteStrHandle(HSTR hstr) {
    Strings &s = strings();
    std::lock_guard guard(s.lock);
    if (s.table.remove(hstr)) return TRUE;
    os2::kernel::setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
}

// Excludes the terminator. An unknown handle gives 0, just like an empty name.
ULONG APIENTRY DrgQueryStrNameLen(HSTR hstr) {
    Strings &s = strings();
    std::lock_guard guard(s.lock);
    const std::string *name = s.table.get(hstr);
    return name ? static_cast<ULONG>(name->size()) : 0;
}

ULONG APIENTRY DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer) {
    if (!pBuffer || cbBuffer == 0) return 0;
    Strings &s = strings();
    std::lock_guard guard(s.lock);
    const std::string *name = s.table.get(hstr);
    if (!name) {
        pBuffer[0] = '\0';
        return 0;
    }
    // Truncates to leave room for the terminator: "README" with a 4-byte buffer gives "REA" and
    // returns 3.
    ULONG n = static_cast<ULONG>(std::min<size_t>(name->size(), cbBuffer - 1));
    name->copy(pBuffer, n);
    pBuffer[n] = '\0';
    return n;
}

}  // extern "C"
