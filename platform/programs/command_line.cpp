/*
 * Scans the text once, gathering an argument until a blank outside quotes or the end of the text
 * completes it.
 */
#include "programs/command_line.h"

namespace os2::programs {

std::vector<std::string> splitParameters(std::string_view parameters) {
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false, quoted = false;
    for (char c : parameters) {
        // Quotes may open inside an argument: a"b c"d gives the one argument ab cd.
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;  // "" is an empty argument
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) args.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) args.push_back(std::move(current));
    return args;
}

}  // namespace os2::programs
