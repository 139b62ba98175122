/*
 * Gives each calling thread one anchor block and ties the desktop's life to how many blocks exist.
 * WinInitialize starts the desktop before it adds a block, and WinTerminate stops it once the last
 * block is gone. A block stores just its thread id, so currentAnchorBlock finds a thread's handle
 * by searching the table.
 */
#include "kernel/anchor.h"

#include "controls/control_classes.h"

#include <thread>

#include "core/handle_table.h"
#include "kernel/desktop.h"
#include "kernel/errors.h"
#include "kernel/message_queue.h"

namespace os2::kernel {

namespace {

struct AnchorBlock {
    std::thread::id thread;
};

HandleTable<AnchorBlock> &anchors() {
    static HandleTable<AnchorBlock> table(HandleKind::AnchorBlock);
    return table;
}

}  // namespace

HAB currentAnchorBlock() {
    HAB found = 0;
    auto self = std::this_thread::get_id();
    anchors().forEach([&](uint32_t h, AnchorBlock &a) {
        if (a.thread == self) found = h;
    });
    return found;
}

bool isAnchorBlock(HAB hab) { return anchors().contains(hab); }

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

HAB APIENTRY WinInitialize(ULONG) {
    // A repeated call on one thread returns the same handle and adds no block, so a single
    // WinTerminate ends them all.
    if (HAB existing = currentAnchorBlock()) return existing;
    startDesktop();
    auto anchor = std::make_unique<AnchorBlock>();
    anchor->thread = std::this_thread::get_id();
    HAB hab = anchors().add(std::move(anchor));
    // The predefined public classes exist before the program's first call.
    controls::registerPublicClasses();
    return hab;
}

BOOL APIENTRY WinTerminate(HAB hab) {
    if (!isAnchorBlock(hab)) {
        setError(PMERR_INVALID_HAB);
        return FALSE;
    }
    // The thread's queues are found through the handle, so they go before the block does.
    for (MessageQueue *q : allQueues())
        if (q->hab == hab) destroyQueue(*q);
    anchors().remove(hab);
    if (anchors().size() == 0) stopDesktop();
    return TRUE;
}

ERRORID APIENTRY WinGetLastError(HAB) { return takeLastError(); }

}  // extern "C"
