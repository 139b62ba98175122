// Reading a profile file and replacing it atomically: the new contents go
// to a temporary file in the same folder, which is then renamed over the
// old one, so a crash leaves the old file or the new one, never a mix.
#pragma once

#include <string>

#include "profiles/ini_format.h"

namespace os2::profiles {

enum class LoadResult { Loaded, Missing, Refused };

// Refused: the file exists but cannot be read or is no valid profile.
LoadResult loadProfileFile(const std::string &hostPath, IniContents &contents);

// False when the file could not be written; the old file then stands.
bool saveProfileFile(const std::string &hostPath, const IniContents &contents);

}  // namespace os2::profiles
