#include "import/output_file.h"

#include <cstdio>

#include "shell/temp_folder.h"

namespace {

// The output file's path in the work folder; false when it would not fit.
bool outputPath(PCSZ workFolder, PCSZ name, CHAR (&path)[2 * kTextSize]) {
    return std::snprintf(path, sizeof path, "%s\\%s", workFolder, name) < static_cast<int>(sizeof path);
}

}  // namespace

APIRET readDescriptionText(PCSZ path, ULONG maxBytes, std::string &text) {
    text.clear();
    HFILE file = NULLHANDLE;
    ULONG action = 0;
    if (APIRET rc = DosOpen(path, &file, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                            OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr))
        return rc;
    text.resize(maxBytes);
    ULONG got = 0;
    const APIRET rc = DosRead(file, text.data(), maxBytes, &got);
    DosClose(file);
    text.resize(rc == NO_ERROR ? got : 0);
    return rc;
}

APIRET readOutputFile(PCSZ workFolder, PCSZ name, ULONG maxBytes, std::string &text) {
    text.clear();
    CHAR path[2 * kTextSize];
    if (!isPlainOutputName(name) || !outputPath(workFolder, name, path)) return ERROR_INVALID_NAME;
    return readDescriptionText(path, maxBytes, text);
}
