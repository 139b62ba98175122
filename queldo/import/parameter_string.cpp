/*
 * Builds a program's command line in one pass over the parameter string: plain characters are
 * copied, and % codes give way to values that insertValue checks and quotes.
 */
#include "import/parameter_string.h"

#include <cctype>
#include <cstring>
#include <string>

#include "shell/current_folder.h"

namespace {

// Taken as unsigned, so that bytes from 0x80 up, as in accented names, do not count as control
// characters.
bool isUnsafe(unsigned char c) { return c == '"' || c < 0x20 || c == 0x7F; }

// One inserted value, quoted when it holds a blank; false when it is unsafe.
bool insertValue(std::string &line, const std::string &value) {
    for (unsigned char c : value)
        if (isUnsafe(c)) return false;
    // A folder C:\My Data goes in as "C:\My Data", quotes included.
    const bool quote = value.find(' ') != std::string::npos;
    if (quote) line += '"';
    line += value;
    if (quote) line += '"';
    return true;
}

}  // namespace

Expansion expandParameters(PCSZ parameters, const ParameterValues &values, CHAR (&out)[kCommandLineSize]) {
    out[0] = '\0';
    std::string line;
    for (PCSZ at = parameters; *at; ++at) {
        if (*at != '%') {
            line += *at;
            continue;
        }
        // At the end of the string at[1] is the NUL, which falls to the default case, so the loop
        // never steps past it.
        const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(at[1])));
        bool safe = true;
        switch (code) {
        case '%': line += '%'; break;
        case 'd': safe = insertValue(line, values.workFolder); break;
        case 'f': safe = insertValue(line, fullNameIn(values.folder, values.name)); break;
        case 'i': safe = insertValue(line, values.importName); break;
        case 'p': safe = insertValue(line, values.folder); break;
        default: return Expansion::InvalidCode;  // the end of the string included
        }
        if (!safe) return Expansion::UnsafeValue;
        // Passes the code's second character: "%%d" gives the text "%d", not the work folder.
        ++at;
    }
    // 299 characters still fit with the NUL; 300 do not.
    if (line.size() >= kCommandLineSize) return Expansion::TooLong;
    std::memcpy(out, line.c_str(), line.size() + 1);
    return Expansion::Done;
}
