// DosQueryPathInfo, DosSetPathInfo, DosQueryFileInfo, DosSetFileInfo.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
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

namespace os2::dos {
namespace {

// The count at the head of an EA list, which covers the whole list including the count itself. It
// is copied out because the caller's list may lie at any alignment.
ULONG listBytes(const void *list) {
    ULONG cb;
    std::memcpy(&cb, list, sizeof cb);
    return cb;
}

// The file's xattr names, listed once per sequence; null where listing
// failed, so the caller lists and meets the error itself.
std::vector<std::string> *listedNames(const HostFile &file, RecentStatus *known) {
    if (!known) return nullptr;
    // A failure is kept as well as a success, so a second call in the sequence does not list again
    // until namesError is reset.
    if (!known->namesError) known->namesError = listXattrs(file, known->names);
    return *known->namesError == 0 ? &known->names : nullptr;
}

// Serves both path and handle queries; handle queries pass no `known`, so nothing remembered is
// used for them. Each status level checks the buffer size before it reads the file, builds its
// answer in a local structure and copies it out last, so a failure leaves the caller's buffer
// untouched and the buffer needs no alignment.
APIRET queryInfo(const HostFile &file, std::string_view name, ULONG level, PVOID buf, ULONG cb,
                 RecentStatus *known = nullptr) {
    if (!buf) return ERROR_INVALID_PARAMETER;
    switch (level) {
    case FIL_STANDARD: {
        if (cb < sizeof(FILESTATUS3)) return ERROR_BUFFER_OVERFLOW;
        FILESTATUS3 status;
        if (APIRET rc = queryFileStatus(file, name, status, nullptr, known)) return rc;
        std::memcpy(buf, &status, sizeof status);
        return NO_ERROR;
    }
    case FIL_QUERYEASIZE: {
        if (cb < sizeof(FILESTATUS4)) return ERROR_BUFFER_OVERFLOW;
        FILESTATUS3 status;
        ULONG cbList = 0;
        if (APIRET rc = queryFileStatus(file, name, status, nullptr, known)) return rc;
        if (APIRET rc = queryEaListSize(file, cbList, listedNames(file, known))) return rc;
        FILESTATUS4 out;
        // FILESTATUS4 starts with the fields of FILESTATUS3 and adds cbList behind them, so one
        // copy fills the common part.
        std::memcpy(&out, &status, sizeof status);
        out.cbList = cbList;
        std::memcpy(buf, &out, sizeof out);
        return NO_ERROR;
    }
    case FIL_QUERYEASIZEL: {
        if (cb < sizeof(FILESTATUS4L)) return ERROR_BUFFER_OVERFLOW;
        FILESTATUS3 status;
        FileSizes sizes;
        ULONG cbList = 0;
        if (APIRET rc = queryFileStatus(file, name, status, &sizes, known)) return rc;
        if (APIRET rc = queryEaListSize(file, cbList, listedNames(file, known))) return rc;
        FILESTATUS4L out;
        // The two layouts agree only up to cbFile. From there the sizes are 64 bits wide and
        // attrFile lies further on, so the rest is set field by field, with the sizes taken from
        // `sizes` and not from the narrower fields of `status`.
        std::memcpy(&out, &status, offsetof(FILESTATUS3, cbFile));
        out.cbFile = static_cast<LONGLONG>(sizes.size);
        out.cbFileAlloc = static_cast<LONGLONG>(sizes.allocated);
        out.attrFile = status.attrFile;
        out.cbList = cbList;
        std::memcpy(buf, &out, sizeof out);
        return NO_ERROR;
    }
    case FIL_QUERYEASFROMLIST: {
        if (cb < CB_EAOP2_MIN) return ERROR_BUFFER_OVERFLOW;
        EAOP2 *op = static_cast<EAOP2 *>(buf);
        if (!op->fpGEA2List || !op->fpFEA2List) return ERROR_INVALID_PARAMETER;
        std::span<const uint8_t> gea(reinterpret_cast<const uint8_t *>(op->fpGEA2List), listBytes(op->fpGEA2List));
        std::vector<EaRequest> names;
        ListCheck check = parseGeaList(gea, names);
        if (check.error) {
            // The caller learns from oError where in its list the fault lies; no attribute has
            // been read at this point.
            op->oError = check.offset;
            return check.error;
        }
        std::vector<EaOutput> values;
        if (APIRET rc = queryEas(file, names, values, listedNames(file, known))) return rc;
        // The output list states its own capacity in its leading count, which must be read before
        // the list is written. With a count of 64 and values that need 80 bytes the call fails and
        // writes nothing.
        size_t room = listBytes(op->fpFEA2List);
        if (feaListSize(values) > room) return ERROR_BUFFER_OVERFLOW;
        writeFeaList(std::span<uint8_t>(reinterpret_cast<uint8_t *>(op->fpFEA2List), room), values);
        return NO_ERROR;
    }
    default: return ERROR_INVALID_LEVEL;
    }
}

// The counterpart of queryInfo for changes, again shared by path and handle calls. A short buffer
// gives ERROR_INSUFFICIENT_BUFFER here, where a query gives ERROR_BUFFER_OVERFLOW.
APIRET setInfo(const HostFile &file, std::string_view name, ULONG level, PVOID buf, ULONG cb,
               RecentStatus *known = nullptr) {
    if (!buf) return ERROR_INVALID_PARAMETER;
    switch (level) {
    case FIL_STANDARD: {
        if (cb < sizeof(FILESTATUS3)) return ERROR_INSUFFICIENT_BUFFER;
        FILESTATUS3 status;
        std::memcpy(&status, buf, sizeof status);
        return setFileStatus(file, name, status, known);
    }
    case FIL_QUERYEASIZE: {
        if (cb < CB_EAOP2_MIN) return ERROR_INSUFFICIENT_BUFFER;
        EAOP2 *op = static_cast<EAOP2 *>(buf);
        if (!op->fpFEA2List) return ERROR_INVALID_PARAMETER;
        std::span<const uint8_t> fea(reinterpret_cast<const uint8_t *>(op->fpFEA2List), listBytes(op->fpFEA2List));
        std::vector<EaInput> values;
        // The whole list is parsed before the first attribute is written, so a malformed entry at
        // the end leaves the file as it was.
        ListCheck check = parseFeaList(fea, values);
        if (check.error) {
            op->oError = check.offset;
            return check.error;
        }
        // A read-only file keeps its extended attributes as it keeps its data.
        FILESTATUS3 current;
        // The refusal needs a status that could be read: when the query fails, the write goes
        // ahead and setEas reports its own result. Folders are exempt from the read-only rule.
        if (queryFileStatus(file, name, current, nullptr, known) == NO_ERROR && (current.attrFile & FILE_READONLY) &&
            !(current.attrFile & FILE_DIRECTORY))
            return ERROR_ACCESS_DENIED;
        // setEas receives the remembered names themselves, not a copy, so that it can keep them
        // current for the next EA write of the sequence.
        APIRET rc = setEas(file, values, listedNames(file, known));
        if (rc && known) known->namesError.reset();  // partly changed, perhaps
        return rc;
    }
    default: return ERROR_INVALID_LEVEL;
    }
}

// The file a path names, checked to exist, and its status: read now, or
// when `reuse` allows, what this sequence of calls on it read already (the
// path is then not even taken apart again).
APIRET existingFile(PCSZ pszPath, bool reuse, RecentStatus *&status) {
    // On success `status` points at this thread's single remembered record. The next
    // rememberStatus on the thread overwrites it, so it must not be kept beyond the current call.
    if (!pszPath) return ERROR_INVALID_PARAMETER;
    if (reuse && (status = recentStatusOf(pszPath))) return NO_ERROR;
    ResolvedPath resolved;
    if (APIRET rc = parseDrivePath(pszPath, resolved)) return rc;
    std::string host = resolved.hostPath();
    struct statx st;
    int err = statFile(HostFile{host}, st);
    // Both errors can come from a component spelled in another case. Other errors, such as EACCES,
    // are reported without a search.
    if (err == ENOENT || err == ENOTDIR) {
        // Not in this spelling; perhaps in another case.
        matchCaseOnDisk(resolved);
        // When the search changed nothing, a second stat would only fail again, so the first error
        // stands.
        if (std::string spelled = resolved.hostPath(); spelled != host) {
            host = std::move(spelled);
            err = statFile(HostFile{host}, st);
        }
    }
    if (err) return pathError(resolved, err);
    // The record is filed under the path exactly as the program gave it, while hostPath holds the
    // spelling found on disk. A later call that passes the same string therefore skips the case
    // search too.
    status = &rememberStatus(pszPath, host, resolved.name(), st);
    return NO_ERROR;
}

// Best effort. O_NONBLOCK keeps the open from waiting should the path have become a FIFO, and a
// read-only descriptor is enough for fsync, also on a folder.
void flushToDisk(const std::string &hostPath) {
    int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace
}  // namespace os2::dos

using namespace os2::dos;

extern "C" APIRET APIENTRY DosQueryPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf) {
    // Answered from the path alone, ahead of existingFile, so this level does not look for the
    // file.
    if (ulInfoLevel == FIL_QUERYFULLNAME) {
        if (!pszPathName || !pInfoBuf) return ERROR_INVALID_PARAMETER;
        ResolvedPath resolved;
        if (APIRET rc = resolveDrivePath(pszPathName, resolved)) return rc;
        std::string full = resolved.drivePath();
        // The terminating zero counts: a full name of 12 characters needs a buffer of 13 bytes.
        if (full.size() + 1 > cbInfoBuf) return ERROR_BUFFER_OVERFLOW;
        std::memcpy(pInfoBuf, full.c_str(), full.size() + 1);
        return NO_ERROR;
    }
    RecentStatus *status = nullptr;
    // Passing false for `reuse` makes each query read the disk and begin a new sequence, which the
    // set calls after it may draw on.
    if (APIRET rc = existingFile(pszPathName, false, status)) return rc;
    return queryInfo(HostFile{status->hostPath}, status->name, ulInfoLevel, pInfoBuf, cbInfoBuf, status);
}

extern "C" APIRET APIENTRY DosSetPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf,
                                          ULONG flOptions) {
    if (flOptions & ~ULONG{DSPI_WRTTHRU}) return ERROR_INVALID_PARAMETER;
    RecentStatus *status = nullptr;
    if (APIRET rc = existingFile(pszPathName, true, status)) return rc;
    // Copies, so that the flush at the end depends on nothing that setInfo or forgetRecentStatus
    // does to the shared record.
    const struct statx st = status->st;
    const std::string host = status->hostPath;
    // The change needs write access, which a deny-write open here refuses.
    if (APIRET rc = checkSharing(makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino, OPEN_ACCESS_WRITEONLY,
                                 OPEN_SHARE_DENYNONE))
        return rc;
    APIRET rc = setInfo(HostFile{host}, status->name, ulInfoLevel, pInfoBuf, cbInfoBuf, status);
    // Writing EAs leaves the status as it was read; a status write ends the
    // sequence.
    if (ulInfoLevel != FIL_QUERYEASIZE) forgetRecentStatus();
    // The file type from before the change still holds, since neither attributes nor times alter
    // it. Devices, pipes and sockets are not opened for a flush.
    if (rc == NO_ERROR && (flOptions & DSPI_WRTTHRU) && (S_ISREG(st.stx_mode) || S_ISDIR(st.stx_mode))) flushToDisk(host);
    return rc;
}

extern "C" APIRET APIENTRY DosQueryFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfo, ULONG cbInfoBuf) {
    OpenFile *file = openFiles().get(hf);
    if (!file) return ERROR_INVALID_HANDLE;
    return queryInfo(file->host, file->name, ulInfoLevel, pInfo, cbInfoBuf);
}

extern "C" APIRET APIENTRY DosSetFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf) {
    // The handle may refer to the very file the record describes, and nothing here links the two,
    // so the record is dropped before any change.
    forgetRecentStatus();
    OpenFile *file = openFiles().get(hf);
    if (!file) return ERROR_INVALID_HANDLE;
    return setInfo(file->host, file->name, ulInfoLevel, pInfoBuf, cbInfoBuf);
}
