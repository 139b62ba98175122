/*
 * Probes drives and splits a typed path into the folder to enter and the name to choose there. The
 * drive check makes a ready drive the default one and records whether its file system is HPFS,
 * while the path step rewrites its block in place and then sets the current folder. Both answer 0
 * for success.
 */
#include "browse/path_services.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "shell/mask_match.h"

namespace {

// Ids of the creation and last-access date lines, which only HPFS keeps.
constexpr ULONG kCreationLineId = 115;
constexpr ULONG kLastAccessLineId = 116;

// Drives count from 1 in either case: 'C' (67 - 64) and 'c' (99 - 96) both give 3.
ULONG driveNumber(CHAR letter) { return letter <= 'Z' ? static_cast<ULONG>(letter - 64) : static_cast<ULONG>(letter - 96); }

bool driveIsReady(ULONG drive) {
    BYTE volume[128];
    // Without this, an empty drive would raise the system's own error popup before the caller can
    // ask about a retry.
    DosError(FERR_DISABLEHARDERR);
    APIRET rc = DosQueryFSInfo(drive, FSIL_VOLSER, volume, sizeof volume);
    DosError(FERR_ENABLEHARDERR);
    return rc == NO_ERROR || rc == ERROR_NO_VOLUME_LABEL;
}

}  // namespace

// Giving up answers 1 with the default disk and isHPFS untouched.
int checkDrive(HWND owner, CHAR letter, BOOL *isHPFS) {
    ULONG drive = driveNumber(letter);
    while (!driveIsReady(drive)) {
        ULONG answer = WinMessageBox(HWND_DESKTOP, owner, "The selected drive is not ready!", nullptr, 0,
                                     MB_RETRYCANCEL | MB_ERROR | MB_MOVEABLE);
        if (answer != MBID_RETRY) return 1;
    }
    DosSetDefaultDisk(drive);
    *isHPFS = isHpfsDrive(letter);
    if (owner != HWND_DESKTOP) {
        WinShowWindow(WinWindowFromID(owner, kCreationLineId), *isHPFS);
        WinShowWindow(WinWindowFromID(owner, kLastAccessLineId), *isHPFS);
    }
    return 0;
}

int isHpfsDrive(CHAR letter) {
    const char device[3] = {letter, ':', '\0'};
    union {
        FSQBUFFER2 info;
        BYTE bytes[512];
    } buffer;
    ULONG cb = sizeof buffer;
    if (DosQueryFSAttach(device, 0, FSAIL_QUERYNAME, &buffer.info, &cb) != NO_ERROR) return 0;
    // The driver's name follows the four length words and the device name.
    const char *driver = reinterpret_cast<const char *>(buffer.bytes) + 4 * sizeof(USHORT) + buffer.info.cbName + 1;
    return std::strcmp(driver, "HPFS") == 0 ? 1 : 0;
}

BOOL isFullPathOnMappedDrive(PCSZ path) {
    const auto letter = static_cast<unsigned char>(path[0]);
    if (!std::isalpha(letter) || path[1] != ':' || path[2] != '\\' || std::strlen(path) >= kTextSize) return FALSE;
    ULONG drive = 0, map = 0;
    DosQueryCurrentDisk(&drive, &map);
    // Bit 0 of the map is drive A, hence the 1 taken off.
    return (map & (1UL << (driveNumber(static_cast<CHAR>(letter)) - 1))) != 0;
}

int enterPath(CurPath *curPath) {
    char *dir = curPath->dir;
    if (!std::isalpha(static_cast<unsigned char>(dir[0])) || dir[1] != ':') return 1;
    curPath->status.attrFile = FILE_DIRECTORY;
    if (dir[2] != '\\') {
        size_t length = std::strlen(dir);
        if (length + 1 >= kTextSize) return 1;  // no room for the root's backslash
        // "C:foo" has length 5: the 4 bytes "foo" and its terminator move up, giving "C:\foo".
        std::memmove(dir + 3, dir + 2, length - 1);
        dir[2] = '\\';
    }
    char *last = std::strrchr(dir, '\\');
    if (dir[3] != '\0') {
        if (hasWildcards(last + 1)) {
            curPath->status.attrFile = 0;
        } else if (last[1] == '\0') {
            *last = '\0';
            last = std::strrchr(dir, '\\');
        } else {
            FILESTATUS3 status;
            if (DosQueryPathInfo(dir, FIL_STANDARD, &status, sizeof status) != NO_ERROR) return 1;
            std::memcpy(&curPath->status, &status, sizeof status);
        }
    }
    if (curPath->status.attrFile & FILE_DIRECTORY) {
        std::strcpy(curPath->name, "\\");
    } else {
        std::snprintf(curPath->name, kTextSize, "%s", last + 1);
        // The root keeps its backslash: "C:\a.txt" leaves "C:\", but "C:\dir\a.txt" leaves
        // "C:\dir". The name must be copied out before this cut.
        last[last == dir + 2 ? 1 : 0] = '\0';
    }
    return DosSetCurrentDir(dir) == NO_ERROR ? 0 : 1;
}
