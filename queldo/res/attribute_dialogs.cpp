// The dialogs around saving a file's attributes: the question before
// leaving an edited file (200), the date and time editor (300), the choice
// of what a multiple-file save applies (400) and its progress window (500).
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/template_parts.h"

namespace queldo::res {

namespace {

constexpr ULONG kDialogFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON;

static_assert(SPTR_ICONWARNING == 14, "the save question shows the system's warning icon \"#14\"");

// No dialog procedure of its own: each push button ends it with its id.
// Save is the default and has the focus, so Enter keeps the edits.
const os2res::Control kSaveQuestionControls[] = {
    {kStatic, "#14", ID_SAVE_ICON, 6, 24, 0, 0, SS_SYSICON | WS_VISIBLE},
    {kStatic, "Some attribute has been modified...", ID_SAVE_TEXT, 40, 24, 135, 16, kText | DT_WORDBREAK},
    {kButton, "~Save", ID_SAVE, 3, 3, 56, 16, kPushButton | BS_DEFAULT | WS_GROUP | WS_TABSTOP},
    {kButton, "~Discard", ID_DISCARD, 62, 3, 56, 16, kPushButton | WS_TABSTOP},
    {kButton, "~Cancel", ID_SAVE_CANCEL, 121, 3, 56, 16, kPushButton | WS_TABSTOP},
};

// Day, month and year stand left to right; the dialog exchanges their
// places for the country's date order.
constexpr ULONG kDateLabel = kText | DT_VCENTER | DT_MNEMONIC;
constexpr ULONG kDateSpin = SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTRIGHT | SPBS_PADWITHZEROS | WS_VISIBLE;

const os2res::Control kDateTimeControls[] = {
    {kStatic, "~hour:", ID_HOUR_LABEL, 6, 36, 32, 12, kDateLabel | WS_GROUP},
    {kSpinButton, "", ID_HOUR, 6, 26, 34, 10, kDateSpin | WS_TABSTOP},
    {kStatic, "mi~n.:", ID_MINUTE_LABEL, 42, 36, 32, 12, kDateLabel},
    {kSpinButton, "", ID_MINUTE, 42, 26, 34, 10, kDateSpin},
    {kStatic, "~sec.:", ID_SECOND_LABEL, 78, 36, 32, 12, kDateLabel},
    {kSpinButton, "", ID_SECOND, 78, 26, 34, 10, kDateSpin},
    {kStatic, "~day:", ID_DAY_LABEL, 6, 14, 36, 11, kDateLabel | WS_GROUP},
    {kSpinButton, "", ID_DAY, 6, 4, 34, 10, kDateSpin | WS_TABSTOP},
    {kStatic, "~month:", ID_MONTH_LABEL, 42, 14, 36, 11, kDateLabel},
    {kSpinButton, "", ID_MONTH, 42, 4, 34, 10, kDateSpin},
    {kStatic, "~year:", ID_YEAR_LABEL, 78, 14, 36, 11, kDateLabel},
    {kSpinButton, "", ID_YEAR, 78, 4, 34, 10, kDateSpin},
    {kButton, "~OK", ID_DATE_OK, 119, 26, 53, 15, kPushButton | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_DISABLED},
    {kButton, "~Cancel", ID_DATE_CANCEL, 119, 3, 54, 15, kPushButton | WS_TABSTOP},
};

// The attribute and date check boxes get their texts ("[+] Read only") at
// initialisation; the creation and access groups are shown only on drives
// that keep those dates.
const os2res::Control kMultipleSaveControls[] = {
    {kStatic, "Set all selected files:", ID_MULTI_GROUP, 2, 2, 259, 148, kGroupBox | WS_GROUP},
    {kStatic, "Ordinary attributes:", ID_MULTI_ATTRIBUTE_GROUP, 5, 81, 125, 59, kGroupBox | WS_GROUP},
    {kButton, "", ID_MULTI_ARCHIVED, 10, 120, 90, 10, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kButton, "", ID_MULTI_HIDDEN, 10, 108, 90, 10, kCheckBox | WS_TABSTOP},
    {kButton, "", ID_MULTI_READ_ONLY, 10, 96, 90, 10, kCheckBox | WS_TABSTOP},
    {kButton, "", ID_MULTI_SYSTEM, 10, 84, 90, 10, kCheckBox | WS_TABSTOP},
    {kStatic, "Extended attributes:", ID_MULTI_EA_GROUP, 5, 23, 125, 47, kGroupBox | WS_GROUP},
    {kButton, "Subject", ID_MULTI_SUBJECT, 10, 50, 90, 10, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kButton, "Key Phrases", ID_MULTI_KEYPHRASES, 10, 38, 90, 10, kCheckBox},
    {kButton, "Comments", ID_MULTI_COMMENTS, 10, 26, 90, 10, kCheckBox},
    {kStatic, "Last changed date & time:", ID_MULTI_WRITE_GROUP, 133, 105, 125, 35, kGroupBox | WS_GROUP},
    {kButton, "", ID_MULTI_WRITE_TIME, 138, 120, 90, 10, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kButton, "", ID_MULTI_WRITE_DATE, 138, 108, 90, 10, kCheckBox | WS_TABSTOP},
    {kStatic, "Creation date & time:", ID_MULTI_CREATION_GROUP, 133, 64, 125, 35, SS_GROUPBOX | WS_GROUP},
    {kButton, "", ID_MULTI_CREATION_TIME, 138, 79, 90, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {kButton, "", ID_MULTI_CREATION_DATE, 138, 67, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {kStatic, "Last access date & time:", ID_MULTI_ACCESS_GROUP, 133, 23, 125, 35, SS_GROUPBOX | WS_GROUP},
    {kButton, "", ID_MULTI_ACCESS_TIME, 138, 38, 90, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {kButton, "", ID_MULTI_ACCESS_DATE, 138, 26, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {kButton, "~OK", ID_MULTI_OK, 5, 5, 63, 15, kPushButton | BS_DEFAULT | WS_GROUP | WS_TABSTOP},
    {kButton, "~Discard", ID_MULTI_DISCARD, 101, 5, 63, 15, kPushButton},
    {kButton, "~Help", ID_MULTI_HELP, 195, 5, 63, 15, kPushButton},
};

const os2res::Control kSaveProgressControls[] = {
    {kStatic, "", ID_PROGRESS_NAME, 3, 3, 304, 12, kText | DT_LEFT | DT_TOP},
};

}  // namespace

// A template's height is the whole frame's; each titled dialog is as high
// as its controls plus the title bar, so that none of them lies under it.
const os2res::DialogTemplate saveQuestionDialog{DLG_SAVE_QUESTION, "Save...", 100, 100, 180, 56,
                                                FS_DLGBORDER | WS_VISIBLE, kDialogFrame, kSaveQuestionControls};

// Hidden until the dialog has arranged the date fields; its title is the
// name of the date being edited.
const os2res::DialogTemplate dateTimeDialog{DLG_DATE_TIME, "", 384, 135, 179, 62, FS_DLGBORDER, FCF_TITLEBAR,
                                            kDateTimeControls, kWarpSansFont};

const os2res::DialogTemplate multipleSaveDialog{DLG_MULTIPLE_SAVE, "Multiple file save", 100, 50, 263, 166,
                                                FS_DLGBORDER | WS_VISIBLE, kDialogFrame, kMultipleSaveControls};

const os2res::DialogTemplate saveProgressDialog{DLG_SAVE_PROGRESS, "Saving attribute:", 10, 40, 310, 30, WS_VISIBLE,
                                                FCF_TITLEBAR | FCF_SIZEBORDER, kSaveProgressControls};

}  // namespace queldo::res
