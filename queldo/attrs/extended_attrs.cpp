#include "attrs/extended_attrs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "attrs/ea_values.h"
#include "attrs/file_status.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/messages.h"

namespace {

constexpr char kSubjectName[] = ".SUBJECT";
constexpr char kKeyphrasesName[] = ".KEYPHRASES";
constexpr char kCommentsName[] = ".COMMENTS";

void setSubjectText(HWND hwndMain, AppData *app, PCSZ text) {
    app->shown.subjectChanges = -1;  // the notification of this very change brings it to 0
    WinSetDlgItemText(hwndMain, ID_SUBJECT, text);
}

}  // namespace

bool showSubject(HWND hwndMain, AppData *app, PCSZ text, ULONG length) {
    const bool fits = length < kSubjectRoom;
    LONG limit = subjectLimitFor(app->settings.general.subjectLength);
    if (static_cast<LONG>(length) > limit) limit = fits ? static_cast<LONG>(length) : LONG{kSubjectRoom - 1};
    // A lower limit would cut the text before: it goes first.
    if (WinQueryDlgItemTextLength(hwndMain, ID_SUBJECT) > limit) setSubjectText(hwndMain, app, "");
    WinSendDlgItemMsg(hwndMain, ID_SUBJECT, EM_SETTEXTLIMIT, MPFROMSHORT(limit), 0);
    setSubjectText(hwndMain, app, text);
    return fits;
}

namespace {

bool isShownFile(const AppData *app, PCSZ fileName) { return std::strcmp(app->shown.curPath.name, fileName) == 0; }

void clearFields(HWND hwndMain, AppData *app) {
    setMleText(hwndMain, ID_KEYPHRASES, "", 0);
    setMleText(hwndMain, ID_COMMENT, "", 0);
    app->shown.keyphrasesNotPlain = app->shown.commentsNotPlain = app->shown.subjectNotPlain = FALSE;
    app->shown.keyphrasesUnreadable = app->shown.commentsUnreadable = app->shown.subjectUnreadable = FALSE;
    showSubject(hwndMain, app, "", 0);
    applyFieldsReadOnly(hwndMain, app);
}

// A value the query could not give: an error other than a file system
// that keeps no attributes at all, where every field stays empty and
// editable and a save says why it fails.
bool unreadable(APIRET rc) { return rc != NO_ERROR && rc != ERROR_EAS_NOT_SUPPORTED; }

struct LoadedText {
    APIRET rc;
    ULONG storedLength;
    ULONG textLength;
    BOOL plain;
};

// Reads one attribute as display text into text, NUL-ended and without the
// line end after its last entry. plain is FALSE unless the value is empty or
// of type `plainType` and text only.
LoadedText loadText(PCSZ fileName, PCSZ name, PBYTE work, PCHAR text, USHORT plainType) {
    LoadedText loaded{};
    loaded.rc = queryPathEA(fileName, name, work, &loaded.storedLength);
    const BOOL ownLayout = loaded.storedLength == 0 || (loaded.storedLength >= 2 && readEaWord(work) == plainType);
    loaded.textLength = flattenEAValue(work, loaded.storedLength, text, &loaded.plain);
    loaded.plain = loaded.plain && ownLayout;
    if (loaded.textLength >= 2) loaded.textLength -= 2;
    text[loaded.textLength] = '\0';
    return loaded;
}

// The status line is shared (bubble help, the lists' limit): only a notice
// of the reading is taken back.
void showNotice(HWND hwndMain, AppData *app, PCSZ text) {
    WinSetDlgItemText(hwndMain, ID_STATUS_BAR, text);
    app->shown.readNoticeShown = text[0] != '\0';
}

// What the status line says after a load whose reads ended with rc.
void showReadNotice(HWND hwndMain, AppData *app, APIRET rc) {
    if (rc == ERROR_EAS_NOT_SUPPORTED || (rc == NO_ERROR && !app->isHPFS)) {
        showNotice(hwndMain, app, "This file system keeps no extended attributes.");
        return;
    }
    if (rc == NO_ERROR) {
        if (app->shown.readNoticeShown) showNotice(hwndMain, app, "");
        return;
    }
    CHAR notice[128];
    std::snprintf(notice, sizeof notice, "The extended attributes of this file cannot be read: %s.",
                  eaErrorText(rc).c_str());
    showNotice(hwndMain, app, notice);
}

// The multi-value of the text at kEaTextOffset of work.
APIRET writeMultiValueAt(PCSZ fileName, PCSZ name, ULONG length, PBYTE work) {
    if (APIRET rc = buildMultiValue(work, feaValueOffset(std::strlen(name)), &length)) return rc;
    return setPathEA(fileName, name, work, length);
}

APIRET writeMultiValueEA(HWND hwndMain, ULONG id, PCSZ name, PCSZ fileName, PBYTE work, const AppData *app,
                         BOOL *notPlain) {
    if (notPlain && *notPlain && !isMleChanged(hwndMain, id) && isShownFile(app, fileName)) return NO_ERROR;
    const ULONG length = exportMleText(hwndMain, id, reinterpret_cast<PCHAR>(work + kEaTextOffset));
    APIRET rc = writeMultiValueAt(fileName, name, length, work);
    if (rc == NO_ERROR && notPlain && isShownFile(app, fileName)) *notPlain = FALSE;
    return rc;
}

}  // namespace

APIRET queryPathEA(PCSZ fileName, PCSZ name, PBYTE work, PULONG valueLength) {
    *valueLength = 0;
    const ULONG nameLength = std::strlen(name);
    BYTE geaList[4 + 4 + 1 + 256] = {};
    putEaLong(geaList, nameLength + 10);
    geaList[8] = static_cast<BYTE>(nameLength);
    std::memcpy(geaList + 9, name, nameLength + 1);
    putEaLong(work, kEaQueryListRoom);
    EAOP2 op{reinterpret_cast<PGEA2LIST>(geaList), reinterpret_cast<PFEA2LIST>(work), 0};
    if (APIRET rc = DosQueryPathInfo(fileName, FIL_QUERYEASFROMLIST, &op, sizeof op)) return rc;
    const ULONG listLength = readEaLong(work);
    const ULONG cbName = work[9];
    const ULONG cbValue = readEaWord(work + 10);
    const ULONG valueAt = feaValueOffset(cbName);
    if (listLength > kEaQueryListRoom || valueAt + cbValue > listLength) return ERROR_EA_LIST_INCONSISTENT;
    std::memmove(work, work + valueAt, cbValue);
    *valueLength = cbValue;
    return NO_ERROR;
}

APIRET setPathEA(PCSZ fileName, PCSZ name, PBYTE work, ULONG valueLength) {
    const ULONG nameLength = std::strlen(name);
    const ULONG listLength = feaValueOffset(nameLength) + valueLength;
    if (valueLength > kMaxValueLength || listLength > kEaWorkBufferSize) return ERROR_EAS_DIDNT_FIT;
    putEaLong(work, listLength);
    putEaLong(work + 4, 0);
    work[8] = 0;
    work[9] = static_cast<BYTE>(nameLength);
    putEaWord(work + 10, valueLength);
    std::memcpy(work + 12, name, nameLength + 1);
    EAOP2 op{nullptr, reinterpret_cast<PFEA2LIST>(work), 0};
    // Not written through: a flush of the whole file per attribute made a
    // save of many files wait on the disk for each; the file system's
    // journal keeps the attributes as it keeps any metadata.
    return DosSetPathInfo(fileName, FIL_QUERYEASIZE, &op, sizeof op, 0);
}

void setMleText(HWND hwndMain, ULONG id, PCSZ text, ULONG length) {
    const LONG present =
        LONGFROMMR(WinSendDlgItemMsg(hwndMain, id, MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(-1)));
    WinSendDlgItemMsg(hwndMain, id, MLM_DELETE, MPFROMLONG(0), MPFROMLONG(present));
    if (length > 0) {
        WinSendDlgItemMsg(hwndMain, id, MLM_SETIMPORTEXPORT, MPFROMP(const_cast<PSZ>(text)), MPFROMLONG(length));
        IPT at = 0;
        WinSendDlgItemMsg(hwndMain, id, MLM_IMPORT, MPFROMP(&at), MPFROMLONG(length));
    }
    WinSendDlgItemMsg(hwndMain, id, MLM_SETCHANGED, MPFROMLONG(FALSE), 0);
    // Text the program puts in is its own plain text.
    if (AppData *app = appDataOf(hwndMain)) {
        if (id == ID_KEYPHRASES) app->shown.keyphrasesNotPlain = FALSE;
        if (id == ID_COMMENT) app->shown.commentsNotPlain = FALSE;
    }
}

ULONG exportMleText(HWND hwndMain, ULONG id, PCHAR dest) {
    ULONG length =
        LONGFROMMR(WinSendDlgItemMsg(hwndMain, id, MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(-1)));
    const bool cut = length > kEaTextLimit;
    if (cut) {
        showError(hwndMain, "Data will be truncated to 32 KB length!");
        length = kEaTextLimit;
    }
    if (length == 0) return 0;
    WinSendDlgItemMsg(hwndMain, id, MLM_SETIMPORTEXPORT, MPFROMP(dest), MPFROMLONG(length));
    IPT at = 0;
    ULONG room = length;
    // A line end that would be cut in half stays out whole.
    const ULONG exported = LONGFROMMR(WinSendDlgItemMsg(hwndMain, id, MLM_EXPORT, MPFROMP(&at), MPFROMP(&room)));
    return cut ? wholeCharacters(dest, exported) : exported;
}

LONG loadFileEAs(HWND hwndMain, AppData *app) {
    auto *work = static_cast<PBYTE>(queldoAlloc(kEaLoadBufferSize));
    if (!work) {
        clearFileStatus(hwndMain, app);
        clearFields(hwndMain, app);
        showError(hwndMain, "Allocation for EAs reading failed!");
        return -1;
    }
    if (APIRET rc = readFileStatus(hwndMain, app)) {
        queldoFree(work);
        clearFields(hwndMain, app);
        CHAR notice[128];
        std::snprintf(notice, sizeof notice, "The file cannot be read: %s.", eaErrorText(rc).c_str());
        showNotice(hwndMain, app, notice);
        return -1;
    }
    PCSZ fileName = app->shown.curPath.name;
    const PCHAR text = reinterpret_cast<PCHAR>(work + kEaWorkBufferSize);
    APIRET readError = NO_ERROR;

    LoadedText keyphrases = loadText(fileName, kKeyphrasesName, work, text, EAT_MVMT);
    setMleText(hwndMain, ID_KEYPHRASES, text, keyphrases.textLength);
    app->shown.keyphrasesUnreadable = unreadable(keyphrases.rc);
    app->shown.keyphrasesNotPlain = !keyphrases.plain || app->shown.keyphrasesUnreadable;
    if (keyphrases.rc) readError = keyphrases.rc;

    LoadedText comments = loadText(fileName, kCommentsName, work, text, EAT_MVMT);
    setMleText(hwndMain, ID_COMMENT, text, comments.textLength);
    app->shown.commentsUnreadable = unreadable(comments.rc);
    app->shown.commentsNotPlain = !comments.plain || app->shown.commentsUnreadable;
    if (comments.rc) readError = comments.rc;

    LoadedText subject = loadText(fileName, kSubjectName, work, text, EAT_ASCII);
    const bool fits = showSubject(hwndMain, app, text, subject.textLength);
    // A subject with a NUL in it shows cut: unedited, it is not written back.
    const bool shownWhole = WinQueryDlgItemTextLength(hwndMain, ID_SUBJECT) == LONG(subject.textLength);
    app->shown.subjectUnreadable = unreadable(subject.rc) || !fits;
    app->shown.subjectNotPlain = !subject.plain || !shownWhole || app->shown.subjectUnreadable;
    if (subject.rc) readError = subject.rc;

    queldoFree(work);
    applyFieldsReadOnly(hwndMain, app);
    if (!fits && readError == NO_ERROR)
        showNotice(hwndMain, app, "The subject is too long to be edited here: it is shown cut and kept as it is.");
    else
        showReadNotice(hwndMain, app, readError);
    return static_cast<LONG>(comments.storedLength + subject.storedLength);
}

APIRET writeSubjectEA(HWND hwndMain, PCSZ fileName, PBYTE work) {
    AppData *app = appDataOf(hwndMain);
    if (app && app->shown.subjectNotPlain && app->shown.subjectChanges <= 0 && isShownFile(app, fileName))
        return NO_ERROR;
    PCHAR text = subjectTextPlace(work);
    const ULONG length = WinQueryDlgItemText(hwndMain, ID_SUBJECT, kSubjectRoom, text);
    APIRET rc = writeSubjectText(fileName, text, length, work);
    if (rc == NO_ERROR && app && isShownFile(app, fileName)) app->shown.subjectNotPlain = FALSE;
    return rc;
}

PCHAR subjectTextPlace(PBYTE work) { return reinterpret_cast<PCHAR>(work + feaValueOffset(sizeof kSubjectName - 1) + 4); }

APIRET writeSubjectText(PCSZ fileName, PCSZ text, ULONG length, PBYTE work) {
    PBYTE value = work + feaValueOffset(sizeof kSubjectName - 1);
    std::memmove(value + 4, text, length);
    putEaWord(value, EAT_ASCII);
    putEaWord(value + 2, length);
    return setPathEA(fileName, kSubjectName, work, length > 0 ? length + 4 : 0);
}

APIRET writeCommentsText(PCSZ fileName, PCSZ text, ULONG length, PBYTE work) {
    std::memmove(work + kEaTextOffset, text, length);
    return writeMultiValueAt(fileName, kCommentsName, length, work);
}

APIRET writeKeyphrasesEA(HWND hwndMain, PCSZ fileName, PBYTE work) {
    AppData *app = appDataOf(hwndMain);
    return writeMultiValueEA(hwndMain, ID_KEYPHRASES, kKeyphrasesName, fileName, work, app,
                             app ? &app->shown.keyphrasesNotPlain : nullptr);
}

APIRET writeCommentsEA(HWND hwndMain, PCSZ fileName, PBYTE work) {
    AppData *app = appDataOf(hwndMain);
    return writeMultiValueEA(hwndMain, ID_COMMENT, kCommentsName, fileName, work, app,
                             app ? &app->shown.commentsNotPlain : nullptr);
}

std::string eaErrorText(APIRET rc) {
    switch (rc) {
    case NO_ERROR: return "no error";
    case ERROR_EAS_DIDNT_FIT: return "too large for this file system";
    case ERROR_EAS_NOT_SUPPORTED: return "the file system keeps no extended attributes";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_WRITE_PROTECT: return "the drive is write-protected";
    case ERROR_SHARING_VIOLATION: return "the file is in use";
    case ERROR_FILE_NOT_FOUND: return "file not found";
    case ERROR_PATH_NOT_FOUND: return "path not found";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "the disk is full";
    case ERROR_EA_LIST_INCONSISTENT: return "the stored attributes are damaged";
    default: return "error " + std::to_string(rc);
    }
}

void trackSubjectChange(HWND hwndMain, AppData *app) {
    ++app->shown.subjectChanges;
    if (app->shown.subjectChanges == 0)
        app->shown.subjectBefore[0] = '\0';
    else
        std::strcpy(app->shown.subjectBefore, app->shown.subjectText);
    WinQueryDlgItemText(hwndMain, ID_SUBJECT, kSubjectRoom, app->shown.subjectText);
}

void applyFieldsReadOnly(HWND hwndMain, const AppData *app) {
    const BOOL on = app->settings.general.readOnly;
    WinSendDlgItemMsg(hwndMain, ID_SUBJECT, EM_SETREADONLY, MPFROMSHORT(on || app->shown.subjectUnreadable), 0);
    WinSendDlgItemMsg(hwndMain, ID_KEYPHRASES, MLM_SETREADONLY, MPFROMSHORT(on || app->shown.keyphrasesUnreadable), 0);
    WinSendDlgItemMsg(hwndMain, ID_COMMENT, MLM_SETREADONLY, MPFROMSHORT(on || app->shown.commentsUnreadable), 0);
}

BOOL isMleChanged(HWND hwndMain, ULONG id) {
    return LONGFROMMR(WinSendDlgItemMsg(hwndMain, id, MLM_QUERYCHANGED, 0, 0)) != 0;
}
