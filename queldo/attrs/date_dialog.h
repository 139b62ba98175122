// The date and time editor, dialog 300: six spin buttons over one of the
// three date and time pairs of editStatus, opened from the panel's date
// lines.
#pragma once

#include "shell/app_data.h"

// The creation data of dialog 300. The dialog edits the two words in place
// and only on OK.
struct DateDialogParams {
    USHORT cb;
    ULONG osMinorVersion;  // below 40 the dialog takes the older system's font
    PFTIME time;
    PFDATE date;
    ULONG dateFormat;  // 0 month-day-year, 1 day-month-year, 2 year-month-day; others as 0
    SHORT x;           // where the dialog opens, desktop coordinates
    SHORT y;
    PCSZ title;
};

// Commands 114, 115 and 116 (any other id as 116): edits that stamp of
// editStatus; on OK marks the dates edited and rewrites the panel. Does
// nothing while a date dialog is open already.
void openDateDialog(HWND hwndMain, AppData *app, USHORT commandId);

// The procedure of dialog 300; its creation data is a DateDialogParams.
// Ends with 1 after writing the words, 0 when they stay untouched.
MRESULT EXPENTRY dateDialogProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// The days of month (1-12) in the year yearsSince1980 + 1980; 31 for a
// month out of range.
USHORT daysInMonth(USHORT month, USHORT yearsSince1980);
