// What the standard file and font dialogs share: where each open dialog's
// state lives, the failure answer and the way a dialog is run once made.
#pragma once

#include <memory>

#include "dialogs/dialog.h"
#include "os2.h"

namespace os2::dialogs {

// A new standard dialog's state, kept in its dialog record and freed with
// it; null for a window that is no dialog. The state holds the program's
// record, which also goes to QWL_USER, where programs' dialog procedures
// look for it; that word is the program's to change, so the dialog does not
// read it back.
template <typename State, typename Record>
State *openState(HWND dlg, Record *record) {
    DialogRecord *dialog = dialogRecord(dlg);
    if (!dialog) return nullptr;
    auto state = std::make_unique<State>();
    state->record = record;
    State *opened = state.get();
    dialog->state = std::move(state);
    WinSetWindowPtr(dlg, QWL_USER, record);
    return opened;
}

// The state openState gave the dialog; null for a dialog of another kind.
template <typename State>
State *stateOf(HWND dlg) {
    DialogRecord *record = dialogRecord(dlg);
    return record ? dynamic_cast<State *>(record->state.get()) : nullptr;
}

// A call that could not show the dialog: no result, `code` as the reason.
template <typename Record>
HWND failedDialog(Record *record, LONG code) {
    if (record) {
        record->lReturn = 0;
        record->lSRC = code;
    }
    return NULLHANDLE;
}

// Centres the dialog on its parent when asked; a modeless one is shown and
// returned, a modal one runs to its end, leaves its result in lReturn and
// answers TRUE.
template <typename Record>
HWND runDialog(HWND dlg, HWND parent, Record &record, bool centre, bool modeless) {
    if (centre) {
        SWP self, area;
        WinQueryWindowPos(dlg, &self);
        WinQueryWindowPos(parent ? parent : HWND_DESKTOP, &area);
        WinSetWindowPos(dlg, 0, (area.cx - self.cx) / 2, (area.cy - self.cy) / 2, 0, 0, SWP_MOVE);
    }
    if (modeless) {
        WinShowWindow(dlg, TRUE);
        return dlg;
    }
    ULONG result = WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    record.lReturn = static_cast<LONG>(result);
    return static_cast<HWND>(TRUE);
}

}  // namespace os2::dialogs
