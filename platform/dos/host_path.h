// Lexical helpers for host paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os2::dos {

// Absolute (relative paths start at the host's current folder), with "."
// and ".." folded and repeated slashes removed; never touches the disk.
std::string normaliseHostPath(std::string_view path);

std::string joinHostPath(const std::string &root, const std::vector<std::string> &components);

}  // namespace os2::dos
