/*
 * Writes chosen values of the shown file to every selected file. A dialog turns its check boxes
 * into a bit mask, and that mask steers all that follows: saveOneFile writes the chosen extended
 * attributes and then merges the chosen attribute bits and stamps into each file's own status. The
 * tables tie mask bits to dialog boxes, file attribute bits and status fields, so the loops need
 * no case per item. The walk borrows app->curPath.name for each file's name, which must be
 * restored before settleShownFile reads the shown file again.
 */
#include "attrs/multiple_save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "attrs/extended_attrs.h"
#include "attrs/file_status.h"
#include "browse/file_lists.h"
#include "controls/title_font.h"
#include "res/resource_ids.h"
#include "shell/messages.h"

namespace {

// The save mask: which of the shown values every selected file gets.
enum SaveItem : ULONG {
    kArchived = 0x0001,
    kHidden = 0x0002,
    kReadOnly = 0x0004,
    kSystem = 0x0008,
    kSubject = 0x0010,
    kKeyphrases = 0x0020,
    kComments = 0x0040,
    kWriteTime = 0x0080,
    kWriteDate = 0x0100,
    kCreationTime = 0x0200,
    kCreationDate = 0x0400,
    kAccessTime = 0x0800,
    kAccessDate = 0x1000,
};
// The four attribute items (0x000F) and the six stamp items (0x1F80), which go through one status
// write; the three extended attribute items (0x0070) are left out.
constexpr ULONG kStatusItems = 0x1F8F;
constexpr ULONG kProgressInterval = 50;  // milliseconds between the names shown
// The six time and date items, 0x0080 to 0x1000, added up.
constexpr ULONG kStampItems = 0x1F80;

struct MaskBox {
    USHORT id;
    ULONG item;
};

// chosenItems sees only the boxes listed here, so an item without a row could never enter the
// mask.
constexpr MaskBox kMaskBoxes[] = {
    {ID_MULTI_ARCHIVED, kArchived},        {ID_MULTI_HIDDEN, kHidden},
    {ID_MULTI_READ_ONLY, kReadOnly},       {ID_MULTI_SYSTEM, kSystem},
    {ID_MULTI_SUBJECT, kSubject},          {ID_MULTI_KEYPHRASES, kKeyphrases},
    {ID_MULTI_COMMENTS, kComments},        {ID_MULTI_WRITE_TIME, kWriteTime},
    {ID_MULTI_WRITE_DATE, kWriteDate},     {ID_MULTI_CREATION_TIME, kCreationTime},
    {ID_MULTI_CREATION_DATE, kCreationDate}, {ID_MULTI_ACCESS_TIME, kAccessTime},
    {ID_MULTI_ACCESS_DATE, kAccessDate},
};

// item is the bit in the save mask, bit the one in attrFile; they differ, as with read only:
// 0x0004 in the mask, FILE_READONLY (0x0001) in the file.
struct AttributeItem {
    ULONG item, bit;
    USHORT id;
    PCSZ name;
};

constexpr AttributeItem kAttributeItems[] = {{kArchived, FILE_ARCHIVED, ID_MULTI_ARCHIVED, "Archive"},
                                             {kHidden, FILE_HIDDEN, ID_MULTI_HIDDEN, "Hidden"},
                                             {kReadOnly, FILE_READONLY, ID_MULTI_READ_ONLY, "Read only"},
                                             {kSystem, FILE_SYSTEM, ID_MULTI_SYSTEM, "System"}};

// One date-and-time pair of FILESTATUS3 and its two items.
struct StampPair {
    ULONG timeItem, dateItem;
    // Pointers to members let one loop apply the same pair to the file's, the edited and the
    // merged status.
    FDATE FILESTATUS3::*date;
    FTIME FILESTATUS3::*time;
    USHORT timeBox, dateBox;
};

// The order counts: initDialog labels row 0 for every drive and rows 1 and 2 only on HPFS.
constexpr StampPair kStampPairs[] = {
    {kWriteTime, kWriteDate, &FILESTATUS3::fdateLastWrite, &FILESTATUS3::ftimeLastWrite, ID_MULTI_WRITE_TIME,
     ID_MULTI_WRITE_DATE},
    {kCreationTime, kCreationDate, &FILESTATUS3::fdateCreation, &FILESTATUS3::ftimeCreation, ID_MULTI_CREATION_TIME,
     ID_MULTI_CREATION_DATE},
    {kAccessTime, kAccessDate, &FILESTATUS3::fdateLastAccess, &FILESTATUS3::ftimeLastAccess, ID_MULTI_ACCESS_TIME,
     ID_MULTI_ACCESS_DATE},
};

constexpr USHORT kHpfsOnly[] = {ID_MULTI_CREATION_GROUP, ID_MULTI_CREATION_TIME, ID_MULTI_CREATION_DATE,
                                ID_MULTI_ACCESS_GROUP,   ID_MULTI_ACCESS_TIME,   ID_MULTI_ACCESS_DATE};

void labelPair(HWND hwndDlg, const AppData *app, const StampPair &pair) {
    CHAR text[kStampTextSize];
    // The string takes its copy of text here, before formatTime writes over the same buffer.
    const std::string date = std::string("date: ") + formatDate(app, app->editStatus.*pair.date, text);
    WinSetDlgItemText(hwndDlg, pair.dateBox, date.c_str());
    const std::string time = std::string("time: ") + formatTime(app, app->editStatus.*pair.time, text);
    WinSetDlgItemText(hwndDlg, pair.timeBox, time.c_str());
}

void initDialog(HWND hwndDlg, AppData *app) {
    setSystemTitleFont(hwndDlg, "9.WarpSans");
    for (const AttributeItem &attr : kAttributeItems) {
        const std::string label = std::string(app->editStatus.attrFile & attr.bit ? "[+] " : "[-] ") + attr.name;
        WinSetDlgItemText(hwndDlg, attr.id, label.c_str());
    }
    labelPair(hwndDlg, app, kStampPairs[0]);
    if (!app->isHPFS) return;
    for (USHORT id : kHpfsOnly) WinShowWindow(WinWindowFromID(hwndDlg, id), TRUE);
    labelPair(hwndDlg, app, kStampPairs[1]);
    labelPair(hwndDlg, app, kStampPairs[2]);
}

// Subject and write date checked, for example, give 0x0010 | 0x0100 = 0x0110. With nothing checked
// the result is 0, the same as leaving the dialog without OK.
ULONG chosenItems(HWND hwndDlg) {
    ULONG mask = 0;
    for (const MaskBox &box : kMaskBoxes)
        if (WinQueryButtonCheckstate(hwndDlg, box.id)) mask |= box.item;
    return mask;
}

// listItemText leaves an empty text when it gets none, and a wildcard would not name one single
// file; both are refused before any write.
bool isUsableName(PCSZ name) { return name[0] && !std::strpbrk(name, "\\*?"); }

// The chosen attribute bits and stamp words of the shown values over the
// file's own; a pair with nothing chosen is zero, so the system leaves that
// stamp as it is.
FILESTATUS3 mergedStatus(const FILESTATUS3 &file, const FILESTATUS3 &edit, ULONG mask) {
    FILESTATUS3 out = file;
    // Only the chosen bit is replaced: a file with 0x21, read only chosen but off in the edited
    // status, ends with 0x20 and keeps its archive bit.
    for (const AttributeItem &attr : kAttributeItems)
        if (mask & attr.item) out.attrFile = (out.attrFile & ~attr.bit) | (edit.attrFile & attr.bit);
    for (const StampPair &pair : kStampPairs) {
        // Since out starts as the file's own status, choosing only the date of a pair keeps the
        // file's own time beside it.
        if (mask & pair.dateItem) out.*pair.date = edit.*pair.date;
        if (mask & pair.timeItem) out.*pair.time = edit.*pair.time;
        if (!(mask & (pair.dateItem | pair.timeItem))) out.*pair.date = FDATE{}, out.*pair.time = FTIME{};
    }
    out.cbFile = out.cbFileAlloc = 0;
    return out;
}

std::string failure(PCSZ what, APIRET rc) { return std::string(what) + ", " + eaErrorText(rc); }

// One file of the walk: the extended attributes first, so that a read-only
// attribute given in the same save does not keep them out. What could not
// be written first, or nothing.
std::string saveOneFile(HWND hwndMain, PCSZ name, ULONG mask, PBYTE work, const FILESTATUS3 &edit) {
    if (!isUsableName(name)) return "its name cannot be used here";
    std::string first;
    const struct {
        ULONG item;
        PCSZ what;
        APIRET (*write)(HWND, PCSZ, PBYTE);
    } writers[] = {{kSubject, "the subject", writeSubjectEA},
                   {kKeyphrases, "the key phrases", writeKeyphrasesEA},
                   {kComments, "the comments", writeCommentsEA}};
    // A failed writer does not stop the others; only the first failure is kept for the report.
    for (const auto &writer : writers) {
        if (!(mask & writer.item)) continue;
        const APIRET rc = writer.write(hwndMain, name, work);
        if (rc && first.empty()) first = failure(writer.what, rc);
    }
    // When only extended attributes were chosen, the file's status is neither read nor set.
    if (!(mask & kStatusItems)) return first;
    FILESTATUS3 file;
    // The file's own status is the base of the merge, so nothing is set when it cannot be read. An
    // earlier failure still takes precedence in the report.
    if (APIRET rc = DosQueryPathInfo(name, FIL_STANDARD, &file, sizeof file))
        return first.empty() ? failure("the status could not be read", rc) : first;
    FILESTATUS3 merged = mergedStatus(file, edit, mask);
    if (APIRET rc = DosSetPathInfo(name, FIL_STANDARD, &merged, sizeof merged, 0))
        if (first.empty()) first = failure("the attributes and dates", rc);
    return first;
}

// What was given to every file counts as saved for the shown one too; the
// rest stays edited. The shown file's status is read again.
void settleShownFile(HWND hwndMain, AppData *app, ULONG mask) {
    if (mask & kSubject) app->subjectChanges = 0;
    if (mask & kKeyphrases) WinSendDlgItemMsg(hwndMain, ID_KEYPHRASES, MLM_SETCHANGED, MPFROMSHORT(FALSE), 0);
    if (mask & kComments) WinSendDlgItemMsg(hwndMain, ID_COMMENT, MLM_SETCHANGED, MPFROMSHORT(FALSE), 0);
    // The date edits are dropped only when all six stamp items were given: with just the write
    // pair, 0x0180 is not 0x1F80 and they are kept.
    refreshFileStatus(hwndMain, app, (mask & kStampItems) != kStampItems);
}

}  // namespace

MRESULT EXPENTRY multipleSaveDialogProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        initDialog(hwndDlg, static_cast<AppData *>(PVOIDFROMMP(mp2)));
        return 0;
    case WM_COMMAND:
        // The boxes are read while the dialog still exists, as the argument is worked out before
        // the call.
        WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1) == ID_MULTI_OK ? chosenItems(hwndDlg) : 0);
        return 0;
    case WM_CLOSE:
        WinDismissDlg(hwndDlg, 0);
        return 0;
    default:
        return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
    }
}

BOOL saveSelectedFiles(HWND hwndMain, AppData *app, PBYTE work) {
    // Must come before the dialog: its [+] and [-] labels and the later merge both take the
    // attributes from editStatus.
    readAttributeBoxes(hwndMain, app);
    const ULONG mask = WinDlgBox(HWND_DESKTOP, hwndMain, multipleSaveDialogProc, NULLHANDLE, DLG_MULTIPLE_SAVE, app);
    if (!mask) return FALSE;
    CHAR shown[kTextSize];
    // The loop overwrites curPath.name with each selected file's name, so the shown one is kept
    // here.
    std::strcpy(shown, app->curPath.name);
    HWND progress = WinLoadDlg(HWND_DESKTOP, hwndMain, nullptr, NULLHANDLE, DLG_SAVE_PROGRESS, nullptr);
    HWND files = WinWindowFromID(hwndMain, ID_FILE_LIST);
    // Element 0 holds the number of selected files; their list indexes start at element 1.
    const SHORT count = app->selArray[0];
    SHORT failed = 0;
    std::string first;
    ULONG shownAt = 0;
    for (SHORT i = 1; i <= count; ++i) {
        listItemText(files, app->selArray[i], app->curPath.name);
        // Drawing every name would take longer than saving the files.
        const ULONG now = WinGetCurrentTime(WinQueryAnchorBlock(hwndMain));
        // The first name is drawn whatever the clock says. The unsigned difference also holds when
        // the timer wraps: from 0xFFFFFFF0 to 0x30 is 64 milliseconds.
        if (i == 1 || now - shownAt >= kProgressInterval) {
            WinSetDlgItemText(progress, ID_PROGRESS_NAME, app->curPath.name);
            shownAt = now;
        }
        const std::string why = saveOneFile(hwndMain, app->curPath.name, mask, work, app->editStatus);
        if (why.empty()) continue;
        // The old count is tested, so only the first failing file supplies the text while the walk
        // goes on.
        if (!failed++) first = std::string(app->curPath.name) + ": " + why;
    }
    WinDestroyWindow(progress);
    // refreshFileStatus, called by settleShownFile, reads the file named here, so the shown name
    // has to be back first.
    std::strcpy(app->curPath.name, shown);
    settleShownFile(hwndMain, app, mask);
    if (failed) {
        CHAR text[640];
        std::snprintf(text, sizeof text, "%d of %d files could not be saved whole. The first: %s.", failed, count,
                      first.c_str());
        showError(hwndMain, text);
    }
    return failed == 0;
}
