#include "dos/recent_status.h"

#include <ctime>

namespace os2::dos {
namespace {

// Far longer than a program's query, EA writes and status write of one file
// take, far shorter than anything a user does in between.
constexpr long kSequenceNs = 50'000'000;

struct Kept {
    RecentStatus status;
    timespec at{};
    bool valid = false;
};

thread_local Kept kept;

timespec now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);  // read without a system call
    return t;
}

long nanosecondsSince(const timespec &then) {
    const timespec t = now();
    return (t.tv_sec - then.tv_sec) * 1'000'000'000L + (t.tv_nsec - then.tv_nsec);
}

}  // namespace

RecentStatus *recentStatusOf(std::string_view request) {
    if (!kept.valid || kept.status.request != request) return nullptr;
    if (nanosecondsSince(kept.at) > kSequenceNs) {
        kept.valid = false;
        return nullptr;
    }
    return &kept.status;
}

RecentStatus &rememberStatus(std::string_view request, const std::string &hostPath, std::string_view name,
                             const struct statx &st) {
    kept.status.request = request;
    kept.status.hostPath = hostPath;
    kept.status.name = name;
    kept.status.st = st;
    kept.status.attribError.reset();
    kept.status.attrib.clear();
    kept.status.namesError.reset();
    kept.status.names.clear();
    kept.at = now();
    kept.valid = true;
    return kept.status;
}

void forgetRecentStatus() { kept.valid = false; }

}  // namespace os2::dos
