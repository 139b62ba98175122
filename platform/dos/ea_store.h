// Extended attributes kept as Linux user xattrs in Samba's naming: EA
// ".SUBJECT" is xattr "user..SUBJECT", its value the whole EA value.
// Names are stored upper-case and found without regard to case; the
// platform's bookkeeping xattrs (user.DOSATTRIB, user.DosStream.*) are no EAs.
#pragma once

#include <vector>

#include "dos/ea_lists.h"
#include "dos/host_file.h"

namespace os2::dos {

// `xattrs`, where given, are the file's xattr names as a call listed them
// already; the file is listed otherwise.

// FILESTATUS4.cbList of the file.
APIRET queryEaListSize(const HostFile &file, ULONG &cbList, const std::vector<std::string> *xattrs = nullptr);

// One value per requested name, empty for an EA the file lacks; a file
// system without xattrs has no EAs.
APIRET queryEas(const HostFile &file, const std::vector<EaRequest> &names, std::vector<EaOutput> &values,
                const std::vector<std::string> *xattrs = nullptr);

// Sets and deletes (empty value) as one change: on a failure the EAs
// already written are put back as they were. Given names are brought up to
// date with what was changed.
APIRET setEas(const HostFile &file, const std::vector<EaInput> &values, std::vector<std::string> *xattrs = nullptr);

}  // namespace os2::dos
