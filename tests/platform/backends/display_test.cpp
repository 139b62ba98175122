// A PM program on the SDL backend under a real X server (Xvfb): when the
// display goes away, or SIGTERM or SIGHUP comes, the program gets the system
// shut-down and ends normally, without spinning. The waits below are only
// guards against a program that never ends, not measurements.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "x_display.h"

namespace {

using namespace xdisplay;

// Tells a program that waits for messages from one that spins for a while after its display has
// gone and then still ends normally.
constexpr double kMostCpuSeconds = 5.0;

TEST(HostDisplay, TheProgramGetsTheShutDownWhenTheDisplayGoesOrASignalComes) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << kXvfb << " is not installed";
    enum class Ending { displayGoes, terminate, hangUp };
    const struct {
        const char *name;
        Ending ending;
    } cases[] = {{"the X server ends", Ending::displayGoes},
                 {"SIGTERM", Ending::terminate},
                 {"SIGHUP", Ending::hangUp}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        XServer server;
        ASSERT_TRUE(server.start());
        // Declared after the server and so destroyed first: a program still running is killed
        // before its display is taken away.
        Program program;
        ASSERT_TRUE(program.start(server.display)) << program.errors();
        // A program that fell back to running without a display would not notice the server
        // ending, and the first case would prove nothing.
        EXPECT_EQ(program.errors().find("running headless"), std::string::npos) << program.errors();
        switch (c.ending) {
            case Ending::displayGoes: server.stop(); break;
            case Ending::terminate: kill(program.pid, SIGTERM); break;
            case Ending::hangUp: kill(program.pid, SIGHUP); break;
        }
        int status = 0;
        double cpuSeconds = 0;
        ASSERT_TRUE(program.waitForEnd(status, cpuSeconds)) << "still running; " << program.errors();
        // WIFEXITED rules out death by the signal itself: the program must have left its loop and
        // returned 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "; " << program.errors();
        EXPECT_EQ(program.said, "ready\nquit\n") << program.errors();
        EXPECT_LT(cpuSeconds, kMostCpuSeconds);
    }
}

// The alarms ring the X server's bell: no audio device is opened, so a
// machine without sound prints no errors and no sound server leaves its
// folder in the user's TMPDIR.
TEST(HostDisplay, AlarmsRingTheDisplaysBellWithoutOpeningAudio) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << kXvfb << " is not installed";
    char tmp[] = "/tmp/display_alarm_XXXXXX";
    ASSERT_TRUE(mkdtemp(tmp));
    XServer server;
    ASSERT_TRUE(server.start());
    Program program;
    ASSERT_TRUE(program.start(server.display, "alarm", tmp)) << program.errors();
    kill(program.pid, SIGTERM);
    int status = 0;
    double cpuSeconds = 0;
    ASSERT_TRUE(program.waitForEnd(status, cpuSeconds)) << program.errors();
    // Nothing of a sound library, nor the terminal's bell.
    for (const char *sign : {"ALSA", "pulse", "audio", "\a"})
        EXPECT_EQ(program.errors().find(sign), std::string::npos) << sign << " in: " << program.errors();
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(tmp)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{});
    std::filesystem::remove_all(tmp);
}

}  // namespace
