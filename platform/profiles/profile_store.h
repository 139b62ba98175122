// Open profiles of the process. A file opened twice is one profile with
// two handles; its changes reach the disk when its last handle closes, or
// at once for the user and system profiles, which are never closed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "profiles/ini_format.h"

namespace os2::profiles {

struct Profile {
    std::string hostPath;
    IniContents contents;
    bool writable = true;  // false: the file is not a valid profile; never written
    bool dirty = false;
    bool flushOnWrite = false;
    int handles = 0;

    const IniApplication *application(std::string_view name) const;
    const IniKey *key(std::string_view app, std::string_view key) const;
    bool put(std::string_view app, std::string_view key, std::span<const uint8_t> value);
    bool removeKey(std::string_view app, std::string_view key);
    bool removeApplication(std::string_view app);
    bool flush();
};

// nullptr when the file is no valid profile or its folder is missing.
std::shared_ptr<Profile> openProfile(const std::string &hostPath);

// $XDG_CONFIG_HOME/os2platform/os2.ini and os2sys.ini (~/.config by default).
Profile &userProfile();
Profile &systemProfile();

}  // namespace os2::profiles
