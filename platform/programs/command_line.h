// A parameter string split into arguments the way an OS/2 C runtime splits
// a command line: blanks (spaces, tabs) separate, double quotes group and
// are removed, everything else (backslashes included) is taken literally.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os2::programs {

std::vector<std::string> splitParameters(std::string_view parameters);

}  // namespace os2::programs
