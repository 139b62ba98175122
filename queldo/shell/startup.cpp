#include "shell/startup.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "browse/path_services.h"
#include "shell/host_paths.h"
#include "shell/messages.h"

namespace {

const char kUsage[] = "Lorquin V. 0.76.51\nUse:\nQUELDO [-pProfile] [filespec]\n";

BOOL queryFullPath(PCSZ name, PCHAR fullPath) {
    return name[0] && DosQueryPathInfo(name, FIL_QUERYFULLNAME, fullPath, kTextSize) == NO_ERROR;
}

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
    return std::strlen(value) < kTextSize && folderExists(value) && queryFullPath(value, base);
}

// The folder of a full path: the path cut at its last backslash, keeping
// the backslash of a root.
void folderOf(PCSZ path, PCHAR folder) {
    std::strcpy(folder, path);
    if (char *slash = std::strrchr(folder, '\\')) slash[slash == folder + 2 ? 1 : 0] = '\0';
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

void showUsage() { showError(HWND_DESKTOP, kUsage); }

}  // namespace

BOOL deriveProfilePath(PCSZ programPath, PCHAR profilePath) {
    char path[kTextSize + 4];
    std::snprintf(path, kTextSize, "%s", programPath);
    // Only a dot of the file name counts: a dot in a folder name (a hidden
    // folder on the host) would put the profile outside the program's folder.
    char *fileName = std::strrchr(path, '\\');
    char *dot = std::strrchr(fileName ? fileName : path, '.');
    if (dot) *dot = '\0';
    if (std::strlen(path) + 4 >= kTextSize) return FALSE;
    std::strcat(path, ".ini");
    std::strcpy(profilePath, path);
    return TRUE;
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

namespace {

// Deletes one output file of the run's programs; a name that is not a
// plain file name could reach outside the folder and is left alone.
void deleteOutputFile(PCSZ tempPath, PCSZ name) {
    if (!name[0] || std::strpbrk(name, "\\/:") || std::strcmp(name, "..") == 0 || std::strcmp(name, ".") == 0) return;
    char file[2 * kTextSize];
    std::snprintf(file, sizeof file, "%s\\%s", tempPath, name);
    DosDelete(file);
}

}  // namespace

void removeTempFolder(PCSZ tempPath, const Settings *settings) {
    if (settings) {
        const ImportSettings &import = settings->import;
        for (ULONG entry = 0; import.unarcData && entry < import.unarcCount; ++entry) {
            const auto *slot = reinterpret_cast<const ULONG *>(import.unarcData) + 4 * entry;
            deleteOutputFile(tempPath, reinterpret_cast<PCSZ>(import.unarcData + slot[kUnarcFileToExtract]));
        }
        deleteOutputFile(tempPath, import.userImportFile);
    }
    DosDeleteDir(tempPath);
}

namespace {

bool isProfileOption(PCSZ arg) { return arg[0] == '-' && (arg[1] == 'P' || arg[1] == 'p'); }

// The full path a file specification names: from the root of its drive
// ("D:x" is D:\x), relative to the current folder, or, beginning with "/",
// a host path on a mapped drive.
BOOL specificationPath(PCSZ arg, PCHAR fullPath) {
    if (arg[0] == '/') return queryHostSpecification(arg, fullPath);
    if (arg[0] && arg[1] == ':') {
        if (!std::isalpha(static_cast<unsigned char>(arg[0])) || std::strlen(arg) >= kTextSize) return FALSE;
        std::strcpy(fullPath, arg);
        return TRUE;
    }
    return queryFullPath(arg, fullPath);
}

ULONG currentDrive() {
    ULONG drive = 0, map = 0;
    DosQueryCurrentDisk(&drive, &map);
    return drive;
}

}  // namespace

void readCommandLine(AppData *app, int argc, char *argv[]) {
    // After the user cancelled a drive that is not ready the start folder is
    // settled; later file specifications are ignored, a profile still counts.
    bool folderSettled = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (isProfileOption(arg)) {
            char profile[kTextSize];
            PCSZ name = arg + 2;
            if (name[0] == '/' ? queryDrivePath(name, profile) : queryFullPath(name, profile))
                std::strcpy(app->profilePath, profile);
            else
                showUsage();
            continue;
        }
        if (folderSettled) continue;
        // A specification counts once it is accepted: a rejected one leaves
        // curPath, the current drive and its folder as they were.
        CurPath candidate = app->curPath;
        BOOL isHPFS = app->isHPFS;
        const ULONG driveBefore = currentDrive();
        if (!specificationPath(arg, candidate.dir)) {
            showUsage();
            continue;
        }
        if (candidate.dir[1] == ':' && checkDrive(HWND_DESKTOP, candidate.dir[0], &isHPFS) != 0) {
            queryCurrentFolder(app->curPath.dir, app->curPath.name);
            folderSettled = true;
            continue;
        }
        if (enterPath(&candidate) != 0) {
            DosSetDefaultDisk(driveBefore);
            showUsage();
            continue;
        }
        app->curPath = candidate;
        app->isHPFS = isHPFS;
    }
}

BOOL printUsageIfAsked(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") != 0) continue;
        std::fputs(kUsage, stdout);
        return TRUE;
    }
    return FALSE;
}

BOOL preparePaths(AppData *app, int argc, char *argv[]) {
    app->curPath.name[0] = '\0';
    // An installed program's folder cannot be written: its settings then
    // live in the user's configuration folder, so they survive the exit.
    char programFolder[kTextSize] = "";
    if (queryProgramFile(app->tempPath) && deriveProfilePath(app->tempPath, app->profilePath))
        folderOf(app->tempPath, programFolder);
    if (!folderIsWritable(programFolder)) queryUserProfilePath(app->profilePath);
    if (!createTempFolder(app->tempPath)) return FALSE;
    readCommandLine(app, argc, argv);
    return TRUE;
}
