// Host names against OS/2 names. A Linux name may hold characters an OS/2
// name cannot; they appear in OS/2 names as the private-use characters of
// core/private_use_names.h, Samba's macOS-compatible table, so that no host
// name is ever a separator, a drive or a wildcard to an OS/2 program, and a
// Samba share shows the same names. Bytes that are no UTF-8 pass as they
// are in both directions.
#pragma once

#include <string>
#include <string_view>

namespace os2::dos {

// One component as the host spells it, as an OS/2 name.
std::string os2NameOf(std::string_view hostName);

// One component of an OS/2 name, as the host spells it.
std::string hostNameOf(std::string_view os2Name);

}  // namespace os2::dos
