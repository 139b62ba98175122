// The session ending from outside the program: a termination signal
// (SIGTERM, SIGHUP, SIGINT) or the loss of the host display. The program
// gets the system shut-down, as when the user closes the host window, so it
// can save and end. It still ends when it cannot or does not: at once when
// no queue takes the shut-down or a second signal comes, else once a grace
// period has passed on a queue that took it.
#pragma once

namespace os2::kernel {

// While the desktop runs, the termination signals whose handling is the
// host's default reach the loop through a self-pipe in the wait set; the
// program's own handlers stay.
void catchTerminationSignals();
void releaseTerminationSignals();

// Delivers the system shut-down for a session that `signal` ends; when the
// process must end without the program, it ends as `signal` ends it.
void endSession(int signal);

}  // namespace os2::kernel
