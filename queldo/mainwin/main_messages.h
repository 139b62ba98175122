// The main dialog's private messages: sent or posted to it by its own
// controls, dialogs and the import steps.
#pragma once

#define INCL_WIN
#include "os2.h"

// Sent by the preferences notebook when it closes: take over settingsCopy.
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
