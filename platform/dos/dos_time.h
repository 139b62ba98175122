// OS/2 FDATE/FTIME words (local time, two-second steps, 1980 to 2107) and
// Windows NTTIME values (100 ns units since 1601-01-01 UTC) against host time.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "os2def.h"

namespace os2::dos {

struct DosStamp {
    USHORT date = 0;
    USHORT time = 0;
};

// Times before 1980-01-01 00:00:00 local show as that moment, times after
// 2107-12-31 23:59:58 as that one; seconds round down to an even number.
DosStamp stampFromTime(const timespec &t);

// The moment a stamp names, or nullopt when a word is not a valid date or
// time. Used for level-1 sets: a zero date and a zero time leave the stamp
// as it was; a zero date alone keeps the current date with the new time.
std::optional<timespec> timeFromStamp(DosStamp stamp, const timespec &current);
bool stampIsValid(DosStamp stamp);

uint64_t ntTimeFromTime(const timespec &t);
timespec timeFromNtTime(uint64_t nt);

}  // namespace os2::dos
