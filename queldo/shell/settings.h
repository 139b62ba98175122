// The program's lasting settings, their profile keys and defaults. The
// block is copied byte for byte (the preferences notebook works on a copy),
// so it holds no objects; each page's sub-block starts with its own length,
// which the page receives as creation data.
#pragma once

#define INCL_WIN
#define INCL_DOS
#include "os2.h"

constexpr size_t kTextSize = 256;  // paths, names and setting strings: 255 characters and a NUL

// The subject field's limit for what the user types: subjectLength when it
// is positive (at most 255), else the standard 40.
inline LONG subjectLimitFor(LONG subjectLength) {
    constexpr LONG kStandard = 40, kLongest = static_cast<LONG>(kTextSize) - 1;
    if (subjectLength <= 0) return kStandard;
    return subjectLength < kLongest ? subjectLength : kLongest;
}

// A stored subject is shown whole up to the entry field's largest limit.
inline constexpr ULONG kSubjectRoom = 32768;  // 32767 characters and a NUL

struct GeneralSettings {
    USHORT cb;
    LONG noLogo;
    LONG bubbleHelp;
    LONG subjectLength;  // > 0: the subject limit; 0 or negative: the standard 40
    LONG readOnly;
    CHAR lastPath[kTextSize];  // empty: "Save last path" is off
    CHAR fontName[kTextSize];  // size.face
    LONG fontCharWidth;
    LONG fontHeight;
    LONG itemHeight;
    LONG clrListBack;
    LONG clrListText;
    LONG clrListHiliteBack;
    LONG clrListHiliteText;
    PSWP ctlPos;  // the main dialog's control positions, owned by the main window
    LONG cxDrives;
    LONG cxFolders;
};

struct SelectionSettings {
    USHORT cb;
    LONG extendedSel;
    LONG selectAllFiles;
    LONG openNotify;  // list notification that opens an item: 1 single click, 5 enter
    LONG showFileSel;
    LONG browseOnlyDir;
};

// The unarchiver database: a slot of four offsets per entry (pattern,
// program, file to extract, parameters) and an end slot, then the strings.
inline constexpr ULONG kUnarcSlotSize = 16;
inline constexpr ULONG kUnarcFileToExtract = 2;  // the word of a slot that names the file to extract

struct ImportSettings {
    USHORT cb;
    LONG autoImport;
    LONG importViewOnly;
    LONG importTo;       // id of the checked "Import to" button
    LONG defaultImport;  // id of the checked "Default import mode" button
    CHAR descFileName[kTextSize];
    CHAR userImportFile[kTextSize];
    CHAR userImportProgram[kTextSize];
    CHAR userImportParams[kTextSize];
    ULONG unarcCount;
    ULONG unarcSize;
    PBYTE unarcData;  // the unarchiver database, a block of the program's heap
};

struct ReportSettings {
    USHORT cb;
    LONG autoReport;
    LONG autoReportOnlyDir;
    LONG reportView;
    LONG reportMode;
    LONG reportFormat;
    CHAR formatProgram[kTextSize];
    CHAR formatParams[kTextSize];
    LONG reportAutoSave;
    CHAR reportSaveFile[kTextSize];
};

struct FindSettings {
    USHORT cb;
    LONG findEnabled;
    CHAR findProgram[kTextSize];
    CHAR findParams[kTextSize];
};

struct MaskSettings {
    USHORT cb;
    ULONG maskListLen;
    PCHAR maskList;  // NUL-terminated masks and an empty one, a block of the program's heap
    POINTL ptlMask;
    CHAR maskText[64];
};

struct Settings {
    USHORT cb;
    BOOL profileUnreadable;  // the profile is no profile: it is left as it is
    ULONG osMinorVersion;
    HWND hwndPrefs;
    SWP swpMain;
    POINTL ptlPrefs;
    GeneralSettings general;
    SelectionSettings selection;
    ImportSettings import;
    ReportSettings report;
    FindSettings find;
    MaskSettings masks;
};

// Sets the length words of the block and of its sub-blocks.
void initSettingsLengths(Settings *settings);

// Fills the block from the profile at profilePath, taking each missing key's
// default. On failure it has shown its message and holds no heap block. A
// file there that is no profile is reported, and the run starts with the
// defaults; it is never written.
BOOL loadSettings(HAB hab, PCSZ profilePath, Settings *settings);

// Writes every key to the profile (unless it was unreadable at the load)
// and frees the heap blocks; hwndMain gives the window's current place. A profile that cannot be written is reported
// in a message naming it. The block's heap pointers are null afterwards.
void saveSettings(HWND hwndMain, PCSZ profilePath, Settings *settings);

// Frees the heap blocks of a loaded block that is not saved.
void freeSettings(Settings *settings);
