/*
 * Packs host times into 16-bit date and time words, unpacks them again, and shifts between the
 * 1970 and 1601 epochs. Both stamp directions go through the C library's local time, so they
 * depend on the process's time zone, while the NTTIME pair is plain arithmetic. One unpacking
 * helper serves validation and conversion alike.
 */
#include "dos/dos_time.h"

#include <optional>
#include <utility>

namespace os2::dos {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;
constexpr int64_t kNtEpochOffset = 11644473600LL;  // seconds from 1601 to 1970
constexpr int64_t kNtPerSecond = 10000000LL;

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

struct Fields {
    int year, month, day, hours, minutes, seconds;
};

// The date word holds 7 bits of year, 4 of month and 5 of day: 0x586F gives 44, 3 and 15, so 15
// March 2024. Nothing is range-checked here.
Fields dateFields(DosStamp s) {
    return Fields{kFirstYear + (s.date >> 9), (s.date >> 5) & 0x0F, s.date & 0x1F,
                  s.time >> 11, (s.time >> 5) & 0x3F, (s.time & 0x1F) * 2};
}

bool dateValid(USHORT date) {
    Fields f = dateFields(DosStamp{date, 0});
    return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= daysInMonth(f.year, f.month);
}

bool timeValid(USHORT time) {
    Fields f = dateFields(DosStamp{0, time});
    // The five-bit seconds field can unpack to 62, so 58 is the last valid step.
    return f.hours <= 23 && f.minutes <= 59 && f.seconds <= 58;
}

DosStamp convertToStamp(time_t seconds) {
    struct tm local {};
    if (!localtime_r(&seconds, &local) || local.tm_year + 1900 < kFirstYear)
        return DosStamp{static_cast<USHORT>((1 << 5) | 1), 0};
    if (local.tm_year + 1900 > kLastYear)
        return DosStamp{static_cast<USHORT>(((kLastYear - kFirstYear) << 9) | (12 << 5) | 31),
                        static_cast<USHORT>((23 << 11) | (59 << 5) | 29)};
    DosStamp s;
    s.date = static_cast<USHORT>(((local.tm_year + 1900 - kFirstYear) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    s.time = static_cast<USHORT>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return s;
}

}  // namespace

DosStamp stampFromTime(const timespec &t) {
    // A file's stamps, and the files of one folder, often share a second,
    // and the local time of each is worth converting once.
    thread_local std::optional<std::pair<time_t, DosStamp>> last;
    // The whole second is enough as a key because nanoseconds never reach a stamp.
    if (last && last->first == t.tv_sec) return last->second;
    DosStamp s = convertToStamp(t.tv_sec);
    last.emplace(t.tv_sec, s);
    return s;
}

bool stampIsValid(DosStamp stamp) {
    // A zero date word would fail dateValid with month 0, yet it has to pass because timeFromStamp
    // reads it as "not given".
    return (stamp.date == 0 || dateValid(stamp.date)) && (stamp.time == 0 || timeValid(stamp.time));
}

std::optional<timespec> timeFromStamp(DosStamp stamp, const timespec &current) {
    if (!stampIsValid(stamp)) return std::nullopt;
    if (stamp.date == 0 && stamp.time == 0) return current;
    if (stamp.date == 0) stamp.date = stampFromTime(current).date;
    Fields f = dateFields(stamp);
    struct tm local {};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hours;
    local.tm_min = f.minutes;
    local.tm_sec = f.seconds;
    // -1 lets mktime decide whether daylight saving applied on that date.
    local.tm_isdst = -1;
    time_t seconds = mktime(&local);
    if (seconds == static_cast<time_t>(-1)) return std::nullopt;
    return timespec{seconds, 0};
}

uint64_t ntTimeFromTime(const timespec &t) {
    int64_t seconds = static_cast<int64_t>(t.tv_sec) + kNtEpochOffset;
    // Moments before 1601 have no unsigned value and become 0; Unix time 0 becomes
    // 116444736000000000.
    if (seconds < 0) return 0;
    return static_cast<uint64_t>(seconds) * kNtPerSecond + static_cast<uint64_t>(t.tv_nsec / 100);
}

timespec timeFromNtTime(uint64_t nt) {
    int64_t seconds = static_cast<int64_t>(nt / kNtPerSecond) - kNtEpochOffset;
    long nanos = static_cast<long>(nt % kNtPerSecond) * 100;
    return timespec{static_cast<time_t>(seconds), nanos};
}

}  // namespace os2::dos
