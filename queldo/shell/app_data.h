// The application record: one per process, owned by the entry function,
// handed to the main dialog as creation data and kept in its first window
// word. Plain data: it starts zero-filled and is never copied whole.
#pragma once

#include "shell/settings.h"

// The chosen entry and the folder it lies in; the process's current drive
// and folder always equal dir.
struct CurPath {
    CHAR name[kTextSize];  // a file name, a mask, "." (the folder itself) or "\" (nothing chosen)
    CHAR dir[kTextSize];   // full path: drive letter, colon, backslash, folders
    FILESTATUS4 status;
    ULONGLONG size;  // the file's size; status.cbFile stops at 4 GB
};

// The browse lists' state in WindowShape::browseState. A positive value: they
// are closed, and the window keeps that height.
inline constexpr SHORT kBrowseUnshaped = -2;  // new or opening: the next size change lays the window out
inline constexpr SHORT kBrowseReopened = -1;  // opening with the layout kept: the next size change is taken as it is
inline constexpr SHORT kBrowseOpen = 0;

// The splitters between the browse lists, as the pointer meets them.
enum SplitterDrag : LONG {
    kNoDrag = 0,
    kOverLeftGap = 1,  // between the drive and the folder list
    kDraggingLeft = 2,
    kOverRightGap = 3,  // between the folder and the file list
    kDraggingRight = 4,
};

// What the main window's layout remembers between messages: the metrics its
// font-dependent positions were computed for, and the state of its
// handlers. Starts zero for each main window.
struct LayoutState {
    LONG charWidth;
    LONG charHeight;
    LONG titleAllowance;  // title bar and 6
    SWP swpMaximized;     // the first maximize's position
    BOOL lastSeenMaximized;
    LONG dragLastX;  // pointer x of the last applied splitter step
    MENUITEM maxButtonItem;
    BOOL laidOut;      // a layout ran since the flag was cleared
    BOOL settingFont;  // the program's own WinSetPresParam is under way
};

// The shown file, owned by attrs/: loaded, edited and saved there; the
// lists of browse/ name it.
struct ShownFile {
    CurPath curPath;
    FILESTATUS3 editStatus;  // the shown file's status as edited
    BOOL datesEdited;        // a date of editStatus was edited
    LONG subjectChanges;
    CHAR subjectBefore[kSubjectRoom];
    CHAR subjectText[kSubjectRoom];
    BOOL loadFailed;       // the shown file could not be read: there is nothing to save
    BOOL readNoticeShown;  // the status line shows a notice of the shown file's reading
    // Fields 118, 120 and 130 show a stored value that is not the program's
    // own plain text (placeholder lines, another layout): unedited, such a
    // field is not written back.
    BOOL subjectNotPlain;
    BOOL keyphrasesNotPlain;
    BOOL commentsNotPlain;
    // A field whose stored value could not be read (or shown whole) is
    // read-only and never written: it shows nothing of the value it guards.
    BOOL subjectUnreadable;
    BOOL keyphrasesUnreadable;
    BOOL commentsUnreadable;
};

// Browsing, owned by browse/: the lists' places and the selection.
struct Browsing {
    PSHORT selArray;  // count, then the indexes of the selected files
    SHORT driveIndex;
    SHORT folderIndex;
    USHORT folderDepth;
    BOOL listUpdating;
};

// The main window's shape, owned by mainwin/.
struct WindowShape {
    SHORT browseState;  // kBrowseUnshaped, kBrowseReopened, kBrowseOpen, or closed: the fixed height
    SHORT cxMin;
    SHORT cyMin;
    SplitterDrag splitDrag;
};

// The country's formats of dates, times and numbers, read at start.
struct CountryFormats {
    CHAR dateSep;
    CHAR timeSep;
    CHAR thousandsSep;
    ULONG dateFormat;
};

// A program an import started, and what its end applies to: fixed when it
// starts, whatever the user chooses meanwhile.
struct StartedProgram {
    HAPP happ;                   // 0 when none runs
    CHAR dir[kTextSize];         // the file it imports for: its folder
    CHAR name[kTextSize];        // and name
    CHAR outputName[kTextSize];  // the file it leaves in the work folder
    BOOL runStep;                // a step of the run, else a single import
    SHORT sourceId;              // the control the command came from
};

// The imports under way, owned by import/: one run over a snapshot of the
// selection at a time, and one program of each kind.
struct Importing {
    HWND progress;         // the run's window (dialog 500)
    LONG runKind;          // the run's program kind (2210, 2211); 0 when no run goes on
    PCHAR runNames;        // the snapshot: runCount names of kTextSize bytes each
    ULONG runCount;
    ULONG runNext;         // the snapshot's next name
    CHAR runDir[kTextSize];
    StartedProgram unarchiver;
    StartedProgram userProgram;
};

// The notebook's pages, in notebook order.
inline constexpr ULONG kPreferencePages = 7;

// One form page's state: its block of the copy, kept for Undo, what kind
// of page it is (a prefs/ PageForm), and the default import mode the user
// chose last (the import page's).
struct PageState {
    PVOID block;
    const void *form;
    LONG lastChosenMode;
};

// The unarchiver page's working database and its flags.
struct UnarchiverWork {
    ULONG count;
    ULONG size;
    PBYTE data;  // 0 when none could be loaded
    BOOL changed;
    BOOL loadFailed;    // nothing is edited, nothing committed
    BOOL ignoreChange;  // one change notice of the entry fields is skipped
    BOOL limitsSet;
};

// The preferences notebook, owned by prefs/: the copy of the settings it
// edits, refilled at each opening, and its pages' state.
struct Preferences {
    Settings copy;
    BOOL readOnlyAtOpening;  // read-only mode switched by its menu item meanwhile stays
    HWND pages[kPreferencePages];
    PageState pageStates[kPreferencePages];
    UnarchiverWork unarchiver;
};

struct AppData {
    ULONG cb;  // its length: more than 16 bits hold, with the subject's 32 KB texts
    Settings settings;
    HPOINTER hptrIcon;
    HPOINTER hptrFolder;
    HPOINTER hptrOpenFolder;
    HWND hmenu11100;
    HWND hmenu200;
    CHAR profilePath[kTextSize];
    CHAR tempPath[kTextSize];  // the program file's path at first, then the temporary folder
    BOOL isHPFS;
    SHORT sourceId;
    HWND hwndBubble;
    BOOL closing;  // the close handling is past its question: the run ends
    ShownFile shown;
    Browsing browsing;
    WindowShape shape;
    LayoutState layout;
    CountryFormats country;
    Importing importing;
    Preferences prefs;
};

// Zero-fills the record and sets its length words and start values.
void prepareAppData(AppData *app);

// The record the main window keeps in its first window word; null before
// the window has it.
AppData *appDataOf(HWND hwndMain);
