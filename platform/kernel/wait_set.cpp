#include "kernel/wait_set.h"

#include <poll.h>

#include <algorithm>
#include <map>
#include <vector>

#include "kernel/wait_set_internal.h"

namespace os2::kernel {

namespace {

std::map<int, std::function<void()>> &watched() {
    static std::map<int, std::function<void()>> fds;
    return fds;
}

std::vector<WaitSetObserver> &observers() {
    static std::vector<WaitSetObserver> list;
    return list;
}

void notifyObservers() {
    for (auto &o : observers()) o();
}

}  // namespace

void addWaitFd(int fd, std::function<void()> onReady) {
    watched()[fd] = std::move(onReady);
    notifyObservers();
}

void removeWaitFd(int fd) {
    watched().erase(fd);
    notifyObservers();
}

bool hasWaitFds() { return !watched().empty(); }

std::vector<int> waitFds() {
    std::vector<int> fds;
    for (auto &[fd, cb] : watched()) fds.push_back(fd);
    return fds;
}

int pollWaitFds(int timeoutMs) {
    std::vector<pollfd> set;
    for (auto &[fd, cb] : watched()) set.push_back(pollfd{fd, POLLIN, 0});
    if (set.empty()) return 0;
    int n = poll(set.data(), set.size(), timeoutMs);
    if (n <= 0) return 0;
    int ran = 0;
    for (const pollfd &p : set) {
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
        // The callback may have removed this or other fds meanwhile.
        auto it = watched().find(p.fd);
        if (it == watched().end()) continue;
        std::function<void()> cb = it->second;
        if (p.revents & POLLNVAL) watched().erase(it);  // a closed fd would wake every poll
        cb();
        ++ran;
    }
    return ran;
}

void observeWaitSet(WaitSetObserver observer) { observers().push_back(std::move(observer)); }

void clearWaitSetObservers() { observers().clear(); }

}  // namespace os2::kernel
