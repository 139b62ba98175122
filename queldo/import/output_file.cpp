#include "import/output_file.h"

#include <cstdio>

#include "shell/heap.h"
#include "shell/host_paths.h"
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
    FILESTATUS3 status{};
    APIRET rc = DosQueryFileInfo(file, FIL_STANDARD, &status, sizeof status);
    const ULONG wanted = status.cbFile < maxBytes ? status.cbFile : maxBytes;
    PCHAR buffer = rc ? nullptr : static_cast<PCHAR>(queldoAlloc(wanted + 1));
    if (!rc && !buffer) rc = ERROR_NOT_ENOUGH_MEMORY;
    ULONG got = 0;
    if (!rc) rc = DosRead(file, buffer, wanted, &got);
    DosClose(file);
    if (!rc) text.assign(buffer, got);
    queldoFree(buffer);
    return rc;
}

APIRET readOutputFile(PCSZ workFolder, PCSZ name, ULONG maxBytes, std::string &text) {
    text.clear();
    CHAR path[2 * kTextSize];
    if (!isPlainOutputName(name) || !outputPath(workFolder, name, path)) return ERROR_INVALID_NAME;
    // An archive may hold a link in the member's place: what it points
    // to lies outside the work folder.
    if (!isRegularHostFile(path)) return ERROR_FILE_NOT_FOUND;
    return readDescriptionText(path, maxBytes, text);
}
