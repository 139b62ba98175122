// One file-system object as the metadata calls reach it: by an open
// descriptor when there is one, else by its host path (links followed).
// Thin wrappers that return errno values.
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace os2::dos {

struct HostFile {
    std::string path;
    int fd = -1;
};

int statFile(const HostFile &file, struct statx &out);
// 0, or the errno; ENODATA when the xattr is missing.
int getXattr(const HostFile &file, const std::string &name, std::vector<uint8_t> &value);
int xattrSize(const HostFile &file, const std::string &name, size_t &size);
int setXattr(const HostFile &file, const std::string &name, const std::vector<uint8_t> &value);
int removeXattr(const HostFile &file, const std::string &name);
int listXattrs(const HostFile &file, std::vector<std::string> &names);
int changeMode(const HostFile &file, mode_t mode);
// Times: UTIME_OMIT in tv_nsec leaves one as it is.
int setTimes(const HostFile &file, const timespec times[2]);

}  // namespace os2::dos
