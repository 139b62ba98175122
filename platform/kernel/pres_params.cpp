/*
 * Stores presentation parameters on windows, answers queries through the owner chain and announces
 * changes. A window holds at most one value per id, because store replaces an existing one.
 * WinSetPresParam and WinRemovePresParam change the list first and call notifyChange afterwards,
 * so a procedure that queries on WM_PRESPARAMCHANGED already sees the new state. takePresParams
 * fills the list from a creation block without sending messages.
 */
#include "kernel/pres_params.h"

#include <algorithm>
#include <cstring>

#include "kernel/errors.h"
#include "kernel/system_colors.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {

void store(Window &w, ULONG id, const BYTE *data, ULONG size) {
    // The bytes are copied before the list is touched, so `data` may even point into a value that
    // is about to be replaced.
    std::vector<BYTE> value(data, data + size);
    for (PresParam &p : w.presParams)
        if (p.id == id) {
            p.value = std::move(value);
            return;
        }
    w.presParams.push_back(PresParam{id, std::move(value)});
}

// Owner chains are short; the limit only guards against an owner cycle.
constexpr int kMaxOwnerDepth = 256;

// True when `d` inherits `id` from `source`: its owner chain reaches
// `source` before any window holding `id`.
bool inheritsFrom(const Window &d, const Window &source, ULONG id) {
    int depth = 0;
    // Starts at the owner, not at `d` itself, so callers must first check that `d` has no value of
    // its own.
    for (const Window *o = findWindow(d.owner); o && depth < kMaxOwnerDepth; o = findWindow(o->owner), ++depth) {
        if (o == &source) return true;
        if (ownPresParam(*o, id)) return false;
    }
    return false;
}

// WM_PRESPARAMCHANGED to the window, then to each descendant that takes
// the value from it (or, after a removal, took it).
void notifyChange(HWND hwnd, ULONG id) {
    Window *w = findWindow(hwnd);
    if (!w) return;
    // The inheritors are gathered before the first message, since a procedure may change
    // parameters, owners or the window tree. Handles are kept instead of pointers, and windows
    // destroyed meanwhile are skipped.
    std::vector<HWND> inheritors;
    forEachInPaintOrder(*w, [&](Window &d) {
        if (&d != w && !ownPresParam(d, id) && inheritsFrom(d, *w, id)) inheritors.push_back(d.handle);
    });
    WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
    for (HWND h : inheritors)
        if (findWindow(h)) WinSendMsg(h, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
}

}  // namespace

void takePresParams(Window &window, const PRESPARAMS *block) {
    if (!block) return;
    const BYTE *at = reinterpret_cast<const BYTE *>(block->aparam);
    const BYTE *end = at + block->cb;
    // Each entry is an id, a byte count and that many bytes, with no padding: a 5-byte value moves
    // `at` on by two ULONGs plus 5. The next entry may thus be unaligned, hence the memcpy reads.
    while (at + 2 * sizeof(ULONG) <= end) {
        ULONG id, cb;
        std::memcpy(&id, at, sizeof id);
        std::memcpy(&cb, at + sizeof id, sizeof cb);
        const BYTE *value = at + 2 * sizeof(ULONG);
        // Compares the count with the bytes left instead of adding it to a pointer, so a huge
        // count cannot run past the block.
        if (cb > static_cast<ULONG>(end - value)) break;  // a truncated block ends here
        store(window, id, value, cb);
        at = value + cb;
    }
}

// The result points into the window's list and is valid only until that list changes.
const PresParam *ownPresParam(const Window &window, ULONG id) {
    for (const PresParam &p : window.presParams)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

BOOL APIENTRY WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (cbParam && !pbParam) {
        setError(PMERR_INVALID_PARAMETERS);
        return FALSE;
    }
    store(*w, id, static_cast<const BYTE *>(pbParam), cbParam);
    notifyChange(hwnd, id);
    return TRUE;
}

ULONG APIENTRY WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf, ULONG fs) {
    Window *w = windowOrError(hwnd);
    if (!w) return 0;
    if (fs & ~QPF_VALIDFLAGS) {
        setError(PMERR_INVALID_FLAG);
        return 0;
    }
    // The nearest window holding either id answers; id1 wins within it.
    const PresParam *found = nullptr;
    int depth = 0;
    // QPF_NOINHERIT ends the walk after the window itself. An id of 0 is not searched for.
    for (const Window *at = w; at && !found && depth < kMaxOwnerDepth;
         at = (fs & QPF_NOINHERIT) ? nullptr : findWindow(at->owner), ++depth) {
        if (id1) found = ownPresParam(*at, id1);
        if (!found && id2) found = ownPresParam(*at, id2);
    }
    if (!found) return 0;
    if (pulId) *pulId = found->id;
    // Conversion depends on which id was found: QPF_ID1COLORINDEX has no effect when the answer
    // came from a different id2. Values shorter than a LONG are returned unconverted.
    bool isIndex = (found->id == id1 && (fs & QPF_ID1COLORINDEX)) || (found->id == id2 && (fs & QPF_ID2COLORINDEX));
    if (isIndex && found->value.size() >= sizeof(LONG)) {
        // The caller wants RGB: the colour index is converted.
        LONG index;
        std::memcpy(&index, found->value.data(), sizeof index);
        LONG rgb = static_cast<LONG>(indexColorToRgb(index));
        ULONG n = std::min<ULONG>(cbBuf, sizeof rgb);
        if (pbBuf) std::memcpy(pbBuf, &rgb, n);
        return n;
    }
    // Long values are cut to the buffer: a 12-byte value with room for 8 copies 8 and returns 8.
    ULONG n = std::min<ULONG>(cbBuf, static_cast<ULONG>(found->value.size()));
    if (pbBuf && n) std::memcpy(pbBuf, found->value.data(), n);
    return n;
}

BOOL APIENTRY WinRemovePresParam(HWND hwnd, ULONG id) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    auto it = std::find_if(w->presParams.begin(), w->presParams.end(), [&](const PresParam &p) { return p.id == id; });
    // Removing an id that the window merely inherits fails here, with no notification sent.
    if (it == w->presParams.end()) return FALSE;
    w->presParams.erase(it);
    notifyChange(hwnd, id);
    return TRUE;
}

}  // extern "C"
