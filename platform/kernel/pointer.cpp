/*
 * Keeps the table of pointer objects and the handle of the pointer on show. System pointers are
 * drawn by systemPointerImage on first request, then cached and marked permanent, so
 * destroyPointer refuses them; pointers made through createPointer can be destroyed. The table
 * works without a desktop, and the backend is told of changes only while one is running.
 */
#include "kernel/pointer.h"

#include <map>
#include <set>

#include "core/handle_table.h"
#include "kernel/desktop.h"
#include "kernel/errors.h"
#include "kernel/input.h"
#include "kernel/pointer_images.h"

namespace os2::kernel {

namespace {

HandleTable<PointerImage> &pointers() {
    static HandleTable<PointerImage> table(HandleKind::Pointer);
    return table;
}

std::map<LONG, HPOINTER> systemPointers;
std::set<HPOINTER> permanent;
HPOINTER shown = 0;

HPOINTER systemPointer(LONG sptr) {
    auto it = systemPointers.find(sptr);
    // The cached handle counts only while the table still holds it; otherwise the image is drawn
    // and registered again.
    if (it != systemPointers.end() && pointers().contains(it->second)) return it->second;
    PointerImage image = systemPointerImage(sptr);
    // A zero width marks an SPTR_ value without an image. Nothing is cached, and
    // WinQuerySysPointer reports the value as out of range.
    if (image.width == 0) return 0;
    HPOINTER h = pointers().add(std::make_unique<PointerImage>(std::move(image)));
    systemPointers[sptr] = h;
    permanent.insert(h);
    return h;
}

}  // namespace

HPOINTER createPointer(PointerImage image) { return pointers().add(std::make_unique<PointerImage>(std::move(image))); }

const PointerImage *lookupPointer(HPOINTER pointer) { return pointers().get(pointer); }

BOOL destroyPointer(HPOINTER pointer) {
    if (permanent.count(pointer) || !pointers().contains(pointer)) return FALSE;
    // The host must stop showing the pointer before its image is removed from the table.
    if (pointer == shown) {
        shown = 0;
        if (desktopRunning()) backend().showPointer(nullptr);
    }
    pointers().remove(pointer);
    return TRUE;
}

void resetPointers() {
    // The cache, the permanent set and `shown` hold handles into the table, so they are emptied
    // along with it.
    pointers().clear();
    systemPointers.clear();
    permanent.clear();
    shown = 0;
}

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

HPOINTER APIENTRY WinQuerySysPointer(HWND, LONG iptr, BOOL fLoad) {
    HPOINTER h = systemPointer(iptr);
    if (!h) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    // A loaded copy belongs to the caller, who may destroy it.
    if (fLoad) return createPointer(*lookupPointer(h));
    return h;
}

BOOL APIENTRY WinSetPointer(HWND, HPOINTER hptrNew) {
    const PointerImage *image = hptrNew ? lookupPointer(hptrNew) : nullptr;
    if (hptrNew && !image) {
        setError(PMERR_INVALID_HPTR);
        return FALSE;
    }
    if (hptrNew == shown) return TRUE;
    // Recorded even with no desktop running, so WinQueryPointer still returns the pointer that was
    // set.
    shown = hptrNew;
    if (desktopRunning()) backend().showPointer(image);
    return TRUE;
}

HPOINTER APIENTRY WinQueryPointer(HWND) { return lookupPointer(shown) ? shown : 0; }

BOOL APIENTRY WinQueryPointerPos(HWND, PPOINTL pptl) {
    if (!pptl) return FALSE;
    *pptl = pointerPosition();
    return TRUE;
}

BOOL APIENTRY WinSetPointerPos(HWND, LONG x, LONG y) {
    queuePointerMove(x, y);
    if (desktopRunning()) backend().warpPointer(x, y);
    return TRUE;
}

}  // extern "C"
