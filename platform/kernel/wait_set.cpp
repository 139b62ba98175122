/*
 * Maps each watched descriptor to one callback, polls them together and runs the callbacks of the
 * ready ones on the polling thread. Adding or removing a descriptor tells the observers, who can
 * then read the new set with waitFds. Nothing here locks, so the calls belong on one thread.
 */
#include "kernel/wait_set.h"

#include <poll.h>

#include <algorithm>
#include <map>
#include <vector>

#include "kernel/wait_set_internal.h"

namespace os2::kernel {

namespace {

struct Watch {
    std::function<void()> onReady;
    // Set for descriptors that wake the poll but do not count in hasWaitFds.
    bool wakeOnly = false;
};

std::map<int, Watch> &watched() {
    static std::map<int, Watch> fds;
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
    watched()[fd] = Watch{std::move(onReady), false};
    notifyObservers();
}

void addWakeFd(int fd, std::function<void()> onReady) {
    watched()[fd] = Watch{std::move(onReady), true};
    notifyObservers();
}

void removeWaitFd(int fd) {
    watched().erase(fd);
    notifyObservers();
}

bool hasWaitFds() {
    return std::any_of(watched().begin(), watched().end(), [](const auto &entry) { return !entry.second.wakeOnly; });
}

std::vector<int> waitFds() {
    std::vector<int> fds;
    for (auto &[fd, watch] : watched()) fds.push_back(fd);
    return fds;
}

int pollWaitFds(int timeoutMs, int displayFd) {
    std::vector<pollfd> set;
    for (auto &[fd, watch] : watched()) set.push_back(pollfd{fd, POLLIN, 0});
    if (displayFd >= 0) set.push_back(pollfd{displayFd, POLLIN, 0});
    int n = poll(set.data(), set.size(), timeoutMs);
    // A timeout and a poll cut short by a signal both end here with no callback run.
    if (n <= 0) return 0;
    int ran = 0;
    for (const pollfd &p : set) {
        // Display input only ends the wait; it runs no callback and is not counted.
        if (p.fd == displayFd) continue;
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
        // The callback may have removed this or other fds meanwhile.
        auto it = watched().find(p.fd);
        if (it == watched().end()) continue;
        // The copy outlives the map entry, which the next line or the callback itself may erase.
        std::function<void()> cb = it->second.onReady;
        if (p.revents & POLLNVAL) watched().erase(it);  // a closed fd would wake every poll
        cb();
        ++ran;
    }
    return ran;
}

void observeWaitSet(WaitSetObserver observer) { observers().push_back(std::move(observer)); }

void clearWaitSetObservers() { observers().clear(); }

}  // namespace os2::kernel
