// The yardsticks of the folder benchmarks: a folder read with readdir and
// every entry's statx, as a program that knows the host would do it; and
// the same with every entry's user.DOSATTRIB read, the calls a listing of
// OS/2 attributes needs.
#pragma once

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>

// The number of entries read.
inline size_t listFolderBare(const std::string &folder, bool withAttributes = false) {
    DIR *dir = opendir(folder.c_str());
    if (!dir) return 0;
    size_t n = 0;
    while (dirent *e = readdir(dir)) {
        struct statx st;
        statx(dirfd(dir), e->d_name, 0, STATX_BASIC_STATS | STATX_BTIME, &st);
        benchmark::DoNotOptimize(st);
        if (withAttributes) {
            const std::string path = folder + "/" + e->d_name;
            char attrib[128];
            benchmark::DoNotOptimize(getxattr(path.c_str(), "user.DOSATTRIB", attrib, sizeof attrib));
        }
        ++n;
    }
    closedir(dir);
    return n;
}
