#include "kernel/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "kernel/message_loop.h"
#include "kernel/timers.h"
#include "kernel/wait_set_internal.h"

namespace os2::kernel {

namespace {

// Long enough to save a document, short enough that a session manager or a
// user waiting for the program is not kept waiting long.
constexpr ULONG kGracePeriodMs = 10000;

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr size_t kSignalCount = sizeof kTerminationSignals / sizeof kTerminationSignals[0];

int signalPipe[2] = {-1, -1};
bool caught[kSignalCount] = {};
volatile sig_atomic_t signalled = 0;

void setDefault(int signal) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
}

// Ends the process as `signal` would have without the platform.
[[noreturn]] void endLike(int signal) {
    setDefault(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // the host ignores it (SIGHUP under nohup)
}

void onTerminationSignal(int signal) {
    if (signalled) {
        // The second request ends the process at once; the signal stays
        // pending until this handler returns.
        setDefault(signal);
        raise(signal);
        return;
    }
    signalled = signal;
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &number, 1);  // one byte: never full
    errno = saved;
}

void onSignalPipe() {
    unsigned char number = 0;
    while (read(signalPipe[0], &number, 1) == 1) continue;
    if (number) endSession(number);
}

}  // namespace

void catchTerminationSignals() {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("os2platform: signal pipe");
        return;
    }
    signalled = 0;
    struct sigaction handler {};
    handler.sa_handler = onTerminationSignal;
    handler.sa_flags = SA_RESTART;
    sigemptyset(&handler.sa_mask);
    for (int signal : kTerminationSignals) sigaddset(&handler.sa_mask, signal);
    for (size_t i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        sigaction(kTerminationSignals[i], nullptr, &current);
        caught[i] = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (caught[i]) sigaction(kTerminationSignals[i], &handler, nullptr);
    }
    addWakeFd(signalPipe[0], onSignalPipe);
}

void releaseTerminationSignals() {
    if (signalPipe[0] < 0) return;
    for (size_t i = 0; i < kSignalCount; ++i)
        if (caught[i]) setDefault(kTerminationSignals[i]);
    removeWaitFd(signalPipe[0]);
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void endSession(int signal) {
    std::vector<MessageQueue *> told = deliverShutdown();
    if (told.empty()) endLike(signal);  // no loop can answer it
    for (MessageQueue *queue : told) startSystemTimer(*queue, kGracePeriodMs, [signal] { endLike(signal); });
}

}  // namespace os2::kernel
