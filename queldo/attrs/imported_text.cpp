#include "attrs/imported_text.h"

#include <cstring>
#include <string>

#include "attrs/ea_values.h"
#include "attrs/extended_attrs.h"
#include "res/resource_ids.h"
#include "shell/current_folder.h"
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
        const std::string path = fullNameIn(imported.dir, imported.name);
        const ULONG length = static_cast<ULONG>(text.size());
        const APIRET rc = subject ? writeSubjectText(path.c_str(), text.c_str(), length, work)
                                  : writeCommentsText(path.c_str(), text.c_str(), length, work);
        if (rc) reportWriteFailure(hwndMain, subject, path.c_str(), rc);
        result = rc == NO_ERROR;
        queldoFree(work);
    }
    return result;
}
