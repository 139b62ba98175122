// Creating, destroying and querying windows; window words and window text.
#include <algorithm>
#include <cstring>

#include "core/handle_table.h"
#include "kernel/errors.h"
#include "kernel/focus.h"
#include "kernel/message_loop.h"
#include "kernel/paint.h"
#include "kernel/pres_params.h"
#include "kernel/timers.h"
#include "kernel/window_class.h"
#include "kernel/window_tree.h"

using namespace os2;
using namespace os2::kernel;

namespace {

// These class style bits are merged unchanged into the style of each window created from the
// class.
constexpr ULONG kStylesFromClass = CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_PARENTCLIP | CS_SAVEBITS | CS_SYNCPAINT;

// A snapshot of child handles plus a cursor. Holding handles rather than pointers lets windows die
// while the enumeration is open.
struct Enumeration {
    std::vector<HWND> windows;
    size_t next = 0;
};

HandleTable<Enumeration> &enumerations() {
    static HandleTable<Enumeration> table(HandleKind::Enumeration);
    return table;
}

// Destroys `hwnd` and its descendants: the window hides, gets WM_DESTROY,
// its children are destroyed, then its handle dies.
void destroyTree(HWND hwnd) {
    Window *w = findWindow(hwnd);
    // The flag stops re-entry: a window procedure that destroys its own window again while
    // handling WM_DESTROY returns here instead of recursing.
    if (!w || w->destroying) return;
    w->destroying = true;
    windowDestroying(*w);
    // Visibility has to be tested before the style bit is cleared. The area is in the parent's
    // coordinates, since x and y are relative to the parent, and it is the parent that gets
    // exposed.
    if (isShowing(*w)) {
        Rect area{w->x, w->y, w->x + w->cx, w->y + w->cy};
        w->style &= ~WS_VISIBLE;
        if (Window *parent = findWindow(w->parent)) expose(*parent, Region(area));
    }
    // A window still inside WM_CREATE has created unset and gets no WM_DESTROY.
    if (w->created) callWindowProc(hwnd, WM_DESTROY, nullptr, nullptr);
    // The window procedure has just run, so the pointer is looked up again instead of being
    // reused. The children are walked through a copy of their handles because each nested call
    // unlinks its window from w->children.
    if ((w = findWindow(hwnd)))
        for (HWND child : handlesOf(w->children)) destroyTree(child);
    if ((w = findWindow(hwnd))) {
        // Unlinking comes first because it needs the live record and its parent handle; freeing
        // comes last because it ends the handle that the timer and message cleanup use.
        unlinkChild(*w);
        removeWindowTimers(hwnd);
        purgeWindowMessages(hwnd);
        freeWindow(hwnd);
    }
}

// An index is a byte offset that must be a multiple of the item size and leave room for the whole
// item. With 8 data bytes and size 4, offsets 0 and 4 pass, 2 fails on alignment and 8 fails on
// range. Callers deal with the special QWL_, QWS_ and QWP_ indexes before coming here.
bool wordIndexOk(const Window &w, LONG index, LONG size) {
    if (index < 0 || index % size != 0 || static_cast<ULONG>(index + size) > w.windowDataBytes) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return false;
    }
    return true;
}

// The words vector has one element per four bytes of window data, so byte offset 8 is element 2.
// The cast keeps the low 32 bits of that element.
uint32_t lowWord(const Window &w, LONG index) { return static_cast<uint32_t>(w.words[index / 4]); }

// A step of +1 moves down the z-order and -1 moves up, because the list starts with the topmost
// child. Stepping past either end gives 0, as does a window without a live parent.
HWND siblingOf(const Window &w, int step) {
    Window *parent = findWindow(w.parent);
    if (!parent) return 0;
    auto &list = parent->children;
    auto it = std::find(list.begin(), list.end(), &w);
    if (it == list.end()) return 0;
    auto pos = it - list.begin() + step;
    if (pos < 0 || pos >= static_cast<long>(list.size())) return 0;
    return list[pos]->handle;
}

}  // namespace

extern "C" {

HWND APIENTRY WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx,
                              LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData,
                              PVOID pPresParams) {
    Window *parent = windowOrError(hwndParent);
    if (!parent) return 0;
    // An owner is optional, but a nonzero one has to be a live window.
    if (hwndOwner && !windowOrError(hwndOwner)) return 0;
    auto key = classKey(pszClass);
    const WindowClass *cls = key ? findClass(*key) : nullptr;
    if (!cls) {
        setError(PMERR_INVALID_PARAMETERS);
        return 0;
    }
    MessageQueue *queue = currentQueue();
    if (!queue) {
        setError(PMERR_NO_MSG_QUEUE);
        return 0;
    }

    auto made = std::make_unique<Window>();
    made->className = cls->name;
    made->procedure = cls->procedure;
    made->classStyle = cls->style;
    // WS_VISIBLE is held back here and set near the end, so the window stays hidden while its
    // procedure handles WM_CREATE and WM_SIZE.
    made->style = (flStyle | (cls->style & kStylesFromClass)) & ~WS_VISIBLE;
    // Only the low 16 bits of the id are kept, so 65537 is stored as 1.
    made->id = static_cast<USHORT>(id);
    made->owner = hwndOwner;
    made->queue = queue;
    made->x = x;
    made->y = y;
    made->cx = cx;
    made->cy = cy;
    made->windowDataBytes = cls->windowDataBytes;
    // The size is rounded up to whole elements: 10 data bytes give (10 + 3) / 4 = 3 elements, all
    // zero at first.
    made->words.assign((cls->windowDataBytes + 3) / 4, 0);
    if (pszName) made->text = pszName;
    takePresParams(*made, static_cast<const PRESPARAMS *>(pPresParams));
    HWND hwnd = addWindow(std::move(made));
    if (!hwnd) return 0;
    // The window is linked before WM_CREATE is sent, so its procedure can already query its parent
    // and siblings. A zero hwndInsertBehind places it on top.
    linkChild(*parent, *findWindow(hwnd), hwndInsertBehind ? hwndInsertBehind : HWND_TOP);

    // The structure carries the caller's original arguments, so flStyle here still includes
    // WS_VISIBLE and lacks the bits merged from the class.
    CREATESTRUCT cs{pPresParams, pCtlData,          id,   hwndInsertBehind,
                    hwndOwner,   cy,                cx,   y,
                    x,           flStyle,           const_cast<PSZ>(pszName), const_cast<PSZ>(pszClass),
                    hwndParent};
    MRESULT refused = callWindowProc(hwnd, WM_CREATE, pCtlData, &cs);
    // The procedure may have destroyed the window during WM_CREATE, in which case there is nothing
    // left to undo.
    Window *w = findWindow(hwnd);
    if (!w) return 0;
    if (refused) {
        // The window never existed for the program: no WM_DESTROY for it.
        for (HWND child : handlesOf(w->children)) destroyTree(child);
        if ((w = findWindow(hwnd))) {
            unlinkChild(*w);
            purgeWindowMessages(hwnd);
            removeWindowTimers(hwnd);
            freeWindow(hwnd);
        }
        return 0;
    }
    // This is set only once WM_CREATE has been accepted; from here on destroyTree sends WM_DESTROY
    // to the window.
    w->created = true;
    // A window that sized itself during WM_CREATE has had its WM_SIZE.
    if ((cx || cy) && w->cx == cx && w->cy == cy) callWindowProc(hwnd, WM_SIZE, MPFROM2SHORT(0, 0), MPFROM2SHORT(cx, cy));
    // The WM_SIZE handler may have destroyed the window, so it is looked up again before being
    // shown and painted.
    if ((flStyle & WS_VISIBLE) && (w = findWindow(hwnd))) {
        w->style |= WS_VISIBLE;
        invalidate(*w, Region(w->rect()), true);
        flushSyncPaints();
    }
    // Painting can run window code too, so the handle is returned only if it still resolves.
    return findWindow(hwnd) ? hwnd : 0;
}

BOOL APIENTRY WinDestroyWindow(HWND hwnd) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    // The roots resolve like ordinary windows and pass the first check, so they have to be refused
    // explicitly.
    if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) {
        setError(PMERR_INVALID_HWND);
        return FALSE;
    }
    {
        // The inner block ends the batch's lifetime once the whole tree is gone and before
        // afterWindowLeft runs.
        SyncPaintBatch batch;
        destroyTree(hwnd);
    }
    afterWindowLeft();
    return TRUE;
}

BOOL APIENTRY WinIsWindow(HAB, HWND hwnd) {
    // An invalid handle is an ordinary answer here, so findWindow is used and no error is
    // recorded.
    Window *w = findWindow(hwnd);
    return w != nullptr;
}

BOOL APIENTRY WinIsChild(HWND hwnd, HWND hwndParent) {
    Window *w = findWindow(hwnd);
    Window *p = findWindow(hwndParent);
    // Any depth counts, not just direct children.
    return w && p && isDescendant(*w, *p);
}

HWND APIENTRY WinQueryWindow(HWND hwnd, LONG cmd) {
    Window *w = windowOrError(hwnd);
    if (!w) return 0;
    switch (cmd) {
        case QW_NEXT: return siblingOf(*w, +1);
        case QW_PREV: return siblingOf(*w, -1);
        case QW_TOP: return w->children.empty() ? 0 : w->children.front()->handle;
        case QW_BOTTOM: return w->children.empty() ? 0 : w->children.back()->handle;
        case QW_OWNER:
        // The owner is stored as a plain handle and may have been destroyed since, so a dead one
        // is reported as 0.
        case QW_FRAMEOWNER: return findWindow(w->owner) ? w->owner : 0;
        case QW_PARENT: return w->parent;
        case QW_NEXTTOP:
        case QW_PREVTOP: {
            // The step is taken from the top-level ancestor, so a control inside a frame yields
            // the frame's neighbour. A root has no such ancestor and gives 0.
            Window *top = topLevelOf(*w);
            return top ? siblingOf(*top, cmd == QW_NEXTTOP ? +1 : -1) : 0;
        }
        default: setError(PMERR_PARAMETER_OUT_OF_RANGE); return 0;
    }
}

HWND APIENTRY WinWindowFromID(HWND hwndParent, ULONG id) {
    Window *p = windowOrError(hwndParent);
    if (!p) return 0;
    // Only direct children are searched, topmost first, so with duplicate ids the one highest in
    // the z-order wins.
    for (Window *c : p->children)
        if (c->id == id) return c->handle;
    return 0;
}

HWND APIENTRY WinQueryDesktopWindow(HAB, HDC) { return HWND_DESKTOP; }
HWND APIENTRY WinQueryObjectWindow(HWND) { return HWND_OBJECT; }

BOOL APIENTRY WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw) {
    Window *w = windowOrError(hwnd);
    Window *np = windowOrError(hwndNewParent);
    // Moving a window under itself or its own descendant would close a loop, and the walks that
    // follow parent handles would not end.
    if (!w || !np || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT || np == w || isDescendant(*np, *w)) return FALSE;
    SyncPaintBatch batch;
    // The old area is exposed before relinking, while w->parent still names the parent that x and
    // y are measured from.
    if (fRedraw && isShowing(*w))
        if (Window *old = findWindow(w->parent)) expose(*old, Region(Rect{w->x, w->y, w->x + w->cx, w->y + w->cy}));
    unlinkChild(*w);
    // The coordinates are left alone, so a window at (10, 10) is afterwards at (10, 10) within the
    // new parent.
    linkChild(*np, *w, HWND_TOP);
    if (fRedraw) invalidate(*w, Region(w->rect()), true);
    return TRUE;
}

BOOL APIENTRY WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
    Window *w = windowOrError(hwnd);
    // Zero is accepted and removes the owner.
    if (!w || (hwndNewOwner && !windowOrError(hwndNewOwner))) return FALSE;
    w->owner = hwndNewOwner;
    return TRUE;
}

HENUM APIENTRY WinBeginEnumWindows(HWND hwnd) {
    Window *w = windowOrError(hwnd);
    if (!w) return 0;
    auto e = std::make_unique<Enumeration>();
    // The direct children are captured in z-order, top first. Windows created later do not appear
    // in the enumeration.
    e->windows = handlesOf(w->children);
    return enumerations().add(std::move(e));
}

HWND APIENTRY WinGetNextWindow(HENUM henum) {
    Enumeration *e = enumerations().get(henum);
    if (!e) {
        setError(PMERR_INVALID_HENUM);
        return 0;
    }
    while (e->next < e->windows.size()) {
        // The cursor advances before the handle is tested, so a dead window is passed over once
        // and not revisited. Zero marks the end as well as a bad handle, but only the latter
        // records an error.
        HWND h = e->windows[e->next++];
        if (findWindow(h)) return h;  // windows destroyed meanwhile are skipped
    }
    return 0;
}

BOOL APIENTRY WinEndEnumWindows(HENUM henum) {
    if (!enumerations().remove(henum)) {
        setError(PMERR_INVALID_HENUM);
        return FALSE;
    }
    return TRUE;
}

BOOL APIENTRY WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (index == QWL_STYLE) {
        // The whole style is replaced, and no repaint is requested here.
        w->style = ul;
        return TRUE;
    }
    if (!wordIndexOk(*w, index, 4)) return FALSE;
    w->words[index / 4] = ul;
    return TRUE;
}

BOOL APIENTRY WinSetWindowBits(HWND hwnd, LONG index, ULONG flData, ULONG flMask) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (index == QWL_STYLE) {
        // Only bits set in flMask change: style 0xABCD with data 0x1234 and mask 0x00FF becomes
        // 0xAB34.
        w->style = (w->style & ~flMask) | (flData & flMask);
        return TRUE;
    }
    if (!wordIndexOk(*w, index, 4)) return FALSE;
    w->words[index / 4] = (lowWord(*w, index) & ~flMask) | (flData & flMask);
    return TRUE;
}

ULONG APIENTRY WinQueryWindowULong(HWND hwnd, LONG index) {
    Window *w = windowOrError(hwnd);
    if (!w) return 0;
    // Zero can be a stored value or a failure; only a bad handle or offset records an error.
    if (index == QWL_STYLE) return w->style;
    if (index == QWL_HMQ) return w->queue ? w->queue->handle : 0;
    if (!wordIndexOk(*w, index, 4)) return 0;
    return lowWord(*w, index);
}

BOOL APIENTRY WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (index == QWS_ID) {
        w->id = us;
        return TRUE;
    }
    if (!wordIndexOk(*w, index, 2)) return FALSE;
    // Offset 6 selects the upper half of element 1, a shift of 16. Storing 0xABCD over 0x11112222
    // there gives 0xABCD2222. Because offsets are even, a value does not straddle two elements.
    uint32_t shift = (index % 4) * 8;
    uint32_t low = lowWord(*w, index);
    w->words[index / 4] = (low & ~(0xFFFFu << shift)) | (static_cast<uint32_t>(us) << shift);
    return TRUE;
}

USHORT APIENTRY WinQueryWindowUShort(HWND hwnd, LONG index) {
    Window *w = windowOrError(hwnd);
    if (!w) return 0;
    if (index == QWS_ID) return w->id;
    if (!wordIndexOk(*w, index, 2)) return 0;
    return static_cast<USHORT>(lowWord(*w, index) >> ((index % 4) * 8));
}

BOOL APIENTRY WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    Window *w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (index == QWP_PFNWP) {
        // A null window procedure is refused, since later messages to the window are delivered
        // through this pointer.
        if (!p) return FALSE;
        w->procedure = reinterpret_cast<PFNWP>(p);
        return TRUE;
    }
    if (!wordIndexOk(*w, index, 4)) return FALSE;
    w->words[index / 4] = reinterpret_cast<uintptr_t>(p);
    return TRUE;
}

PVOID APIENTRY WinQueryWindowPtr(HWND hwnd, LONG index) {
    Window *w = windowOrError(hwnd);
    if (!w) return nullptr;
    if (index == QWP_PFNWP) return reinterpret_cast<PVOID>(w->procedure);
    if (!wordIndexOk(*w, index, 4)) return nullptr;
    // Unlike the integer queries this bypasses lowWord, so the element is read at its full width.
    // A pointer takes up one element, and its offsets step by 4.
    return reinterpret_cast<PVOID>(static_cast<uintptr_t>(w->words[index / 4]));
}

LONG APIENTRY WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
    if (!windowOrError(hwnd) || !pchBuffer || cchBufferMax <= 0) return 0;
    // The buffer is terminated first, so it holds an empty string even if the procedure reports
    // success without writing to it.
    pchBuffer[0] = 0;
    WNDPARAMS wp{};
    wp.fsStatus = WPM_TEXT;
    wp.cchText = static_cast<ULONG>(cchBufferMax);
    wp.pszText = pchBuffer;
    // The text is requested by message instead of being read from the record, so the window's
    // procedure decides what it is.
    if (!WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, &wp, nullptr)) {
        pchBuffer[0] = 0;
        return 0;
    }
    // The result excludes the terminator: a buffer of 10 yields at most 9.
    return static_cast<LONG>(strnlen(pchBuffer, cchBufferMax - 1));
}

LONG APIENTRY WinQueryWindowTextLength(HWND hwnd) {
    if (!windowOrError(hwnd)) return 0;
    WNDPARAMS wp{};
    wp.fsStatus = WPM_CCHTEXT;
    // The procedure reports the length by filling in cchText, which starts at zero.
    if (!WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, &wp, nullptr)) return 0;
    return static_cast<LONG>(wp.cchText);
}

BOOL APIENTRY WinSetWindowText(HWND hwnd, PCSZ pszText) {
    if (!windowOrError(hwnd)) return FALSE;
    WNDPARAMS wp{};
    wp.fsStatus = WPM_TEXT;
    // A null text is sent as an empty string of length 0.
    wp.cchText = pszText ? static_cast<ULONG>(strlen(pszText)) : 0;
    wp.pszText = const_cast<PSZ>(pszText ? pszText : "");
    return WinSendMsg(hwnd, WM_SETWINDOWPARAMS, &wp, nullptr) != nullptr;
}

}  // extern "C"
