/*
 * Builds the list of controls for the file dialog's template from the flags and texts in the
 * program's record. Most entries are fixed; the flags change the caption of the name field, the
 * style of the file list and which push buttons exist. Positions are in dialog units counted from
 * the bottom left, so the button row has the smallest y.
 */
#include "dialogs/file_dialog_layout.h"

namespace os2::dialogs {

namespace {

constexpr ULONG kText = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC | WS_VISIBLE | WS_GROUP;
constexpr ULONG kDropDown = CBS_DROPDOWNLIST | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr ULONG kList = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
// No WS_GROUP here: the buttons after OK stay in the group OK opens, so the arrow keys move among
// them.
constexpr ULONG kPush = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
// For a label that needs no id of its own to be found by.
constexpr USHORT kUnnamed = 0xFFFF;

// Two columns: the file type drop-down above the files, the drive
// drop-down above the folders. A drop-down's template height includes its
// dropped list; the control keeps the field at its top edge.
constexpr LONG kLeft = 6, kRight = 152, kColumn = 140;
// The step is the button width of 50 plus a gap of 4.
constexpr LONG kButtonY = 4, kButtonCx = 50, kButtonStep = 54;

ULONG fileListStyle(const FILEDLG &r) {
    ULONG style = kList;
    if (r.fl & FDS_MULTIPLESEL) style |= LS_EXTENDEDSEL;
    // Save As lists the files for reference only unless asked otherwise.
    if ((r.fl & FDS_SAVEAS_DIALOG) && !(r.fl & FDS_ENABLEFILELB)) style |= WS_DISABLED;
    return style;
}

}  // namespace

std::vector<os2res::Control> fileDialogControls(const FILEDLG &r) {
    const bool saveAs = r.fl & FDS_SAVEAS_DIALOG;
    // The order is the tab order, and a label stands before the control it names because PM moves
    // the focus from a static text's mnemonic to the next control.
    std::vector<os2res::Control> c = {
        {"#5", saveAs ? "Save as ~filename:" : "Open ~filename:", DID_FILENAME_TXT, kLeft, 190, 286, 8, kText},
        {"#6", "", DID_FILENAME_ED, kLeft + 2, 178, 282, 9, ES_MARGIN | ES_AUTOSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
        {"#5", "~Type of file:", DID_FILTER_TXT, kLeft, 164, kColumn, 8, kText},
        {"#2", "", DID_FILTER_CB, kLeft, 94, kColumn, 68, kDropDown},
        {"#5", "~Drive:", DID_DRIVE_TXT, kRight, 164, kColumn, 8, kText},
        {"#2", "", DID_DRIVE_CB, kRight, 94, kColumn, 68, kDropDown},
        {"#5", "", DID_DIRECTORY_TXT, kLeft, 136, 286, 8, kText & ~ULONG{DT_MNEMONIC}},
        {"#5", "F~ile:", DID_FILES_TXT, kLeft, 124, kColumn, 8, kText},
        {"#7", "", DID_FILES_LB, kLeft, 24, kColumn, 100, fileListStyle(r)},
        {"#5", "Di~rectory:", kUnnamed, kRight, 124, kColumn, 8, kText},
        {"#7", "", DID_DIRECTORY_LB, kRight, 24, kColumn, 100, kList},
        {"#3", r.pszOKButton ? r.pszOKButton : "OK", DID_OK_PB, kLeft, kButtonY, kButtonCx, 14,
         kPush | BS_DEFAULT | WS_GROUP},
    };
    // The optional buttons close up without holes: OK is at 6, and Cancel at 60, or at 114 when
    // Apply takes 60. Help follows one step after Cancel.
    LONG x = kLeft + kButtonStep;
    if (r.fl & FDS_APPLYBUTTON) {
        c.push_back({"#3", "Apply", DID_APPLY_PB, x, kButtonY, kButtonCx, 14, kPush});
        x += kButtonStep;
    }
    c.push_back({"#3", "Cancel", DID_CANCEL_PB, x, kButtonY, kButtonCx, 14, kPush});
    x += kButtonStep;
    if (r.fl & FDS_HELPBUTTON)
        c.push_back({"#3", "Help", DID_HELP_PB, x, kButtonY, kButtonCx, 14, kPush | BS_HELP | BS_NOPOINTERFOCUS});
    return c;
}

}  // namespace os2::dialogs
