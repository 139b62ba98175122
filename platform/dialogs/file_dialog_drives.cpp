/*
 * Works out which drives the dialog can show and which one it opens on, as a bit mask and a
 * zero-based index. The mapped drives set the limit: a drive list in the record can narrow them
 * but not add to them. Names from the record pass through one parser, whose -1 marks a bad name
 * and fails the mask's range check.
 */
#include "dialogs/file_dialog_drives.h"

#include <cctype>
#include <string>

#include "dialogs/file_dialog_lists.h"

namespace os2::dialogs {

namespace {

// "D", "d:" and "D:\\" name D:; -1 for anything else.
int driveOf(const std::string &name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return -1;
    if (name.size() > 1 && name[1] != ':') return -1;
    if (name.size() > 2 && !(name.size() == 3 && (name[2] == '\\' || name[2] == '/'))) return -1;
    // "d:\\" gives 'D' - 'A' = 3, the bit number used in the mask.
    return std::toupper(static_cast<unsigned char>(name[0])) - 'A';
}

}  // namespace

LONG chooseDrives(const FILEDLG &r, DriveChoice &out) {
    ULONG current = 0, mapped = 0;
    DosQueryCurrentDisk(&current, &mapped);
    out.offered = mapped;
    if (r.papszIDriveList) {
        out.offered = 0;
        for (const std::string &name : recordStrings(r.papszIDriveList)) {
            const int drive = driveOf(name);
            if (drive < 0) return FDS_ERR_INVALID_DRIVE;
            // A well-formed name of an unmapped drive is dropped, not refused: with A: and C:
            // mapped (mask 5), the list "C:", "D:" leaves 4.
            out.offered |= mapped & (1u << drive);
        }
    }
    if (out.offered == 0) return FDS_ERR_INVALID_DRIVE;
    if (r.pszIDrive && *r.pszIDrive) {
        out.start = driveOf(r.pszIDrive);
        return out.offers(out.start) ? FDS_SUCCESSFUL : FDS_ERR_INVALID_DRIVE;
    }
    out.start = static_cast<int>(current) - 1;
    // DosQueryCurrentDisk counts from 1, so C: arrives as 3 and becomes 2. If that drive is not
    // offered, the lowest offered one is taken; the mask is known to be non-zero here.
    for (int d = 0; !out.offers(out.start) && d < 26; ++d) out.start = d;
    return FDS_SUCCESSFUL;
}

bool driveReady(int drive) {
    FSALLOCATE info;
    return DosQueryFSInfo(static_cast<ULONG>(drive + 1), FSIL_ALLOC, &info, sizeof info) == NO_ERROR;
}

}  // namespace os2::dialogs
