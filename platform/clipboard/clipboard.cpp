// WinOpenClipbrd ... WinQueryClipbrdData: one clipboard per process. Text
// goes to the host clipboard when the backend reaches one (SDL with its
// display).
#include <sys/mman.h>

#include <cstring>
#include <map>

#include "clipboard/clipboard_text.h"
#include "kernel/desktop.h"
#include "os2.h"

namespace os2::clipboard {

namespace {

struct Item {
    ULONG data = 0;
    ULONG info = 0;
};

struct Clipboard {
    bool open = false;
    std::optional<std::string> text;  // CF_TEXT, CR LF lines
    std::map<ULONG, Item> others;     // every other format, kept as given
    // The copy of the text handed out by WinQueryClipbrdData; it must lie
    // below 4 GB because the API returns addresses as ULONG.
    void *handedOut = nullptr;
    size_t handedOutSize = 0;
};

Clipboard &board() {
    static Clipboard c;
    return c;
}

bool hostClipboard() { return kernel::desktopRunning() && kernel::backend().hasHostClipboard(); }

std::string toHost(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

std::string fromHost(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

void releaseHandedOut() {
    Clipboard &c = board();
    if (c.handedOut) munmap(c.handedOut, c.handedOutSize);
    c.handedOut = nullptr;
    c.handedOutSize = 0;
}

ULONG handOut(const std::string &text) {
    releaseHandedOut();
    Clipboard &c = board();
    size_t size = text.size() + 1;
    void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (p == MAP_FAILED) return 0;
    std::memcpy(p, text.c_str(), size);
    c.handedOut = p;
    c.handedOutSize = size;
    return static_cast<ULONG>(reinterpret_cast<uintptr_t>(p));
}

}  // namespace

void putText(std::string_view text) {
    Clipboard &c = board();
    c.others.clear();
    c.text = std::string(text);
    if (hostClipboard()) kernel::backend().setHostClipboardText(toHost(text));
}

std::optional<std::string> text() {
    if (hostClipboard()) {
        std::optional<std::string> host = kernel::backend().hostClipboardText();
        if (!host) return std::nullopt;
        return fromHost(*host);
    }
    return board().text;
}

}  // namespace os2::clipboard

using namespace os2::clipboard;

extern "C" {

BOOL APIENTRY WinOpenClipbrd(HAB) {
    Clipboard &c = board();
    // One thread uses the platform, so an open clipboard means a caller
    // forgot to close it; PM would block, we refuse.
    if (c.open) return FALSE;
    c.open = true;
    return TRUE;
}

BOOL APIENTRY WinCloseClipbrd(HAB) {
    Clipboard &c = board();
    if (!c.open) return FALSE;
    c.open = false;
    return TRUE;
}

BOOL APIENTRY WinEmptyClipbrd(HAB) {
    Clipboard &c = board();
    if (!c.open) return FALSE;
    c.text.reset();
    c.others.clear();
    releaseHandedOut();
    if (hostClipboard()) os2::kernel::backend().setHostClipboardText("");
    return TRUE;
}

BOOL APIENTRY WinSetClipbrdData(HAB, ULONG ulData, ULONG fmt, ULONG rgfFmtInfo) {
    Clipboard &c = board();
    if (!c.open || fmt == 0) return FALSE;
    if (fmt != CF_TEXT) {
        c.others[fmt] = Item{ulData, rgfFmtInfo};
        return TRUE;
    }
    if (!(rgfFmtInfo & CFI_POINTER) || ulData == 0) return FALSE;
    PVOID p = reinterpret_cast<PVOID>(static_cast<uintptr_t>(ulData));
    // Only giveable memory of DosAllocSharedMem is taken: DosSetMem knows
    // such an object (and answers without touching memory it does not know).
    if (DosSetMem(p, 1, PAG_READ | PAG_WRITE) != NO_ERROR) return FALSE;
    std::string text(static_cast<const char *>(p));
    DosFreeMem(p);  // the clipboard owns it now and keeps a copy
    std::map<ULONG, Item> others = std::move(c.others);
    putText(text);
    c.others = std::move(others);
    return TRUE;
}

ULONG APIENTRY WinQueryClipbrdData(HAB, ULONG fmt) {
    Clipboard &c = board();
    if (fmt != CF_TEXT) {
        auto it = c.others.find(fmt);
        return it == c.others.end() ? 0 : it->second.data;
    }
    std::optional<std::string> t = text();
    return t ? handOut(*t) : 0;
}

BOOL APIENTRY WinQueryClipbrdFmtInfo(HAB, ULONG fmt, PULONG prgfFmtInfo) {
    Clipboard &c = board();
    ULONG info = 0;
    bool present = false;
    if (fmt == CF_TEXT) {
        present = text().has_value();
        info = CFI_POINTER;
    } else if (auto it = c.others.find(fmt); it != c.others.end()) {
        present = true;
        info = it->second.info;
    }
    if (present && prgfFmtInfo) *prgfFmtInfo = info;
    return present ? TRUE : FALSE;
}

ULONG APIENTRY WinEnumClipbrdFmts(HAB, ULONG fmt) {
    Clipboard &c = board();
    std::vector<ULONG> formats;
    if (text()) formats.push_back(CF_TEXT);
    for (auto &[f, item] : c.others) formats.push_back(f);
    for (size_t i = 0; i < formats.size(); ++i)
        if (fmt == 0) return formats[0];
        else if (formats[i] == fmt) return i + 1 < formats.size() ? formats[i + 1] : 0;
    return 0;
}

}  // extern "C"
