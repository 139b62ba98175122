#include "attrs/imported_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "attrs/ea_values.h"
#include "attrs/extended_attrs.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/messages.h"

namespace {

bool isShown(const AppData *app, const ImportedText &imported) {
    const CurPath &shown = app->shown.curPath;
    return std::strcmp(shown.dir, imported.dir) == 0 && std::strcmp(shown.name, imported.name) == 0;
}

// The first line of the text, without its line end and trailing blanks,
// at most `limit` bytes of whole characters.
std::string subjectOf(const ImportedText &imported, LONG limit) {
    std::string line(imported.text, std::strcspn(imported.text, "\r\n"));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.size() > static_cast<size_t>(limit)) line.resize(wholeCharacters(line.data(), static_cast<ULONG>(limit)));
    return line;
}

// The text with its lines separated by CR LF (a lone LF or CR becomes CR
// LF) and no line end after the last, at most kEaTextLimit bytes of whole
// characters.
std::string commentOf(const ImportedText &imported) {
    std::string text;
    for (ULONG i = 0; i < imported.length; ++i) {
        const char c = imported.text[i];
        if (c == '\r' || c == '\n') {
            text += "\r\n";
            if (c == '\r' && i + 1 < imported.length && imported.text[i + 1] == '\n') ++i;
        } else {
            text += c;
        }
    }
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    if (text.size() > kEaTextLimit) text.resize(wholeCharacters(text.data(), kEaTextLimit));
    return text;
}

APIRET writeSubject(PCSZ path, const std::string &subject, PBYTE work) {
    constexpr char kName[] = ".SUBJECT";
    PBYTE value = work + feaValueOffset(sizeof kName - 1);
    putEaWord(value, EAT_ASCII);
    putEaWord(value + 2, subject.size());
    std::memcpy(value + 4, subject.data(), subject.size());
    return setPathEA(path, kName, work, subject.empty() ? 0 : static_cast<ULONG>(subject.size()) + 4);
}

APIRET writeComment(PCSZ path, const std::string &comment, PBYTE work) {
    constexpr char kName[] = ".COMMENTS";
    std::memcpy(work + kEaTextOffset, comment.data(), comment.size());
    ULONG length = static_cast<ULONG>(comment.size());
    if (APIRET rc = buildMultiValue(work, feaValueOffset(sizeof kName - 1), &length)) return rc;
    return setPathEA(path, kName, work, length);
}

void reportWriteFailure(HWND hwndMain, bool subject, PCSZ path, APIRET rc) {
    const std::string text = std::string("Unable to write the imported ") + (subject ? "subject" : "comment") +
                             " to " + path + ": " + eaErrorText(rc) + "!";
    showError(hwndMain, text.c_str());
}

}  // namespace

ULONG placeImportedText(HWND hwndMain, AppData *app, const ImportedText &imported) {
    const bool shown = isShown(app, imported);
    if (!shown && !imported.write) return 0;  // nowhere to show it
    const bool subject = imported.target == ImportTarget::Subject;
    if (shown && (subject ? app->shown.subjectUnreadable : app->shown.commentsUnreadable)) {
        showError(hwndMain, "The stored value could not be read: the import leaves it as it is!");
        return 0;
    }
    PBYTE work = nullptr;
    if (imported.write && !(work = static_cast<PBYTE>(queldoAlloc(kEaWorkBufferSize)))) {
        showError(hwndMain, "Allocation for EAs reading failed!");
        return 0;
    }
    const std::string text =
        subject ? subjectOf(imported, subjectLimitFor(app->settings.general.subjectLength)) : commentOf(imported);
    if (shown) {
        if (subject) {
            showSubject(hwndMain, app, text.c_str(), static_cast<ULONG>(text.size()));
            WinSendDlgItemMsg(hwndMain, ID_SUBJECT, EM_QUERYCHANGED, 0, 0);  // clears its changed flag
            app->shown.subjectNotPlain = FALSE;
        } else {
            setMleText(hwndMain, ID_COMMENT, text.c_str(), static_cast<ULONG>(text.size()));
        }
    }
    ULONG result = 1;
    if (work) {
        CHAR path[2 * kTextSize];
        const char *separator = imported.dir[0] && imported.dir[std::strlen(imported.dir) - 1] == '\\' ? "" : "\\";
        std::snprintf(path, sizeof path, "%s%s%s", imported.dir, separator, imported.name);
        const APIRET rc = subject ? writeSubject(path, text, work) : writeComment(path, text, work);
        if (rc) reportWriteFailure(hwndMain, subject, path, rc);
        result = rc == NO_ERROR;
        queldoFree(work);
    }
    return result;
}
