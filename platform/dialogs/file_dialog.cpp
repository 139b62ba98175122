// WinFileDlg: the standard file dialog. It keeps its own folder; the
// process's current drive and folders stay as they were. The name field
// takes a file, a folder or a mask, full or relative to the dialog's folder;
// the type drop-down filters the files by their .TYPE attribute and the
// drive drop-down offers the mapped drives or the record's drive list.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/file_dialog_drives.h"
#include "dialogs/file_dialog_layout.h"
#include "dialogs/file_dialog_lists.h"
#include "dialogs/file_dialog_types.h"
#include "dialogs/std_dialog.h"
#include "dos/drive_paths.h"
#include "dos/wildcard.h"
#include "os2.h"

namespace os2::dialogs {

namespace {

constexpr const char *kAllFiles = "<All Files>";

struct FileDialog : DialogState {
    PFILEDLG record = nullptr;
    DriveChoice drives;
    std::vector<std::string> types;  // offered after <All Files>
    int type = -1;                   // into types; -1 is all files
    std::string folder;              // "D:\\" or "D:\\SUB"
    std::string mask = "*";
    FileTypeReader typeReader;

    bool multiple() const { return record->fl & FDS_MULTIPLESEL; }
};

HWND item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }

void insert(HWND list, const std::string &text) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
}

std::string itemText(HWND list, LONG index) {
    char buf[CCHMAXPATH] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof buf), MPFROMP(buf));
    return buf;
}

// The index LM_QUERYSELECTION answers after `start`, LIT_NONE for none.
LONG nextSelected(HWND list, LONG start) {
    return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(start), nullptr)));
}

// A single-selection list answers its one selection whatever the start,
// so the walk stops once the answer no longer moves on.
std::vector<std::string> selectedTexts(HWND list) {
    std::vector<std::string> out;
    for (LONG last = LIT_FIRST, i = nextSelected(list, last); i > last; last = i, i = nextSelected(list, last))
        out.push_back(itemText(list, i));
    return out;
}

LONG selectedIndex(HWND list) { return nextSelected(list, LIT_FIRST); }

std::string selectedText(HWND list) {
    LONG i = selectedIndex(list);
    return i < 0 ? "" : itemText(list, i);
}

std::string joined(const std::string &folder, const std::string &name) {
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

std::string parentOf(const std::string &path) {
    size_t cut = path.find_last_of('\\');
    return path.substr(0, cut == 2 ? 3 : cut);
}

char letterOf(int drive) { return static_cast<char>('A' + drive); }

// Every entry of `folder`: folders and files apart, hidden ones included.
void listFolder(const std::string &folder, std::vector<std::string> &folders, std::vector<std::string> &files) {
    HDIR dir = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    const std::string spec = joined(folder, "*");
    ULONG attrs = FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM | FILE_READONLY | FILE_ARCHIVED;
    for (APIRET rc = DosFindFirst(spec.c_str(), &dir, attrs, &found, sizeof found, &count, FIL_STANDARD);
         rc == NO_ERROR && count == 1; rc = DosFindNext(dir, &found, sizeof found, &count)) {
        std::string name = found.achName;
        if (name == ".") continue;
        (found.attrFile & FILE_DIRECTORY ? folders : files).push_back(name);
    }
    DosFindClose(dir);
    auto caseless = [](const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
    std::sort(folders.begin(), folders.end(), caseless);
    std::sort(files.begin(), files.end(), caseless);
}

// Shows the dialog's drive in the drive drop-down; the selection notice
// finds the folder already on that drive and does nothing.
void showDrive(HWND dlg, const FileDialog &d) {
    HWND drives = item(dlg, DID_DRIVE_CB);
    LONG n = LONGFROMMR(WinSendMsg(drives, LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i)
        if (itemText(drives, i)[0] == d.folder[0]) WinSendMsg(drives, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
}

void refill(HWND dlg, FileDialog &d) {
    std::vector<std::string> folders, files;
    listFolder(d.folder, folders, files);
    HWND folderList = item(dlg, DID_DIRECTORY_LB), fileList = item(dlg, DID_FILES_LB);
    WinSendMsg(folderList, LM_DELETEALL, nullptr, nullptr);
    WinSendMsg(fileList, LM_DELETEALL, nullptr, nullptr);
    for (const std::string &f : folders) insert(folderList, f);
    for (const std::string &f : files) {
        if (!dos::matchesPattern(d.mask, f)) continue;
        if (d.type >= 0 && !d.typeReader.hasType(joined(d.folder, f), d.types[d.type])) continue;
        insert(fileList, f);
    }
    WinSetWindowText(item(dlg, DID_DIRECTORY_TXT), d.folder.c_str());
    showDrive(dlg, d);
}

void notReady(HWND dlg, char letter) {
    std::string text = std::string("Drive ") + letter + ": is not ready.";
    WinMessageBox(HWND_DESKTOP, dlg, text.c_str(), "File Dialog", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Resolves a full drive path on an offered drive that is ready; false (with
// a beep or a message) when there is none.
bool usablePath(HWND dlg, const FileDialog &d, const std::string &path, dos::ResolvedPath &r) {
    if (dos::resolveDrivePath(path, r) != NO_ERROR || !d.drives.offers(r.drive)) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        return false;
    }
    if (!driveReady(r.drive)) {
        notReady(dlg, letterOf(r.drive));
        return false;
    }
    return true;
}

bool isFolder(const std::string &drivePath) {
    FILESTATUS3 st;
    return DosQueryPathInfo(drivePath.c_str(), FIL_STANDARD, &st, sizeof st) == NO_ERROR &&
           (st.attrFile & FILE_DIRECTORY);
}

// Goes to a folder given as a full drive path.
bool enter(HWND dlg, FileDialog &d, const std::string &path) {
    dos::ResolvedPath r;
    if (!usablePath(dlg, d, path, r) || !isFolder(r.drivePath())) return false;
    d.folder = r.drivePath();
    refill(dlg, d);
    return true;
}

std::string fullPath(const FileDialog &d, const std::string &typed) {
    if (typed.size() >= 2 && typed[1] == ':') return typed;
    if (!typed.empty() && (typed[0] == '\\' || typed[0] == '/')) return d.folder.substr(0, 2) + typed;
    return joined(d.folder, typed);
}

// Hands the chosen files to the record: szFullFile holds the first, and with
// FDS_MULTIPLESEL papszFQFName all of them (a new list each time).
void choose(HWND dlg, FileDialog &d, const std::vector<std::string> &paths, bool dismiss) {
    std::vector<std::string> full;
    for (const std::string &path : paths) {
        dos::ResolvedPath r;
        if (dos::resolveDrivePath(path, r) != NO_ERROR || r.drivePath().size() >= CCHMAXPATH) {
            WinAlarm(HWND_DESKTOP, WA_ERROR);
            return;
        }
        full.push_back(r.drivePath());
    }
    FILEDLG &rec = *d.record;
    std::snprintf(rec.szFullFile, CCHMAXPATH, "%s", full.front().c_str());
    rec.ulFQFCount = static_cast<ULONG>(full.size());
    if (d.multiple()) rec.papszFQFName = newNameList(full);
    rec.sEAType = static_cast<SHORT>(d.type);
    if (!dismiss) return;
    rec.lReturn = DID_OK;
    WinDismissDlg(dlg, DID_OK);
}

// OK (or Apply) and Enter: the name field decides. A mask filters, a folder
// is entered, a file is chosen (for Save As also a new name in an existing
// folder). With multiple selection, the name the selection put there stands
// for every selected file.
void accept(HWND dlg, FileDialog &d, bool dismiss) {
    char buf[CCHMAXPATH] = "";
    WinQueryWindowText(item(dlg, DID_FILENAME_ED), sizeof buf, buf);
    std::string typed = buf;
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    const std::vector<std::string> selected = selectedTexts(item(dlg, DID_FILES_LB));
    if (typed.empty()) {
        if (selected.empty()) return;
        typed = selected.front();
    }
    if (d.multiple() && !selected.empty() && typed == selected.front()) {
        std::vector<std::string> paths;
        for (const std::string &name : selected) paths.push_back(joined(d.folder, name));
        choose(dlg, d, paths, dismiss);
        return;
    }
    std::string path = fullPath(d, typed);
    size_t cut = path.find_last_of('\\');
    std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
    if (dos::hasWildcards(last)) {
        if (enter(dlg, d, parentOf(path))) {
            d.mask = last;
            refill(dlg, d);
            WinSetWindowText(item(dlg, DID_FILENAME_ED), last.c_str());
        }
        return;
    }
    dos::ResolvedPath r;
    if (!usablePath(dlg, d, path, r)) return;
    FILESTATUS3 st;
    APIRET rc = DosQueryPathInfo(r.drivePath().c_str(), FIL_STANDARD, &st, sizeof st);
    if (rc == NO_ERROR && (st.attrFile & FILE_DIRECTORY)) {
        enter(dlg, d, r.drivePath());
        WinSetWindowText(item(dlg, DID_FILENAME_ED), "");
        return;
    }
    const bool newName = (d.record->fl & FDS_SAVEAS_DIALOG) && !r.isRoot() && isFolder(parentOf(r.drivePath()));
    if (rc == NO_ERROR || newName) {
        choose(dlg, d, {r.drivePath()}, dismiss);
        return;
    }
    WinAlarm(HWND_DESKTOP, WA_ERROR);
}

void driveChosen(HWND dlg, FileDialog &d) {
    std::string drive = selectedText(item(dlg, DID_DRIVE_CB));
    if (drive.empty() || drive[0] == d.folder[0]) return;
    ULONG disk = static_cast<ULONG>(drive[0] - 'A' + 1);
    char dir[CCHMAXPATH] = "";
    ULONG cb = sizeof dir;
    if (driveReady(static_cast<int>(disk - 1)) && DosQueryCurrentDir(disk, reinterpret_cast<PBYTE>(dir), &cb) == NO_ERROR) {
        if (enter(dlg, d, drive.substr(0, 2) + "\\" + dir)) return;
    } else {
        notReady(dlg, drive[0]);
    }
    showDrive(dlg, d);
}

void typeChosen(HWND dlg, FileDialog &d) {
    const int type = static_cast<int>(selectedIndex(item(dlg, DID_FILTER_CB))) - 1;
    if (type == d.type || type >= static_cast<int>(d.types.size())) return;
    d.type = type;
    refill(dlg, d);
}

void control(HWND dlg, FileDialog &d, USHORT id, USHORT code) {
    if (id == DID_DIRECTORY_LB && code == LN_ENTER) {
        std::string name = selectedText(item(dlg, DID_DIRECTORY_LB));
        if (name == "..") enter(dlg, d, parentOf(d.folder));
        else if (!name.empty()) enter(dlg, d, joined(d.folder, name));
    } else if (id == DID_FILES_LB && code == LN_SELECT) {
        WinSetWindowText(item(dlg, DID_FILENAME_ED), selectedText(item(dlg, DID_FILES_LB)).c_str());
    } else if (id == DID_FILES_LB && code == LN_ENTER) {
        std::vector<std::string> paths;
        for (const std::string &name : selectedTexts(item(dlg, DID_FILES_LB))) paths.push_back(joined(d.folder, name));
        if (!paths.empty()) choose(dlg, d, paths, true);
    } else if (id == DID_DRIVE_CB && code == CBN_LBSELECT) {
        driveChosen(dlg, d);
    } else if (id == DID_FILTER_CB && code == CBN_LBSELECT) {
        typeChosen(dlg, d);
    }
}

// The record's types after <All Files>; a starting type missing from the
// list is offered after the others.
void fillTypes(HWND dlg, FileDialog &d) {
    const FILEDLG &r = *d.record;
    d.types = recordStrings(r.papszITypeList);
    if (r.pszIType && *r.pszIType) {
        auto it = std::find(d.types.begin(), d.types.end(), std::string(r.pszIType));
        if (it == d.types.end()) it = d.types.insert(it, r.pszIType);
        d.type = static_cast<int>(it - d.types.begin());
    }
    HWND list = item(dlg, DID_FILTER_CB);
    insert(list, kAllFiles);
    for (const std::string &t : d.types) insert(list, t);
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(d.type + 1), MPFROMSHORT(TRUE));
}

void initialise(HWND dlg, FileDialog &d) {
    const FILEDLG &r = *d.record;
    chooseDrives(r, d.drives);
    HWND drives = item(dlg, DID_DRIVE_CB);
    for (int i = 0; i < 26; ++i)
        if (d.drives.offers(i)) insert(drives, std::string(1, letterOf(i)) + ":");
    char dir[CCHMAXPATH] = "";
    ULONG cb = sizeof dir;
    DosQueryCurrentDir(static_cast<ULONG>(d.drives.start + 1), reinterpret_cast<PBYTE>(dir), &cb);
    d.folder = std::string(1, letterOf(d.drives.start)) + ":\\" + dir;
    dos::ResolvedPath resolved;
    if (dos::resolveDrivePath(d.folder, resolved) == NO_ERROR) d.folder = resolved.drivePath();
    fillTypes(dlg, d);
    // A starting name may carry a folder, a mask or a file name.
    std::string start = r.szFullFile;
    if (!start.empty()) {
        std::string path = fullPath(d, start);
        size_t cut = path.find_last_of('\\');
        if (cut != std::string::npos && enter(dlg, d, parentOf(path))) start = path.substr(cut + 1);
        if (dos::hasWildcards(start)) d.mask = start;
        WinSetWindowText(item(dlg, DID_FILENAME_ED), start.c_str());
    }
    refill(dlg, d);
}

}  // namespace

}  // namespace os2::dialogs

using namespace os2::dialogs;

extern "C" {

MRESULT APIENTRY WinDefFileDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            auto *record = static_cast<PFILEDLG>(PVOIDFROMMP(mp2));
            if (!record) break;
            if (FileDialog *d = openState<FileDialog>(hwnd, record)) initialise(hwnd, *d);
            return MRFROMLONG(FALSE);
        }
        case WM_CONTROL:
            if (FileDialog *d = stateOf<FileDialog>(hwnd)) control(hwnd, *d, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
            return nullptr;
        case WM_COMMAND: {
            FileDialog *d = stateOf<FileDialog>(hwnd);
            if (!d) break;
            switch (SHORT1FROMMP(mp1)) {
                case DID_OK_PB: accept(hwnd, *d, true); return nullptr;
                case DID_APPLY_PB: accept(hwnd, *d, false); return nullptr;
                case DID_CANCEL_PB:
                    d->record->lReturn = DID_CANCEL;
                    WinDismissDlg(hwnd, DID_CANCEL);
                    return nullptr;
                default: return nullptr;
            }
        }
        case WM_HELP: {
            // There is no help manager to take it: the owner gets the request.
            HWND owner = WinQueryWindow(hwnd, QW_OWNER);
            if (owner && owner != WinQueryDesktopWindow(0, 0)) return WinSendMsg(owner, WM_HELP, mp1, mp2);
            return nullptr;
        }
        default: break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

HWND APIENTRY WinFileDlg(HWND hwndP, HWND hwndO, PFILEDLG pfild) {
    if (!pfild || pfild->cbSize < FILEDLG_TOOLKIT_SIZE) return failedDialog(pfild, FDS_ERR_INVALID_VERSION);
    if ((pfild->fl & FDS_OPEN_DIALOG) && (pfild->fl & FDS_SAVEAS_DIALOG)) return failedDialog(pfild, FDS_ERR_INVALID_DIALOG);
    DriveChoice drives;
    if (LONG rc = chooseDrives(*pfild, drives)) return failedDialog(pfild, rc);
    PFNWP proc = pfild->pfnDlgProc ? pfild->pfnDlgProc : WinDefFileDlgProc;
    pfild->lReturn = 0;
    pfild->lSRC = FDS_SUCCESSFUL;
    pfild->papszFQFName = nullptr;
    pfild->ulFQFCount = 0;
    pfild->sEAType = -1;
    const char *title = pfild->pszTitle ? pfild->pszTitle : (pfild->fl & FDS_SAVEAS_DIALOG) ? "Save As" : "Open";
    HWND dlg;
    if (pfild->fl & FDS_CUSTOM) {
        dlg = WinLoadDlg(hwndP, hwndO, proc, pfild->hMod, pfild->usDlgId, pfild);
    } else {
        std::vector<os2res::Control> controls = fileDialogControls(*pfild);
        os2res::DialogTemplate t{DID_FILE_DIALOG, title, pfild->x, pfild->y, kFileDialogCx, kFileDialogCy,
                                 FS_DLGBORDER | FS_SCREENALIGN, FCF_TITLEBAR | FCF_SYSMENU, controls};
        dlg = WinCreateDlg(hwndP, hwndO, proc, &t, pfild);
    }
    if (!dlg) return failedDialog(pfild, FDS_ERR_DIALOG_LOAD_ERROR);
    return runDialog(dlg, hwndP, *pfild, (pfild->fl & FDS_CENTER) != 0, (pfild->fl & FDS_MODELESS) != 0);
}

}  // extern "C"
