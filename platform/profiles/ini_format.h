// The OS/2 binary INI file, read and written byte for byte. Layout, all
// little-endian, offsets from the file start, 0 ending a list:
//   header       {0xFFFFFFFF, first application, file size, 0, 0}
//   application  {next application, first key, 0, name length x2 (16-bit,
//                 NUL included), name offset}
//   key          {next key, 0, name length x2, name offset,
//                 value length x2, value offset}
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace os2::profiles {

struct IniKey {
    std::string name;
    std::vector<uint8_t> value;
};

struct IniApplication {
    std::string name;
    std::vector<IniKey> keys;
};

using IniContents = std::vector<IniApplication>;

// nullopt for anything that is not a well-formed profile: bad header, a size
// that disagrees with the file, offsets or lengths outside it, unterminated
// names, lists that loop.
std::optional<IniContents> parseIni(std::span<const uint8_t> file);

// Applications, then each one's keys, each record followed by its strings.
// Names and values must be under 64 KB (the caller checks).
std::vector<uint8_t> serialiseIni(const IniContents &contents);

}  // namespace os2::profiles
