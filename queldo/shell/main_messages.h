// The main dialog's private messages: sent or posted to it by its own
// controls, dialogs and the import steps, and the questions the lists and
// dialogs below it ask it.
#pragma once

#define INCL_WIN
#include "os2.h"

// Sent by the preferences notebook when it closes; mp1: its edited copy of
// the settings, to take over.
constexpr ULONG WMU_APPLYSETTINGS = WM_USER + 0;
// mp1: the control under the pointer (posted on pointer movement).
constexpr ULONG WMU_BUBBLEHELP = WM_USER + 1;
// mp1: program kind 2210 or 2211; mp2: -1 start, -3 stop, else next.
constexpr ULONG WMU_IMPORTSTEP = WM_USER + 4;
// mp1: the control's id; mp2: the control window.
constexpr ULONG WMU_CONTEXTMENU = WM_USER + 5;
// mp1: the list's id; mp2: the list window (after a click or a cursor key).
constexpr ULONG WMU_CONTROLNOTIFY = WM_USER + 6;
// mp1: the items of a drop on the title bar, copied by browse/drop_files.cpp.
constexpr ULONG WMU_DROPFILES = WM_USER + 12;
// mp1: an ImportedText to place in its field and write; answers its
// result (see ImportedText).
constexpr ULONG WMU_PLACEIMPORT = WM_USER + 15;
// Sent before a list leaves the shown file; answers TRUE to go on, FALSE
// when the file stays (the question about its edits was answered so).
constexpr ULONG WMU_LEAVEFILE = WM_USER + 13;
// Sent once the selection names a file to show: the main window loads it.
constexpr ULONG WMU_SHOWFILE = WM_USER + 14;

inline BOOL mayLeaveShownFile(HWND hwndMain) {
    return LONGFROMMR(WinSendMsg(hwndMain, WMU_LEAVEFILE, nullptr, nullptr)) != FALSE;
}
inline void showChosenFile(HWND hwndMain) { WinSendMsg(hwndMain, WMU_SHOWFILE, nullptr, nullptr); }

// The field an imported text goes to.
enum class ImportTarget { Subject, Comment };

// A description an import found for a file. It is shown in its field when
// the file is the shown one, and its attribute is written when `write`
// says so. The answer is non-zero when the text was written, or placed
// without writing; 0 when a write failed or nothing could be placed.
struct ImportedText {
    PCSZ dir;  // the file's folder
    PCSZ name;
    PCSZ text;
    ULONG length;
    ImportTarget target;
    BOOL write;
};

inline ULONG placeImportedText(HWND hwndMain, const ImportedText &imported) {
    return LONGFROMMR(WinSendMsg(hwndMain, WMU_PLACEIMPORT, MPFROMP(&imported), nullptr));
}
