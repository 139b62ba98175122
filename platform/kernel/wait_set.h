// The one set of things a message loop sleeps on: host events, timers,
// posted messages and file descriptors registered by other services (for
// example the ends of child programs). Callbacks run on the PM thread from
// inside WinGetMsg, WinPeekMsg or PmtRunUntilIdle, never from another thread.
#pragma once

#include <functional>

namespace os2::kernel {

// Watches `fd` for readability; `onReady` runs on the PM thread each time the
// loop finds it readable, until removeWaitFd. Registering an fd again
// replaces its callback.
void addWaitFd(int fd, std::function<void()> onReady);
void removeWaitFd(int fd);

}  // namespace os2::kernel
