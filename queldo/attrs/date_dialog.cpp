#include "attrs/date_dialog.h"

#include <algorithm>
#include <cstring>

#include "attrs/file_status.h"
#include "controls/title_font.h"
#include "res/resource_ids.h"

namespace {

constexpr ULONG kDatesChosen = 1;
constexpr ULONG kDatesDismissed = 0;
constexpr ULONG kFirstVersionWithWarpSans = 40;
constexpr char kOlderSystemFont[] = "8.Helv";
constexpr SHORT kDigitsPerValue = 2;
constexpr LONG kFirstYear = 1980;
constexpr LONG kCenturyTurn = 80;  // two-digit years from here on are 19xx, below it 20xx
constexpr LONG kGapRightOfGroup = 3;

enum Part { Hour, Minute, Second, Day, Month, Year, kPartCount };

struct SpinRange {
    USHORT id;
    LONG upper;
    LONG lower;
};

// The day's upper limit is the shown month's length instead.
constexpr SpinRange kSpins[kPartCount] = {
    {ID_HOUR, 23, 0}, {ID_MINUTE, 59, 0}, {ID_SECOND, 59, 0}, {ID_DAY, 31, 1}, {ID_MONTH, 12, 1}, {ID_YEAR, 99, 0},
};

// The dialog's own record, in its window word: its creation data, the year
// it showed when it opened, and whether the spin buttons' notices count as
// the user's.
struct DateDialogState {
    DateDialogParams *params;
    LONG yearShown;
    BOOL ready;
};

DateDialogState *stateOf(HWND hwndDlg) { return static_cast<DateDialogState *>(WinQueryWindowPtr(hwndDlg, QWL_USER)); }

DateDialogParams *paramsOf(HWND hwndDlg) { return stateOf(hwndDlg)->params; }

HWND spinOf(HWND hwndDlg, Part part) { return WinWindowFromID(hwndDlg, kSpins[part].id); }

LONG twoDigitYear(USHORT yearsSince1980) { return (yearsSince1980 + kFirstYear) % 100; }

USHORT yearFieldOf(LONG twoDigits) {
    return static_cast<USHORT>(twoDigits >= kCenturyTurn ? twoDigits - kCenturyTurn : twoDigits + 100 - kCenturyTurn);
}

// Two digits show 1980 to 2079 only: while the year shows what it showed at
// opening, the stored year stands, so 2080 to 2107 survive an edit of the
// other parts.
USHORT chosenYear(HWND hwndDlg, LONG twoDigits) {
    return twoDigits == stateOf(hwndDlg)->yearShown ? paramsOf(hwndDlg)->date->year : yearFieldOf(twoDigits);
}

// The spin button's value, and whether its text is a valid one; an invalid
// text gives the last valid value.
BOOL queryValue(HWND hwndDlg, Part part, USHORT how, LONG *value) {
    return LONGFROMMR(WinSendMsg(spinOf(hwndDlg, part), SPBM_QUERYVALUE, MPFROMP(value), MPFROM2SHORT(0, how)));
}

LONG currentValue(HWND hwndDlg, Part part) {
    LONG value = 0;
    queryValue(hwndDlg, part, SPBQ_DONOTUPDATE, &value);
    return value;
}

void exchangePlaces(HWND hwndDlg, USHORT firstId, USHORT secondId) {
    HWND first = WinWindowFromID(hwndDlg, firstId), second = WinWindowFromID(hwndDlg, secondId);
    SWP a, b;
    WinQueryWindowPos(first, &a);
    WinQueryWindowPos(second, &b);
    WinSetWindowPos(first, 0, b.x, b.y, 0, 0, SWP_MOVE);
    WinSetWindowPos(second, 0, a.x, a.y, 0, 0, SWP_MOVE);
}

// The template stands day, month, year; the label moves with its field.
void arrangeDateFields(HWND hwndDlg, ULONG dateFormat) {
    if (dateFormat == 1) return;
    const USHORT partner = dateFormat == 2 ? ID_YEAR : ID_MONTH;
    exchangePlaces(hwndDlg, ID_DAY_LABEL, partner - 1);
    exchangePlaces(hwndDlg, ID_DAY, partner);
}

void setLimits(HWND hwndDlg, Part part, LONG upper) {
    WinSendMsg(spinOf(hwndDlg, part), SPBM_SETLIMITS, MPFROMLONG(upper), MPFROMLONG(kSpins[part].lower));
}

// The words' values; one out of its range (a damaged stamp) shows as its
// nearest limit, which OK then stores.
void showStoredValues(HWND hwndDlg, const DateDialogParams &params) {
    const FTIME &time = *params.time;
    const FDATE &date = *params.date;
    LONG shown[kPartCount];
    const LONG stored[kPartCount] = {time.hours, time.minutes, time.twosecs * 2, date.day, date.month,
                                     twoDigitYear(date.year)};
    for (int part = 0; part < kPartCount; ++part)
        shown[part] = std::clamp(stored[part], kSpins[part].lower, kSpins[part].upper);
    const LONG monthDays = daysInMonth(static_cast<USHORT>(shown[Month]), date.year);
    shown[Day] = std::min(shown[Day], monthDays);
    stateOf(hwndDlg)->yearShown = shown[Year];
    for (int part = 0; part < kPartCount; ++part) {
        const Part p = static_cast<Part>(part);
        setLimits(hwndDlg, p, p == Day ? monthDays : kSpins[part].upper);
        WinSendMsg(spinOf(hwndDlg, p), SPBM_SETTEXTLIMIT, MPFROMSHORT(kDigitsPerValue), 0);
        WinSendMsg(spinOf(hwndDlg, p), SPBM_SETCURRENTVALUE, MPFROMLONG(shown[part]), 0);
    }
}

// A shorter month lowers the day's limit and, past it, the day itself.
void fitDayToMonth(HWND hwndDlg) {
    const LONG month = currentValue(hwndDlg, Month);
    const LONG monthDays = daysInMonth(static_cast<USHORT>(month), chosenYear(hwndDlg, currentValue(hwndDlg, Year)));
    LONG day = 0;
    queryValue(hwndDlg, Day, SPBQ_UPDATEIFVALID, &day);  // a typed day outlives the new limits
    setLimits(hwndDlg, Day, monthDays);
    if (day > monthDays) WinSendMsg(spinOf(hwndDlg, Day), SPBM_SETCURRENTVALUE, MPFROMLONG(monthDays), 0);
}

// The six values; the first part whose text is not a value of its range,
// or kPartCount.
Part readValues(HWND hwndDlg, LONG values[]) {
    bool valid[kPartCount];
    for (int part = 0; part < kPartCount; ++part) {
        const Part p = static_cast<Part>(part);
        valid[part] = queryValue(hwndDlg, p, SPBQ_UPDATEIFVALID, &values[part]) &&
                      values[part] >= kSpins[part].lower && values[part] <= kSpins[part].upper;
    }
    if (valid[Day] && valid[Month] && valid[Year])
        valid[Day] = values[Day] <= daysInMonth(static_cast<USHORT>(values[Month]), chosenYear(hwndDlg, values[Year]));
    for (int part = 0; part < kPartCount; ++part)
        if (!valid[part]) return static_cast<Part>(part);
    return kPartCount;
}

void packValues(HWND hwndDlg, const LONG values[]) {
    const DateDialogParams *params = paramsOf(hwndDlg);
    FTIME &time = *params->time;
    FDATE &date = *params->date;
    time.hours = static_cast<USHORT>(values[Hour]);
    time.minutes = static_cast<USHORT>(values[Minute]);
    time.twosecs = static_cast<USHORT>(values[Second] / 2);  // an odd second: the even one below it
    date.day = static_cast<USHORT>(values[Day]);
    date.month = static_cast<USHORT>(values[Month]);
    date.year = chosenYear(hwndDlg, values[Year]);
}

// A value out of its range keeps the dialog open with the focus on it.
void acceptValues(HWND hwndDlg) {
    LONG values[kPartCount];
    const Part invalid = readValues(hwndDlg, values);
    if (invalid != kPartCount) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        WinSetFocus(HWND_DESKTOP, spinOf(hwndDlg, invalid));
        return;
    }
    packValues(hwndDlg, values);
    WinDismissDlg(hwndDlg, kDatesChosen);
}

bool isSpinButton(USHORT id) {
    return std::any_of(std::begin(kSpins), std::end(kSpins), [id](const SpinRange &spin) { return spin.id == id; });
}

void spinChanged(HWND hwndDlg, USHORT id) {
    const DateDialogState *state = stateOf(hwndDlg);  // null while the dialog is being made
    if (!state || !state->ready || !isSpinButton(id)) return;
    WinEnableControl(hwndDlg, ID_DATE_OK, TRUE);
    if (id == ID_MONTH || id == ID_YEAR) fitDayToMonth(hwndDlg);
}

void initDialog(HWND hwndDlg, DateDialogParams *params) {
    WinSetWindowPtr(hwndDlg, QWL_USER, new DateDialogState{params, 0, FALSE});
    if (params->osMinorVersion < kFirstVersionWithWarpSans)
        WinSetPresParam(hwndDlg, PP_FONTNAMESIZE, sizeof kOlderSystemFont, const_cast<char *>(kOlderSystemFont));
    setSystemTitleFont(hwndDlg, "");
    arrangeDateFields(hwndDlg, params->dateFormat);
    showStoredValues(hwndDlg, *params);
    WinSetWindowText(hwndDlg, params->title);
    WinEnableControl(hwndDlg, ID_DATE_OK, FALSE);
    WinSetWindowPos(hwndDlg, HWND_TOP, params->x, params->y, 0, 0, SWP_MOVE | SWP_ZORDER | SWP_SHOW);
    stateOf(hwndDlg)->ready = TRUE;
}

struct DateStamp {
    PFDATE date;
    PFTIME time;
    PCSZ title;
};

DateStamp stampOf(AppData *app, USHORT commandId) {
    FILESTATUS3 &status = app->shown.editStatus;
    switch (commandId) {
    case ID_LAST_WRITE:
        return {&status.fdateLastWrite, &status.ftimeLastWrite, "Last changed date & time:"};
    case ID_CREATION:
        return {&status.fdateCreation, &status.ftimeCreation, "Creation date & time:"};
    default:
        return {&status.fdateLastAccess, &status.ftimeLastAccess, "Last access date & time:"};
    }
}

}  // namespace

void openDateDialog(HWND hwndMain, AppData *app, USHORT commandId) {
    if (WinWindowFromID(HWND_DESKTOP, DLG_DATE_TIME)) return;  // one runs at a time
    const DateStamp stamp = stampOf(app, commandId);
    // Just right of the attribute group box, level with its bottom.
    SWP main;
    WinQueryWindowPos(hwndMain, &main);
    SWP group;
    WinQueryWindowPos(WinWindowFromID(hwndMain, ID_ATTRIBUTE_GROUP), &group);
    DateDialogParams params{sizeof(DateDialogParams),
                            app->settings.osMinorVersion,
                            stamp.time,
                            stamp.date,
                            app->country.dateFormat,
                            static_cast<SHORT>(main.x + group.x + group.cx + kGapRightOfGroup),
                            static_cast<SHORT>(main.y + group.y),
                            stamp.title};
    const ULONG result = WinDlgBox(HWND_DESKTOP, hwndMain, dateDialogProc, NULLHANDLE, DLG_DATE_TIME, &params);
    if (result != kDatesChosen) return;  // dismissed, or the dialog could not be made
    app->shown.datesEdited = TRUE;
    showFileInfo(hwndMain, app);
}

MRESULT EXPENTRY dateDialogProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        initDialog(hwndDlg, static_cast<DateDialogParams *>(PVOIDFROMMP(mp2)));
        break;
    case WM_CONTROL:
        if (SHORT2FROMMP(mp1) == SPBN_CHANGE) spinChanged(hwndDlg, SHORT1FROMMP(mp1));
        return 0;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) != ID_DATE_OK)
            WinDismissDlg(hwndDlg, kDatesDismissed);
        else if (WinIsWindowEnabled(WinWindowFromID(hwndDlg, ID_DATE_OK)))  // nothing changed yet: nothing to take
            acceptValues(hwndDlg);
        return 0;
    case WM_CLOSE:
        WinDismissDlg(hwndDlg, kDatesDismissed);
        return 0;
    case WM_DESTROY:
        delete stateOf(hwndDlg);
        WinSetWindowPtr(hwndDlg, QWL_USER, nullptr);
        break;
    default:
        break;
    }
    return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
}

USHORT daysInMonth(USHORT month, USHORT yearsSince1980) {
    switch (month) {
    case 2: {
        const LONG year = kFirstYear + yearsSince1980;
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}
