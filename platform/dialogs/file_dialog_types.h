// The file types of files, as their .TYPE extended attribute names them,
// for the file dialog's type filter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os2.h"

namespace os2::dialogs {

// Reads .TYPE values into one buffer kept between files, so filling a long
// file list costs no allocation per file.
class FileTypeReader {
public:
    // The types listed in the .TYPE of the file at `drivePath`: the
    // ASCII entries of a multi-value (EAT_MVMT) value, or one ASCII value.
    // None when the file has no .TYPE or it cannot be read.
    std::vector<std::string> typesOf(const std::string &drivePath);
    bool hasType(const std::string &drivePath, const std::string &type);

private:
    std::vector<uint8_t> buffer_;
};

// The types of a .TYPE value (with its leading type word).
std::vector<std::string> typesInValue(const uint8_t *value, size_t size);

}  // namespace os2::dialogs
