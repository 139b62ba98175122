// The window manager's side of the wait set: polling the registered file
// descriptors and running their callbacks on the PM thread.
#pragma once

#include <functional>
#include <vector>

#include "kernel/wait_set.h"

namespace os2::kernel {

bool hasWaitFds();
std::vector<int> waitFds();
// Waits up to `timeoutMs` (-1: no limit, 0: just looks) for a registered fd
// to become readable and runs the callbacks of the ready ones; answers how
// many ran.
int pollWaitFds(int timeoutMs);

// Called whenever the set of registered fds changes (the SDL backend's
// watcher thread rebuilds its poll set).
using WaitSetObserver = std::function<void()>;
void observeWaitSet(WaitSetObserver observer);
void clearWaitSetObservers();

}  // namespace os2::kernel
