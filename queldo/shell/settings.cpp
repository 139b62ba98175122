/*
 * Moves the lasting settings between the profile and the Settings block. Numbers and texts go
 * through two key tables that loadKeys and saveKeys walk, while window positions, the mask list
 * and the unarchiver database are binary items with readers of their own. Loading follows a fixed
 * order, because the size of a binary item has to be known before its buffer is allocated. The two
 * heap buffers then belong to the block until a failed load, saveSettings or freeSettings releases
 * them. The profileUnreadable flag, set while loading, makes the later save leave the file alone.
 */
#include "shell/settings.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "shell/current_folder.h"
#include "shell/heap.h"
#include "shell/messages.h"
#include "shell/unarc_data.h"

namespace {

const char kCorruptedProfile[] = "Profile corrupted! Delete queldo.ini";

// "*.ARJ", "*.RAR", "*.ZIP" and the empty mask that ends the list.
const char kDefaultMaskList[] = "*.ARJ\0*.RAR\0*.ZIP\0";
// sizeof also counts the NUL that ends the literal, and that byte is the empty mask: three masks
// of 6 bytes make 18, and one more makes 19.
constexpr ULONG kDefaultMaskListLen = sizeof kDefaultMaskList;  // 19
static_assert(kDefaultMaskListLen == 19);

// The list is read by walking its strings up to the empty one, so stored
// data must end in that empty string.
bool maskListIsSound(const char *list, ULONG len) {
    // A single NUL is a list without masks. A longer list needs two NULs at its end, the last
    // mask's own and the empty string's, so the 6 bytes of "*.ZIP" and its NUL are refused.
    if (len == 0 || list[len - 1] != '\0') return false;
    return len == 1 || list[len - 2] == '\0';
}

// Flags and integers load alike; they differ in saving, where a flag with a nonzero value is
// written as 1.
enum class Kind { flag, integer, text };

// Ties one profile key to one field of Settings. The field is reached by its offset with no check
// of its type, so a flag or integer field must be as wide as a LONG and a text field must hold
// kTextSize bytes.
struct Key {
    const char *app, *key;
    Kind kind;
    size_t offset;  // of the field in Settings
    LONG intDefault;
    const char *textDefault;
};

// The member may be nested, as in general.noLogo, so one table can reach into several sub-blocks.
#define FIELD(f) offsetof(Settings, f)
#define FLAG(app, key, f, def) {app, key, Kind::flag, FIELD(f), def, nullptr}
#define INTEGER(app, key, f, def) {app, key, Kind::integer, FIELD(f), def, nullptr}
#define TEXT(app, key, f, def) {app, key, Kind::text, FIELD(f), 0, def}

// The keys between the mask list and the unarchiver database, in the order
// of loading and saving.
const Key kLeadingKeys[] = {
    FLAG("gen", "nologo", general.noLogo, 0),
    FLAG("gen", "bubble", general.bubbleHelp, 1),
    INTEGER("gen", "subj", general.subjectLength, -40),
    FLAG("gen", "ronly", general.readOnly, 0),
    TEXT("gen", "path", general.lastPath, ""),
    TEXT("gen", "font", general.fontName, "5.System VIO"),
    INTEGER("gen", "cxdrv", general.cxDrives, 0),
    INTEGER("gen", "cxfld", general.cxFolders, 0),
    FLAG("sel", "extsel", selection.extendedSel, 1),
    FLAG("sel", "allfiles", selection.selectAllFiles, 0),
    INTEGER("sel", "1clk", selection.openNotify, 5),
    FLAG("sel", "browse", selection.showFileSel, 0),
    FLAG("sel", "browsedir", selection.browseOnlyDir, 0),
    FLAG("imp", "autoimp", import.autoImport, 0),
    FLAG("imp", "view", import.importViewOnly, 1),
    INTEGER("imp", "imp_to", import.importTo, 2205),
    INTEGER("imp", "def_imp", import.defaultImport, 2208),
    TEXT("imp", "4OS2", import.descFileName, "DESCRIPT.ION"),
    TEXT("imp", "file2imp", import.userImportFile, ""),
    TEXT("imp", "xtrprg", import.userImportProgram, ""),
    TEXT("imp", "xtrparms", import.userImportParams, ""),
    INTEGER("imp", "unarcItems", import.unarcCount, 1),
    INTEGER("imp", "unarcSize", import.unarcSize, static_cast<LONG>(kDefaultUnarcSize)),
};

// The keys after the unarchiver database.
const Key kTrailingKeys[] = {
    FLAG("rep", "autorep", report.autoReport, 0),
    FLAG("rep", "repdir", report.autoReportOnlyDir, 0),
    INTEGER("rep", "view", report.reportView, 2504),
    INTEGER("rep", "mode", report.reportMode, 2508),
    FLAG("rep", "form", report.reportFormat, 0),
    TEXT("rep", "formprg", report.formatProgram, ""),
    TEXT("rep", "formparms", report.formatParams, ""),
    INTEGER("rep", "save", report.reportAutoSave, 0),
    TEXT("rep", "savefile", report.reportSaveFile, ""),
    FLAG("find", "flag", find.findEnabled, 0),
    TEXT("find", "prg", find.findProgram, ""),
    TEXT("find", "parms", find.findParams, ""),
};

#undef FIELD
#undef FLAG
#undef INTEGER
#undef TEXT

char *fieldOf(Settings *settings, const Key &key) { return reinterpret_cast<char *>(settings) + key.offset; }

// A profile that could not be opened (hini 0) reads as empty: every key
// takes its default, and nothing is read from the system's own profiles.
void loadKeys(HINI hini, const Key *keys, size_t count, Settings *settings) {
    for (const Key *key = keys; key != keys + count; ++key) {
        char *field = fieldOf(settings, *key);
        if (key->kind == Kind::text) {
            if (hini)
                PrfQueryProfileString(hini, key->app, key->key, key->textDefault, field, kTextSize);
            else
                std::snprintf(field, kTextSize, "%s", key->textDefault);
            continue;
        }
        LONG value = hini ? PrfQueryProfileInt(hini, key->app, key->key, key->intDefault) : key->intDefault;
        // Copying the bytes also serves the ULONG fields unarcCount and unarcSize, which share the
        // integer kind.
        std::memcpy(field, &value, sizeof value);
    }
}

// Needs an open profile, unlike loadKeys. Numbers are stored as decimal text, the form
// PrfQueryProfileInt reads back.
void saveKeys(HINI hini, const Key *keys, size_t count, Settings *settings) {
    for (const Key *key = keys; key != keys + count; ++key) {
        char *field = fieldOf(settings, *key);
        if (key->kind == Kind::text) {
            PrfWriteProfileString(hini, key->app, key->key, field);
            continue;
        }
        LONG value;
        std::memcpy(&value, field, sizeof value);
        // The longest value, -2147483648, takes 11 characters and a NUL.
        char text[16];
        std::snprintf(text, sizeof text, "%ld", key->kind == Kind::flag ? (value ? 1L : 0L) : static_cast<long>(value));
        PrfWriteProfileString(hini, key->app, key->key, text);
    }
}

// Reads binary data of at most *cb bytes; on success *cb is the size read.
BOOL readData(HINI hini, PCSZ app, PCSZ key, PVOID buffer, ULONG *cb) {
    return hini && PrfQueryProfileData(hini, app, key, buffer, cb);
}

void readPositions(HAB hab, HINI hini, Settings *settings) {
    // cb goes in as the buffer's size and comes back as the size read. An item of another size
    // counts as missing, and since it may have filled part of the structure, the whole structure
    // is set again.
    ULONG cb = sizeof settings->swpMain;
    if (!readData(hini, "pos", "main", &settings->swpMain, &cb) || cb != sizeof settings->swpMain) {
        settings->swpMain = SWP{};
        WinQueryTaskSizePos(hab, 0, &settings->swpMain);
    }
    const struct {
        const char *key;
        POINTL *point;
    } points[] = {{"mask", &settings->masks.ptlMask}, {"pref", &settings->ptlPrefs}};
    for (const auto &p : points) {
        cb = sizeof *p.point;
        if (!readData(hini, "pos", p.key, p.point, &cb) || cb != sizeof *p.point) *p.point = POINTL{0, 0};
    }
}

// The stored length sizes the buffer, then the list is read into it. On failure the buffer may
// stay allocated; loadSettings frees it.
BOOL readMaskList(HINI hini, MaskSettings *masks) {
    masks->maskListLen = static_cast<ULONG>(hini ? PrfQueryProfileInt(hini, "mask", "len", kDefaultMaskListLen)
                                                 : static_cast<LONG>(kDefaultMaskListLen));
    masks->maskList = static_cast<PCHAR>(queldoAlloc(masks->maskListLen));
    if (!masks->maskList) {
        showError(HWND_DESKTOP, "Allocation for mask selection buffer failed!");
        return FALSE;
    }
    ULONG cb = masks->maskListLen;
    if (readData(hini, "mask", "ext", masks->maskList, &cb) && maskListIsSound(masks->maskList, cb)) {
        // The stored list may be shorter than the announced length; from here on the length is
        // that of the data actually read.
        masks->maskListLen = cb;
        return TRUE;
    }
    // The default list is used only if the buffer has exactly its size, as when "len" is missing.
    // With a stored length of 30 and no sound list, the profile is reported as corrupted instead.
    if (masks->maskListLen == kDefaultMaskListLen) {
        std::memcpy(masks->maskList, kDefaultMaskList, kDefaultMaskListLen);
        return TRUE;
    }
    showError(HWND_DESKTOP, kCorruptedProfile);
    return FALSE;
}

// Works like readMaskList, but takes its size and entry count from the import fields, which
// loadKeys must have filled before.
BOOL readUnarcData(HINI hini, ImportSettings *import) {
    import->unarcData = static_cast<PBYTE>(queldoAlloc(import->unarcSize));
    if (!import->unarcData) {
        showError(HWND_DESKTOP, "Allocation for the unarchivers data base failed!");
        return FALSE;
    }
    ULONG cb = import->unarcSize;
    if (readData(hini, "imp", "unarc", import->unarcData, &cb) &&
        unarcDataIsSound(import->unarcData, cb, import->unarcCount)) {
        import->unarcSize = cb;
        return TRUE;
    }
    // The buffer was allocated with unarcSize bytes, so the 69-byte default is built only when
    // that size matches; another size means that the profile announced a database it does not
    // hold.
    if (import->unarcSize == kDefaultUnarcSize) {
        buildDefaultUnarcData(import->unarcData);
        import->unarcCount = 1;  // the count must describe the database actually built
        return TRUE;
    }
    showError(HWND_DESKTOP, kCorruptedProfile);
    return FALSE;
}

// The leading keys must come before the unarchiver data, because they supply unarcSize and
// unarcCount.
BOOL readSettings(HAB hab, HINI hini, Settings *settings) {
    readPositions(hab, hini, settings);
    if (!readMaskList(hini, &settings->masks)) return FALSE;
    loadKeys(hini, kLeadingKeys, std::size(kLeadingKeys), settings);
    if (!readUnarcData(hini, &settings->import)) return FALSE;
    loadKeys(hini, kTrailingKeys, std::size(kTrailingKeys), settings);
    return TRUE;
}

}  // namespace

// The length words are USHORTs, so the block and each sub-block must stay below 65536 bytes.
void initSettingsLengths(Settings *settings) {
    settings->cb = sizeof *settings;
    settings->general.cb = sizeof settings->general;
    settings->selection.cb = sizeof settings->selection;
    settings->import.cb = sizeof settings->import;
    settings->report.cb = sizeof settings->report;
    settings->find.cb = sizeof settings->find;
    settings->masks.cb = sizeof settings->masks;
}

BOOL loadSettings(HAB hab, PCSZ profilePath, Settings *settings) {
    HINI hini = PrfOpenProfile(hab, profilePath);
    FILESTATUS3 status;
    // Only a file that exists but cannot be opened is reported. Without a file the defaults apply
    // silently and profileUnreadable is not set, so the close still tries to write a profile.
    if (!hini && DosQueryPathInfo(profilePath, FIL_STANDARD, &status, sizeof status) == NO_ERROR) {
        settings->profileUnreadable = TRUE;
        char text[kTextSize + 160];
        std::snprintf(text, sizeof text,
                      "The settings cannot be read from %s! The standard settings are used, and the file is left as "
                      "it is.",
                      profilePath);
        showError(HWND_DESKTOP, text);
    }
    BOOL ok = readSettings(hab, hini, settings);
    if (hini) PrfCloseProfile(hini);
    // Either reader can fail after allocating, so both buffers are released here; unarcData must
    // therefore hold a defined value even before its reader has run.
    if (!ok) freeSettings(settings);
    return ok;
}

// Whichever way it ends, the heap buffers are gone afterwards, so this has to be the last use of
// the mask list and the unarchiver data.
void saveSettings(HWND hwndMain, PCSZ profilePath, Settings *settings) {
    if (settings->profileUnreadable) {
        freeSettings(settings);
        return;
    }
    HINI hini = PrfOpenProfile(WinQueryAnchorBlock(hwndMain), profilePath);
    if (hini) {
        // A window that was never shown still stands where the template put
        // it; the stored place stays. A minimized or maximized one is stored
        // where it returns to when restored.
        SWP now;
        if (WinIsWindowVisible(hwndMain) && WinQueryWindowPos(hwndMain, &now)) {
            if (now.fl & (SWP_MINIMIZE | SWP_MAXIMIZE)) {
                // The restore position comes back as an unsigned word; the cast recovers places
                // left of or below the screen, so 65531 becomes -5.
                now.x = static_cast<SHORT>(WinQueryWindowUShort(hwndMain, QWS_XRESTORE));
                now.y = static_cast<SHORT>(WinQueryWindowUShort(hwndMain, QWS_YRESTORE));
            }
            // Only the place is taken over; the size in swpMain stays as it was loaded.
            settings->swpMain.x = now.x;
            settings->swpMain.y = now.y;
        }
        PrfWriteProfileData(hini, "pos", "main", &settings->swpMain, sizeof settings->swpMain);
        PrfWriteProfileData(hini, "pos", "mask", &settings->masks.ptlMask, sizeof settings->masks.ptlMask);
        PrfWriteProfileData(hini, "pos", "pref", &settings->ptlPrefs, sizeof settings->ptlPrefs);

        char len[16];
        // The length must match the data written under "ext", because the next load allocates its
        // buffer from it.
        std::snprintf(len, sizeof len, "%ld", static_cast<long>(settings->masks.maskListLen));
        PrfWriteProfileString(hini, "mask", "len", len);
        PrfWriteProfileData(hini, "mask", "ext", settings->masks.maskList, settings->masks.maskListLen);

        // An empty path means that the option is off and must stay empty. The call has to precede
        // saveKeys, which writes this field.
        if (settings->general.lastPath[0]) queryCurrentFolder(settings->general.lastPath, nullptr);
        saveKeys(hini, kLeadingKeys, std::size(kLeadingKeys), settings);
        PrfWriteProfileData(hini, "imp", "unarc", settings->import.unarcData, settings->import.unarcSize);
        saveKeys(hini, kTrailingKeys, std::size(kTrailingKeys), settings);
    }
    // The profile reaches the disk when it is closed; an unwritable file or
    // folder, a full disk or a file the platform refused shows up here.
    if (!hini || !PrfCloseProfile(hini)) {
        char text[kTextSize + 64];
        std::snprintf(text, sizeof text, "Unable to save the settings to %s!", profilePath);
        showError(hwndMain, text);
    }
    freeSettings(settings);
}

// The pointers are cleared but the lengths are not. removeTempFolder skips the unarchivers' output
// files once unarcData is null, so it has to run before this, as endEarly does.
void freeSettings(Settings *settings) {
    queldoFree(settings->masks.maskList);
    settings->masks.maskList = nullptr;
    queldoFree(settings->import.unarcData);
    settings->import.unarcData = nullptr;
}
