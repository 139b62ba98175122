// The window manager's side of the wait set: polling the registered file
// descriptors and running their callbacks on the PM thread.
#pragma once

#include <functional>
#include <vector>

#include "kernel/wait_set.h"

namespace os2::kernel {

// A descriptor of the platform's own (the signal pipe) that wakes the loop
// like the others but is nothing a headless session waits for.
void addWakeFd(int fd, std::function<void()> onReady);

// Whether a service's descriptor is registered: something may still happen.
bool hasWaitFds();
std::vector<int> waitFds();
// Waits up to `timeoutMs` (-1: no limit, 0: just looks) for a registered fd
// to become readable and runs the callbacks of the ready ones; answers how
// many ran. With no fd registered it just sleeps that long (until a signal).
// It also returns when `displayFd` (the host display's connection, whose
// events the backend reads itself) becomes readable.
int pollWaitFds(int timeoutMs, int displayFd = -1);

// Called whenever the set of registered fds changes (off X11, the SDL
// backend's watcher thread rebuilds its poll set).
using WaitSetObserver = std::function<void()>;
void observeWaitSet(WaitSetObserver observer);
void clearWaitSetObservers();

}  // namespace os2::kernel
