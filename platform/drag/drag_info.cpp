/*
 * Manages drag information blocks in a registry keyed by their address. Allocation enters a block
 * with one holder, DrgAccessDraginfo adds holders, and DrgFreeDraginfo removes them until the last
 * one releases the memory. The calls that take a block look it up before reading it, and failures
 * set a PM error. The registry lock covers the map and the holder counts, not the contents of a
 * block. The DrgVerify calls work on a single item and compare its parsed strings exactly, case
 * included.
 */
#include "drag/drag_info.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "drag/rmf.h"
#include "kernel/errors.h"

namespace os2::drag {

namespace {

struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    // The allocating caller is the first holder.
    int holders = 1;
    bool ownsItemStrings = false;
};

struct Blocks {
    std::mutex lock;
    std::map<PDRAGINFO, Block> live;
};

Blocks &blocks() {
    static Blocks b;
    return b;
}

// The item array starts right behind the header, in the same allocation.
PDRAGITEM items(PDRAGINFO info) { return reinterpret_cast<PDRAGITEM>(info + 1); }

// The lock is released on return, so the answer lasts only while the caller holds a share of the
// block.
bool isLive(PDRAGINFO info) {
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    return info && b.live.count(info);
}

void deleteItemStrings(PDRAGINFO info) {
    for (USHORT i = 0; i < info->cditem; ++i) {
        const DRAGITEM &item = items(info)[i];
        for (HSTR h : {item.hstrType, item.hstrRMF, item.hstrContainerName, item.hstrSourceName, item.hstrTargetName})
            if (h) DrgDeleteStrHandle(h);
    }
}

std::string nameOf(HSTR h) {
    std::string s(DrgQueryStrNameLen(h), '\0');
    // The length excludes the terminator, so one more byte is offered; the final NUL lands on the
    // string's own terminator.
    if (!s.empty()) DrgQueryStrName(h, static_cast<ULONG>(s.size() + 1), s.data());
    return s;
}

// The false returned here also serves callers as FALSE or as a count of 0.
bool invalid() {
    kernel::setError(PMERR_INVALID_PARAMETERS);
    return false;
}

}  // namespace

void deleteItemStringsWithBlock(PDRAGINFO info) {
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    if (auto it = b.live.find(info); it != b.live.end()) it->second.ownsItemStrings = true;
}

}  // namespace os2::drag

using namespace os2::drag;

extern "C" {

PDRAGINFO APIENTRY DrgAllocDraginfo(ULONG cditem) {
    // cditem is stored in a USHORT; 0x10000 would be recorded as 0 items.
    if (cditem > 0xFFFF) {
        invalid();
        return nullptr;
    }
    const size_t size = sizeof(DRAGINFO) + cditem * sizeof(DRAGITEM);
    Block block;
    block.bytes = std::make_unique<unsigned char[]>(size);  // zeroed
    auto *info = reinterpret_cast<PDRAGINFO>(block.bytes.get());
    info->cbDraginfo = static_cast<ULONG>(size);
    info->cbDragitem = sizeof(DRAGITEM);
    info->usOperation = DO_DEFAULT;
    info->cditem = static_cast<USHORT>(cditem);
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    // Moving the block moves ownership of the bytes, not the bytes, so `info` stays valid as the
    // key.
    b.live.emplace(info, std::move(block));
    return info;
}

BOOL APIENTRY DrgAccessDraginfo(PDRAGINFO pdinfo) {
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    auto it = b.live.find(pdinfo);
    if (it == b.live.end()) return invalid();
    ++it->second.holders;
    return TRUE;
}

BOOL APIENTRY DrgFreeDraginfo(PDRAGINFO pdinfo) {
    // Keeps the bytes alive past the erase, so the item strings can still be read through pdinfo
    // after the registry lock is released. The memory goes when this local does.
    Block last;
    {
        Blocks &b = blocks();
        std::lock_guard guard(b.lock);
        auto it = b.live.find(pdinfo);
        if (it == b.live.end()) return invalid();
        if (--it->second.holders > 0) return TRUE;
        last = std::move(it->second);
        b.live.erase(it);
    }
    if (last.ownsItemStrings) deleteItemStrings(pdinfo);
    return TRUE;
}

ULONG APIENTRY DrgQueryDragitemCount(PDRAGINFO pdinfo) {
    if (!isLive(pdinfo)) return invalid();
    return pdinfo->cditem;
}

PDRAGITEM APIENTRY DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i) {
    if (!isLive(pdinfo) || i >= pdinfo->cditem) {
        invalid();
        return nullptr;
    }
    return items(pdinfo) + i;
}

BOOL APIENTRY DrgQueryDragitem(PDRAGINFO pdinfo, ULONG cbBuffer, PDRAGITEM pditem, ULONG iItem) {
    PDRAGITEM item = DrgQueryDragitemPtr(pdinfo, iItem);
    if (!item || !pditem) return invalid();
    // A short buffer gets the leading part of the item, whereas DrgSetDragitem insists on a full
    // one.
    std::memcpy(pditem, item, std::min<size_t>(cbBuffer, sizeof(DRAGITEM)));
    return TRUE;
}

BOOL APIENTRY DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem) {
    PDRAGITEM item = DrgQueryDragitemPtr(pdinfo, iItem);
    if (!item || !pditem || cbBuffer < sizeof(DRAGITEM)) return invalid();
    *item = *pditem;
    return TRUE;
}

BOOL APIENTRY DrgDeleteDraginfoStrHandles(PDRAGINFO pdinfo) {
    if (!isLive(pdinfo)) return invalid();
    deleteItemStrings(pdinfo);
    for (USHORT i = 0; i < pdinfo->cditem; ++i) {
        DRAGITEM &item = items(pdinfo)[i];
        // Cleared so that the final free of a block that owns its strings skips them instead of
        // deleting them again.
        item.hstrType = item.hstrRMF = item.hstrContainerName = item.hstrSourceName = item.hstrTargetName = 0;
    }
    return TRUE;
}

BOOL APIENTRY DrgVerifyRMF(PDRAGITEM pditem, PCSZ pszMech, PCSZ pszFmt) {
    if (!pditem) return invalid();
    // A null mechanism or format accepts any value, but both conditions must hold for the same
    // pair.
    for (const MechanismFormat &pair : parseRmf(nameOf(pditem->hstrRMF)))
        if ((!pszMech || pair.first == pszMech) && (!pszFmt || pair.second == pszFmt)) return TRUE;
    return FALSE;
}

BOOL APIENTRY DrgVerifyTrueType(PDRAGITEM pditem, PCSZ pszType) {
    if (!pditem || !pszType) return invalid();
    std::vector<std::string> types = parseTypes(nameOf(pditem->hstrType));
    return !types.empty() && types.front() == pszType;
}

BOOL APIENTRY DrgVerifyType(PDRAGITEM pditem, PCSZ pszType) {
    if (!pditem || !pszType) return invalid();
    // pszType may itself be a list; one type in common is enough.
    std::vector<std::string> wanted = parseTypes(pszType);
    for (const std::string &t : parseTypes(nameOf(pditem->hstrType)))
        for (const std::string &w : wanted)
            if (t == w) return TRUE;
    return FALSE;
}

}  // extern "C"
