// The drives the file dialog offers: the mapped ones, or those of the
// record's drive list, and the drive it starts on.
#pragma once

#include "os2.h"

namespace os2::dialogs {

struct DriveChoice {
    ULONG offered = 0;  // bit n: drive 'A' + n
    int start = 0;      // 0 is A:

    bool offers(int drive) const { return drive >= 0 && drive < 26 && (offered & (1u << drive)); }
};

// FDS_SUCCESSFUL, or FDS_ERR_INVALID_DRIVE when a drive name is not a letter
// with an optional colon, pszIDrive is not offered, or nothing is left.
LONG chooseDrives(const FILEDLG &r, DriveChoice &out);

// Whether the drive answers a file-system query; 0 is A:.
bool driveReady(int drive);

}  // namespace os2::dialogs
