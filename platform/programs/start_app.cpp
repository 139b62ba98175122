// WinStartApp: host programs started directly (never through a shell),
// hidden, their end reported to the notify window with WM_APPTERMINATENOTIFY
// through the message loop's wait set. WinTerminateApp ends one.
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/handle_table.h"
#include "dos/drive_paths.h"
#include "kernel/wait_set.h"
#include "pmshl.h"
#include "pmwin.h"
#include "programs/command_line.h"

extern char **environ;

namespace os2::programs {
namespace {

struct RunningApp {
    pid_t pid = -1;
    int pidfd = -1;
    HWND notify = NULLHANDLE;
};

HandleTable<RunningApp> &apps() {
    static HandleTable<RunningApp> table(HandleKind::Application);
    return table;
}

bool isExecutableFile(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The name, then, for an .exe or .com name, the name without it.
std::vector<std::string> nameCandidates(const std::string &name) {
    std::vector<std::string> out{name};
    if (name.size() > 4) {
        std::string ext = name.substr(name.size() - 4);
        for (char &c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".exe" || ext == ".com") out.push_back(name.substr(0, name.size() - 4));
    }
    return out;
}

// The host program a PROGDETAILS executable names: a drive path, or a bare
// name looked up on PATH.
std::string findProgram(const std::string &executable) {
    bool hasFolder = executable.find_first_of("\\/") != std::string::npos ||
                     (executable.size() >= 2 && executable[1] == ':');
    if (hasFolder) {
        for (const std::string &candidate : nameCandidates(executable)) {
            std::string host = dos::hostPathFor(candidate);
            if (!host.empty() && isExecutableFile(host)) return host;
        }
        return {};
    }
    const char *path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (const std::string &candidate : nameCandidates(executable)) {
        size_t pos = 0;
        while (pos <= folders.size()) {
            size_t end = folders.find(':', pos);
            if (end == std::string_view::npos) end = folders.size();
            std::string folder(folders.substr(pos, end - pos));
            std::string host = (folder.empty() ? std::string(".") : folder) + "/" + candidate;
            if (isExecutableFile(host)) return host;
            pos = end + 1;
        }
    }
    return {};
}

// A full path on a mapped drive becomes the host path; anything else stays.
std::string translateArgument(const std::string &arg) {
    if (arg.size() >= 3 && std::isalpha(static_cast<unsigned char>(arg[0])) && arg[1] == ':' &&
        (arg[2] == '\\' || arg[2] == '/')) {
        std::string host = dos::hostPathFor(arg);
        if (!host.empty()) return host;
    }
    return arg;
}

// An OS/2 environment block: strings each ended by a NUL, then one more NUL.
std::vector<std::string> environmentBlock(const char *block) {
    std::vector<std::string> out;
    for (const char *p = block; *p; p += std::strlen(p) + 1) out.emplace_back(p);
    return out;
}

void onChildEnd(HAPP happ) {
    RunningApp *app = apps().get(happ);
    if (!app) return;
    siginfo_t info{};
    if (waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(app->pidfd), &info, WEXITED | WNOHANG) != 0 ||
        info.si_pid == 0)
        return;
    // A program ended by a signal counts as failed: 128 plus the signal.
    ULONG code = info.si_code == CLD_EXITED ? static_cast<ULONG>(info.si_status) : 128u + static_cast<ULONG>(info.si_status);
    HWND notify = app->notify;
    kernel::removeWaitFd(app->pidfd);
    close(app->pidfd);
    apps().remove(happ);
    if (notify) WinPostMsg(notify, WM_APPTERMINATENOTIFY, MPFROMLONG(happ), MPFROMLONG(code));
}

HAPP startApp(HWND hwndNotify, const PROGDETAILS &details, PCSZ pszParams, ULONG fbOptions) {
    if (!details.pszExecutable || !*details.pszExecutable || (fbOptions & ~ULONG{SAF_VALIDFLAGS})) return NULLHANDLE;
    std::string program = findProgram(details.pszExecutable);
    if (program.empty()) return NULLHANDLE;
    std::string folder = dos::hostPathFor(details.pszStartupDir && *details.pszStartupDir ? details.pszStartupDir : ".");
    struct stat st;
    if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return NULLHANDLE;

    const char *parameters = (fbOptions & SAF_INSTALLEDCMDLINE) ? details.pszParameters : pszParams;
    std::vector<std::string> args{program};
    for (std::string &arg : splitParameters(parameters ? parameters : "")) args.push_back(translateArgument(arg));
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStrings;
    std::vector<char *> envp;
    if (details.pszEnvironment) {
        envStrings = environmentBlock(details.pszEnvironment);
        for (std::string &e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Its own session, default signal handling and an empty signal mask:
    // the program does not share the terminal or the platform's settings.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(),
                         details.pszEnvironment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) return NULLHANDLE;

    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        // Without a descriptor its end could not be reported: stop it now.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return NULLHANDLE;
    }
    auto app = std::make_unique<RunningApp>();
    app->pid = pid;
    app->pidfd = pidfd;
    app->notify = hwndNotify;
    HAPP happ = apps().add(std::move(app));
    kernel::addWaitFd(pidfd, [happ] { onChildEnd(happ); });
    return happ;
}

// Waits up to ms for the program's end; true when it has ended.
bool waitForEnd(int pidfd, int ms) {
    pollfd end{pidfd, POLLIN, 0};
    return poll(&end, 1, ms) > 0;
}

// A program asked to end gets a moment to do so before it is killed; its
// session goes with it (it leads one of its own).
bool terminateApp(HAPP happ) {
    RunningApp *app = apps().get(happ);
    if (!app) return false;
    constexpr int kGraceMs = 1000;
    kill(-app->pid, SIGTERM);
    if (!waitForEnd(app->pidfd, kGraceMs)) {
        kill(-app->pid, SIGKILL);
        waitForEnd(app->pidfd, -1);
    }
    onChildEnd(happ);
    return true;
}

}  // namespace
}  // namespace os2::programs

extern "C" BOOL APIENTRY WinTerminateApp(HAPP happ) { return os2::programs::terminateApp(happ) ? TRUE : FALSE; }

extern "C" HAPP APIENTRY WinStartApp(HWND hwndNotify, PPROGDETAILS pDetails, PCSZ pszParams, PVOID Reserved,
                                     ULONG fbOptions) {
    if (!pDetails) return NULLHANDLE;
    return os2::programs::startApp(hwndNotify, *pDetails, pszParams, fbOptions);
}
