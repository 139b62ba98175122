/*
 * Translates between the host's view of a file and the OS/2 status record. Both public calls start
 * from readState, which merges the stat data, the stored attribute xattr and defaults into one
 * CurrentState. A query formats that state; a set compares the wanted values with it and touches
 * only what differs. The set works in a fixed order of mode, xattr, mode and times, and each
 * change before the times is entered in an Undo that runs backwards on failure. A RecentStatus
 * passed in saves repeated reads, and what readDosAttrib learns is kept in it.
 */
#include "dos/file_status.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "bseerr.h"
#include "dos/dos_attrib.h"
#include "dos/dos_time.h"
#include "dos/host_errors.h"

namespace os2::dos {
namespace {

// The bits a caller may set. The directory bit is missing on purpose: it follows from the host
// file type.
constexpr uint32_t kDosBits = kAttribReadOnly | kAttribHidden | kAttribSystem | kAttribArchive;
// Every form of the stored attributes fits; most files have none, and every
// listed file is asked.
constexpr size_t kDosAttribFirstTry = 128;

// The stored attributes are held twice: rawAttrib is the exact bytes to put back on undo, stored
// is their decoded form. Bytes that cannot be decoded leave stored empty, so defaults apply.
struct CurrentState {
    struct statx st {};
    std::optional<std::vector<uint8_t>> rawAttrib;  // the xattr as stored, for undo
    DosAttrib stored;
    uint32_t attributes = 0;  // OS/2 bits as reported
    timespec creation{};
    bool xattrsSupported = true;
};

timespec fromStatx(const statx_timestamp &t) { return timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)}; }

bool earlier(const timespec &a, const timespec &b) { return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec); }

bool isDirectory(const struct statx &st) { return S_ISDIR(st.stx_mode); }

uint32_t defaultAttributes(const struct statx &st, std::string_view name) {
    uint32_t a = isDirectory(st) ? 0 : kAttribArchive;
    // ".profile" becomes hidden, while "." and ".." do not; the length test also covers the empty
    // name of a drive root.
    if (name.size() > 1 && name.front() == '.' && name != "..") a |= kAttribHidden;
    return a;
}

// A path call lists the file's xattrs, which its EA writes need as well,
// and reads user.DOSATTRIB only when the list holds it; a listing of
// folder entries reads it straight away.
int readDosAttrib(const HostFile &file, RecentStatus &known, bool listFirst) {
    // The listing is made once per RecentStatus; its outcome, error included, stays in namesError
    // for later calls.
    if (listFirst && !known.namesError) known.namesError = listXattrs(file, known.names);
    // A successful listing without the name proves the xattr absent and saves a read. After a
    // listing error other than ENOTSUP the read is still tried.
    if (known.namesError && *known.namesError == 0 &&
        std::find(known.names.begin(), known.names.end(), kDosAttribXattr) == known.names.end())
        return ENODATA;
    if (known.namesError && *known.namesError == ENOTSUP) return ENOTSUP;
    return getXattr(file, kDosAttribXattr, known.attrib, kDosAttribFirstTry);
}

// With `known` given, its stat data must be filled in already, since only the null case calls
// statFile. The xattr outcome is read at most once per record.
APIRET readState(const HostFile &file, std::string_view name, CurrentState &state, RecentStatus *known) {
    RecentStatus fresh;
    if (!known) {
        if (int err = statFile(file, fresh.st)) return errorFromErrno(err);
        known = &fresh;
    }
    state.st = known->st;
    if (!known->attribError) known->attribError = readDosAttrib(file, *known, known != &fresh);
    const int err = *known->attribError;
    if (err == ENOTSUP) state.xattrsSupported = false;
    if (err == 0) {
        state.rawAttrib = known->attrib;
        if (auto decoded = decodeDosAttrib(known->attrib)) state.stored = *decoded;
    }

    uint32_t a = state.stored.attributes ? (*state.stored.attributes & kDosBits) : defaultAttributes(state.st, name);
    // Read-only is the union of two sources: a file of mode 0444 reports it without a stored bit,
    // and a stored bit reports it even where the mode allows writing.
    if (S_ISREG(state.st.stx_mode) && !(state.st.stx_mode & S_IWUSR)) a |= kAttribReadOnly;
    if (isDirectory(state.st)) a |= kAttribDirectory;
    state.attributes = a;

    // Creation time comes from the stored value first, then from the host's birth time. Failing
    // both, the earliest of the three other times is taken, as the file must have existed by then.
    if (state.stored.createTime) {
        state.creation = timeFromNtTime(*state.stored.createTime);
    } else if (state.st.stx_mask & STATX_BTIME) {
        state.creation = fromStatx(state.st.stx_btime);
    } else {
        state.creation = std::min({fromStatx(state.st.stx_mtime), fromStatx(state.st.stx_ctime), fromStatx(state.st.stx_atime)},
                                  [](const timespec &a, const timespec &b) { return earlier(a, b); });
    }
    return NO_ERROR;
}

DosStamp stampOf(const FDATE &date, const FTIME &time) {
    DosStamp s;
    std::memcpy(&s.date, &date, 2);
    std::memcpy(&s.time, &time, 2);
    return s;
}

void putStamp(DosStamp s, FDATE &date, FTIME &time) {
    std::memcpy(&date, &s.date, 2);
    std::memcpy(&time, &s.time, 2);
}

// Undo list of the steps of one set, run in reverse on a failure.
class Undo {
public:
    // Holds a reference to the file, and the steps capture `this`, so the file must outlive the
    // object and the object must not be copied or moved once it has steps.
    explicit Undo(const HostFile &file) : file_(file) {}
    void mode(mode_t old) { steps_.push_back([this, old] { changeMode(file_, old); }); }
    void dosAttrib(std::optional<std::vector<uint8_t>> old) {
        steps_.push_back([this, old] {
            if (old) setXattr(file_, kDosAttribXattr, *old);
            else removeXattr(file_, kDosAttribXattr);
        });
    }
    APIRET fail(APIRET code) {
        // Reverse order matters: user xattrs need write permission. After a write bit was added,
        // the xattr is restored before the bit goes; after write bits were removed, they return
        // before the xattr is restored.
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) (*it)();
        return code;
    }

private:
    const HostFile &file_;
    std::vector<std::function<void()>> steps_;
};

}  // namespace

APIRET queryFileStatus(const HostFile &file, std::string_view name, FILESTATUS3 &out, FileSizes *sizes,
                       RecentStatus *known) {
    CurrentState state;
    if (APIRET rc = readState(file, name, state, known)) return rc;
    std::memset(&out, 0, sizeof out);
    putStamp(stampFromTime(state.creation), out.fdateCreation, out.ftimeCreation);
    putStamp(stampFromTime(fromStatx(state.st.stx_atime)), out.fdateLastAccess, out.ftimeLastAccess);
    putStamp(stampFromTime(fromStatx(state.st.stx_mtime)), out.fdateLastWrite, out.ftimeLastWrite);
    bool isFile = !isDirectory(state.st);
    uint64_t size = isFile ? state.st.stx_size : 0;
    // stx_blocks counts 512-byte units whatever the block size, so 8 blocks are 4096 bytes. A
    // sparse file can have less allocated than its size.
    uint64_t alloc = isFile ? state.st.stx_blocks * 512 : 0;
    // A 5 GB file shows 4294967295 here instead of a wrapped-around small number; FileSizes
    // carries the full value.
    out.cbFile = static_cast<ULONG>(std::min<uint64_t>(size, 0xFFFFFFFFu));
    out.cbFileAlloc = static_cast<ULONG>(std::min<uint64_t>(alloc, 0xFFFFFFFFu));
    out.attrFile = state.attributes;
    if (sizes) *sizes = FileSizes{size, alloc};
    return NO_ERROR;
}

APIRET setFileStatus(const HostFile &file, std::string_view name, const FILESTATUS3 &in, RecentStatus *known) {
    DosStamp creation = stampOf(in.fdateCreation, in.ftimeCreation);
    DosStamp access = stampOf(in.fdateLastAccess, in.ftimeLastAccess);
    DosStamp write = stampOf(in.fdateLastWrite, in.ftimeLastWrite);
    // Stamps are checked before the file is read, so a malformed one ends the call with nothing
    // touched.
    if (!stampIsValid(creation) || !stampIsValid(access) || !stampIsValid(write)) return ERROR_INVALID_PARAMETER;

    CurrentState state;
    if (APIRET rc = readState(file, name, state, known)) return rc;
    std::optional<timespec> newCreation = timeFromStamp(creation, state.creation);
    std::optional<timespec> newAccess = timeFromStamp(access, fromStatx(state.st.stx_atime));
    std::optional<timespec> newWrite = timeFromStamp(write, fromStatx(state.st.stx_mtime));
    if (!newCreation || !newAccess || !newWrite) return ERROR_INVALID_PARAMETER;

    uint32_t wanted = in.attrFile & kDosBits;
    bool regular = S_ISREG(state.st.stx_mode);
    bool wantReadOnly = wanted & kAttribReadOnly;
    uint32_t oldBits = state.attributes & kDosBits;

    // user.DOSATTRIB changes only when a stored value changes, so a date-only
    // set leaves files without it as they were.
    bool creationChanges = !(creation.date == 0 && creation.time == 0) &&
                           (stampFromTime(*newCreation).date != stampFromTime(state.creation).date ||
                            stampFromTime(*newCreation).time != stampFromTime(state.creation).time);
    bool readOnlyChanges = wantReadOnly != bool(oldBits & kAttribReadOnly);
    // A regular file's read-only bit is left out of the comparison because its mode carries it.
    // For a directory the bit has to be stored, as readState looks at the write bit of regular
    // files only.
    bool needsStore = creationChanges || (wanted & ~kAttribReadOnly) != (oldBits & ~kAttribReadOnly) ||
                      (!regular && readOnlyChanges);
    if (needsStore && !state.xattrsSupported) return ERROR_EAS_NOT_SUPPORTED;
    // A file's read-only bit lives in its mode; it is stored as well where
    // the file system can, so SMB clients see it.
    bool writeAttrib = needsStore || (readOnlyChanges && state.xattrsSupported);

    Undo undo(file);
    mode_t mode = state.st.stx_mode & 07777;
    // Clearing read-only comes before the xattr write, which needs write permission. Mode 0444
    // becomes 0644: only the owner's bit returns.
    if (regular && !wantReadOnly && !(mode & S_IWUSR)) {
        if (int err = changeMode(file, mode | S_IWUSR)) return errorFromErrno(err);
        undo.mode(mode);
    }
    if (writeAttrib) {
        DosAttrib attrib = state.stored;
        // Stored bits outside the four settable ones survive the rewrite; the directory bit is
        // dropped and set again from the real file type.
        uint32_t keep = attrib.attributes ? (*attrib.attributes & ~kDosBits & ~kAttribDirectory) : 0;
        attrib.attributes = keep | wanted | (isDirectory(state.st) ? kAttribDirectory : 0);
        attrib.createTime = ntTimeFromTime(*newCreation);
        int err = setXattr(file, kDosAttribXattr, encodeDosAttrib(attrib));
        // Where the file system turns out to hold no xattrs, the mode alone
        // holds a file's read-only bit.
        if (err && !(err == ENOTSUP && !needsStore))
            return undo.fail(err == ENOTSUP ? ERROR_EAS_NOT_SUPPORTED : errorFromErrno(err));
        // Entered only after the write succeeded, so a failed write leaves nothing of its own to
        // undo. Without earlier bytes the undo removes the xattr.
        if (!err) undo.dosAttrib(state.rawAttrib);
    }
    // Setting read-only comes after the xattr write, which it would otherwise block. All three
    // write bits go, so 0664 becomes 0444.
    if (regular && wantReadOnly && (mode & 0222)) {
        if (int err = changeMode(file, mode & ~mode_t{0222})) return undo.fail(errorFromErrno(err));
        undo.mode(mode);
    }
    timespec times[2] = {*newAccess, *newWrite};
    // UTIME_OMIT makes the host keep that time exactly, where writing it back through a stamp
    // would lose its fraction of a second. If both are omitted the call is skipped.
    if (access.date == 0 && access.time == 0) times[0].tv_nsec = UTIME_OMIT;
    if (write.date == 0 && write.time == 0) times[1].tv_nsec = UTIME_OMIT;
    if (times[0].tv_nsec != UTIME_OMIT || times[1].tv_nsec != UTIME_OMIT) {
        // Times are the last step, so they need no undo entry of their own.
        if (int err = setTimes(file, times)) return undo.fail(errorFromErrno(err));
    }
    return NO_ERROR;
}

}  // namespace os2::dos
