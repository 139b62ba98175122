// What the standard file and font dialogs share: the record of each open
// dialog, the failure answer and the way a dialog is run once made.
#pragma once

#include <map>

#include "os2.h"

namespace os2::dialogs {

// The state of each open standard dialog of one kind, by dialog window.
template <typename State>
class OpenDialogs {
public:
    // A new dialog's state, holding the program's record, which also goes
    // to QWL_USER, where programs' dialog procedures look for it.
    template <typename Record>
    State &open(HWND dlg, Record *record) {
        State &state = dialogs_[dlg];
        state.record = record;
        WinSetWindowPtr(dlg, QWL_USER, record);
        return state;
    }
    State *find(HWND dlg) {
        auto it = dialogs_.find(dlg);
        return it == dialogs_.end() ? nullptr : &it->second;
    }
    void close(HWND dlg) { dialogs_.erase(dlg); }

private:
    std::map<HWND, State> dialogs_;
};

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
