// A stand-in for a user's import program, started by the program under
// test in its work folder. The first argument says what it does:
//   args OUT WORD...      writes each word on a line of OUT, exits 0
//   exit N                writes nothing, exits N
//   empty OUT             leaves OUT empty, exits 0
//   link OUT TARGET       leaves OUT as a symbolic link to TARGET, exits 0
//   readonly OUT WORD     writes WORD to OUT and makes it read-only, exits 0
//   wait GO OUT WORD      writes its process id to GO.pid, waits until GO
//                         exists, then writes WORD to OUT, exits 0
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "exit" && argc == 3) return std::atoi(argv[2]);
    if (mode == "empty" && argc == 3) return std::ofstream(argv[2]) ? 0 : 1;
    if (mode == "link" && argc == 4) return symlink(argv[3], argv[2]) == 0 ? 0 : 1;
    if (mode == "readonly" && argc == 4) {
        std::ofstream(argv[2]) << argv[3];
        return chmod(argv[2], 0444) == 0 ? 0 : 1;
    }
    if (mode == "args" && argc >= 3) {
        std::ofstream out(argv[2], std::ios::binary);
        for (int i = 3; i < argc; ++i) out << argv[i] << (i + 1 < argc ? "\r\n" : "");
        return out ? 0 : 1;
    }
    if (mode == "wait" && argc == 5) {
        std::ofstream(std::string(argv[2]) + ".pid") << getpid();
        while (access(argv[2], F_OK) != 0) usleep(1000);
        std::ofstream(argv[3]) << argv[4];
        return 0;
    }
    std::fprintf(stderr, "import_helper: unknown use\n");
    return 2;
}
