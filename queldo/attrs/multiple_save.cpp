#include "attrs/multiple_save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "attrs/extended_attrs.h"
#include "attrs/file_status.h"
#include "attrs/save_items.h"
#include "controls/list_items.h"
#include "controls/title_font.h"
#include "res/resource_ids.h"
#include "shell/messages.h"

namespace {

constexpr ULONG kProgressInterval = 50;  // milliseconds between the names shown

struct MaskBox {
    USHORT id;
    ULONG item;
};

constexpr MaskBox kMaskBoxes[] = {
    {ID_MULTI_ARCHIVED, kArchived},        {ID_MULTI_HIDDEN, kHidden},
    {ID_MULTI_READ_ONLY, kReadOnly},       {ID_MULTI_SYSTEM, kSystem},
    {ID_MULTI_SUBJECT, kSubject},          {ID_MULTI_KEYPHRASES, kKeyphrases},
    {ID_MULTI_COMMENTS, kComments},        {ID_MULTI_WRITE_TIME, kWriteTime},
    {ID_MULTI_WRITE_DATE, kWriteDate},     {ID_MULTI_CREATION_TIME, kCreationTime},
    {ID_MULTI_CREATION_DATE, kCreationDate}, {ID_MULTI_ACCESS_TIME, kAccessTime},
    {ID_MULTI_ACCESS_DATE, kAccessDate},
};

struct AttributeItem {
    ULONG item, bit;
    USHORT id;
    PCSZ name;
};

constexpr AttributeItem kAttributeItems[] = {{kArchived, FILE_ARCHIVED, ID_MULTI_ARCHIVED, "Archive"},
                                             {kHidden, FILE_HIDDEN, ID_MULTI_HIDDEN, "Hidden"},
                                             {kReadOnly, FILE_READONLY, ID_MULTI_READ_ONLY, "Read only"},
                                             {kSystem, FILE_SYSTEM, ID_MULTI_SYSTEM, "System"}};

// The two check boxes of each of kStampPairs, in its order.
struct StampBoxes {
    USHORT timeBox, dateBox;
};

constexpr StampBoxes kStampBoxes[] = {{ID_MULTI_WRITE_TIME, ID_MULTI_WRITE_DATE},
                                      {ID_MULTI_CREATION_TIME, ID_MULTI_CREATION_DATE},
                                      {ID_MULTI_ACCESS_TIME, ID_MULTI_ACCESS_DATE}};

// Fields whose stored value could not be read have nothing to give.
struct FieldBox {
    USHORT id;
    BOOL AppData::*unreadable;
};

constexpr FieldBox kFieldBoxes[] = {{ID_MULTI_SUBJECT, &AppData::subjectUnreadable},
                                    {ID_MULTI_KEYPHRASES, &AppData::keyphrasesUnreadable},
                                    {ID_MULTI_COMMENTS, &AppData::commentsUnreadable}};

constexpr USHORT kHpfsOnly[] = {ID_MULTI_CREATION_GROUP, ID_MULTI_CREATION_TIME, ID_MULTI_CREATION_DATE,
                                ID_MULTI_ACCESS_GROUP,   ID_MULTI_ACCESS_TIME,   ID_MULTI_ACCESS_DATE};

void labelPair(HWND hwndDlg, const AppData *app, size_t index) {
    const StampPair &pair = kStampPairs[index];
    CHAR text[kStampTextSize];
    const std::string date = std::string("date: ") + formatDate(app, app->editStatus.*pair.date, text);
    WinSetDlgItemText(hwndDlg, kStampBoxes[index].dateBox, date.c_str());
    const std::string time = std::string("time: ") + formatTime(app, app->editStatus.*pair.time, text);
    WinSetDlgItemText(hwndDlg, kStampBoxes[index].timeBox, time.c_str());
}

void initDialog(HWND hwndDlg, AppData *app) {
    setSystemTitleFont(hwndDlg, "9.WarpSans");
    for (const AttributeItem &attr : kAttributeItems) {
        const std::string label = std::string(app->editStatus.attrFile & attr.bit ? "[+] " : "[-] ") + attr.name;
        WinSetDlgItemText(hwndDlg, attr.id, label.c_str());
    }
    for (const FieldBox &field : kFieldBoxes) WinEnableControl(hwndDlg, field.id, !(app->*field.unreadable));
    labelPair(hwndDlg, app, 0);
    if (!app->isHPFS) return;
    for (USHORT id : kHpfsOnly) WinShowWindow(WinWindowFromID(hwndDlg, id), TRUE);
    labelPair(hwndDlg, app, 1);
    labelPair(hwndDlg, app, 2);
}

ULONG chosenItems(HWND hwndDlg) {
    ULONG mask = 0;
    for (const MaskBox &box : kMaskBoxes)
        if (WinQueryButtonCheckstate(hwndDlg, box.id)) mask |= box.item;
    return mask;
}

bool isUsableName(PCSZ name) { return name[0] && !std::strpbrk(name, "\\*?"); }

// The chosen attribute bits and stamp words of the shown values over the
// file's own; a pair with nothing chosen is zero, so the system leaves that
// stamp as it is.
FILESTATUS3 mergedStatus(const FILESTATUS3 &file, const FILESTATUS3 &edit, ULONG mask) {
    FILESTATUS3 out = file;
    for (const AttributeItem &attr : kAttributeItems)
        if (mask & attr.item) out.attrFile = (out.attrFile & ~attr.bit) | (edit.attrFile & attr.bit);
    for (const StampPair &pair : kStampPairs) {
        if (mask & pair.dateItem) out.*pair.date = edit.*pair.date;
        if (mask & pair.timeItem) out.*pair.time = edit.*pair.time;
        if (!(mask & (pair.dateItem | pair.timeItem))) out.*pair.date = FDATE{}, out.*pair.time = FTIME{};
    }
    out.cbFile = out.cbFileAlloc = 0;
    return out;
}

std::string failure(PCSZ what, APIRET rc) { return std::string(what) + ", " + eaErrorText(rc); }

// What one file of the walk could not take: the items and the first reason.
struct FileFailures {
    ULONG items = 0;
    std::string first;
    void add(ULONG failed, PCSZ what, APIRET rc) {
        items |= failed;
        if (first.empty()) first = failure(what, rc);
    }
};

FileFailures writeExtendedAttributes(HWND hwndMain, PCSZ name, ULONG mask, PBYTE work) {
    FileFailures failures;
    const struct {
        ULONG item;
        PCSZ what;
        APIRET (*write)(HWND, PCSZ, PBYTE);
    } writers[] = {{kSubject, "the subject", writeSubjectEA},
                   {kKeyphrases, "the key phrases", writeKeyphrasesEA},
                   {kComments, "the comments", writeCommentsEA}};
    for (const auto &writer : writers)
        if (mask & writer.item)
            if (APIRET rc = writer.write(hwndMain, name, work)) failures.add(writer.item, writer.what, rc);
    return failures;
}

// One file of the walk: a read-only attribute being cleared first, then the
// extended attributes, then the rest of the status.
FileFailures saveOneFile(HWND hwndMain, PCSZ name, ULONG mask, PBYTE work, const FILESTATUS3 &edit) {
    FileFailures failures;
    if (!isUsableName(name)) {
        failures.items = mask;
        failures.first = "its name cannot be used here";
        return failures;
    }
    if (!(mask & kStatusItems)) return writeExtendedAttributes(hwndMain, name, mask, work);
    FILESTATUS3 file;
    if (APIRET rc = DosQueryPathInfo(name, FIL_STANDARD, &file, sizeof file)) {
        failures = writeExtendedAttributes(hwndMain, name, mask, work);
        failures.add(mask & kStatusItems, "the status could not be read", rc);
        return failures;
    }
    FILESTATUS3 merged = mergedStatus(file, edit, mask);
    const bool statusFirst = clearsReadOnly(file.attrFile, merged.attrFile);
    APIRET statusRc = statusFirst ? DosSetPathInfo(name, FIL_STANDARD, &merged, sizeof merged, 0) : NO_ERROR;
    failures = writeExtendedAttributes(hwndMain, name, mask, work);
    if (!statusFirst) statusRc = DosSetPathInfo(name, FIL_STANDARD, &merged, sizeof merged, 0);
    if (statusRc) failures.add(mask & kStatusItems, "the attributes and dates", statusRc);
    return failures;
}

// What the shown file was given counts as saved; the rest stays edited. Its
// status is read again.
void settleShownFile(HWND hwndMain, AppData *app, ULONG written) {
    if (written & kSubject) app->subjectChanges = 0;
    if (written & kKeyphrases) WinSendDlgItemMsg(hwndMain, ID_KEYPHRASES, MLM_SETCHANGED, MPFROMSHORT(FALSE), 0);
    if (written & kComments) WinSendDlgItemMsg(hwndMain, ID_COMMENT, MLM_SETCHANGED, MPFROMSHORT(FALSE), 0);
    refreshFileStatus(hwndMain, app, written & kStampItems);
}

}  // namespace

MRESULT EXPENTRY multipleSaveDialogProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        initDialog(hwndDlg, static_cast<AppData *>(PVOIDFROMMP(mp2)));
        return 0;
    case WM_COMMAND:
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
    readAttributeBoxes(hwndMain, app);
    const ULONG mask = WinDlgBox(HWND_DESKTOP, hwndMain, multipleSaveDialogProc, NULLHANDLE, DLG_MULTIPLE_SAVE, app);
    if (!mask) return FALSE;
    HWND progress = WinLoadDlg(HWND_DESKTOP, hwndMain, nullptr, NULLHANDLE, DLG_SAVE_PROGRESS, nullptr);
    HWND files = WinWindowFromID(hwndMain, ID_FILE_LIST);
    const SHORT count = app->selArray[0];
    SHORT failed = 0;
    std::string first;
    ULONG shownAt = 0;
    ULONG shownFileWritten = 0;
    for (SHORT i = 1; i <= count; ++i) {
        CHAR name[kTextSize];
        listItemText(files, app->selArray[i], name);
        // Drawing every name would take longer than saving the files.
        const ULONG now = WinGetCurrentTime(WinQueryAnchorBlock(hwndMain));
        if (i == 1 || now - shownAt >= kProgressInterval) {
            WinSetDlgItemText(progress, ID_PROGRESS_NAME, name);
            shownAt = now;
        }
        const FileFailures failures = saveOneFile(hwndMain, name, mask, work, app->editStatus);
        if (std::strcmp(name, app->curPath.name) == 0) shownFileWritten = mask & ~failures.items;
        if (failures.first.empty()) continue;
        if (!failed++) first = std::string(name) + ": " + failures.first;
    }
    WinDestroyWindow(progress);
    settleShownFile(hwndMain, app, shownFileWritten);
    if (failed) {
        CHAR text[640];
        std::snprintf(text, sizeof text, "%d of %d files could not be saved whole. The first: %s.", failed, count,
                      first.c_str());
        showError(hwndMain, text);
    }
    return failed == 0;
}
