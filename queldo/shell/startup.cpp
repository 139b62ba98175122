#include "shell/startup.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "browse/path_services.h"
#include "shell/host_paths.h"
#include "shell/messages.h"
#include "shell/temp_folder.h"

namespace {

const char kUsage[] = "Lorquin V. 0.76.51\nUse:\nQUELDO [-pProfile] [filespec]\n";

BOOL queryFullPath(PCSZ name, PCHAR fullPath) {
    return name[0] && DosQueryPathInfo(name, FIL_QUERYFULLNAME, fullPath, kTextSize) == NO_ERROR;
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

namespace {

bool isProfileOption(PCSZ arg) { return arg[0] == '-' && (arg[1] == 'P' || arg[1] == 'p'); }

// The full path a start name names: from the root of its drive
// ("D:x" is D:\x), relative to the current folder, or, beginning with "/",
// a host path on a mapped drive.
BOOL startNamePath(PCSZ arg, PCHAR fullPath) {
    if (arg[0] == '/') return queryHostStartName(arg, fullPath);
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
    // settled; later start names are ignored, a profile still counts.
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
        // A start name counts once it is accepted: a rejected one leaves
        // curPath, the current drive and its folder as they were.
        CurPath candidate = app->shown.curPath;
        BOOL isHPFS = app->isHPFS;
        const ULONG driveBefore = currentDrive();
        if (!startNamePath(arg, candidate.dir)) {
            showUsage();
            continue;
        }
        if (candidate.dir[1] == ':' && checkDrive(HWND_DESKTOP, candidate.dir[0], &isHPFS) != 0) {
            queryCurrentFolder(app->shown.curPath.dir, app->shown.curPath.name);
            folderSettled = true;
            continue;
        }
        if (enterPath(&candidate) != 0) {
            DosSetDefaultDisk(driveBefore);
            showUsage();
            continue;
        }
        app->shown.curPath = candidate;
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
    app->shown.curPath.name[0] = '\0';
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
