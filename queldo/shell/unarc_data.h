// The unarchiver database as the settings hold it: one block of an index,
// a 16-byte slot per entry (the offsets of its mask, program, file to
// extract and parameters) and an end slot, then the entries' strings. Read
// from the profile, so checked before use.
#pragma once

#define INCL_DOS
#include "os2.h"

// The default: "*.zip", "unzip.exe", "file_id.diz", "-C %f %i".
inline constexpr ULONG kDefaultUnarcSize = 69;
void buildDefaultUnarcData(PBYTE data);

// Whether a block read from outside can be used: each of the count
// entries' offsets names a string inside it, and it ends in a NUL, so that
// every string ends inside it.
bool unarcDataIsSound(const BYTE *data, ULONG size, ULONG count);

struct UnarchiverEntry {
    PCSZ mask, program, fileToExtract, parameters;
};

// Entry `index` of a sound block of more than `index` entries.
UnarchiverEntry unarchiverEntry(const BYTE *data, ULONG index);
