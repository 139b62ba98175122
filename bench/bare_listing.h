// The yardstick of the folder benchmarks: a folder read with readdir and
// every entry's statx, as a program that knows the host would do it.
#pragma once

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

// The number of entries read.
inline size_t listFolderBare(const std::string &folder) {
    DIR *dir = opendir(folder.c_str());
    if (!dir) return 0;
    size_t n = 0;
    while (dirent *e = readdir(dir)) {
        struct statx st;
        statx(dirfd(dir), e->d_name, 0, STATX_BASIC_STATS | STATX_BTIME, &st);
        benchmark::DoNotOptimize(st);
        ++n;
    }
    closedir(dir);
    return n;
}
