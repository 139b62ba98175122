/*
 * Carries out metadata calls on a HostFile and turns the -1 and errno convention into a returned
 * errno, with 0 for success. An open descriptor takes precedence over the path, and statFile can
 * also go through a folder descriptor. The two reads of variable length, getXattr and listXattrs,
 * try a buffer first and ask for the size when it is too small. No state is kept between calls.
 */
#include "dos/host_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>

namespace os2::dos {
namespace {

// Takes the call's return value directly, so errno is read before another call can change it.
int result(long rc) { return rc < 0 ? errno : 0; }

}  // namespace

// Asks for the creation time as well; a file system may not supply it, and out.stx_mask tells
// which fields are filled. The empty name with AT_EMPTY_PATH means the descriptor itself.
int statFile(const HostFile &file, struct statx &out) {
    unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    if (file.fd >= 0) return result(statx(file.fd, "", AT_EMPTY_PATH, mask, &out));
    if (file.folderFd >= 0) return result(statx(file.folderFd, file.nameInFolder.c_str(), 0, mask, &out));
    return result(statx(AT_FDCWD, file.path.c_str(), 0, mask, &out));
}

// A zero-length read reports the size without copying. The size can be out of date by the next
// call, and is left unset on error.
int xattrSize(const HostFile &file, const std::string &name, size_t &size) {
    ssize_t n = file.fd >= 0 ? fgetxattr(file.fd, name.c_str(), nullptr, 0) : getxattr(file.path.c_str(), name.c_str(), nullptr, 0);
    if (n < 0) return errno;
    size = static_cast<size_t>(n);
    return 0;
}

// With firstTry 100 and a value of 300 bytes, the first read fails with ERANGE, the size query
// gives 300, and the second reads into `value` itself. Four failed rounds end in ERANGE, so a
// value that keeps growing cannot hold the caller. After an error the contents of `value` mean
// nothing.
int getXattr(const HostFile &file, const std::string &name, std::vector<uint8_t> &value, size_t firstTry) {
    // Most values are small: one call into a buffer of firstTry bytes (on the
    // stack when that is small, so a missing value costs no allocation); the
    // size query only for larger ones, and again if a value grew meanwhile.
    constexpr size_t kOnStack = 256;
    size_t size = firstTry;
    for (int attempt = 0; attempt < 4; ++attempt) {
        uint8_t small[kOnStack];
        const bool onStack = size <= kOnStack;
        if (!onStack) value.resize(size);
        uint8_t *buffer = onStack ? small : value.data();
        ssize_t n = file.fd >= 0 ? fgetxattr(file.fd, name.c_str(), buffer, size)
                                 : getxattr(file.path.c_str(), name.c_str(), buffer, size);
        if (n >= 0) {
            if (onStack)
                value.assign(small, small + n);
            else
                value.resize(static_cast<size_t>(n));
            return 0;
        }
        if (errno != ERANGE) return errno;
        if (int err = xattrSize(file, name, size)) return err;
    }
    return ERANGE;
}

// Flags of 0 create the attribute or replace an existing one.
int setXattr(const HostFile &file, const std::string &name, const std::vector<uint8_t> &value) {
    if (file.fd >= 0) return result(fsetxattr(file.fd, name.c_str(), value.data(), value.size(), 0));
    return result(setxattr(file.path.c_str(), name.c_str(), value.data(), value.size(), 0));
}

int removeXattr(const HostFile &file, const std::string &name) {
    if (file.fd >= 0) return result(fremovexattr(file.fd, name.c_str()));
    return result(removexattr(file.path.c_str(), name.c_str()));
}

int listXattrs(const HostFile &file, std::vector<std::string> &names) {
    names.clear();
    // Most files have a few names: one call into a buffer on the stack; the
    // size query only for long lists, and again if the list grew meanwhile.
    char small[4096];
    std::vector<char> large;
    char *buffer = small;
    size_t size = sizeof small;
    for (int attempt = 0; attempt < 4; ++attempt) {
        ssize_t n = file.fd >= 0 ? flistxattr(file.fd, buffer, size) : listxattr(file.path.c_str(), buffer, size);
        if (n < 0) {
            if (errno != ERANGE) return errno;
            ssize_t needed = file.fd >= 0 ? flistxattr(file.fd, nullptr, 0) : listxattr(file.path.c_str(), nullptr, 0);
            if (needed < 0) return errno;
            // The extra byte keeps the size above zero if the list has become empty; a size of 0
            // would be another size query.
            large.resize(static_cast<size_t>(needed) + 1);
            buffer = large.data();
            size = large.size();
            continue;
        }
        // The kernel returns names one after another, each ended by a zero byte. For "user.a" and
        // "user.b" n is 14, and the names start at 0 and 7.
        for (size_t pos = 0; pos < static_cast<size_t>(n);) {
            size_t length = strnlen(buffer + pos, static_cast<size_t>(n) - pos);
            if (length) names.emplace_back(buffer + pos, length);
            pos += length + 1;
        }
        return 0;
    }
    return ERANGE;
}

int changeMode(const HostFile &file, mode_t mode) {
    if (file.fd >= 0) return result(fchmod(file.fd, mode));
    return result(chmod(file.path.c_str(), mode));
}

// times[0] is the access time and times[1] the modification time.
int setTimes(const HostFile &file, const timespec times[2]) {
    if (file.fd >= 0) return result(futimens(file.fd, times));
    return result(utimensat(AT_FDCWD, file.path.c_str(), times, 0));
}

}  // namespace os2::dos
