// DosOpen, DosClose, DosRead, DosWrite, DosSetFilePtr.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "bsedos.h"
#include "bseerr.h"
#include "dos/drive_paths.h"
#include "dos/ea_store.h"
#include "dos/file_status.h"
#include "dos/host_errors.h"
#include "dos/open_files.h"
#include "dos/path_errors.h"
#include "dos/recent_status.h"

namespace os2::dos {
namespace {

// The open flags hold two fields: the low four bits choose what happens to an existing file, the
// next four what happens when there is none.
constexpr ULONG kExistsMask = 0x000F;
constexpr ULONG kNewMask = 0x00F0;
constexpr ULONG kAccessMask = 0x0007;
constexpr ULONG kShareMask = 0x0070;

// Checks each field by range, and refuses stray bits in the open flags. A share mode of 0 fails,
// because the caller has to name one of the four deny modes; direct drive access is refused too.
bool validModes(ULONG fsOpenFlags, ULONG fsOpenMode) {
    ULONG exists = fsOpenFlags & kExistsMask, created = fsOpenFlags & kNewMask;
    ULONG access = fsOpenMode & kAccessMask, share = fsOpenMode & kShareMask;
    return (fsOpenFlags & ~(kExistsMask | kNewMask)) == 0 && exists <= OPEN_ACTION_REPLACE_IF_EXISTS &&
           (created == OPEN_ACTION_FAIL_IF_NEW || created == OPEN_ACTION_CREATE_IF_NEW) &&
           access <= OPEN_ACCESS_READWRITE && share >= OPEN_SHARE_DENYREADWRITE && share <= OPEN_SHARE_DENYNONE &&
           !(fsOpenMode & OPEN_FLAGS_DASD);
}

int hostFlags(ULONG fsOpenMode, bool regular) {
    ULONG access = fsOpenMode & kAccessMask;
    int flags = access == OPEN_ACCESS_READONLY ? O_RDONLY : access == OPEN_ACCESS_WRITEONLY ? O_WRONLY : O_RDWR;
    // The descriptor closes on exec, so a started program does not inherit it, and opening a
    // terminal does not make it the controlling one.
    flags |= O_CLOEXEC | O_NOCTTY;
    // A FIFO or device never makes an open or a read wait.
    if (!regular) flags |= O_NONBLOCK;
    if (fsOpenMode & OPEN_FLAGS_WRITE_THROUGH) flags |= O_DSYNC;
    return flags;
}

// Attributes, size and EAs of a file just created or replaced.
APIRET initialiseFile(const HostFile &file, std::string_view name, ULONG cbFile, ULONG ulAttribute, PEAOP2 peaop2) {
    // The file is empty at this point, so this extends it to cbFile bytes that read as zero; 0
    // needs no call.
    if (cbFile > 0 && ftruncate(file.fd, cbFile) != 0) return errorFromErrno(errno);
    if (peaop2 && peaop2->fpFEA2List) {
        ULONG cbList;
        std::memcpy(&cbList, peaop2->fpFEA2List, sizeof cbList);
        std::vector<EaInput> values;
        ListCheck check = parseFeaList({reinterpret_cast<const uint8_t *>(peaop2->fpFEA2List), cbList}, values);
        if (check.error) {
            // Tells the caller which entry was at fault, as an offset into the list.
            peaop2->oError = check.offset;
            return check.error;
        }
        if (APIRET rc = setEas(file, values)) return rc;
    }
    // Attributes follow the EAs because read-only removes the write permission that setting EAs
    // needs.
    FILESTATUS3 status{};
    if (APIRET rc = queryFileStatus(file, name, status)) return rc;
    ULONG wanted = ulAttribute & (FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED);
    // A new file called DATA reports archived by default, so asking for just that writes nothing.
    // For ".profile" the default adds hidden, and the same request has to be stored.
    if ((status.attrFile & ~ULONG{FILE_DIRECTORY}) == wanted) return NO_ERROR;
    // The date and time words stay zero, which setFileStatus takes as "leave the times alone".
    FILESTATUS3 change{};
    change.attrFile = wanted;
    return setFileStatus(file, name, change);
}

APIRET openFile(PCSZ pszFileName, PHFILE phf, PULONG pulAction, ULONG cbFile, ULONG ulAttribute, ULONG fsOpenFlags,
                ULONG fsOpenMode, PEAOP2 peaop2) {
    if (!pszFileName || !phf || !pulAction || !validModes(fsOpenFlags, fsOpenMode)) return ERROR_INVALID_PARAMETER;
    ResolvedPath resolved;
    if (APIRET rc = resolveDrivePath(pszFileName, resolved)) return rc;
    std::string host = resolved.hostPath();
    ULONG access = fsOpenMode & kAccessMask, share = fsOpenMode & kShareMask;

    auto file = std::make_unique<OpenFile>();
    file->name = std::string(resolved.name());
    file->access = access;
    file->share = share;
    file->host.path = host;

    struct statx st;
    int statErr = statFile(HostFile{host}, st);
    ULONG action;
    if (statErr == 0) {
        if (S_ISDIR(st.stx_mode)) return ERROR_ACCESS_DENIED;
        ULONG exists = fsOpenFlags & kExistsMask;
        if (exists == OPEN_ACTION_FAIL_IF_EXISTS) return ERROR_OPEN_FAILED;
        bool replace = exists == OPEN_ACTION_REPLACE_IF_EXISTS;
        // Replacing changes the file even when the caller wants only to read it afterwards, so the
        // read-only test applies to it as well.
        if (access != OPEN_ACCESS_READONLY || replace) {
            FILESTATUS3 status;
            if (APIRET rc = queryFileStatus(HostFile{host}, file->name, status)) return rc;
            if (status.attrFile & FILE_READONLY) return ERROR_ACCESS_DENIED;
        }
        dev_t device = makedev(st.stx_dev_major, st.stx_dev_minor);
        // For the same reason a replace is checked against other opens as read-write access, not
        // as the access asked for.
        if (APIRET rc = checkSharing(device, st.stx_ino, replace ? OPEN_ACCESS_READWRITE : access, share)) return rc;
        int flags = hostFlags(fsOpenMode, S_ISREG(st.stx_mode));
        // Truncating and writing EAs need a writable descriptor, so read-only access is raised to
        // read-write here. file->access keeps what the caller asked for.
        if (replace) flags = (flags & ~O_ACCMODE) | (access == OPEN_ACCESS_READONLY ? O_RDWR : flags & O_ACCMODE) | O_TRUNC;
        file->host.fd = open(host.c_str(), flags);
        if (file->host.fd < 0) return pathError(resolved, errno);
        action = replace ? FILE_TRUNCATED : FILE_EXISTED;
        if (replace) {
            if (APIRET rc = initialiseFile(file->host, file->name, cbFile, ulAttribute, peaop2)) return rc;
        }
    } else if (statErr == ENOENT) {
        if ((fsOpenFlags & kNewMask) != OPEN_ACTION_CREATE_IF_NEW) {
            APIRET rc = pathError(resolved, ENOENT);
            // A missing file in an existing folder is "open failed", as creation was not allowed;
            // a missing folder keeps its own code.
            return rc == ERROR_FILE_NOT_FOUND ? ERROR_OPEN_FAILED : rc;
        }
        // O_EXCL makes the open fail if a file of that name appeared after the stat, so another
        // program's file is not taken for a new one and initialised.
        int flags = hostFlags(fsOpenMode, true) | O_CREAT | O_EXCL;
        // Attributes and EAs need a descriptor that may write them.
        if ((flags & O_ACCMODE) == O_RDONLY) flags = (flags & ~O_ACCMODE) | O_RDWR;
        file->host.fd = open(host.c_str(), flags, 0666);
        if (file->host.fd < 0) return pathError(resolved, errno);
        if (APIRET rc = initialiseFile(file->host, file->name, cbFile, ulAttribute, peaop2)) {
            // The file did not exist before this call, so a failed initialisation takes it away
            // again.
            unlink(host.c_str());
            return rc;
        }
        action = FILE_CREATED;
    } else {
        return pathError(resolved, statErr);
    }

    struct statx opened;
    // Identity is read through the descriptor, so it belongs to the file really opened even if the
    // name has since come to mean another one. It is the same device and inode pair that
    // checkSharing is given.
    if (int err = statFile(file->host, opened)) return errorFromErrno(err);
    file->device = makedev(opened.stx_dev_major, opened.stx_dev_minor);
    file->inode = opened.stx_ino;
    // Ownership passes to the table here; a zero handle means it took no entry. The caller's
    // outputs are written only after this.
    HFILE handle = openFiles().add(std::move(file));
    if (!handle) return ERROR_TOO_MANY_OPEN_FILES;
    *phf = handle;
    *pulAction = action;
    return NO_ERROR;
}

// The host descriptor of a handle: the process's standard handles 0 to 2,
// or a file opened with DosOpen.
int descriptorOf(HFILE hf, ULONG &access) {
    // Handles 0 to 2 are the host descriptors of the same number and have no table entry: 0 may
    // only be read, 1 and 2 only written. `access` is left unset when -1 is returned.
    if (hf <= 2) {
        access = hf == 0 ? OPEN_ACCESS_READONLY : OPEN_ACCESS_WRITEONLY;
        return static_cast<int>(hf);
    }
    OpenFile *file = openFiles().get(hf);
    if (!file) return -1;
    access = file->access;
    return file->host.fd;
}

}  // namespace
}  // namespace os2::dos

using namespace os2::dos;

extern "C" APIRET APIENTRY DosOpen(PCSZ pszFileName, PHFILE phf, PULONG pulAction, ULONG cbFile, ULONG ulAttribute,
                                   ULONG fsOpenFlags, ULONG fsOpenMode, PEAOP2 peaop2) {
    forgetRecentStatus();  // the call may change what a sequence read
    return openFile(pszFileName, phf, pulAction, cbFile, ulAttribute, fsOpenFlags, fsOpenMode, peaop2);
}

extern "C" APIRET APIENTRY DosClose(HFILE hFile) {
    return openFiles().remove(hFile) ? NO_ERROR : ERROR_INVALID_HANDLE;
}

extern "C" APIRET APIENTRY DosRead(HFILE hFile, PVOID pBuffer, ULONG cbRead, PULONG pcbActual) {
    // A null buffer is accepted for a count of 0 only.
    if (!pcbActual || (!pBuffer && cbRead)) return ERROR_INVALID_PARAMETER;
    ULONG access;
    int fd = descriptorOf(hFile, access);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    if (access == OPEN_ACCESS_WRITEONLY) return ERROR_ACCESS_DENIED;
    *pcbActual = 0;
    ssize_t n;
    do {
        n = read(fd, pBuffer, cbRead);
    } while (n < 0 && errno == EINTR);
    // EAGAIN comes from a descriptor that does not wait and has no data yet. The caller sees
    // success with 0 bytes, the same answer as at the end of a file.
    if (n < 0) return errno == EAGAIN ? NO_ERROR : errorFromErrno(errno);
    *pcbActual = static_cast<ULONG>(n);
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosWrite(HFILE hFile, const void *pBuffer, ULONG cbWrite, PULONG pcbActual) {
    forgetRecentStatus();  // the call may change what a sequence read
    if (!pcbActual || (!pBuffer && cbWrite)) return ERROR_INVALID_PARAMETER;
    ULONG access;
    int fd = descriptorOf(hFile, access);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    if (access == OPEN_ACCESS_READONLY) return ERROR_ACCESS_DENIED;
    const char *data = static_cast<const char *>(pBuffer);
    ULONG done = 0;
    // One write may take less than asked, on a pipe for example, so the loop continues from `done`
    // until all is written or an error stops it.
    while (done < cbWrite) {
        ssize_t n = write(fd, data + done, cbWrite - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Part written: the count tells the caller, as on a full disk.
            *pcbActual = done;
            // If 4096 of 10000 bytes were written before the disk filled up, the call succeeds
            // with a count of 4096. With nothing written the error itself is returned, except that
            // EAGAIN gives success and 0.
            return done > 0 || errno == EAGAIN ? NO_ERROR : errorFromErrno(errno);
        }
        done += static_cast<ULONG>(n);
    }
    *pcbActual = done;
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosSetFilePtr(HFILE hFile, LONG ib, ULONG method, PULONG ibActual) {
    ULONG access;
    int fd = descriptorOf(hFile, access);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
    if (whence < 0) return ERROR_INVALID_FUNCTION;
    // Moving by 0 returns the current position or the end of the file, the base for the offset; a
    // pipe has no position and fails with ESPIPE.
    off_t base = whence == SEEK_SET ? 0 : lseek(fd, 0, whence);
    if (base < 0) return errno == ESPIPE ? ERROR_SEEK_ON_DEVICE : errorFromErrno(errno);
    // The target is worked out and checked before the final move. From a base of 100, -10 gives
    // 90, while -101 gives -1 and is refused as a negative seek.
    off_t target = base + ib;
    if (target < 0) return ERROR_NEGATIVE_SEEK;
    // The position goes back in a 32-bit field, so 4294967295 is the highest one allowed.
    // Positions past the current end of the file are accepted.
    if (target > static_cast<off_t>(0xFFFFFFFFu)) return ERROR_SEEK;
    if (lseek(fd, target, SEEK_SET) < 0) return errno == ESPIPE ? ERROR_SEEK_ON_DEVICE : errorFromErrno(errno);
    if (ibActual) *ibActual = static_cast<ULONG>(target);
    return NO_ERROR;
}
