// A real X server for the display tests (Xvfb on a display it picks) and
// a test program run on it through the SDL backend, its output read
// through a pipe. The waits are only guards against a program that never
// ends, not measurements.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace xdisplay {


constexpr const char *kXvfb = "/usr/bin/Xvfb";
constexpr int kGuardMs = 20000;

// Reads what `fd` has until `wanted` is in `text`, the writer closes it or
// the guard passes.
inline bool readUntil(int fd, std::string &text, const std::string &wanted) {
    char buffer[256];
    while (text.find(wanted) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kGuardMs) <= 0) return false;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// Starts a program with the termination signals at their default and none
// blocked, whatever the test runner inherited.
inline pid_t spawn(const std::vector<std::string> &args, posix_spawn_file_actions_t *actions, char *const *env) {
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, argv[0], actions, &attributes, argv.data(), env) == 0;
    posix_spawnattr_destroy(&attributes);
    return started ? pid : -1;
}

// An X server on a display it picks itself.
struct XServer {
    pid_t pid = -1;
    std::string display;

    bool start() {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid = spawn({kXvfb, "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp"}, &actions, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        std::string number;
        bool told = pid > 0 && readUntil(ready[0], number, "\n");
        close(ready[0]);
        display = ":" + number.substr(0, number.find('\n'));
        return told;
    }
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~XServer() { stop(); }
};

// The test program, its output read through a pipe, its errors kept in a file.
struct Program {
    pid_t pid = -1;
    int output = -1;
    int input = -1;  // the program's standard input
    std::string said;
    std::string errorFile;

    // `tmp`, when given, is the program's TMPDIR, with no runtime folder.
    std::string child = DISPLAY_CHILD;
    std::string desktop = "320x240";  // OS2_DESKTOP
    std::string ready = "ready\n";   // what the program says once its loop runs

    bool start(const std::string &display, const std::string &argument = "", const std::string &tmp = "") {
        char name[] = "/tmp/display_child_errors_XXXXXX";
        int errors = mkstemp(name);
        if (errors < 0) return false;
        close(errors);
        errorFile = name;
        std::vector<std::string> env;
        for (char **e = environ; *e; ++e) {
            std::string entry = *e;
            for (const char *dropped : {"DISPLAY=", "WAYLAND_DISPLAY=", "OS2_BACKEND=", "OS2_DESKTOP=", "LSAN_OPTIONS=",
                                        "TMPDIR=", "XDG_RUNTIME_DIR="})
                if (entry.rfind(dropped, 0) == 0) entry.clear();
            if (!entry.empty()) env.push_back(entry);
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("OS2_BACKEND=sdl");
        env.push_back("OS2_DESKTOP=" + desktop);
        env.push_back("LSAN_OPTIONS=suppressions=" LEAK_SUPPRESSIONS);
        if (!tmp.empty()) env.push_back("TMPDIR=" + tmp);
        std::vector<char *> envp;
        for (std::string &e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2], in[2];
        if (pipe2(out, O_CLOEXEC) != 0) return false;
        if (pipe2(in, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_APPEND, 0);
        std::vector<std::string> args = {child};
        if (!argument.empty()) args.push_back(argument);
        pid = spawn(args, &actions, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(in[0]);
        output = out[0];
        input = in[1];
        return pid > 0 && readUntil(output, said, ready);
    }

    // Waits, within the guard, for the program to end; answers its status
    // and the processor time it used, or false when it did not end.
    bool waitForEnd(int &status, double &cpuSeconds) {
        int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (pidfd < 0) return false;
        pollfd p{pidfd, POLLIN, 0};
        const bool ended = poll(&p, 1, kGuardMs) == 1;
        close(pidfd);
        if (!ended) return false;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) return false;
        pid = -1;
        cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        readUntil(output, said, "quit\n");
        return true;
    }

    // Writes a line to the program; then waits, within the guard, for
    // `wanted` in what it says.
    bool ask(const std::string &line, const std::string &wanted) {
        const std::string text = line + "\n";
        if (write(input, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
        return readUntil(output, said, wanted);
    }
    // Waits for `wanted` after what was said up to `from`.
    bool waitFor(const std::string &wanted, size_t from = 0) {
        std::string rest = said.substr(std::min(from, said.size()));
        const bool found = readUntil(output, rest, wanted);
        said = said.substr(0, std::min(from, said.size())) + rest;
        return found;
    }

    std::string errors() const {
        std::ifstream in(errorFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ~Program() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0) close(output);
        if (input >= 0) close(input);
        if (!errorFile.empty()) unlink(errorFile.c_str());
    }
};

}  // namespace xdisplay
