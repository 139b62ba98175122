// Extended attributes kept as Linux user xattrs in Samba's naming: EA
// ".SUBJECT" is xattr "user..SUBJECT", its value the whole EA value.
// Names are stored upper-case and found without regard to case; the
// platform's bookkeeping xattrs (user.DOSATTRIB, user.DosStream.*) are no EAs.
#pragma once

#include <vector>

#include "dos/ea_lists.h"
#include "dos/host_file.h"

namespace os2::dos {

// FILESTATUS4.cbList of the file.
APIRET queryEaListSize(const HostFile &file, ULONG &cbList);

// One value per requested name, empty for an EA the file lacks; a file
// system without xattrs has no EAs.
APIRET queryEas(const HostFile &file, const std::vector<EaRequest> &names, std::vector<EaOutput> &values);

// Sets and deletes (empty value) as one change: on a failure the EAs
// already written are put back as they were.
APIRET setEas(const HostFile &file, const std::vector<EaInput> &values);

}  // namespace os2::dos
