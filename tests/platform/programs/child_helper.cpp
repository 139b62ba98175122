// Child program of the program-start tests. Usage:
//   programs_test_child OUTPUT EXIT [ARG...]
// writes its folder, whether its standard handles are /dev/null, and each
// ARG on a line of OUTPUT (relative to its folder), then exits with EXIT,
// or ends by SIGTERM when EXIT is "signal"; with "wait" it runs until a
// signal ends it, with "stubborn" it also ignores SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

static bool isDevNull(int fd) {
    struct stat a, b;
    return fstat(fd, &a) == 0 && stat("/dev/null", &b) == 0 && a.st_rdev == b.st_rdev && S_ISCHR(a.st_mode);
}

int main(int argc, char **argv) {
    if (argc < 3) return 99;
    FILE *out = std::fopen(argv[1], "w");
    if (!out) return 98;
    char cwd[4096];
    std::fprintf(out, "cwd=%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
    std::fprintf(out, "null=%d%d%d\n", isDevNull(0), isDevNull(1), isDevNull(2));
    for (int i = 3; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    if (std::strcmp(argv[2], "signal") == 0) raise(SIGTERM);
    if (std::strcmp(argv[2], "stubborn") == 0) signal(SIGTERM, SIG_IGN);
    if (std::strcmp(argv[2], "wait") == 0 || std::strcmp(argv[2], "stubborn") == 0)
        for (;;) pause();
    return std::atoi(argv[2]);
}
