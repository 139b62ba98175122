// The items a save can write, as dialog 400's mask names them, and the
// date and time words of FILESTATUS3 each stamp item stands for.
#pragma once

#define INCL_DOS
#include "os2.h"

enum SaveItem : ULONG {
    kArchived = 0x0001,
    kHidden = 0x0002,
    kReadOnly = 0x0004,
    kSystem = 0x0008,
    kSubject = 0x0010,
    kKeyphrases = 0x0020,
    kComments = 0x0040,
    kWriteTime = 0x0080,
    kWriteDate = 0x0100,
    kCreationTime = 0x0200,
    kCreationDate = 0x0400,
    kAccessTime = 0x0800,
    kAccessDate = 0x1000,
};
inline constexpr ULONG kStatusItems = 0x1F8F;
inline constexpr ULONG kStampItems = 0x1F80;

// Each attribute item and the FILESTATUS3 bit it stands for.
struct AttributeItemBit {
    ULONG item, bit;
};

inline constexpr AttributeItemBit kAttributeItemBits[] = {
    {kArchived, FILE_ARCHIVED}, {kHidden, FILE_HIDDEN}, {kReadOnly, FILE_READONLY}, {kSystem, FILE_SYSTEM}};

// One date-and-time pair of FILESTATUS3 and its two items.
struct StampPair {
    ULONG timeItem, dateItem;
    FDATE FILESTATUS3::*date;
    FTIME FILESTATUS3::*time;
};

inline constexpr StampPair kStampPairs[] = {
    {kWriteTime, kWriteDate, &FILESTATUS3::fdateLastWrite, &FILESTATUS3::ftimeLastWrite},
    {kCreationTime, kCreationDate, &FILESTATUS3::fdateCreation, &FILESTATUS3::ftimeCreation},
    {kAccessTime, kAccessDate, &FILESTATUS3::fdateLastAccess, &FILESTATUS3::ftimeLastAccess},
};

// A status write that clears the read-only attribute goes before the
// extended attributes, which a read-only file refuses; any other goes
// after them, so that setting it does not keep them out.
inline bool clearsReadOnly(ULONG fileAttributes, ULONG written) {
    return (fileAttributes & FILE_READONLY) && !(written & FILE_READONLY);
}
