/*
 * Keeps profiles in memory as lists of applications with their keys, read once from disk and
 * written back whole. A change marks the profile dirty, and flush() clears that mark only after a
 * successful save. The user and system profiles load on first use and flush at each change; others
 * are shared through a map of open files and wait for a flush by their user.
 */
#include "profiles/profile_store.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sys/stat.h>

#include "profiles/profile_file.h"

namespace os2::profiles {
namespace {

constexpr size_t kMaxLength = 0xFFFF;  // 16-bit lengths in the file, NUL included for names

// Weak references let a profile die with its last handle; an expired entry stays until the same
// path is opened again.
std::map<std::string, std::weak_ptr<Profile>> &openFiles() {
    static std::map<std::string, std::weak_ptr<Profile>> map;
    return map;
}

std::string configFolder() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, and so is an empty HOME below.
    if (xdg && *xdg == '/') return std::string(xdg) + "/os2platform";
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/os2platform";
}

Profile loadShared(const std::string &fileName) {
    Profile p;
    std::string folder = configFolder();
    p.hostPath = folder + "/" + fileName;
    p.flushOnWrite = true;
    LoadResult result = loadProfileFile(p.hostPath, p.contents);
    // A missing file gives an empty profile that may be written; a refused one must not be
    // overwritten.
    p.writable = result != LoadResult::Refused;
    return p;
}

// The NUL counts, so the longest name has 65534 characters.
bool validName(std::string_view name) { return name.size() + 1 <= kMaxLength && name.find('\0') == std::string_view::npos; }

}  // namespace

// The result points into contents, so a later put or remove can invalidate it.
const IniApplication *Profile::application(std::string_view name) const {
    auto it = std::find_if(contents.begin(), contents.end(), [&](const IniApplication &a) { return a.name == name; });
    return it == contents.end() ? nullptr : &*it;
}

const IniKey *Profile::key(std::string_view app, std::string_view name) const {
    const IniApplication *a = application(app);
    if (!a) return nullptr;
    auto it = std::find_if(a->keys.begin(), a->keys.end(), [&](const IniKey &k) { return k.name == name; });
    return it == a->keys.end() ? nullptr : &*it;
}

// The checks come before the first insertion, so a rejected call changes nothing. A failed save
// also returns false, but the change stays in memory and the profile stays dirty for a later
// flush.
bool Profile::put(std::string_view app, std::string_view name, std::span<const uint8_t> value) {
    if (!writable || !validName(app) || !validName(name) || value.size() > kMaxLength) return false;
    auto a = std::find_if(contents.begin(), contents.end(), [&](const IniApplication &x) { return x.name == app; });
    if (a == contents.end()) a = contents.insert(contents.end(), IniApplication{std::string(app), {}});
    auto k = std::find_if(a->keys.begin(), a->keys.end(), [&](const IniKey &x) { return x.name == name; });
    if (k == a->keys.end()) k = a->keys.insert(a->keys.end(), IniKey{std::string(name), {}});
    k->value.assign(value.begin(), value.end());
    dirty = true;
    return !flushOnWrite || flush();
}

bool Profile::removeKey(std::string_view app, std::string_view name) {
    if (!writable) return false;
    auto a = std::find_if(contents.begin(), contents.end(), [&](const IniApplication &x) { return x.name == app; });
    if (a == contents.end()) return true;
    std::erase_if(a->keys, [&](const IniKey &k) { return k.name == name; });
    if (a->keys.empty()) contents.erase(a);  // an application lives only while it has keys
    dirty = true;
    return !flushOnWrite || flush();
}

bool Profile::removeApplication(std::string_view app) {
    if (!writable) return false;
    std::erase_if(contents, [&](const IniApplication &a) { return a.name == app; });
    dirty = true;
    return !flushOnWrite || flush();
}

bool Profile::flush() {
    if (!dirty) return true;
    if (!writable) return false;
    if (flushOnWrite) {
        std::string folder = configFolder();
        // mkdir makes one level at a time, so the parent comes first. Its results are ignored
        // because the folders usually exist; the save below decides success.
        mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
        mkdir(folder.c_str(), 0700);
    }
    if (!saveProfileFile(hostPath, contents)) return false;
    dirty = false;
    return true;
}

std::shared_ptr<Profile> openProfile(const std::string &hostPath) {
    auto &map = openFiles();
    if (auto it = map.find(hostPath); it != map.end()) {
        if (auto shared = it->second.lock()) return shared;
    }
    size_t slash = hostPath.rfind('/');
    struct stat st;
    // For /a.ini the slash is at 0, and the folder tested is / instead of an empty path.
    if (slash == std::string::npos || stat(hostPath.substr(0, slash ? slash : 1).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    auto profile = std::make_shared<Profile>();
    profile->hostPath = hostPath;
    if (loadProfileFile(hostPath, profile->contents) == LoadResult::Refused) return nullptr;
    map[hostPath] = profile;
    return profile;
}

Profile &userProfile() {
    static Profile profile = loadShared("os2.ini");
    return profile;
}

Profile &systemProfile() {
    static Profile profile = loadShared("os2sys.ini");
    return profile;
}

}  // namespace os2::profiles
