/*
 * Loads a profile from disk in one piece and saves it by replacement. A save writes a complete
 * temporary file, flushes it and renames it over the target, so a reader opening the path finds
 * either the old contents or the new. A failure before or at the rename removes the temporary file
 * and leaves the target as it was.
 */
#include "profiles/profile_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace os2::profiles {
namespace {

bool writeAll(int fd, const std::vector<uint8_t> &bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried, and a short one continues from where it stopped.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file a link points to is replaced, not the link.
std::string realTarget(const std::string &path) {
    char resolved[PATH_MAX];
    // Resolution fails for a file that does not exist yet, and the path is then used as given.
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string folderOf(const std::string &path) {
    size_t slash = path.rfind('/');
    // "/a/b.ini" gives "/a", "/b.ini" gives "/" and "b.ini" gives ".".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

LoadResult loadProfileFile(const std::string &hostPath, IniContents &contents) {
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the S_ISREG test then
    // refuses it.
    int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? LoadResult::Missing : LoadResult::Refused;
    struct stat st;
    std::vector<uint8_t> bytes;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < 0x7FFFFFFF;
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            // Reaching the end early means the file shrank after fstat, so it is refused.
            if (n <= 0) ok = false;
            else done += static_cast<size_t>(n);
        }
    }
    close(fd);
    if (!ok) return LoadResult::Refused;
    auto parsed = parseIni(bytes);
    if (!parsed) return LoadResult::Refused;
    // The caller's contents change only on success.
    contents = std::move(*parsed);
    return LoadResult::Loaded;
}

bool saveProfileFile(const std::string &hostPath, const IniContents &contents) {
    std::string target = realTarget(hostPath);
    // Keeping the temporary file in the target's folder keeps the rename within one filesystem.
    std::string temp = target + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat old;
    mode_t mode = stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0;
    if (mode == 0) {
        // The umask can be read only by setting it, so it is restored at once.
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = fchmod(fd, mode) == 0 && writeAll(fd, serialiseIni(contents)) && fsync(fd) == 0;
    // Placing close first ensures that it runs even after an earlier failure.
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable. Failure here is ignored, as the new file
    // is already in place.
    int dir = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace os2::profiles
