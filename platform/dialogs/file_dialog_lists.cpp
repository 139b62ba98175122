// The chosen-name lists are kept in a registry, so WinFreeFileDlgList frees
// only lists the dialog made, each once, from any thread.
#include "dialogs/file_dialog_lists.h"

#include <map>
#include <memory>
#include <mutex>

#include "kernel/errors.h"

namespace os2::dialogs {

namespace {

// The pointers aim into the strings' own buffers, so names must not change once they are taken.
// The list lives on the heap so that moving its owner into the map leaves the addresses as they
// are.
struct NameList {
    std::vector<std::string> names;
    std::vector<PSZ> pointers;  // into names, then NULL
};

std::mutex listsLock;
// Keyed by the array address the program holds, which is how a returned pointer is recognised.
std::map<const void *, std::unique_ptr<NameList>> lists;

}  // namespace

std::vector<std::string> recordStrings(PAPSZ list) {
    std::vector<std::string> out;
    if (!list) return out;
    // A PAPSZ points to the whole array, so one dereference reaches its first entry.
    for (const PSZ *entry = *list; *entry; ++entry) out.emplace_back(*entry);
    return out;
}

PAPSZ newNameList(const std::vector<std::string> &paths) {
    auto list = std::make_unique<NameList>();
    list->names = paths;
    for (std::string &name : list->names) list->pointers.push_back(name.data());
    list->pointers.push_back(nullptr);
    auto *array = reinterpret_cast<PAPSZ>(list->pointers.data());
    std::lock_guard lock(listsLock);
    lists.emplace(array, std::move(list));
    return array;
}

}  // namespace os2::dialogs

extern "C" BOOL APIENTRY WinFreeFileDlgList(PAPSZ papszFQFName) {
    using namespace os2::dialogs;
    if (!papszFQFName) return TRUE;
    // Declared outside the locked block, so the strings are destroyed after the lock is released.
    // A second call with the same pointer finds no entry and fails.
    std::unique_ptr<NameList> freed;
    {
        std::lock_guard lock(listsLock);
        auto it = lists.find(papszFQFName);
        if (it != lists.end()) {
            freed = std::move(it->second);
            lists.erase(it);
        }
    }
    if (freed) return TRUE;
    os2::kernel::setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
}
