// The current file's status: the country's formats, the attribute check
// boxes and the information panel, the edited copy of attributes and
// dates, the question before an edited file is left (dialog 200) and the
// save of the shown file.
#pragma once

#include "shell/app_data.h"

// dateSep, timeSep, thousandsSep and dateFormat from the country settings
// ("/", ":", "," and month-day-year when they cannot be read).
void queryCountryFormats(AppData *app);

// Reads the status of curPath.name into curPath.status, makes editStatus
// equal to it and shows the check boxes and the panel. NO_ERROR, or the
// query's error, in which case the panel and boxes are cleared.
APIRET readFileStatus(HWND hwndMain, AppData *app);

// A file that could not be read: no status, nothing edited, the panel and
// the boxes empty, so that nothing of the file before is left to save.
void clearFileStatus(HWND hwndMain, AppData *app);

// After a save: curPath.status read again and the panel shown; the date
// and time words of the stamp items in writtenStamps (kWriteTime, ...) are
// the file's now, the other edits are kept; the dates count as edited only
// while one still differs from the file's.
void refreshFileStatus(HWND hwndMain, AppData *app, ULONG writtenStamps);

// After a save: what was written to the shown file (SaveItem bits) counts
// as saved, the rest stays edited; its status is read again.
void settleShownFile(HWND hwndMain, AppData *app, ULONG written);

// Check boxes 108-111 from curPath.status; the panel lines 112-116 from
// curPath.status (sizes) and editStatus (dates).
void showAttributeBoxes(HWND hwndMain, const AppData *app);
void showFileInfo(HWND hwndMain, const AppData *app);

// The four attribute bits of editStatus from the check boxes of hwndMain.
void readAttributeBoxes(HWND hwndMain, AppData *app);

// Whether the attributes or the dates differ from the file's.
BOOL isFileEdited(HWND hwndMain, AppData *app);

// The decimal text of value with sep (unless NUL) between groups of three
// digits; returns dest, which must hold 27 bytes.
PCHAR formatThousands(ULONGLONG value, PCHAR dest, CHAR sep);

// The three numbers of a date as the country orders them (day, month and
// the year's last two digits, or three past 2099).
struct DateParts {
    USHORT first, second, third;
};
DateParts datePartsInOrder(FDATE date, ULONG dateFormat);

// Room for a date or a time as formatDate and formatTime write them.
inline constexpr size_t kStampTextSize = 20;

// A date in the country's order and separator ("31.12.99"), a time with the
// country's separator ("23:59:58"); each returns text.
PCHAR formatDate(const AppData *app, FDATE date, CHAR (&text)[kStampTextSize]);
PCHAR formatTime(const AppData *app, FTIME time, CHAR (&text)[kStampTextSize]);

// The Save command and dialog 200's Save: the shown file (or, with several
// selected, the multiple-file save). TRUE when everything chosen was
// written; what was not stays edited and has been reported.
BOOL saveAttributes(HWND hwndMain, AppData *app);
void saveCommand(HWND hwndMain, AppData *app);
