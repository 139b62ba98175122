#include "browse/file_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "browse/selection.h"
#include "res/resource_ids.h"
#include "shell/mask_match.h"

namespace {

constexpr ULONG kAllEntries = FILE_ARCHIVED | FILE_DIRECTORY | FILE_SYSTEM | FILE_HIDDEN | FILE_READONLY;
constexpr int kDriveCount = 26;
constexpr size_t kListCapacity = 32767;
constexpr PCSZ kListsFull = "Only the first 32767 entries of this folder are listed.";

// The pointer and the text of a folder item move right by this much per level.
constexpr LONG kLevelIndent = 7;
constexpr LONG kIconLeft = 3;
constexpr LONG kTextLeft = 30;

SHORT insertItem(HWND list, SHORT where, PCSZ text) {
    return SHORT1FROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(where), MPFROMP(text)));
}

unsigned char folded(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

int compareFolded(PCSZ a, PCSZ b) {
    for (;; ++a, ++b) {
        const unsigned char x = folded(*a), y = folded(*b);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

// The folder entry, when present, stands first; the sorted items follow it.
SHORT sortedStart(HWND list) { return folderEntryLeads(list) ? 1 : 0; }

// The first sorted item that does not sort before text.
SHORT lowerBound(HWND list, PCSZ text) {
    SHORT low = sortedStart(list), high = listItemCount(list);
    CHAR item[kTextSize];
    while (low < high) {
        const SHORT mid = static_cast<SHORT>((low + high) / 2);
        listItemText(list, mid, item);
        if (compareFolded(item, text) < 0)
            low = static_cast<SHORT>(mid + 1);
        else
            high = mid;
    }
    return low;
}

// Whether the fill selects a file list entry: with nothing chosen, the
// folder entry (and with "select all files", everything); else the entries
// the mask matches, or the one entry of that exact name.
bool entryChosen(const AppData *app, PCSZ entry) {
    PCSZ chosen = app->shown.curPath.name;
    if (chosen[0] == '\\') {
        const SelectionSettings &sel = app->settings.selection;
        return isFolderEntry(entry) || (sel.extendedSel && sel.selectAllFiles);
    }
    return hasWildcards(chosen) ? matchMask(chosen, entry) != 0 : std::strcmp(chosen, entry) == 0;
}

// A chosen name that no entry has in its exact case (typed on the command
// line, dropped) chooses the entry that has it in another case.
void chooseNameInAnyCase(HWND hwndMain, HWND files, AppData *app) {
    PCSZ chosen = app->shown.curPath.name;
    if (chosen[0] == '\\' || hasWildcards(chosen) || selectedAfter(files, LIT_FIRST) != LIT_NONE) return;
    const SHORT index = findListItem(hwndMain, chosen, ID_FILE_LIST);
    if (index >= 0) selectListItem(app, files, index, TRUE);
}

// The root and the path's folders, each an item; the current one selected.
void listPathFolders(HWND folders, AppData *app) {
    PCSZ dir = app->shown.curPath.dir;
    const CHAR root[] = {dir[0], ':', '\\', '\0'};
    insertItem(folders, LIT_END, root);
    app->browsing.folderDepth = 0;
    CHAR component[kTextSize];
    for (PCSZ part = dir + 3; *part;) {
        const size_t length = std::strcspn(part, "\\");
        std::snprintf(component, sizeof component, "%.*s", static_cast<int>(length), part);
        insertItem(folders, LIT_END, component);
        ++app->browsing.folderDepth;
        part += length;
        if (*part) ++part;
    }
    selectListItem(app, folders, static_cast<SHORT>(app->browsing.folderDepth), TRUE);
    app->browsing.folderIndex = static_cast<SHORT>(app->browsing.folderDepth);
}

bool findNext(HDIR hdir, FILEFINDBUF3 *found) {
    ULONG n = 1;
    return DosFindNext(hdir, found, sizeof *found, &n) == NO_ERROR && n == 1;
}

// A file name and its key, the name with its letters folded: the keys'
// byte order is compareFolded's. Names equal but for case follow their
// byte order.
struct SortedName {
    std::string key, name;
    explicit SortedName(PCSZ text) : key(text), name(text) {
        for (char &c : key) c = static_cast<char>(folded(static_cast<unsigned char>(c)));
    }
    bool operator<(const SortedName &other) const {
        return key != other.key ? key < other.key : name < other.name;
    }
};

// The current folder's entries: subfolders to the folder list, files and
// "." to the file list. The files are gathered and sorted first, then
// appended in order: placing each as it is found costs a search of the list
// by messages per name. As many as the list holds are kept, in the order
// found. FALSE when a list was full.
bool listFolderEntries(HWND folders, HWND files, AppData *app) {
    bool complete = true;
    bool folderEntry = false;
    std::vector<SortedName> names;
    HDIR hdir = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG n = 1;
    if (DosFindFirst("*", &hdir, kAllEntries, &found, sizeof found, &n, FIL_STANDARD) != NO_ERROR) return true;
    do {
        PCSZ name = found.achName;
        if (std::strcmp(name, "..") == 0) continue;
        if ((found.attrFile & FILE_DIRECTORY) && !isFolderEntry(name)) {
            if (insertItem(folders, LIT_END, name) < 0) complete = false;
            continue;
        }
        if (names.size() + (folderEntry ? 1 : 0) >= kListCapacity)
            complete = false;
        else if (isFolderEntry(name))
            folderEntry = true;
        else
            names.emplace_back(name);
    } while (findNext(hdir, &found));
    DosFindClose(hdir);

    std::sort(names.begin(), names.end());
    auto append = [&](PCSZ name) {
        const SHORT index = insertItem(files, LIT_END, name);
        if (index < 0)
            complete = false;
        else if (entryChosen(app, name))
            selectListItem(app, files, index, TRUE);
    };
    if (folderEntry) append(".");
    for (const SortedName &sorted : names) append(sorted.name.c_str());
    return complete;
}

}  // namespace

void selectListItem(AppData *app, HWND list, SHORT index, BOOL select) {
    app->browsing.listUpdating = TRUE;
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(select));
    app->browsing.listUpdating = FALSE;
}

bool isFolderEntry(PCSZ name) { return std::strcmp(name, ".") == 0; }

bool folderEntryLeads(HWND list) {
    if (listItemCount(list) == 0) return false;
    CHAR first[kTextSize];
    listItemText(list, 0, first);
    return isFolderEntry(first);
}



void fillDriveList(HWND hwndMain, AppData *app) {
    HWND list = WinWindowFromID(hwndMain, ID_DRIVE_LIST);
    ULONG current = 0, map = 0;
    DosQueryCurrentDisk(&current, &map);
    for (int drive = 0; drive < kDriveCount; ++drive) {
        if (!(map & (1UL << drive))) continue;
        const CHAR text[] = {'[', static_cast<CHAR>('A' + drive), ']', '\0'};
        const SHORT index = insertItem(list, LIT_END, text);
        if (static_cast<ULONG>(drive + 1) != current) continue;
        selectListItem(app, list, index, TRUE);
        app->browsing.driveIndex = index;
    }
}

void fillLists(HWND hwndMain, AppData *app) {
    HWND folders = WinWindowFromID(hwndMain, ID_FOLDER_LIST);
    HWND files = WinWindowFromID(hwndMain, ID_FILE_LIST);
    app->browsing.listUpdating = TRUE;
    WinSendMsg(folders, LM_DELETEALL, 0, 0);
    WinSendMsg(files, LM_DELETEALL, 0, 0);
    app->browsing.listUpdating = FALSE;
    listPathFolders(folders, app);
    if (!listFolderEntries(folders, files, app)) WinSetDlgItemText(hwndMain, ID_STATUS_BAR, kListsFull);
    chooseNameInAnyCase(hwndMain, files, app);
    // A mask that matches nothing shows the folder itself.
    if (hasWildcards(app->shown.curPath.name) && selectedAfter(files, LIT_FIRST) == LIT_NONE && sortedStart(files) == 1)
        selectListItem(app, files, 0, TRUE);
    selectFile(hwndMain, app);
}

SHORT findListItem(HWND hwndMain, PCSZ text, USHORT listId) {
    HWND list = WinWindowFromID(hwndMain, listId);
    if (isFolderEntry(text) && sortedStart(list) == 1) return 0;
    const SHORT start = lowerBound(list, text), count = listItemCount(list);
    SHORT caseless = -1;
    CHAR item[kTextSize];
    for (SHORT index = start; index < count; ++index) {
        listItemText(list, index, item);
        if (compareFolded(item, text) != 0) break;
        if (std::strcmp(item, text) == 0) return index;
        if (caseless < 0) caseless = index;
    }
    return caseless >= 0 ? caseless : static_cast<SHORT>(-(start + 1));
}

MRESULT drawFolderItem(HWND /*hwndMain*/, AppData *app, POWNERITEM item) {
    const GeneralSettings &general = app->settings.general;
    const bool selected = item->fsState != 0;
    const LONG back = selected ? general.clrListHiliteBack : general.clrListBack;
    const LONG fore = selected ? general.clrListHiliteText : general.clrListText;
    const bool onPath = item->idItem <= app->browsing.folderDepth;
    const LONG level = onPath ? item->idItem : app->browsing.folderDepth + 1;
    GpiCreateLogColorTable(item->hps, 0, LCOLF_RGB, 0, 0, nullptr);
    WinFillRect(item->hps, &item->rclItem, back);
    WinDrawPointer(item->hps, item->rclItem.xLeft + kIconLeft + kLevelIndent * level, item->rclItem.yBottom + 1,
                   onPath ? app->hptrOpenFolder : app->hptrFolder, DP_MINI);
    CHAR text[kTextSize];
    listItemText(item->hwnd, static_cast<SHORT>(item->idItem), text);
    RECTL textRect = item->rclItem;
    textRect.xLeft += kTextLeft + kLevelIndent * level;
    WinDrawText(item->hps, -1, text, &textRect, fore, back, DT_LEFT | DT_VCENTER | DT_ERASERECT);
    item->fsState = item->fsStateOld = 0;  // the highlight is drawn already
    return MRFROMLONG(TRUE);
}
