#include "shell/temp_folder.h"

#include <cstdio>
#include <cstring>

#include "shell/host_paths.h"
#include "shell/messages.h"
#include "shell/unarc_data.h"

namespace {

BOOL entryExists(PCSZ path) {
    HDIR hdir = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    const ULONG allButLabel = FILE_ARCHIVED | FILE_DIRECTORY | FILE_SYSTEM | FILE_HIDDEN | FILE_READONLY;
    if (DosFindFirst(path, &hdir, allButLabel, &found, sizeof found, &count, FIL_STANDARD) != NO_ERROR) return FALSE;
    DosFindClose(hdir);
    return TRUE;
}

BOOL folderExists(PCSZ path) {
    FILESTATUS3 status;
    return DosQueryPathInfo(path, FIL_STANDARD, &status, sizeof status) == NO_ERROR && (status.attrFile & FILE_DIRECTORY);
}

// $TMP when set, else $TEMP, as a full path, when it names a folder; a file
// there could never hold the temporary folder.
BOOL environmentTempBase(PCHAR base) {
    PCSZ value = nullptr;
    if (DosScanEnv("TMP", &value) != NO_ERROR && DosScanEnv("TEMP", &value) != NO_ERROR) return FALSE;
    return std::strlen(value) < kTextSize && folderExists(value) &&
           DosQueryPathInfo(value, FIL_QUERYFULLNAME, base, kTextSize) == NO_ERROR;
}

void programTempBase(PCSZ programPath, PCHAR base) {
    folderOf(programPath, base);
    if (!folderIsWritable(base)) queryHostTempFolder(base);
}

// The candidates are tried in order; a failure for a name that does not
// exist means the base refuses new folders, so the search ends there.
BOOL createNumberedFolder(PCSZ base, PCHAR folder) {
    size_t length = std::strlen(base);
    const char *separator = length && base[length - 1] == '\\' ? "" : "\\";
    for (long number = -9999999; number <= -1; ++number) {
        char candidate[kTextSize];
        if (std::snprintf(candidate, sizeof candidate, "%s%s%ld", base, separator, number) >= static_cast<int>(kTextSize))
            return FALSE;
        if (DosCreateDir(candidate, nullptr) == NO_ERROR) {
            std::strcpy(folder, candidate);
            return TRUE;
        }
        if (!entryExists(candidate)) return FALSE;
    }
    return FALSE;
}

}  // namespace

bool isPlainOutputName(PCSZ name) {
    return name[0] && !std::strpbrk(name, "\\/:*?") && std::strcmp(name, "..") != 0 && std::strcmp(name, ".") != 0;
}

void folderOf(PCSZ path, PCHAR folder) {
    std::strcpy(folder, path);
    if (char *slash = std::strrchr(folder, '\\')) slash[slash == folder + 2 ? 1 : 0] = '\0';
}

BOOL createTempFolder(PCHAR tempPath) {
    char base[kTextSize];
    if (!environmentTempBase(base)) programTempBase(tempPath, base);
    // The user's imports pass through it: nobody else may look.
    if (createNumberedFolder(base, tempPath)) {
        if (makeFolderPrivate(tempPath)) return TRUE;
        DosDeleteDir(tempPath);
    }
    showError(HWND_DESKTOP, "Unable to create temporary path!");
    return FALSE;
}

void deleteOutputFile(PCSZ tempPath, PCSZ name) {
    if (!isPlainOutputName(name)) return;
    char file[2 * kTextSize];
    // A path cut short could name another file.
    if (std::snprintf(file, sizeof file, "%s\\%s", tempPath, name) >= static_cast<int>(sizeof file)) return;
    // A program may leave it read-only; it goes all the same.
    FILESTATUS3 status;
    if (isRegularHostFile(file) && DosQueryPathInfo(file, FIL_STANDARD, &status, sizeof status) == NO_ERROR &&
        (status.attrFile & FILE_READONLY)) {
        status.attrFile = FILE_NORMAL;
        DosSetPathInfo(file, FIL_STANDARD, &status, sizeof status, 0);
    }
    DosDelete(file);
}

void removeTempFolder(PCSZ tempPath, const Settings *settings) {
    if (settings) {
        const ImportSettings &import = settings->import;
        if (import.unarcData && unarcDataIsSound(import.unarcData, import.unarcSize, import.unarcCount))
            for (ULONG entry = 0; entry < import.unarcCount; ++entry)
                deleteOutputFile(tempPath, unarchiverEntry(import.unarcData, entry).fileToExtract);
        deleteOutputFile(tempPath, import.userImportFile);
    }
    DosDeleteDir(tempPath);
}

