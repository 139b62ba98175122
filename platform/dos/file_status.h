// Dates, sizes and attributes of one file in OS/2 terms: attributes and the
// creation time from user.DOSATTRIB (defaults without it: archived for
// files, hidden for dot-names), read-only also from the owner write bit,
// last write from mtime, last access from atime.
#pragma once

#include <cstdint>
#include <string_view>

#include "bsedos.h"
#include "dos/host_file.h"
#include "dos/recent_status.h"

namespace os2::dos {

// `name` is the file's last name component ("" for a drive root); it decides
// the hidden default.
// The size words of FILESTATUS3 stop at 4 GB; sizes, when given, receives
// the true ones.
struct FileSizes {
    uint64_t size = 0, allocated = 0;
};
// `known`, when given, is what the call has read of the file already; its
// user.DOSATTRIB is read into it when it lacks it.
APIRET queryFileStatus(const HostFile &file, std::string_view name, FILESTATUS3 &out, FileSizes *sizes = nullptr,
                       RecentStatus *known = nullptr);

// Level-1 set: a stamp whose two words are zero stays; attributes are the
// read-only, hidden, system and archived bits (others are ignored). Either
// everything is applied or nothing is changed.
APIRET setFileStatus(const HostFile &file, std::string_view name, const FILESTATUS3 &in, RecentStatus *known = nullptr);

}  // namespace os2::dos
