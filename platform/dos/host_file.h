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
    // An open descriptor of the folder holding the object, with the object's
    // name in it: stat reaches it from there instead of walking the path.
    int folderFd = -1;
    std::string nameInFolder = {};
};

int statFile(const HostFile &file, struct statx &out);
// 0, or the errno; ENODATA when the xattr is missing. The first read is
// into `firstTry` bytes (the kernel clears that much even for a missing
// one); a larger value costs a size query and a second read.
int getXattr(const HostFile &file, const std::string &name, std::vector<uint8_t> &value, size_t firstTry = 4096);
int xattrSize(const HostFile &file, const std::string &name, size_t &size);
int setXattr(const HostFile &file, const std::string &name, const std::vector<uint8_t> &value);
int removeXattr(const HostFile &file, const std::string &name);
int listXattrs(const HostFile &file, std::vector<std::string> &names);
int changeMode(const HostFile &file, mode_t mode);
// Times: UTIME_OMIT in tv_nsec leaves one as it is.
int setTimes(const HostFile &file, const timespec times[2]);

}  // namespace os2::dos
