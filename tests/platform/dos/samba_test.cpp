// Interoperation with Samba: a private smbd on a loopback port serves a
// temporary share with "store dos attributes"; smbclient must see the
// attributes and creation time written here, and attributes it sets must
// read back here.
#include <arpa/inet.h>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "drive_fixture.h"

using namespace os2test;

namespace {

// Runs a private smbd for each test and checks that smbclient and the Dos calls agree about one
// file. The fixture places the share and the server's own folders under the test's temporary
// drive, writes a configuration that names them, forks the server and polls its port until it
// answers. A test then touches the same file once through the D: path and once through an
// smbclient command, whose printed text is the only thing it can examine. Without the programs,
// without root, or when the server does not answer in time, the test skips instead of failing.
bool onPath(const char *program) { return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0; }

// Port 0 in the zeroed address makes bind choose a free port, and getsockname reads back which
// one. The socket is closed before returning because smbd has to bind that port itself. The result
// is -1 when either call fails.
int freeLoopbackPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = -1;
    if (bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

// A completed connect is proof enough that the server listens; no SMB traffic is exchanged before
// the socket closes.
bool accepts(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

class Samba : public DriveD {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so these checks come before anything is created.
        // TearDown still runs after a skip, which is why it tests `server` and `root` before
        // undoing anything.
        if (!onPath("smbd") || !onPath("smbclient")) GTEST_SKIP() << "smbd or smbclient is not installed (packages samba, smbclient)";
        if (geteuid() != 0) GTEST_SKIP() << "smbd needs root to serve the share";
        DriveD::SetUp();
        std::filesystem::create_directories(host("share"));
        for (const char *d : {"private", "lock", "state", "cache", "pid", "ncalrpc"})
            std::filesystem::create_directories(host(std::string("samba/") + d));
        port = freeLoopbackPort();
        config = host("samba/smb.conf");
        std::string s = host("samba/");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the child can read it. Guest access lets smbclient connect without a
        // password, and "force user" makes the guest act as root, who owns the files the tests
        // create.
        std::ofstream(config) << "[global]\n  server role = standalone server\n  map to guest = Bad User\n"
                              << "  private dir = " << s << "private\n  lock directory = " << s << "lock\n"
                              << "  state directory = " << s << "state\n  cache directory = " << s << "cache\n"
                              << "  pid directory = " << s << "pid\n  ncalrpc dir = " << s << "ncalrpc\n"
                              << "  log file = " << s << "log.%m\n  interfaces = lo\n  bind interfaces only = yes\n"
                              << "  smb ports = " << port << "\n  disable netbios = yes\n  load printers = no\n"
                              << "  printcap name = /dev/null\n  disable spoolss = yes\n  store dos attributes = yes\n"
                              << "[share]\n  path = " << host("share") << "\n  read only = no\n  guest ok = yes\n"
                              << "  force user = root\n";
        server = fork();
        if (server == 0) {
            // Its own session: smbd signals its whole process group on the way out.
            setsid();
            // Running in the foreground keeps smbd in this very process, so the pid from fork is
            // the one TearDown signals and waits for.
            execlp("smbd", "smbd", "--foreground", "--no-process-group", ("--configfile=" + config).c_str(), nullptr);
            // Reached only when the exec fails. _exit ends the child without running the test
            // program's exit handlers or flushing its copied output buffers.
            _exit(127);
        }
        // Waits at most 200 times 50 ms, about ten seconds, and stops as soon as a connection
        // succeeds.
        for (int i = 0; i < 200 && !accepts(port); ++i) usleep(50000);
        if (!accepts(port)) GTEST_SKIP() << "smbd did not start; see " << s << "log.smbd";
    }
    void TearDown() override {
        // The test matters because kill with pid -1 would signal every process it may reach, and
        // -1 is the value after an early skip or a failed fork. Waiting for the child ensures it
        // is gone before the base class tears down the drive.
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        if (!root.empty()) DriveD::TearDown();
    }

    // The commands go between single quotes for the shell, so they must not contain one
    // themselves. Error output is merged in, which lets a failed assertion show why the client
    // failed.
    std::string smbclient(const std::string &commands) {
        std::string line = "smbclient //127.0.0.1/share -p " + std::to_string(port) + " -N -s " + config + " -c '" +
                           commands + "' 2>&1";
        std::string out;
        FILE *p = popen(line.c_str(), "r");
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        if (p) pclose(p);
        return out;
    }

    pid_t server = -1;
    int port = 0;
    std::string config;
};

}  // namespace

TEST_F(Samba, ClientsSeeAttributesAndCreationTimeWrittenHere) {
    writeFile("share/report.txt", "data");
    FILESTATUS3 s;
    ASSERT_EQ(DosQueryPathInfo("share\\report.txt", FIL_STANDARD, &s, sizeof s), NO_ERROR);
    s.attrFile = FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
    s.fdateCreation = fdate(2001, 2, 3);
    s.ftimeCreation = ftime(4, 5, 6);
    ASSERT_EQ(DosSetPathInfo("share\\report.txt", FIL_STANDARD, &s, sizeof s, 0), NO_ERROR);

    std::string info = smbclient("allinfo report.txt");
    // The number is hexadecimal: hidden 2, system 4 and archived 20 add up to 26.
    EXPECT_NE(info.find("attributes: HSA (26)"), std::string::npos) << info;
    size_t created = info.find("create_time:");
    ASSERT_NE(created, std::string::npos) << info;
    // Only the creation line is kept, so that another timestamp in the output cannot satisfy the
    // checks. Month and time are matched apart, which leaves the spacing of the day between them
    // open.
    std::string line = info.substr(created, info.find('\n', created) - created);
    EXPECT_NE(line.find("Feb"), std::string::npos) << line;
    EXPECT_NE(line.find("04:05:06 2001"), std::string::npos) << line;
}

TEST_F(Samba, AttributesSetByAClientReadBackHere) {
    writeFile("share/client.txt", "data");
    std::string out = smbclient("setmode client.txt +hs");
    FILESTATUS3 s;
    ASSERT_EQ(DosQueryPathInfo("share\\client.txt", FIL_STANDARD, &s, sizeof s), NO_ERROR);
    // The client adds two bits to whatever the file already had, so the others, such as archived,
    // are masked out.
    EXPECT_EQ(s.attrFile & (FILE_HIDDEN | FILE_SYSTEM), ULONG{FILE_HIDDEN | FILE_SYSTEM}) << out;
}
