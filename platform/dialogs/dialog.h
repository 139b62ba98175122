// The dialog manager's record of a dialog window and what message boxes,
// the standard dialogs and controls need of it.
#pragma once

#include <memory>
#include <vector>

#include "os2.h"

namespace os2::dialogs {

// What a kind of dialog keeps of its own (a standard dialog's state); it
// lives in the dialog's record and goes with it.
struct DialogState {
    virtual ~DialogState() = default;
};

// Kept in the dialog's kDialogRecordWord from markDialogFrame to WM_DESTROY.
struct DialogRecord {
    HWND templateDefault = 0;          // the BS_DEFAULT push button of the template
    std::vector<HWND> disabledOwners;  // enabled again when the dialog ends
    std::unique_ptr<DialogState> state;
};

DialogRecord *dialogRecord(HWND dialog);

// Makes a frame a dialog in three steps. markDialogFrame, before the
// controls are made, sets FF_DIALOGBOX and the record, so a control learns
// at its creation that it lives in a dialog (and takes the dialog
// background); attachDialog, once they exist, notes the default button and
// installs the dialog procedure; initDialog sends WM_INITDLG and gives the
// first focus.
void markDialogFrame(HWND frame);
// Frees the record markDialogFrame made (at WM_DESTROY, or when making the
// dialog failed before its procedure was installed).
void releaseDialogRecord(HWND frame);
void attachDialog(HWND frame, PFNWP proc);
bool initDialog(HWND frame, HWND focus, PVOID createParams);

// Dialog units (from the default dialog font) to pixels.
POINTL dialogUnitPixels(LONG x, LONG y);

// The top-level window (a child of the desktop or of the object window)
// that holds `hwnd`, itself if it is one; 0 for none.
HWND topLevelWindowOf(HWND hwnd);

}  // namespace os2::dialogs
