// DosScanEnv, DosQuerySysInfo, DosSleep, DosGetDateTime, DosQueryCp.
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sched.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include "bsedos.h"
#include "bseerr.h"
#include "dos/drive_table.h"
#include "dos/recent_status.h"

namespace os2::dos {
namespace {

constexpr ULONG kVersionMajor = 20;
constexpr ULONG kVersionMinor = 45;
constexpr ULONG kProcessCodePage = 1208;
// The upper bound DosQuerySysInfo accepts. An index within it that has no case in systemValue
// reads as 0.
constexpr ULONG kLastIndex = QSV_FOREGROUND_PROCESS;

// Saturates instead of wrapping: 8 GiB is reported as 0xFFFFFFFF, where a plain cast would give 0.
ULONG clamp32(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<ULONG>(v); }

ULONG systemValue(ULONG index) {
    struct sysinfo si {};
    switch (index) {
    case QSV_MAX_PATH_LENGTH: return CCHMAXPATH;
    case QSV_MAX_TEXT_SESSIONS:
    case QSV_MAX_PM_SESSIONS: return 16;
    case QSV_MAX_VDM_SESSIONS: return 0;
    case QSV_BOOT_DRIVE: {
        auto found = driveTable().locate("/");
        // The table counts drives from 0 and the answer from 1, so index 2 gives 3. An empty
        // remainder means that "/" is itself the root of the drive found; otherwise the answer is
        // 3.
        return found && found->second.empty() ? static_cast<ULONG>(found->first + 1) : 3;
    }
    case QSV_DYN_PRI_VARIATION: return 1;
    case QSV_MAX_WAIT: return 3;
    case QSV_MIN_SLICE: return 32;
    case QSV_MAX_SLICE: return 248;
    case QSV_PAGE_SIZE: return static_cast<ULONG>(sysconf(_SC_PAGESIZE));
    case QSV_VERSION_MAJOR: return kVersionMajor;
    case QSV_VERSION_MINOR: return kVersionMinor;
    case QSV_VERSION_REVISION: return 0;
    case QSV_MS_COUNT: {
        timespec t{};
        clock_gettime(CLOCK_BOOTTIME, &t);
        // Keeps the low 32 bits, so the count starts again from 0 after about 49.7 days.
        // CLOCK_BOOTTIME also counts the time spent suspended.
        return static_cast<ULONG>(static_cast<uint64_t>(t.tv_sec) * 1000 + static_cast<uint64_t>(t.tv_nsec) / 1000000);
    }
    case QSV_TIME_LOW: return static_cast<ULONG>(static_cast<uint64_t>(time(nullptr)));
    case QSV_TIME_HIGH: return static_cast<ULONG>(static_cast<uint64_t>(time(nullptr)) >> 32);
    case QSV_TOTPHYSMEM:
        sysinfo(&si);
        // sysinfo counts in blocks of mem_unit bytes; the product is formed in 64 bits so that
        // clamp32 sees the true size.
        return clamp32(static_cast<uint64_t>(si.totalram) * si.mem_unit);
    case QSV_TOTRESMEM: return 0;
    case QSV_TOTAVAILMEM:
    case QSV_MAXPRMEM:
    case QSV_MAXSHMEM:
        sysinfo(&si);
        return clamp32((static_cast<uint64_t>(si.freeram) + si.bufferram) * si.mem_unit);
    case QSV_TIMER_INTERVAL: return 310;  // tenths of a millisecond
    case QSV_MAX_COMP_LENGTH: return CCHMAXPATHCOMP - 1;
    case QSV_FOREGROUND_FS_SESSION: return 1;
    case QSV_FOREGROUND_PROCESS: return static_cast<ULONG>(getpid());
    default: return 0;
    }
}

}  // namespace
}  // namespace os2::dos

using namespace os2::dos;

extern "C" APIRET APIENTRY DosScanEnv(PCSZ pszName, PCSZ *ppszValue) {
    if (!pszName || !ppszValue) return ERROR_INVALID_PARAMETER;
    // The value points into the process environment. The caller must not free it, and a later
    // change of that variable may invalidate it.
    const char *value = std::getenv(pszName);
    if (!value) return ERROR_ENVVAR_NOT_FOUND;
    *ppszValue = value;
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosQuerySysInfo(ULONG iStart, ULONG iLast, PVOID pBuf, ULONG cbBuf) {
    if (!pBuf || iStart < 1 || iLast < iStart || iLast > kLastIndex) return ERROR_INVALID_PARAMETER;
    // The range check above comes first, so the difference cannot wrap. Indexes 5 to 7 need room
    // for three values, and index 5 lands in out[0].
    if (cbBuf < (iLast - iStart + 1) * sizeof(ULONG)) return ERROR_BUFFER_OVERFLOW;
    ULONG *out = static_cast<ULONG *>(pBuf);
    for (ULONG i = iStart; i <= iLast; ++i) out[i - iStart] = systemValue(i);
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosSleep(ULONG msec) {
    forgetRecentStatus();  // others may change files meanwhile
    // A zero sleep only gives up the rest of the time slice.
    if (msec == 0) {
        sched_yield();
        return NO_ERROR;
    }
    timespec left{static_cast<time_t>(msec / 1000), static_cast<long>(msec % 1000) * 1000000L};
    // nanosleep stores the time still to wait in `left`, so a signal resumes the wait and does not
    // restart it. A sleep of 1500 ms starts as 1 s and 500000000 ns.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosGetDateTime(PDATETIME pdt) {
    if (!pdt) return ERROR_INVALID_PARAMETER;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    if (!localtime_r(&now.tv_sec, &local)) return ERROR_INVALID_PARAMETER;
    pdt->hours = static_cast<UCHAR>(local.tm_hour);
    pdt->minutes = static_cast<UCHAR>(local.tm_min);
    pdt->seconds = static_cast<UCHAR>(local.tm_sec);
    pdt->hundredths = static_cast<UCHAR>(now.tv_nsec / 10000000);
    pdt->day = static_cast<UCHAR>(local.tm_mday);
    pdt->month = static_cast<UCHAR>(local.tm_mon + 1);
    pdt->year = static_cast<USHORT>(local.tm_year + 1900);
    // tm_gmtoff is seconds east of UTC, while this field is minutes west: an offset of 3600
    // becomes -60.
    pdt->timezone = static_cast<SHORT>(-local.tm_gmtoff / 60);
    pdt->weekday = static_cast<UCHAR>(local.tm_wday);
    return NO_ERROR;
}

extern "C" APIRET APIENTRY DosQueryCp(ULONG cb, PULONG arCP, PULONG pcCP) {
    if (!arCP || !pcCP) return ERROR_INVALID_PARAMETER;
    *pcCP = 0;
    // The count is already 0 here, so a caller with too small a list does not read a stale one. On
    // success it is in bytes, not entries.
    if (cb < sizeof(ULONG)) return ERROR_CPLIST_TOO_SMALL;
    arCP[0] = kProcessCodePage;
    *pcCP = sizeof(ULONG);
    return NO_ERROR;
}
