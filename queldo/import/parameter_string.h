// The parameter string language of the import programs: %d the work folder,
// %f the current file's full name, %i the program's import name, %p the
// current folder, %% a percent sign; the letters in either case. The
// expanded string is the program's command line, which the platform splits
// into arguments without a shell.
#pragma once

#define INCL_DOS
#include "os2.h"

#include <cstddef>

inline constexpr size_t kCommandLineSize = 300;  // the expanded string and its NUL

struct ParameterValues {
    PCSZ workFolder;  // %d
    PCSZ folder;      // %p, and the folder of %f
    PCSZ name;        // the current file's name, after the folder in %f
    PCSZ importName;  // %i
};

enum class Expansion {
    Done,
    InvalidCode,  // a % before another character or at the end
    UnsafeValue,  // an inserted value holds a double quote or a control character
    TooLong,      // the command line would not fit kCommandLineSize
};

// Expands `parameters` into `out`. An inserted value stays one argument: it
// is put in double quotes when it holds a blank, and one that holds a
// double quote or a control character (a tab among them), which could
// split or end it, is refused. Everything else passes as written. `out` is empty unless
// the answer is Done.
Expansion expandParameters(PCSZ parameters, const ParameterValues &values, CHAR (&out)[kCommandLineSize]);
