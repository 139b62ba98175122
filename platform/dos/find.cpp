// DosFindFirst, DosFindNext, DosFindClose: folder listings in OS/2 form.
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "bsedos.h"
#include "bseerr.h"
#include "core/handle_table.h"
#include "dos/drive_paths.h"
#include "dos/ea_store.h"
#include "dos/file_status.h"
#include "dos/host_path.h"
#include "dos/name_mapping.h"
#include "dos/path_errors.h"
#include "dos/wildcard.h"

namespace os2::dos {
namespace {

// Hidden, system and folder entries are left out unless flAttribute names the bit. Read-only and
// archived are absent here, so such files are listed without being asked for.
constexpr ULONG kMayHaveBits = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;
constexpr ULONG kAttributeBits = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY | FILE_ARCHIVED;
constexpr size_t kFixed3 = offsetof(FILEFINDBUF3, achName);
constexpr size_t kFixed4 = offsetof(FILEFINDBUF4, achName);

struct Entry {
    std::string name;
    FILESTATUS3 status{};
    ULONG cbList = 0;
};

// One running listing: the folder stream, the filter and the entry that did not fit last time.
// DosFindFirst calls open() once, then fill(); DosFindNext calls fill() again on the same object.
// fill() pulls entries from next(), which filters by nameWanted() and then accept(), and write()
// lays them out. Level and attributes are fixed at construction, so later calls keep the record
// form of the first.
class Search {
public:
    // A root has no parent, so its listing starts past the "." and ".." stages.
    Search(std::string folder, std::string pattern, bool atRoot, ULONG attributes, ULONG level)
        : folder_(std::move(folder)), pattern_(std::move(pattern)), attributes_(attributes), level_(level),
          stage_(atRoot ? Stage::Listing : Stage::Dot) {}
    ~Search() {
        if (dir_) closedir(dir_);
    }
    // The destructor closes dir_; a copy would close the same stream twice.
    Search(const Search &) = delete;
    Search &operator=(const Search &) = delete;

    // Returns 0 or an errno. For a name without wildcards, single_ records that the exact spelling
    // exists on the host. nameWanted() then compares exactly, so a request for "foo" does not also
    // return a "Foo" beside it; otherwise case is ignored. The folder is scanned in both cases.
    int open() {
        if (!hasWildcards(pattern_)) {
            // One name: looked up directly, in any case.
            std::string exact = joinHostPath(folder_, {hostNameOf(pattern_)});
            struct stat st;
            if (lstat(exact.c_str(), &st) == 0) {
                single_ = pattern_;
            }
        }
        dir_ = opendir(folder_.c_str());
        return dir_ ? 0 : errno;
    }

    // Fills `buf` with up to `*count` entries.
    APIRET fill(uint8_t *buf, ULONG cbBuf, ULONG &count) {
        ULONG wanted = count;
        count = 0;
        size_t used = 0, previous = 0;
        while (count < wanted) {
            Entry entry;
            // An entry held back by an earlier call comes first; readdir has already moved past it
            // and would not return it again.
            if (pending_) {
                entry = std::move(*pending_);
                pending_.reset();
            } else if (!next(entry)) {
                break;
            }
            size_t fixed = level_ == FIL_QUERYEASIZE ? kFixed4 : kFixed3;
            size_t need = fixed + entry.name.size() + 1;
            // Records start on multiples of 4 from the buffer start. With 29 fixed bytes, "A.TXT"
            // needs 29 + 5 + 1 = 35 bytes, so the next record starts at 36 and the first one's
            // link is set to 36.
            size_t at = count == 0 ? 0 : (used + 3) & ~size_t{3};
            if (at + need > cbBuf) {
                pending_ = std::move(entry);
                break;
            }
            write(buf + at, entry);
            // A record's link is filled in when its successor is written, so the last one keeps
            // the 0 from write(), which ends the chain.
            if (count > 0) {
                ULONG offset = static_cast<ULONG>(at - previous);
                std::memcpy(buf + previous, &offset, sizeof offset);
            }
            previous = at;
            used = at + need;
            ++count;
        }
        if (count > 0) return NO_ERROR;
        return pending_ ? ERROR_BUFFER_OVERFLOW : ERROR_NO_MORE_FILES;
    }

private:
    enum class Stage { Dot, DotDot, Listing, Done };

    // Finds the next entry that passes the filters, or returns false at the end. The stage
    // advances before filtering, so a rejected "." or ".." is not tried again, and Done makes
    // further calls return false at once.
    bool next(Entry &entry) {
        while (stage_ != Stage::Done) {
            std::string name, host;
            bool inFolder = false;
            if (stage_ == Stage::Dot) {
                stage_ = Stage::DotDot;
                name = ".";
                host = folder_;
            } else if (stage_ == Stage::DotDot) {
                stage_ = Stage::Listing;
                name = "..";
                host = normaliseHostPath(folder_ + "/..");
            } else {
                dirent *d = dir_ ? readdir(dir_) : nullptr;
                if (!d) {
                    stage_ = Stage::Done;
                    return false;
                }
                name = d->d_name;
                // The host's own dot entries are dropped because the two earlier stages supply
                // them; in a root they must not appear.
                if (name == "." || name == "..") continue;
                host = folder_;
                if (host.back() != '/') host += '/';
                host += name;
                inFolder = true;
            }
            // The pattern and the caller see the OS/2 name.
            const std::string shown = inFolder ? os2NameOf(name) : name;
            if (!nameWanted(shown)) continue;
            HostFile file{std::move(host)};
            // Lets the status query reach the object through the open folder instead of walking
            // the whole path for each entry.
            if (inFolder) {
                file.folderFd = dirfd(dir_);
                file.nameInFolder = name;
            }
            if (accept(shown, name, file, entry)) return true;
        }
        return false;
    }

    bool nameWanted(const std::string &name) const {
        if (!hasWildcards(pattern_)) {
            if (single_) return name == *single_;
            return equalsIgnoringCase(name, pattern_);
        }
        return matchesPattern(pattern_, name);
    }

    // The low byte of attributes_ says what may appear, the next byte what must. With 0x1010,
    // folders (0x10) pass the first test and plain files fail the second, so folders alone are
    // listed. With 0, a folder fails the first test.
    bool accept(const std::string &shown, const std::string &hostName, const HostFile &file, Entry &entry) {
        // An entry that vanished since the folder was read is skipped.
        if (queryFileStatus(file, hostName, entry.status) != NO_ERROR) return false;
        ULONG a = entry.status.attrFile;
        ULONG mustHave = (attributes_ >> 8) & kAttributeBits;
        if (a & kMayHaveBits & ~attributes_) return false;
        if ((a & mustHave) != mustHave) return false;
        // A failed size query does not hide the entry; it is reported with 4, the size of a list
        // holding just its own length field.
        if (level_ == FIL_QUERYEASIZE && queryEaListSize(file, entry.cbList) != NO_ERROR) entry.cbList = 4;
        entry.name = shown;
        return true;
    }

    // The caller must have checked that the record fits. The name's length byte is at 28 and the
    // name at 29, or 32 and 33 when cbList comes between. memcpy is used because the caller's
    // buffer may have any alignment.
    void write(uint8_t *at, const Entry &entry) const {
        ULONG zero = 0;
        std::memcpy(at, &zero, 4);
        std::memcpy(at + 4, &entry.status, 24);  // dates, cbFile, cbFileAlloc, attrFile
        size_t pos = 28;
        if (level_ == FIL_QUERYEASIZE) {
            std::memcpy(at + pos, &entry.cbList, 4);
            pos += 4;
        }
        at[pos] = static_cast<uint8_t>(entry.name.size());
        std::memcpy(at + pos + 1, entry.name.c_str(), entry.name.size() + 1);
    }

    std::string folder_;
    std::string pattern_;
    ULONG attributes_;
    ULONG level_;
    Stage stage_;
    DIR *dir_ = nullptr;
    std::optional<std::string> single_;
    std::optional<Entry> pending_;
};

HandleTable<Search> &searches() {
    static HandleTable<Search> table(HandleKind::Search);
    return table;
}

// The one search behind HDIR_SYSTEM, kept outside the handle table; empty when none is running.
std::unique_ptr<Search> &systemSearch() {
    static std::unique_ptr<Search> search;
    return search;
}

Search *findSearch(HDIR hdir) { return hdir == HDIR_SYSTEM ? systemSearch().get() : searches().get(hdir); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace
}  // namespace os2::dos

using namespace os2::dos;

extern "C" APIRET APIENTRY DosFindFirst(PCSZ pszFileSpec, PHDIR phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                                        PULONG pcFileNames, ULONG ulInfoLevel) {
    if (!pszFileSpec || !phdir || !pfindbuf || !pcFileNames || *pcFileNames == 0) return ERROR_INVALID_PARAMETER;
    if (ulInfoLevel != FIL_STANDARD && ulInfoLevel != FIL_QUERYEASIZE) return ERROR_INVALID_LEVEL;
    HDIR hdir = *phdir;
    if (hdir != HDIR_CREATE && hdir != HDIR_SYSTEM && !searches().contains(hdir)) return ERROR_INVALID_HANDLE;

    std::string_view spec = pszFileSpec;
    // The scan for the last separator stops after a drive prefix. "C:\DOS\*.TXT" splits into
    // "C:\DOS\" and "*.TXT", while "C:*.TXT" gives "C:", which becomes "C:." below.
    size_t start = spec.size() >= 2 && spec[1] == ':' ? 2 : 0;
    size_t split = spec.size();
    while (split > start && !isSeparator(spec[split - 1])) --split;
    std::string folderSpec(spec.substr(0, split));
    std::string pattern(spec.substr(split));
    if (folderSpec.empty()) folderSpec = ".";
    else if (folderSpec.size() == 2 && start == 2) folderSpec += '.';
    if (pattern.empty()) return ERROR_NO_MORE_FILES;

    ResolvedPath folder;
    if (APIRET rc = resolveDrivePath(folderSpec, folder)) return rc;
    auto search = std::make_unique<Search>(folder.hostPath(), pattern, folder.isRoot(), flAttribute, ulInfoLevel);
    // What failed to open is the folder, not a file in it, so a not-found result is reported as a
    // missing path.
    if (int err = search->open()) {
        APIRET rc = pathError(folder, err);
        return rc == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : rc;
    }
    APIRET rc = search->fill(static_cast<uint8_t *>(pfindbuf), cbBuf, *pcFileNames);
    // A search already running under the given handle ends here, even when the new one found
    // nothing. The errors returned above leave it running.
    if (hdir == HDIR_SYSTEM) systemSearch().reset();
    else if (hdir != HDIR_CREATE) searches().remove(hdir);
    // The new search has no handle yet and is destroyed on return, so after a failure the caller
    // has nothing new to close.
    if (rc != NO_ERROR) return rc;
    if (hdir == HDIR_SYSTEM) {
        systemSearch() = std::move(search);
    } else {
        HDIR handle = searches().add(std::move(search));
        if (!handle) return ERROR_NO_MORE_SEARCH_HANDLES;
        *phdir = handle;
    }
    return NO_ERROR;
}

// Continues where the previous call stopped. After ERROR_BUFFER_OVERFLOW the caller can repeat the
// call with a larger buffer and gets the same entry.
extern "C" APIRET APIENTRY DosFindNext(HDIR hDir, PVOID pfindbuf, ULONG cbfindbuf, PULONG pcFilenames) {
    if (!pfindbuf || !pcFilenames || *pcFilenames == 0) return ERROR_INVALID_PARAMETER;
    Search *search = findSearch(hDir);
    if (!search) return ERROR_INVALID_HANDLE;
    return search->fill(static_cast<uint8_t *>(pfindbuf), cbfindbuf, *pcFilenames);
}

// Reaching the end of a listing does not close it; the search and its folder stream last until
// this call or until DosFindFirst replaces them. Closing the system search twice gives
// ERROR_INVALID_HANDLE.
extern "C" APIRET APIENTRY DosFindClose(HDIR hDir) {
    if (hDir == HDIR_SYSTEM) {
        if (!systemSearch()) return ERROR_INVALID_HANDLE;
        systemSearch().reset();
        return NO_ERROR;
    }
    return searches().remove(hDir) ? NO_ERROR : ERROR_INVALID_HANDLE;
}
