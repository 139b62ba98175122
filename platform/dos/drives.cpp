// Current drive and folders, file-system names and volume information.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "bsedos.h"
#include "bseerr.h"
#include "dos/drive_paths.h"
#include "dos/drive_table.h"
#include "dos/name_mapping.h"
#include "dos/path_errors.h"
#include "dos/recent_status.h"

namespace os2::dos {
namespace {

// Drive number of the API (0 = current, 1 = A) to a table index.
int driveIndex(ULONG disknum) { return disknum == 0 ? driveTable().currentDrive() : static_cast<int>(disknum) - 1; }

// A root that answers "no such xattr" keeps xattrs; one that refuses the
// question does not.
bool keepsExtendedAttributes(const std::string &root) {
    char probe;
    // The one-byte buffer is enough because only the outcome counts: a longer value fails with
    // ERANGE, a missing one with ENODATA, and both mean the root takes xattrs. Only ENOTSUP gives
    // false.
    return getxattr(root.c_str(), "user.os2platform.probe", &probe, sizeof probe) >= 0 || errno != ENOTSUP;
}

}  // namespace
}  // namespace os2::dos

using namespace os2::dos;

extern "C" APIRET APIENTRY DosQueryCurrentDisk(PULONG pdisknum, PULONG plogical) {
    if (!pdisknum || !plogical) return ERROR_INVALID_PARAMETER;
    *pdisknum = static_cast<ULONG>(driveTable().currentDrive() + 1);
    *plogical = driveTable().logicalMap();
    return NO_ERROR;
}

// Takes 1 for A, so 3 selects table index 2, drive C. Unlike driveIndex, 0 is refused here, and it
// is tested first so that index -1 never reaches the table.
extern "C" APIRET APIENTRY DosSetDefaultDisk(ULONG disknum) {
    forgetRecentStatus();  // the same relative path may name another file
    int index = static_cast<int>(disknum) - 1;
    if (disknum == 0 || !driveTable().drive(index)) return ERROR_INVALID_DRIVE;
    driveTable().setCurrentDrive(index);
    return NO_ERROR;
}

// Builds the folder without drive letter or leading backslash. Components SRC and LIB, if
// os2NameOf leaves them as they are, give "SRC\LIB": 7 characters, so 8 bytes with the terminator.
// A drive at its root gives an empty string and needs 1 byte.
extern "C" APIRET APIENTRY DosQueryCurrentDir(ULONG disknum, PBYTE pBuf, PULONG pcbBuf) {
    if (!pcbBuf) return ERROR_INVALID_PARAMETER;
    const Drive *d = driveTable().drive(driveIndex(disknum));
    if (!d) return ERROR_INVALID_DRIVE;
    std::string path;
    for (size_t i = 0; i < d->currentDir.size(); ++i) {
        if (i) path += '\\';
        path += os2NameOf(d->currentDir[i]);
    }
    // A null buffer works as a size query: it ends in the same error as a short one, with the
    // needed size in *pcbBuf. On success *pcbBuf keeps the caller's value.
    if (!pBuf || *pcbBuf < path.size() + 1) {
        *pcbBuf = static_cast<ULONG>(path.size() + 1);
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memcpy(pBuf, path.c_str(), path.size() + 1);
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosSetCurrentDir(PCSZ pszDir) {
    forgetRecentStatus();  // the same relative path may name another file
    if (!pszDir) return ERROR_INVALID_PARAMETER;
    ResolvedPath resolved;
    if (APIRET rc = resolveDrivePath(pszDir, resolved)) return rc;
    std::string host = resolved.hostPath();
    struct stat st;
    if (stat(host.c_str(), &st) != 0) {
        APIRET rc = pathError(resolved, errno);
        // A missing last component is a missing folder here, so "file not found" becomes "path not
        // found"; other codes pass through.
        return rc == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : rc;
    }
    if (!S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
    // Search permission is asked for now, since a folder without it could be made current but no
    // name below it could be reached.
    if (access(host.c_str(), X_OK) != 0) return pathError(resolved, errno);
    // Only the folder of the drive named in the path changes; the current drive stays. Every check
    // comes before this line, so a failed call leaves the old folder in place.
    driveTable().drive(resolved.drive)->currentDir = resolved.components;
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosQueryFSAttach(PCSZ pszDeviceName, ULONG ulOrdinal, ULONG ulFSAInfoLevel,
                                            PFSQBUFFER2 pfsqb, PULONG pcbBuffLength) {
    if (!pcbBuffLength || !pfsqb) return ERROR_INVALID_PARAMETER;
    if (ulFSAInfoLevel != FSAIL_QUERYNAME) return ERROR_INVALID_LEVEL;
    if (!pszDeviceName || !std::isalpha(static_cast<unsigned char>(pszDeviceName[0])) || pszDeviceName[1] != ':' ||
        pszDeviceName[2] != '\0')
        return ERROR_INVALID_DRIVE;
    int index = std::toupper(static_cast<unsigned char>(pszDeviceName[0])) - 'A';
    const Drive *d = driveTable().drive(index);
    if (!d) return ERROR_INVALID_DRIVE;
    if (APIRET rc = driveReady(index)) return rc;

    char name[3] = {static_cast<char>('A' + index), ':', '\0'};
    const char *fsd = keepsExtendedAttributes(d->root) ? "HPFS" : "FAT";
    size_t cbName = 2, cbFsd = std::strlen(fsd);
    // Four 16-bit words, then two strings with their terminators. For "C:" and "HPFS" that is 8 +
    // 2 + 1 + 4 + 1 = 16 bytes, with "FAT" 15. The length words leave the terminators out.
    size_t need = 8 + cbName + 1 + cbFsd + 1;
    if (*pcbBuffLength < need) {
        *pcbBuffLength = static_cast<ULONG>(need);
        return ERROR_BUFFER_OVERFLOW;
    }
    uint8_t *out = reinterpret_cast<uint8_t *>(pfsqb);
    USHORT words[4] = {FSAT_LOCALDRV, static_cast<USHORT>(cbName), static_cast<USHORT>(cbFsd), 0};
    std::memcpy(out, words, sizeof words);
    std::memcpy(out + 8, name, cbName + 1);
    // The second string starts right behind the first one's terminator, at byte 11, so it is
    // placed by computed offset on the raw bytes.
    std::memcpy(out + 8 + cbName + 1, fsd, cbFsd + 1);
    *pcbBuffLength = static_cast<ULONG>(need);
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosQueryFSInfo(ULONG disknum, ULONG infolevel, PVOID pBuf, ULONG cbBuf) {
    if (!pBuf) return ERROR_INVALID_PARAMETER;
    int index = driveIndex(disknum);
    const Drive *d = driveTable().drive(index);
    if (!d) return ERROR_INVALID_DRIVE;
    if (APIRET rc = driveReady(index)) return rc;
    struct statvfs vfs;
    if (statvfs(d->root.c_str(), &vfs) != 0) return ERROR_NOT_READY;

    if (infolevel == FSIL_ALLOC) {
        if (cbBuf < sizeof(FSALLOCATE)) return ERROR_BUFFER_OVERFLOW;
        // Counts are 32-bit: larger volumes report bigger allocation units.
        uint64_t unit = std::max<uint64_t>(vfs.f_frsize, 512);
        uint64_t units = vfs.f_blocks * (vfs.f_frsize ? vfs.f_frsize : 512) / unit;
        // f_bavail counts the blocks an unprivileged user may still take, so space reserved for
        // root is not reported as free.
        uint64_t avail = vfs.f_bavail * (vfs.f_frsize ? vfs.f_frsize : 512) / unit;
        // Doubling the unit while halving both counts keeps the volume size, apart from rounding
        // down. With 4096-byte blocks, 2^33 units take two passes and end as 2^31 units of 16384
        // bytes, which is 32 sectors each.
        while (units > 0xFFFFFFFFu) {
            unit *= 2;
            units /= 2;
            avail /= 2;
        }
        FSALLOCATE info{};
        info.idFileSystem = 0;
        info.cSectorUnit = static_cast<ULONG>(unit / 512);
        info.cUnit = static_cast<ULONG>(units);
        info.cUnitAvail = static_cast<ULONG>(avail);
        info.cbSector = 512;
        std::memcpy(pBuf, &info, sizeof info);
        return NO_ERROR;
    }
    if (infolevel == FSIL_VOLSER) {
        if (cbBuf < sizeof(FSINFO)) return ERROR_BUFFER_OVERFLOW;
        FSINFO info{};
        // The upper half of the file system id is folded into the lower, so both take part in the
        // 32-bit serial number. It is copied over the four bytes that start at fdateCreation.
        ULONG serial = static_cast<ULONG>(vfs.f_fsid ^ (static_cast<uint64_t>(vfs.f_fsid) >> 32));
        std::memcpy(&info.fdateCreation, &serial, sizeof serial);
        info.vol.cch = 0;
        std::memcpy(pBuf, &info, sizeof info);
        return NO_ERROR;
    }
    // The level is judged last, so an unmapped or unready drive is reported before an unknown
    // level.
    return ERROR_INVALID_LEVEL;
}

extern "C" APIRET APIENTRY DosError(ULONG error) {
    if (error & ~ULONG{FERR_ENABLEHARDERR | FERR_DISABLEEXCEPTION}) return ERROR_INVALID_PARAMETER;
    // Failures always come back as return codes: there are no hard-error
    // pop-ups to switch on or off.
    return NO_ERROR;
}
