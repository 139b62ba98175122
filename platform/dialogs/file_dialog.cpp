// WinFileDlg: the standard file dialog with a file name field, file type
// and drive lists, folder and file lists, OK and Cancel. It keeps its own
// folder; the process's current drive and folders stay as they were.
// Drive and type are plain list boxes until the combo box exists.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dos/drive_paths.h"
#include "dos/wildcard.h"
#include "os2.h"
#include "os2res.h"

namespace os2::dialogs {

namespace {

constexpr const char *kAllFiles = "<All Files>";

struct FileDialog {
    PFILEDLG record = nullptr;
    std::string folder;  // "D:\\" or "D:\\SUB"
    std::string mask = "*";
    std::vector<std::string> folders;  // as listed, ".." first below a root
};

std::map<HWND, FileDialog> open;

FileDialog *stateOf(HWND hwnd) {
    auto it = open.find(hwnd);
    return it == open.end() ? nullptr : &it->second;
}

HWND item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }

void insert(HWND list, const std::string &text) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
}

std::string selectedText(HWND list) {
    LONG i = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
    if (i < 0) return "";
    char buf[CCHMAXPATH] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof buf), MPFROMP(buf));
    return buf;
}

std::string joined(const std::string &folder, const std::string &name) {
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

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

bool driveReady(int drive) {
    FSALLOCATE info;
    return DosQueryFSInfo(static_cast<ULONG>(drive + 1), FSIL_ALLOC, &info, sizeof info) == NO_ERROR;
}

void refill(HWND dlg, FileDialog &d) {
    std::vector<std::string> folders, files;
    listFolder(d.folder, folders, files);
    d.folders = folders;
    HWND folderList = item(dlg, DID_DIRECTORY_LB), fileList = item(dlg, DID_FILES_LB);
    WinSendMsg(folderList, LM_DELETEALL, nullptr, nullptr);
    WinSendMsg(fileList, LM_DELETEALL, nullptr, nullptr);
    for (const std::string &f : folders) insert(folderList, f);
    for (const std::string &f : files)
        if (dos::matchesPattern(d.mask, f)) insert(fileList, f);
    WinSetWindowText(item(dlg, DID_DIRECTORY_TXT), d.folder.c_str());
    HWND drives = item(dlg, DID_DRIVE_CB);
    LONG n = LONGFROMMR(WinSendMsg(drives, LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i) {
        char buf[8] = "";
        WinSendMsg(drives, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof buf), MPFROMP(buf));
        if (buf[0] == d.folder[0]) WinSendMsg(drives, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
    }
}

void notReady(HWND dlg, char letter) {
    std::string text = std::string("Drive ") + letter + ": is not ready.";
    WinMessageBox(HWND_DESKTOP, dlg, text.c_str(), "File Dialog", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Goes to a folder given as a full drive path; false (with a message when
// the drive is not ready) when it cannot.
bool enter(HWND dlg, FileDialog &d, const std::string &path) {
    dos::ResolvedPath r;
    if (dos::resolveDrivePath(path, r) != NO_ERROR) return false;
    if (!driveReady(r.drive)) {
        notReady(dlg, static_cast<char>('A' + r.drive));
        return false;
    }
    FILESTATUS3 st;
    if (DosQueryPathInfo(r.drivePath().c_str(), FIL_STANDARD, &st, sizeof st) != NO_ERROR ||
        !(st.attrFile & FILE_DIRECTORY))
        return false;
    d.folder = r.drivePath();
    refill(dlg, d);
    return true;
}

std::string fullPath(const FileDialog &d, const std::string &typed) {
    if (typed.size() >= 2 && typed[1] == ':') return typed;
    if (!typed.empty() && (typed[0] == '\\' || typed[0] == '/')) return d.folder.substr(0, 2) + typed;
    return joined(d.folder, typed);
}

void finish(HWND dlg, FileDialog &d, const std::string &path) {
    dos::ResolvedPath r;
    dos::resolveDrivePath(path, r);
    std::string full = r.drivePath();
    if (full.size() >= CCHMAXPATH) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        return;
    }
    std::snprintf(d.record->szFullFile, CCHMAXPATH, "%s", full.c_str());
    d.record->lReturn = DID_OK;
    WinDismissDlg(dlg, DID_OK);
}

bool parentExists(const dos::ResolvedPath &r) {
    if (r.isRoot()) return false;
    dos::ResolvedPath parent = r;
    parent.components.pop_back();
    FILESTATUS3 st;
    return DosQueryPathInfo(parent.drivePath().c_str(), FIL_STANDARD, &st, sizeof st) == NO_ERROR &&
           (st.attrFile & FILE_DIRECTORY);
}

// OK or Enter: the name field decides. A mask filters, a folder is entered,
// a file is chosen (for Save as also a new name in an existing folder).
void accept(HWND dlg, FileDialog &d) {
    char buf[CCHMAXPATH] = "";
    WinQueryWindowText(item(dlg, DID_FILENAME_ED), sizeof buf, buf);
    std::string typed = buf;
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    if (typed.empty()) {
        typed = selectedText(item(dlg, DID_FILES_LB));
        if (typed.empty()) return;
    }
    std::string path = fullPath(d, typed);
    size_t cut = path.find_last_of('\\');
    std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
    if (dos::hasWildcards(last)) {
        std::string folder = path.substr(0, cut == 2 ? 3 : cut);
        if (enter(dlg, d, folder)) {
            d.mask = last;
            refill(dlg, d);
            WinSetWindowText(item(dlg, DID_FILENAME_ED), last.c_str());
        }
        return;
    }
    dos::ResolvedPath r;
    if (dos::resolveDrivePath(path, r) != NO_ERROR) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        return;
    }
    if (!driveReady(r.drive)) {
        notReady(dlg, static_cast<char>('A' + r.drive));
        return;
    }
    FILESTATUS3 st;
    APIRET rc = DosQueryPathInfo(r.drivePath().c_str(), FIL_STANDARD, &st, sizeof st);
    if (rc == NO_ERROR && (st.attrFile & FILE_DIRECTORY)) {
        enter(dlg, d, r.drivePath());
        WinSetWindowText(item(dlg, DID_FILENAME_ED), "");
        return;
    }
    if (rc == NO_ERROR || ((d.record->fl & FDS_SAVEAS_DIALOG) && parentExists(r))) {
        finish(dlg, d, path);
        return;
    }
    WinAlarm(HWND_DESKTOP, WA_ERROR);
}

void control(HWND dlg, FileDialog &d, USHORT id, USHORT code) {
    if (id == DID_DIRECTORY_LB && code == LN_ENTER) {
        std::string name = selectedText(item(dlg, DID_DIRECTORY_LB));
        if (name == "..") {
            size_t cut = d.folder.find_last_of('\\');
            enter(dlg, d, d.folder.substr(0, cut == 2 ? 3 : cut));
        } else if (!name.empty()) {
            enter(dlg, d, joined(d.folder, name));
        }
    } else if (id == DID_FILES_LB && code == LN_SELECT) {
        WinSetWindowText(item(dlg, DID_FILENAME_ED), selectedText(item(dlg, DID_FILES_LB)).c_str());
    } else if (id == DID_FILES_LB && code == LN_ENTER) {
        std::string name = selectedText(item(dlg, DID_FILES_LB));
        if (!name.empty()) finish(dlg, d, joined(d.folder, name));
    } else if (id == DID_DRIVE_CB && code == LN_SELECT) {
        std::string drive = selectedText(item(dlg, DID_DRIVE_CB));
        if (drive.empty() || drive[0] == d.folder[0]) return;
        ULONG disk = static_cast<ULONG>(drive[0] - 'A' + 1);
        char dir[CCHMAXPATH] = "";
        ULONG cb = sizeof dir;
        if (!driveReady(static_cast<int>(disk - 1)) || DosQueryCurrentDir(disk, reinterpret_cast<PBYTE>(dir), &cb) != NO_ERROR) {
            notReady(dlg, drive[0]);
            return;
        }
        enter(dlg, d, drive.substr(0, 2) + "\\" + dir);
    } else if (id == DID_FILTER_CB && code == LN_SELECT) {
        d.mask = "*";
        refill(dlg, d);
    }
}

void initialise(HWND dlg, FileDialog &d) {
    const FILEDLG &r = *d.record;
    ULONG disk = 0, map = 0;
    DosQueryCurrentDisk(&disk, &map);
    HWND drives = item(dlg, DID_DRIVE_CB);
    for (int i = 0; i < 26; ++i)
        if (map & (1u << i)) insert(drives, std::string(1, static_cast<char>('A' + i)) + ":");
    insert(item(dlg, DID_FILTER_CB), kAllFiles);
    WinSendMsg(item(dlg, DID_FILTER_CB), LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    char dir[CCHMAXPATH] = "";
    ULONG cb = sizeof dir;
    DosQueryCurrentDir(0, reinterpret_cast<PBYTE>(dir), &cb);
    d.folder = std::string(1, static_cast<char>('A' + disk - 1)) + ":\\" + dir;
    // A starting name may carry a folder, a mask or a file name.
    std::string start = r.szFullFile;
    if (!start.empty()) {
        std::string path = fullPath(d, start);
        size_t cut = path.find_last_of('\\');
        std::string folder = path.substr(0, cut == 2 ? 3 : cut);
        if (cut != std::string::npos && enter(dlg, d, folder)) start = path.substr(cut + 1);
        if (dos::hasWildcards(start)) d.mask = start;
        WinSetWindowText(item(dlg, DID_FILENAME_ED), start.c_str());
    }
    dos::ResolvedPath resolved;
    if (dos::resolveDrivePath(d.folder, resolved) == NO_ERROR) d.folder = resolved.drivePath();
    refill(dlg, d);
}

std::vector<os2res::Control> controlsFor(const FILEDLG &r) {
    constexpr ULONG kText = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC | WS_VISIBLE;
    constexpr ULONG kList = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
    constexpr ULONG kPush = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
    std::vector<os2res::Control> c = {
        {"#5", "Open filename:", DID_FILENAME_TXT, 6, 178, 200, 8, kText | WS_GROUP},
        {"#6", "", DID_FILENAME_ED, 8, 166, 278, 9, ES_MARGIN | ES_AUTOSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
        {"#5", "Type of file:", DID_FILTER_TXT, 6, 152, 140, 8, kText | WS_GROUP},
        {"#7", "", DID_FILTER_CB, 6, 130, 140, 22, kList},
        {"#5", "Drive:", DID_DRIVE_TXT, 152, 152, 140, 8, kText | WS_GROUP},
        {"#7", "", DID_DRIVE_CB, 152, 130, 140, 22, kList},
        {"#5", "", DID_DIRECTORY_TXT, 6, 118, 286, 8, kText},
        {"#5", "Directory:", 0xFFFF, 6, 108, 140, 8, kText | WS_GROUP},
        {"#7", "", DID_DIRECTORY_LB, 6, 24, 140, 84, kList},
        {"#5", "File:", DID_FILES_TXT, 152, 108, 140, 8, kText | WS_GROUP},
        {"#7", "", DID_FILES_LB, 152, 24, 140, 84, kList | ((r.fl & FDS_MULTIPLESEL) ? ULONG{LS_MULTIPLESEL} : ULONG{0})},
        {"#3", r.pszOKButton ? r.pszOKButton : "OK", DID_OK, 6, 4, 50, 14, kPush | BS_DEFAULT | WS_GROUP},
        {"#3", "Cancel", DID_CANCEL, 60, 4, 50, 14, kPush},
    };
    if (r.fl & FDS_HELPBUTTON) c.push_back({"#3", "Help", DID_HELP_PB, 114, 4, 50, 14, kPush | BS_HELP | BS_NOPOINTERFOCUS});
    return c;
}

HWND failed(PFILEDLG r, LONG code) {
    if (r) {
        r->lReturn = 0;
        r->lSRC = code;
    }
    return NULLHANDLE;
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
            FileDialog &d = open[hwnd];
            d.record = record;
            WinSetWindowPtr(hwnd, QWL_USER, record);
            initialise(hwnd, d);
            return MRFROMLONG(FALSE);
        }
        case WM_CONTROL:
            if (FileDialog *d = stateOf(hwnd)) control(hwnd, *d, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
            return nullptr;
        case WM_COMMAND: {
            FileDialog *d = stateOf(hwnd);
            if (!d) break;
            switch (SHORT1FROMMP(mp1)) {
                case DID_OK: accept(hwnd, *d); return nullptr;
                case DID_CANCEL:
                    d->record->lReturn = DID_CANCEL;
                    WinDismissDlg(hwnd, DID_CANCEL);
                    return nullptr;
                default: return nullptr;
            }
        }
        case WM_DESTROY: open.erase(hwnd); break;
        default: break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

HWND APIENTRY WinFileDlg(HWND hwndP, HWND hwndO, PFILEDLG pfild) {
    if (!pfild || pfild->cbSize < FILEDLG_TOOLKIT_SIZE) return failed(pfild, FDS_ERR_INVALID_VERSION);
    if ((pfild->fl & FDS_OPEN_DIALOG) && (pfild->fl & FDS_SAVEAS_DIALOG)) return failed(pfild, FDS_ERR_INVALID_DIALOG);
    PFNWP proc = pfild->pfnDlgProc ? pfild->pfnDlgProc : WinDefFileDlgProc;
    pfild->lReturn = 0;
    pfild->lSRC = FDS_SUCCESSFUL;
    const char *title = pfild->pszTitle ? pfild->pszTitle : (pfild->fl & FDS_SAVEAS_DIALOG) ? "Save As" : "Open";
    HWND dlg;
    if (pfild->fl & FDS_CUSTOM) {
        dlg = WinLoadDlg(hwndP, hwndO, proc, pfild->hMod, pfild->usDlgId, pfild);
    } else {
        std::vector<os2res::Control> controls = controlsFor(*pfild);
        os2res::DialogTemplate t{DID_FILE_DIALOG, title, pfild->x, pfild->y, 298, 202, FS_DLGBORDER | FS_SCREENALIGN,
                                 FCF_TITLEBAR | FCF_SYSMENU, controls};
        dlg = WinCreateDlg(hwndP, hwndO, proc, &t, pfild);
    }
    if (!dlg) return failed(pfild, FDS_ERR_DIALOG_LOAD_ERROR);
    if (pfild->fl & FDS_CENTER) {
        SWP s, parent;
        WinQueryWindowPos(dlg, &s);
        WinQueryWindowPos(hwndP ? hwndP : HWND_DESKTOP, &parent);
        WinSetWindowPos(dlg, 0, (parent.cx - s.cx) / 2, (parent.cy - s.cy) / 2, 0, 0, SWP_MOVE);
    }
    if (pfild->fl & FDS_MODELESS) {
        WinShowWindow(dlg, TRUE);
        return dlg;
    }
    ULONG result = WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    pfild->lReturn = static_cast<LONG>(result);
    return static_cast<HWND>(TRUE);
}

}  // extern "C"
