// Update regions, visible regions and the WM_PAINT cycle.
#pragma once

#include "kernel/message_loop.h"
#include "kernel/window.h"

namespace os2::kernel {

// What the window may draw on, in desktop coordinates: its rectangle (or
// its parent's with WS_PARENTCLIP), cut by its ancestors, by siblings above
// it where WS_CLIPSIBLINGS asks (always between top-level windows), and by
// its visible children when `clipChildren`.
Region visibleRegion(const Window &window, bool clipChildren);

// Adds `area` (window coordinates) to the update region. Descendants are
// included when asked, or when the window does not clip its children, as
// its own painting covers them then. Windows with WS_SYNCPAINT are painted
// at the next flushSyncPaints.
void invalidate(Window &window, const Region &area, bool includeChildren);
void validate(Window &window, const Region &area, bool includeChildren);
// Invalidates `area` of `parent` (parent coordinates) and of every child
// there: what a window leaves behind when it moves or hides.
void expose(Window &parent, const Region &area);

// Sends WM_PAINT to the WS_SYNCPAINT windows invalidated since the last
// flush. Calls nest: only the outermost flush paints.
void flushSyncPaints();
class SyncPaintBatch {
public:
    SyncPaintBatch();
    ~SyncPaintBatch();
    SyncPaintBatch(const SyncPaintBatch &) = delete;
    SyncPaintBatch &operator=(const SyncPaintBatch &) = delete;
};

// The next WM_PAINT due for `queue`: the first window in paint order with
// a non-empty update region.
bool takePaint(MessageQueue &queue, const MessageFilter &filter, QMSG &out);
// Dispatches WM_PAINT and validates a window whose procedure neither
// painted nor validated, so it is not asked again and again.
MRESULT dispatchPaint(HWND hwnd);
// Sends WM_PAINT to the window and its descendants that need painting.
void updateWindowTree(Window &window);
// Forgets the window presentation spaces and pending paints (the platform is
// ending; GPI drops the spaces themselves).
void forgetWindowSpaces();

}  // namespace os2::kernel
