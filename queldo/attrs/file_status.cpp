#include "attrs/file_status.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "attrs/extended_attrs.h"
#include "attrs/multiple_save.h"
#include "attrs/save_plan.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/messages.h"

namespace {

struct AttributeBox {
    USHORT id;
    ULONG bit;
};

// Clearing, showing and reading the boxes all walk this table, so a new attribute needs one entry
// here.
constexpr AttributeBox kAttributeBoxes[] = {
    {ID_ARCHIVED, FILE_ARCHIVED}, {ID_HIDDEN, FILE_HIDDEN}, {ID_READ_ONLY, FILE_READONLY}, {ID_SYSTEM, FILE_SYSTEM}};

// The largest value the 32-bit size words hold. A file of 5368709120 bytes gets this in
// status.cbFile, while curPath.size keeps the full number.
constexpr ULONG kNoSize = 0xFFFFFFFFu;

void showDateLine(HWND hwndMain, const AppData *app, USHORT id, PCSZ label, FDATE date, FTIME time) {
    // Each formatter returns the buffer it was given, so two calls in one expression need two
    // buffers.
    CHAR day[kStampTextSize], clock[kStampTextSize];
    const std::string text = std::string(label) + formatDate(app, date, day) + " - " + formatTime(app, time, clock);
    WinSetDlgItemText(hwndMain, id, text.c_str());
}

void showSizeLine(HWND hwndMain, USHORT id, PCSZ label, ULONGLONG value, CHAR sep) {
    // The largest 64-bit value has 20 digits and takes 6 separators; with the NUL that makes 27.
    CHAR number[27];
    const std::string text = std::string(label) + formatThousands(value, number, sep);
    WinSetDlgItemText(hwndMain, id, text.c_str());
}

// A file whose status cannot be read shows nothing of the file before.
void clearPanel(HWND hwndMain) {
    for (const AttributeBox &box : kAttributeBoxes) WinCheckButton(hwndMain, box.id, FALSE);
    WinSetDlgItemText(hwndMain, ID_FILE_SIZE, "File size:");
    for (USHORT id : {ID_EA_SIZE, ID_LAST_WRITE, ID_CREATION, ID_LAST_ACCESS}) WinSetDlgItemText(hwndMain, id, "");
}

// The stamps are bit-field structures without an equality operator; both are fully packed into 16
// bits, so comparing bytes compares every field.
bool sameStamp(FDATE a, FTIME b, FDATE c, FTIME d) {
    return std::memcmp(&a, &c, sizeof a) == 0 && std::memcmp(&b, &d, sizeof b) == 0;
}

// What the shown file's edits ask a save to write: every attribute and the
// stamp pairs that differ from the file's, when the status was edited; each
// text field that was.
ULONG editedItems(HWND hwndMain, AppData *app) {
    ULONG items = 0;
    if (isFileEdited(hwndMain, app)) {
        for (const AttributeItemBit &attr : kAttributeItemBits) items |= attr.item;
        FILESTATUS3 file;
        std::memcpy(&file, &app->shown.curPath.status, sizeof file);
        const FILESTATUS3 &edit = app->shown.editStatus;
        for (const StampPair &pair : kStampPairs)
            if (!sameStamp(edit.*pair.date, edit.*pair.time, file.*pair.date, file.*pair.time))
                items |= pair.dateItem | pair.timeItem;
    }
    if (isMleChanged(hwndMain, ID_KEYPHRASES)) items |= kKeyphrases;
    if (isMleChanged(hwndMain, ID_COMMENT)) items |= kComments;
    if (app->shown.subjectChanges > 0) items |= kSubject;
    return items;
}

// The shown file's edits, by the save's plan; what could not be written is
// reported in one message and stays edited.
BOOL saveShownFile(HWND hwndMain, AppData *app, PBYTE work) {
    PCSZ name = app->shown.curPath.name;
    const ULONG items = editedItems(hwndMain, app);
    FILESTATUS3 file;
    std::memcpy(&file, &app->shown.curPath.status, sizeof file);
    const SaveFailures failures = writePlan(hwndMain, name, planSave(file, app->shown.editStatus, items), work);
    settleShownFile(hwndMain, app, items & ~failures.items);
    if (failures.parts.empty()) return TRUE;
    std::string text = std::string("Unable to save every attribute of ") + name + ":";
    for (const auto &[what, rc] : failures.parts) text += std::string("\n") + what + ": " + eaErrorText(rc);
    showError(hwndMain, (text + "\nWhat was not saved is still shown as edited.").c_str());
    return FALSE;
}

// curPath.status and size of curPath.name; on a failure both are zero.
APIRET queryStatus(CurPath *cur) {
    FILESTATUS4L status{};
    const APIRET rc = DosQueryPathInfo(cur->name, FIL_QUERYEASIZEL, &status, sizeof status);
    if (rc != NO_ERROR) {
        std::memset(&cur->status, 0, sizeof cur->status);
        cur->size = 0;
        return rc;
    }
    // The two structures agree only up to cbFile, where the sizes become 64 bits wide; the stamps
    // are copied as a block and the rest one by one.
    std::memcpy(&cur->status, &status, offsetof(FILESTATUS4, cbFile));
    cur->size = static_cast<ULONGLONG>(status.cbFile);
    cur->status.cbFile = cur->size > kNoSize ? kNoSize : static_cast<ULONG>(cur->size);
    const auto allocated = static_cast<ULONGLONG>(status.cbFileAlloc);
    cur->status.cbFileAlloc = allocated > kNoSize ? kNoSize : static_cast<ULONG>(allocated);
    cur->status.attrFile = status.attrFile;
    cur->status.cbList = status.cbList;
    return NO_ERROR;
}

}  // namespace

void queryCountryFormats(AppData *app) {
    COUNTRYCODE code{0, 0};
    COUNTRYINFO info{};
    ULONG cb = 0;
    if (DosQueryCtryInfo(sizeof info, &code, &info, &cb) != NO_ERROR) {
        app->country.dateSep = '/';
        app->country.timeSep = ':';
        app->country.thousandsSep = ',';
        app->country.dateFormat = 0;
        return;
    }
    app->country.dateSep = info.szDateSeparator[0];
    app->country.timeSep = info.szTimeSeparator[0];
    app->country.thousandsSep = info.szThousandsSeparator[0];
    app->country.dateFormat = info.fsDateFmt;
}

APIRET readFileStatus(HWND hwndMain, AppData *app) {
    if (APIRET rc = queryStatus(&app->shown.curPath)) {
        clearFileStatus(hwndMain, app);
        return rc;
    }
    std::memcpy(&app->shown.editStatus, &app->shown.curPath.status, offsetof(FILESTATUS3, cbFile));
    app->shown.datesEdited = FALSE;
    app->shown.editStatus.cbFile = app->shown.editStatus.cbFileAlloc = 0;
    app->shown.editStatus.attrFile = app->shown.curPath.status.attrFile;
    showAttributeBoxes(hwndMain, app);
    showFileInfo(hwndMain, app);
    return NO_ERROR;
}

void clearFileStatus(HWND hwndMain, AppData *app) {
    std::memset(&app->shown.curPath.status, 0, sizeof app->shown.curPath.status);
    app->shown.curPath.size = 0;
    std::memset(&app->shown.editStatus, 0, sizeof app->shown.editStatus);
    app->shown.datesEdited = FALSE;
    clearPanel(hwndMain);
}

void refreshFileStatus(HWND hwndMain, AppData *app, ULONG writtenStamps) {
    if (queryStatus(&app->shown.curPath) != NO_ERROR) return;
    FILESTATUS3 file{};
    std::memcpy(&file, &app->shown.curPath.status, offsetof(FILESTATUS3, cbFile));
    FILESTATUS3 &edit = app->shown.editStatus;
    const bool edited = app->shown.datesEdited;
    bool stillEdited = false;
    for (const StampPair &pair : kStampPairs) {
        if (!edited || (writtenStamps & pair.dateItem)) edit.*pair.date = file.*pair.date;
        if (!edited || (writtenStamps & pair.timeItem)) edit.*pair.time = file.*pair.time;
        stillEdited = stillEdited || !sameStamp(edit.*pair.date, edit.*pair.time, file.*pair.date, file.*pair.time);
    }
    app->shown.datesEdited = stillEdited;
    showFileInfo(hwndMain, app);
}

void settleShownFile(HWND hwndMain, AppData *app, ULONG written) {
    if (written & kSubject) app->shown.subjectChanges = 0;
    if (written & kKeyphrases) WinSendDlgItemMsg(hwndMain, ID_KEYPHRASES, MLM_SETCHANGED, MPFROMSHORT(FALSE), 0);
    if (written & kComments) WinSendDlgItemMsg(hwndMain, ID_COMMENT, MLM_SETCHANGED, MPFROMSHORT(FALSE), 0);
    refreshFileStatus(hwndMain, app, written & kStampItems);
}

void showAttributeBoxes(HWND hwndMain, const AppData *app) {
    for (const AttributeBox &box : kAttributeBoxes)
        WinCheckButton(hwndMain, box.id, (app->shown.curPath.status.attrFile & box.bit) != 0);
}

void showFileInfo(HWND hwndMain, const AppData *app) {
    showSizeLine(hwndMain, ID_FILE_SIZE, "File size: ", app->shown.curPath.size, app->country.thousandsSep);
    showSizeLine(hwndMain, ID_EA_SIZE, "EAs size : ", app->shown.curPath.status.cbList, app->country.thousandsSep);
    const FILESTATUS3 &edit = app->shown.editStatus;
    showDateLine(hwndMain, app, ID_LAST_WRITE, "C~hanged  : ", edit.fdateLastWrite, edit.ftimeLastWrite);
    if (!app->isHPFS) return;
    showDateLine(hwndMain, app, ID_CREATION, "C~reated  : ", edit.fdateCreation, edit.ftimeCreation);
    showDateLine(hwndMain, app, ID_LAST_ACCESS, "~Accessed : ", edit.fdateLastAccess, edit.ftimeLastAccess);
}

void readAttributeBoxes(HWND hwndMain, AppData *app) {
    for (const AttributeBox &box : kAttributeBoxes) {
        if (WinQueryButtonCheckstate(hwndMain, box.id))
            app->shown.editStatus.attrFile |= box.bit;
        else
            app->shown.editStatus.attrFile &= ~box.bit;
    }
}

BOOL isFileEdited(HWND hwndMain, AppData *app) {
    readAttributeBoxes(hwndMain, app);
    return app->shown.editStatus.attrFile != app->shown.curPath.status.attrFile || app->shown.datesEdited;
}

// Builds the digits from the right, then reverses them: 1234567 becomes "765,432,1" and then
// "1,234,567". A separator is added only when another digit follows, so 999 gets none, and the
// loop runs once for 0. dest needs up to 27 bytes.
PCHAR formatThousands(ULONGLONG value, PCHAR dest, CHAR sep) {
    CHAR reversed[27];
    size_t n = 0;
    int digits = 0;
    do {
        if (digits == 3 && sep) {
            reversed[n++] = sep;
            digits = 0;
        }
        reversed[n++] = static_cast<CHAR>('0' + value % 10);
        value /= 10;
        ++digits;
    } while (value);
    for (size_t i = 0; i < n; ++i) dest[i] = reversed[n - 1 - i];
    dest[n] = '\0';
    return dest;
}

PCHAR formatDate(const AppData *app, FDATE date, CHAR (&text)[kStampTextSize]) {
    const DateParts parts = datePartsInOrder(date, app->country.dateFormat);
    std::snprintf(text, sizeof text, "%02u%c%02u%c%02u", parts.first, app->country.dateSep, parts.second,
                  app->country.dateSep, parts.third);
    return text;
}

PCHAR formatTime(const AppData *app, FTIME time, CHAR (&text)[kStampTextSize]) {
    std::snprintf(text, sizeof text, "%02u%c%02u%c%02u", static_cast<unsigned>(time.hours), app->country.timeSep,
                  static_cast<unsigned>(time.minutes), app->country.timeSep, static_cast<unsigned>(time.twosecs * 2));
    return text;
}

DateParts datePartsInOrder(FDATE date, ULONG dateFormat) {
    const USHORT yearField = date.year;
    // The field counts from 1980, and the result is the year within its century: 19 (1999) gives
    // 99, 20 (2000) gives 0, 44 (2024) gives 24.
    const auto year = static_cast<USHORT>(yearField < 20 ? yearField + 80 : yearField - 20);
    const auto month = static_cast<USHORT>(date.month), day = static_cast<USHORT>(date.day);
    switch (dateFormat) {
    case 1:
        return {day, month, year};
    case 2:
        return {year, month, day};
    default:
        return {month, day, year};
    }
}

BOOL saveAttributes(HWND hwndMain, AppData *app) {
    auto *work = static_cast<PBYTE>(queldoAlloc(kEaWorkBufferSize));
    if (!work) {
        showError(hwndMain, "Allocation for EAs writing failed!");
        return FALSE;
    }
    const BOOL saved =
        app->browsing.selArray[0] < 2 ? saveShownFile(hwndMain, app, work) : saveSelectedFiles(hwndMain, app, work);
    queldoFree(work);
    return saved;
}

void saveCommand(HWND hwndMain, AppData *app) {
    if (app->settings.general.readOnly || app->shown.loadFailed) return;
    if (saveAttributes(hwndMain, app)) WinSendDlgItemMsg(hwndMain, ID_SUBJECT, EM_QUERYCHANGED, 0, 0);
}
