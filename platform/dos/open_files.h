// Files opened with DosOpen: the host descriptor, the access and sharing
// modes, and the sharing rules between the opens of this process.
#pragma once

#include <string>
#include <sys/types.h>

#include "core/handle_table.h"
#include "dos/host_file.h"
#include "os2def.h"

namespace os2::dos {

struct OpenFile {
    HostFile host;     // host.fd is owned
    std::string name;  // last component, for the hidden default
    dev_t device = 0;
    ino_t inode = 0;
    ULONG access = 0;  // OPEN_ACCESS_*
    ULONG share = 0;   // OPEN_SHARE_*

    OpenFile() = default;
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile();
};

HandleTable<OpenFile> &openFiles();

// NO_ERROR when a new open with these modes may coexist with the opens of
// the same file, else ERROR_SHARING_VIOLATION.
APIRET checkSharing(dev_t device, ino_t inode, ULONG access, ULONG share);
bool isOpen(dev_t device, ino_t inode);

}  // namespace os2::dos
