// The program's window classes: ORVELD's StatusBar and 3DGroupBox, and five
// classes derived from them and from the standard controls that report
// context-menu requests, list clicks and pointer movement to their parent,
// the main dialog (see shell/main_messages.h). Also the run-time
// subclassing of single dialog controls.
#pragma once

#include "shell/app_data.h"

// ORVELD's two classes, then ZELHelpStatusBar, ZELHelpButton, ZELmenuLbox,
// ZELmenuStatic and ZELmenuMLE; stops at the first failure (what was
// registered stays). Shows nothing.
BOOL registerEnhancedClasses(HAB hab);

// Registers newClass with proc, the base's window data size and its class
// style (without CS_PUBLIC when dropPublic); proc passes everything on to
// the base class's procedure, which it asks of the window system.
BOOL registerSuperclass(HAB hab, PCSZ baseClass, PCSZ newClass, PFNWP proc, BOOL dropPublic);

// Subclasses control id of the dialog with proc; the previous procedure is
// kept in the control's QWL_USER word (so the control must not use it).
BOOL subclassControl(HWND hwndDlg, ULONG id, PFNWP proc);

// Subclasses the file list (106) with proc; a record the list owns holds
// the previous procedure and app, and the list's QWL_USER points to it.
BOOL subclassFileList(HWND hwndDlg, AppData *app, PFNWP proc);

// The subject field's procedure for subclassControl: reports context-menu
// requests.
MRESULT EXPENTRY entryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The file list's procedure for subclassFileList: context menu, clicks and
// cursor keys, and the extended-selection click rule.
MRESULT EXPENTRY fileListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
