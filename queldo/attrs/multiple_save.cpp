#include "attrs/multiple_save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "attrs/extended_attrs.h"
#include "attrs/file_status.h"
#include "attrs/save_plan.h"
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

struct AttributeLabel {
    ULONG bit;
    USHORT id;
    PCSZ name;
};

constexpr AttributeLabel kAttributeLabels[] = {{FILE_ARCHIVED, ID_MULTI_ARCHIVED, "Archive"},
                                               {FILE_HIDDEN, ID_MULTI_HIDDEN, "Hidden"},
                                               {FILE_READONLY, ID_MULTI_READ_ONLY, "Read only"},
                                               {FILE_SYSTEM, ID_MULTI_SYSTEM, "System"}};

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
    BOOL ShownFile::*unreadable;
};

constexpr FieldBox kFieldBoxes[] = {{ID_MULTI_SUBJECT, &ShownFile::subjectUnreadable},
                                    {ID_MULTI_KEYPHRASES, &ShownFile::keyphrasesUnreadable},
                                    {ID_MULTI_COMMENTS, &ShownFile::commentsUnreadable}};

constexpr USHORT kHpfsOnly[] = {ID_MULTI_CREATION_GROUP, ID_MULTI_CREATION_TIME, ID_MULTI_CREATION_DATE,
                                ID_MULTI_ACCESS_GROUP,   ID_MULTI_ACCESS_TIME,   ID_MULTI_ACCESS_DATE};

void labelPair(HWND hwndDlg, const AppData *app, size_t index) {
    const StampPair &pair = kStampPairs[index];
    CHAR text[kStampTextSize];
    const std::string date = std::string("date: ") + formatDate(app, app->shown.editStatus.*pair.date, text);
    WinSetDlgItemText(hwndDlg, kStampBoxes[index].dateBox, date.c_str());
    const std::string time = std::string("time: ") + formatTime(app, app->shown.editStatus.*pair.time, text);
    WinSetDlgItemText(hwndDlg, kStampBoxes[index].timeBox, time.c_str());
}

void initDialog(HWND hwndDlg, AppData *app) {
    setSystemTitleFont(hwndDlg, "9.WarpSans");
    for (const AttributeLabel &attr : kAttributeLabels) {
        const std::string label = std::string(app->shown.editStatus.attrFile & attr.bit ? "[+] " : "[-] ") + attr.name;
        WinSetDlgItemText(hwndDlg, attr.id, label.c_str());
    }
    for (const FieldBox &field : kFieldBoxes) WinEnableControl(hwndDlg, field.id, !(app->shown.*field.unreadable));
    labelPair(hwndDlg, app, 0);
    if (!app->isHPFS) return;
    for (USHORT id : kHpfsOnly) WinShowWindow(WinWindowFromID(hwndDlg, id), TRUE);
    labelPair(hwndDlg, app, 1);
    labelPair(hwndDlg, app, 2);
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

// One file of the walk, by the save's plan for its own status.
SaveFailures saveOneFile(HWND hwndMain, PCSZ name, ULONG mask, PBYTE work, const FILESTATUS3 &edit) {
    if (!isUsableName(name)) {
        SaveFailures failures;
        failures.add(mask, "its name cannot be used here", NO_ERROR);
        return failures;
    }
    FILESTATUS3 file{};
    APIRET readRc = NO_ERROR;
    if (mask & kStatusItems) readRc = DosQueryPathInfo(name, FIL_STANDARD, &file, sizeof file);
    const ULONG items = readRc ? mask & ~kStatusItems : mask;
    SaveFailures failures = writePlan(hwndMain, name, planSave(file, edit, items), work);
    if (readRc) failures.add(mask & kStatusItems, "the status could not be read", readRc);
    return failures;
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
    readAttributeBoxes(hwndMain, app);
    const ULONG mask = WinDlgBox(HWND_DESKTOP, hwndMain, multipleSaveDialogProc, NULLHANDLE, DLG_MULTIPLE_SAVE, app);
    if (!mask) return FALSE;
    HWND progress = WinLoadDlg(HWND_DESKTOP, hwndMain, nullptr, NULLHANDLE, DLG_SAVE_PROGRESS, nullptr);
    HWND files = WinWindowFromID(hwndMain, ID_FILE_LIST);
    const SHORT count = app->browsing.selArray[0];
    SHORT failed = 0;
    std::string first;
    ULONG shownAt = 0;
    ULONG shownFileWritten = 0;
    for (SHORT i = 1; i <= count; ++i) {
        CHAR name[kTextSize];
        listItemText(files, app->browsing.selArray[i], name);
        // Drawing every name would take longer than saving the files.
        const ULONG now = WinGetCurrentTime(WinQueryAnchorBlock(hwndMain));
        if (i == 1 || now - shownAt >= kProgressInterval) {
            WinSetDlgItemText(progress, ID_PROGRESS_NAME, name);
            shownAt = now;
        }
        const SaveFailures failures = saveOneFile(hwndMain, name, mask, work, app->shown.editStatus);
        if (std::strcmp(name, app->shown.curPath.name) == 0) shownFileWritten = mask & ~failures.items;
        if (failures.parts.empty()) continue;
        if (!failed++) first = std::string(name) + ": " + failureText(failures.parts[0].first, failures.parts[0].second);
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
