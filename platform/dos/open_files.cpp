/*
 * Keeps one process-wide table of open files and answers sharing questions by walking it. Files
 * are matched by device and inode, so two paths to the same file count as one.
 */
#include "dos/open_files.h"

#include <unistd.h>

#include "bsedos.h"
#include "bseerr.h"

namespace os2::dos {
namespace {

bool reads(ULONG access) { return access == OPEN_ACCESS_READONLY || access == OPEN_ACCESS_READWRITE; }
bool writes(ULONG access) { return access == OPEN_ACCESS_WRITEONLY || access == OPEN_ACCESS_READWRITE; }
bool deniesRead(ULONG share) { return share == OPEN_SHARE_DENYREAD || share == OPEN_SHARE_DENYREADWRITE; }
bool deniesWrite(ULONG share) { return share == OPEN_SHARE_DENYWRITE || share == OPEN_SHARE_DENYREADWRITE; }

// The test runs both ways: the new open must not want what an earlier one denies, nor deny what
// the earlier one already has. A new open with OPEN_SHARE_DENYWRITE thus conflicts with an
// existing writer that denies nothing.
bool conflicts(ULONG access, ULONG share, const OpenFile &other) {
    return (reads(access) && deniesRead(other.share)) || (writes(access) && deniesWrite(other.share)) ||
           (reads(other.access) && deniesRead(share)) || (writes(other.access) && deniesWrite(share));
}

}  // namespace

OpenFile::~OpenFile() {
    // A negative descriptor means nothing was opened.
    if (host.fd >= 0) close(host.fd);
}

HandleTable<OpenFile> &openFiles() {
    static HandleTable<OpenFile> table(HandleKind::File);
    return table;
}

APIRET checkSharing(dev_t device, ino_t inode, ULONG access, ULONG share) {
    APIRET rc = NO_ERROR;
    openFiles().forEach([&](uint32_t, const OpenFile &f) {
        if (f.device == device && f.inode == inode && conflicts(access, share, f)) rc = ERROR_SHARING_VIOLATION;
    });
    return rc;
}

bool isOpen(dev_t device, ino_t inode) {
    bool found = false;
    openFiles().forEach([&](uint32_t, const OpenFile &f) { found = found || (f.device == device && f.inode == inode); });
    return found;
}

}  // namespace os2::dos
