// System calls the calling thread makes between start() and stop(), counted
// by the kernel's raw_syscalls:sys_enter tracepoint through a perf event.
// Where perf events or the tracing folder are closed to this user, the
// counter is unavailable and the benchmarks leave its figures out.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>
#include <fstream>
#include <linux/perf_event.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

class SyscallCounter {
public:
    SyscallCounter() {
        uint64_t id = 0;
        for (const char *tracing : {"/sys/kernel/tracing", "/sys/kernel/debug/tracing"}) {
            std::ifstream in(std::string(tracing) + "/events/raw_syscalls/sys_enter/id");
            if (in >> id) break;
        }
        if (!id) return;
        perf_event_attr attr{};
        attr.type = PERF_TYPE_TRACEPOINT;
        attr.size = sizeof attr;
        attr.config = id;
        attr.disabled = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~SyscallCounter() {
        if (fd_ >= 0) close(fd_);
    }
    SyscallCounter(const SyscallCounter &) = delete;
    SyscallCounter &operator=(const SyscallCounter &) = delete;

    bool available() const { return fd_ >= 0; }
    void start() {
        if (fd_ < 0) return;
        ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
        ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    }
    // The calls since start(); the two ioctls around them count as none.
    uint64_t stop() {
        if (fd_ < 0) return 0;
        ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        uint64_t count = 0;
        if (read(fd_, &count, sizeof count) != sizeof count) return 0;
        return count > 0 ? count - 1 : 0;  // the disabling ioctl itself
    }

private:
    int fd_ = -1;
};

// Adds `name` = calls per item to the benchmark's counters, when counted.
inline void reportSyscallsPer(benchmark::State &state, const char *name, const SyscallCounter &counter,
                              uint64_t calls, double items) {
    if (counter.available()) state.counters[name] = static_cast<double>(calls) / items;
}
