#include "attrs/extended_attrs.h"

#include <cstdio>
#include <cstring>

#include "attrs/file_status.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/messages.h"

namespace {

constexpr char kSubjectName[] = ".SUBJECT";
constexpr char kKeyphrasesName[] = ".KEYPHRASES";
constexpr char kCommentsName[] = ".COMMENTS";

constexpr ULONG kMaxValueLength = 65535;  // cbValue is 16 bits
constexpr ULONG kPlaceholderLength = sizeof kEaPlaceholderLine - 1;
// Multi-values inside multi-values are only measured, to be skipped; this
// bounds the recursion of a hostile value.
constexpr int kMaxNesting = 16;

USHORT word(const BYTE *at) { return static_cast<USHORT>(at[0] | at[1] << 8); }

void putWord(PBYTE at, ULONG value) {
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
}

void putLong(PBYTE at, ULONG value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

ULONG readLong(const BYTE *at) { return ULONG{at[0]} | ULONG{at[1]} << 8 | ULONG{at[2]} << 16 | ULONG{at[3]} << 24; }

// The bytes the item at `at` takes, at most room; 0 when it does not fit
// or nests too deep.
ULONG itemExtent(const BYTE *at, ULONG room, int depth) {
    if (room < 4 || depth > kMaxNesting) return 0;
    const USHORT type = word(at);
    if (type == EAT_MVMT || type == EAT_MVST) {
        const ULONG header = type == EAT_MVMT ? 6 : 8;
        if (room < header) return 0;
        ULONG used = header;
        for (ULONG count = word(at + 4); count > 0; --count) {
            ULONG entry = 0;
            if (type == EAT_MVMT) {
                entry = itemExtent(at + used, room - used, depth + 1);
            } else if (room - used >= 2) {
                entry = 2 + word(at + used);
                if (entry > room - used) entry = 0;
            }
            if (entry == 0) return 0;
            used += entry;
        }
        return used;
    }
    const ULONG extent = 4 + word(at + 2);
    return extent <= room ? extent : 0;
}

// Writes the display lines of a value into a text buffer of
// kEaWorkBufferSize bytes; a line is written only where it leaves room for
// the closing placeholder line.
class Flattener {
public:
    Flattener(const BYTE *value, ULONG valueLength, PCHAR text) : value_(value), end_(valueLength), text_(text) {}

    ULONG run(BOOL *plain) {
        if (end_ > 0) topItem();
        if (plain) *plain = plain_;
        return written_;
    }

private:
    ULONG remaining(ULONG at) const { return end_ - at; }

    void topItem() {
        if (end_ < 4) return stop();
        const USHORT type = word(value_);
        if (type == EAT_ASCII) {
            const ULONG length = word(value_ + 2);
            if (length > remaining(4)) return stop();
            textLine(4, length);
            if (4 + length < end_) plain_ = FALSE;  // bytes after the value
            return;
        }
        if (type == EAT_MVMT) return multiValue(6, true);
        if (type == EAT_MVST) return multiValue(8, false);
        plain_ = FALSE;
        placeholderLine();
    }

    // The count entries after the header: each an item of its own
    // (EAT_MVMT) or a length and bytes of the common type (EAT_MVST).
    void multiValue(ULONG header, bool ownTypes) {
        if (end_ < header) return stop();
        const USHORT entryType = ownTypes ? 0 : word(value_ + 6);
        if (!ownTypes && entryType != EAT_ASCII) plain_ = FALSE;
        ULONG next = header;
        for (ULONG count = word(value_ + 4); count > 0 && !full_; --count) {
            if (next == end_) return endAtData();  // the count promises more than there is
            if (ownTypes ? !typedEntry(next) : !sharedTypeEntry(next, entryType)) return;
        }
        if (next < end_) plain_ = FALSE;
    }

    // These two move `next` past the entry; false when the entry does not
    // fit the data (the text has then been closed).
    bool typedEntry(ULONG &next) {
        if (remaining(next) < 4) return stop(), false;
        const USHORT type = word(value_ + next);
        if (type == EAT_MVMT || type == EAT_MVST) {
            const ULONG extent = itemExtent(value_ + next, remaining(next), 1);
            if (extent == 0) return stop(), false;
            plain_ = FALSE;
            next += extent;
            return placeholderLine(), true;
        }
        const ULONG length = word(value_ + next + 2);
        if (length > remaining(next + 4)) return stop(), false;
        const ULONG at = next + 4;
        next = at + length;
        if (type == EAT_ASCII) return textLine(at, length), true;
        plain_ = FALSE;
        return placeholderLine(), true;
    }

    bool sharedTypeEntry(ULONG &next, USHORT type) {
        if (remaining(next) < 2) return stop(), false;
        const ULONG length = word(value_ + next);
        if (length > remaining(next + 2)) return stop(), false;
        const ULONG at = next + 2;
        next = at + length;
        if (type == EAT_ASCII) return textLine(at, length), true;
        return placeholderLine(), true;
    }

    bool fits(ULONG lineLength) const {
        return !full_ && written_ + lineLength <= kEaWorkBufferSize - kPlaceholderLength;
    }

    void textLine(ULONG at, ULONG length) {
        if (!fits(length + 2)) return stop();
        std::memcpy(text_ + written_, value_ + at, length);
        text_[written_ + length] = '\r';
        text_[written_ + length + 1] = '\n';
        written_ += length + 2;
    }

    void placeholderLine() {
        if (!fits(kPlaceholderLength)) return stop();
        std::memcpy(text_ + written_, kEaPlaceholderLine, kPlaceholderLength);
        written_ += kPlaceholderLength;
    }

    // Ends the text with the placeholder line: the rest is malformed or
    // does not fit.
    void stop() {
        plain_ = FALSE;
        if (full_) return;
        full_ = true;
        std::memcpy(text_ + written_, kEaPlaceholderLine, kPlaceholderLength);
        written_ += kPlaceholderLength;
    }

    void endAtData() {
        plain_ = FALSE;
        full_ = true;
    }

    const BYTE *value_;
    ULONG end_;
    PCHAR text_;
    ULONG written_ = 0;
    BOOL plain_ = TRUE;
    bool full_ = false;
};

// The length of a UTF-8 sequence from its first byte; 1 for anything else.
ULONG sequenceLength(BYTE first) {
    if ((first & 0xE0) == 0xC0) return 2;
    if ((first & 0xF0) == 0xE0) return 3;
    if ((first & 0xF8) == 0xF0) return 4;
    return 1;
}

// A cut text of length bytes loses a character it would split.
ULONG wholeCharacters(const CHAR *text, ULONG length) {
    ULONG first = length;
    while (first > 0 && length - first < 4 && (static_cast<BYTE>(text[first - 1]) & 0xC0) == 0x80) --first;
    if (first == 0) return length;
    --first;
    return first + sequenceLength(static_cast<BYTE>(text[first])) > length ? first : length;
}

// Calls line(start, length) for each line of the text: a CR ends a line and
// the byte after it, normally LF, is skipped; the text after the last CR
// is the last line, empty when the text ends with a line end.
template <typename Line>
void forEachLine(const BYTE *text, ULONG length, Line line) {
    ULONG start = 0, i = 0;
    while (start + i < length) {
        if (text[start + i] == '\r') {
            line(start, i);
            start += i + 2;
            i = 0;
        } else {
            ++i;
        }
    }
    line(start < length ? start : length, i);
}

void setSubjectText(HWND hwndMain, AppData *app, PCSZ text) {
    app->subjectChanges = -1;  // the notification of this very change brings it to 0
    WinSetDlgItemText(hwndMain, ID_SUBJECT, text);
}

// The subject field takes a loaded subject whole: its limit is at least the
// subject's length, so the user can shorten it knowingly but never loses
// it unseen. false when the subject is longer than any limit.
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

bool isShownFile(const AppData *app, PCSZ fileName) { return std::strcmp(app->curPath.name, fileName) == 0; }

void clearFields(HWND hwndMain, AppData *app) {
    setMleText(hwndMain, ID_KEYPHRASES, "", 0);
    setMleText(hwndMain, ID_COMMENT, "", 0);
    app->keyphrasesNotPlain = app->commentsNotPlain = app->subjectNotPlain = FALSE;
    app->keyphrasesUnreadable = app->commentsUnreadable = app->subjectUnreadable = FALSE;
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
    const BOOL ownLayout = loaded.storedLength == 0 || (loaded.storedLength >= 2 && word(work) == plainType);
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
    app->readNoticeShown = text[0] != '\0';
}

// What the status line says after a load whose reads ended with rc.
void showReadNotice(HWND hwndMain, AppData *app, APIRET rc) {
    if (rc == ERROR_EAS_NOT_SUPPORTED || (rc == NO_ERROR && !app->isHPFS)) {
        showNotice(hwndMain, app, "This file system keeps no extended attributes.");
        return;
    }
    if (rc == NO_ERROR) {
        if (app->readNoticeShown) showNotice(hwndMain, app, "");
        return;
    }
    CHAR notice[128];
    std::snprintf(notice, sizeof notice, "The extended attributes of this file cannot be read: %s.", eaErrorText(rc));
    showNotice(hwndMain, app, notice);
}

APIRET writeMultiValueEA(HWND hwndMain, ULONG id, PCSZ name, PCSZ fileName, PBYTE work, const AppData *app,
                         BOOL *notPlain) {
    if (notPlain && *notPlain && !isMleChanged(hwndMain, id) && isShownFile(app, fileName)) return NO_ERROR;
    ULONG length = exportMleText(hwndMain, id, reinterpret_cast<PCHAR>(work + kEaTextOffset));
    if (APIRET rc = buildMultiValue(work, feaValueOffset(std::strlen(name)), &length)) return rc;
    APIRET rc = setPathEA(fileName, name, work, length);
    if (rc == NO_ERROR && notPlain && isShownFile(app, fileName)) *notPlain = FALSE;
    return rc;
}

}  // namespace

ULONG flattenEAValue(const BYTE *value, ULONG valueLength, PCHAR text, BOOL *plain) {
    return Flattener(value, valueLength, text).run(plain);
}

APIRET buildMultiValue(PBYTE buffer, ULONG valueOffset, PULONG length) {
    const ULONG textLength = *length;
    if (textLength == 0) return NO_ERROR;
    if (textLength > kEaTextLimit) return ERROR_EAS_DIDNT_FIT;

    ULONG entries = 0, valueLength = 6;
    forEachLine(buffer + kEaTextOffset, textLength, [&](ULONG, ULONG bytes) {
        ++entries;
        valueLength += 4 + bytes;
    });
    if (valueLength > kMaxValueLength || valueOffset + valueLength > kEaWorkBufferSize) return ERROR_EAS_DIDNT_FIT;

    // The text moves to the end of the buffer: a value that fits in front
    // of that end then never overtakes the part of the text still to read.
    const PBYTE text = buffer + kEaWorkBufferSize - textLength;
    std::memmove(text, buffer + kEaTextOffset, textLength);
    PBYTE value = buffer + valueOffset;
    putWord(value, EAT_MVMT);
    putWord(value + 2, 0);
    putWord(value + 4, entries);
    ULONG out = 6;
    forEachLine(text, textLength, [&](ULONG from, ULONG bytes) {
        putWord(value + out, EAT_ASCII);
        putWord(value + out + 2, bytes);
        std::memmove(value + out + 4, text + from, bytes);
        out += 4 + bytes;
    });
    *length = out;
    return NO_ERROR;
}

APIRET queryPathEA(PCSZ fileName, PCSZ name, PBYTE work, PULONG valueLength) {
    *valueLength = 0;
    const ULONG nameLength = std::strlen(name);
    BYTE geaList[4 + 4 + 1 + 256] = {};
    putLong(geaList, nameLength + 10);
    geaList[8] = static_cast<BYTE>(nameLength);
    std::memcpy(geaList + 9, name, nameLength + 1);
    putLong(work, kEaQueryListRoom);
    EAOP2 op{reinterpret_cast<PGEA2LIST>(geaList), reinterpret_cast<PFEA2LIST>(work), 0};
    if (APIRET rc = DosQueryPathInfo(fileName, FIL_QUERYEASFROMLIST, &op, sizeof op)) return rc;
    const ULONG listLength = readLong(work);
    const ULONG cbName = work[9];
    const ULONG cbValue = word(work + 10);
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
    putLong(work, listLength);
    putLong(work + 4, 0);
    work[8] = 0;
    work[9] = static_cast<BYTE>(nameLength);
    putWord(work + 10, valueLength);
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
        if (id == ID_KEYPHRASES) app->keyphrasesNotPlain = FALSE;
        if (id == ID_COMMENT) app->commentsNotPlain = FALSE;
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
        std::snprintf(notice, sizeof notice, "The file cannot be read: %s.", eaErrorText(rc));
        showNotice(hwndMain, app, notice);
        return -1;
    }
    PCSZ fileName = app->curPath.name;
    const PCHAR text = reinterpret_cast<PCHAR>(work + kEaWorkBufferSize);
    APIRET readError = NO_ERROR;

    LoadedText keyphrases = loadText(fileName, kKeyphrasesName, work, text, EAT_MVMT);
    setMleText(hwndMain, ID_KEYPHRASES, text, keyphrases.textLength);
    app->keyphrasesUnreadable = unreadable(keyphrases.rc);
    app->keyphrasesNotPlain = !keyphrases.plain || app->keyphrasesUnreadable;
    if (keyphrases.rc) readError = keyphrases.rc;

    LoadedText comments = loadText(fileName, kCommentsName, work, text, EAT_MVMT);
    setMleText(hwndMain, ID_COMMENT, text, comments.textLength);
    app->commentsUnreadable = unreadable(comments.rc);
    app->commentsNotPlain = !comments.plain || app->commentsUnreadable;
    if (comments.rc) readError = comments.rc;

    LoadedText subject = loadText(fileName, kSubjectName, work, text, EAT_ASCII);
    const bool fits = showSubject(hwndMain, app, text, subject.textLength);
    // A subject with a NUL in it shows cut: unedited, it is not written back.
    const bool shownWhole = WinQueryDlgItemTextLength(hwndMain, ID_SUBJECT) == LONG(subject.textLength);
    app->subjectUnreadable = unreadable(subject.rc) || !fits;
    app->subjectNotPlain = !subject.plain || !shownWhole || app->subjectUnreadable;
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
    if (app && app->subjectNotPlain && app->subjectChanges <= 0 && isShownFile(app, fileName)) return NO_ERROR;
    PBYTE value = work + feaValueOffset(sizeof kSubjectName - 1);
    const ULONG length = WinQueryDlgItemText(hwndMain, ID_SUBJECT, kSubjectRoom, reinterpret_cast<PSZ>(value + 4));
    if (length > 0) {
        putWord(value, EAT_ASCII);
        putWord(value + 2, length);
    }
    APIRET rc = setPathEA(fileName, kSubjectName, work, length > 0 ? length + 4 : 0);
    if (rc == NO_ERROR && app && isShownFile(app, fileName)) app->subjectNotPlain = FALSE;
    return rc;
}

APIRET writeKeyphrasesEA(HWND hwndMain, PCSZ fileName, PBYTE work) {
    AppData *app = appDataOf(hwndMain);
    return writeMultiValueEA(hwndMain, ID_KEYPHRASES, kKeyphrasesName, fileName, work, app,
                             app ? &app->keyphrasesNotPlain : nullptr);
}

APIRET writeCommentsEA(HWND hwndMain, PCSZ fileName, PBYTE work) {
    AppData *app = appDataOf(hwndMain);
    return writeMultiValueEA(hwndMain, ID_COMMENT, kCommentsName, fileName, work, app,
                             app ? &app->commentsNotPlain : nullptr);
}

PCSZ eaErrorText(APIRET rc) {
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
    default: {
        // One message at a time uses it; the program has one thread.
        static CHAR text[24];
        std::snprintf(text, sizeof text, "error %lu", static_cast<unsigned long>(rc));
        return text;
    }
    }
}

void trackSubjectChange(HWND hwndMain, AppData *app) {
    ++app->subjectChanges;
    if (app->subjectChanges == 0)
        app->subjectBefore[0] = '\0';
    else
        std::strcpy(app->subjectBefore, app->subjectText);
    WinQueryDlgItemText(hwndMain, ID_SUBJECT, kSubjectRoom, app->subjectText);
}

void applyFieldsReadOnly(HWND hwndMain, const AppData *app) {
    const BOOL on = app->settings.general.readOnly;
    WinSendDlgItemMsg(hwndMain, ID_SUBJECT, EM_SETREADONLY, MPFROMSHORT(on || app->subjectUnreadable), 0);
    WinSendDlgItemMsg(hwndMain, ID_KEYPHRASES, MLM_SETREADONLY, MPFROMSHORT(on || app->keyphrasesUnreadable), 0);
    WinSendDlgItemMsg(hwndMain, ID_COMMENT, MLM_SETREADONLY, MPFROMSHORT(on || app->commentsUnreadable), 0);
}

BOOL isMleChanged(HWND hwndMain, ULONG id) {
    return LONGFROMMR(WinSendDlgItemMsg(hwndMain, id, MLM_QUERYCHANGED, 0, 0)) != 0;
}
