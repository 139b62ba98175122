// What a path call on this thread has just read of one file: its status,
// its xattr names and its user.DOSATTRIB. A program that saves a file asks a query, one EA
// write per EA and a status write on one path in a row; the writes take
// what the query read instead of reading it again. A query always reads
// afresh. The sequence ends with the status write, with any call that may
// change a file another way, and after a pause longer than such a row of
// calls takes, so nothing read is used across another's change that the
// program could have waited for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace os2::dos {

struct RecentStatus {
    std::string request;  // the path as the program gave it
    std::string hostPath;
    std::string name;     // the last component, "" at a root
    struct statx st {};
    // The user.DOSATTRIB read: 0 with its value, or the errno; unset
    // until read.
    std::optional<int> attribError;
    std::vector<uint8_t> attrib;
    // The file's xattr names, listed: 0 with the names, or the errno; unset
    // until listed. An EA write keeps them up to date.
    std::optional<int> namesError;
    std::vector<std::string> names;
};

// The status read within the current sequence of the path the program gave
// as `request`, or null. A change of current drive or folder ends a
// sequence, so the same request names the same file throughout.
RecentStatus *recentStatusOf(std::string_view request);

// Starts a sequence on the file `request` named, with its status just read.
RecentStatus &rememberStatus(std::string_view request, const std::string &hostPath, std::string_view name,
                             const struct statx &st);

void forgetRecentStatus();

}  // namespace os2::dos
