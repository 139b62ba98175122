// The preferences notebook, dialog 2000, and six of its pages: general
// (2010), selection (2100), import (2200), report (2500), report format
// (2600) and find (2700). The pages fill and enable their controls from the
// settings when created, so the templates hold the look only.
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/template_parts.h"

namespace queldo::res {

namespace {

constexpr ULONG kNotebookStyle = BKS_BACKPAGESTR | BKS_MAJORTABTOP | BKS_ROUNDEDTABS | BKS_SPIRALBIND |
                                 BKS_TABBEDDIALOG | BKS_TABTEXTCENTER | WS_VISIBLE;

// The notebook fills the dialog's width of 274. Its pages are separate templates with ids of their
// own, so it is the single control here.
const os2res::Control kNotebookControls[] = {
    {kNotebook, "", ID_NOTEBOOK, 0, 0, 274, 215, kNotebookStyle, kWarpSansFont},
};

// Positions count from the lower left corner, so the first rows, at 145, are the topmost. The
// Subject length box spans 112 to 140 and encloses the check box, the label and the spin button,
// which ends at 119 + 10 = 129. SPBS_READONLY allows spinning through the values but no typing.
const os2res::Control kGeneralControls[] = {
    {kButton, "Disable logo", ID_NO_LOGO, 11, 145, 90, 12, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kButton, "Enable toolbar bubble help", ID_BUBBLE_HELP, 142, 145, 90, 12, kCheckBox | WS_TABSTOP},
    {kStatic, "Subject length", ID_SUBJECT_LENGTH_GROUP, 3, 112, 231, 28, kGroupBox},
    {kButton, "Default", ID_SUBJECT_LENGTH_DEFAULT, 11, 118, 74, 12, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kStatic, "chars:", ID_SUBJECT_LENGTH_LABEL, 122, 118, 44, 12, kText | DT_RIGHT | DT_VCENTER},
    {kSpinButton, "", ID_SUBJECT_LENGTH, 168, 119, 42, 10, SPBS_READONLY | SPBS_JUSTLEFT | SPBS_MASTER | WS_VISIBLE},
    {kButton, "Read only mode", ID_READ_ONLY_SETTING, 11, 91, 189, 12, kCheckBox | WS_TABSTOP},
    {kButton, "Save last path", ID_SAVE_LAST_PATH, 11, 69, 189, 12, kCheckBox | WS_TABSTOP},
    {kButton, "Font...", ID_CHOOSE_FONT, 10, 39, 56, 16, kPushButton | WS_TABSTOP},
    {kStatic, "", ID_FONT_NAME, 76, 39, 130, 16, kText | DT_LEFT | DT_VCENTER},
    kPageUndo,
    kPageDefault,
    kPageHelp,
};

// The two rows at 31 are indented by 17 units under the rows they follow at 14: selecting all
// files under extended selection, and the directory choice under the file selection window.
const os2res::Control kSelectionControls[] = {
    {kButton, "Extended file selection", ID_EXTENDED_SEL, 14, 120, 168, 12, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kButton, "Select all files in directory", ID_SELECT_ALL_FILES, 31, 101, 168, 12, kCheckBox | WS_TABSTOP},
    {kButton, "Single mouse click", ID_SINGLE_CLICK, 14, 82, 168, 12, kCheckBox | WS_TABSTOP},
    {kButton, "Show file selection window", ID_SHOW_FILE_SEL, 14, 63, 168, 12, kCheckBox | WS_TABSTOP},
    {kButton, "Only directory", ID_BROWSE_ONLY_DIR, 31, 43, 168, 12, kCheckBox | WS_TABSTOP},
    kPageUndo,
    kPageDefault,
    kPageHelp,
};

// The WS_GROUP flags keep the two sets of radio buttons apart, so the arrow keys stay within one
// set. The description file row, from 78 up, fits between the lower box, which ends at 22 + 53 =
// 75, and the upper ones, which begin at 93. The empty braces in the entry field rows stand for
// the presentation parameters and are needed to reach the control data after them. That data sets
// the text limit; an entry field without it takes 32 characters.
const os2res::Control kImportControls[] = {
    {kButton, "Auto import", ID_AUTO_IMPORT, 9, 159, 100, 12, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kButton, "View only", ID_IMPORT_VIEW_ONLY, 9, 146, 100, 12, kCheckBox},
    {kStatic, "Import to", ID_IMPORT_TO_GROUP, 3, 93, 115, 50, kGroupBox | WS_GROUP},
    {kButton, "Subject", ID_IMPORT_TO_SUBJECT, 9, 121, 101, 12, kRadioButton | WS_GROUP},
    {kButton, "Comment", ID_IMPORT_TO_COMMENT, 9, 108, 101, 12, kRadioButton},
    {kButton, "Auto select", ID_IMPORT_TO_AUTO, 9, 95, 101, 12, kRadioButton},
    {kStatic, "Default import mode", ID_DEFAULT_IMPORT_GROUP, 123, 93, 116, 78, kGroupBox | WS_GROUP},
    {kButton, "Automatic", ID_IMPORT_AUTOMATIC, 129, 147, 86, 12, kRadioButton | WS_GROUP | WS_TABSTOP},
    {kButton, "4 DOS - OS/2", ID_IMPORT_DESCRIPTION_FILE, 129, 134, 86, 12, kRadioButton},
    {kButton, "file_id.diz", ID_IMPORT_ARCHIVE, 129, 121, 86, 12, kRadioButton},
    {kButton, "User defined", ID_IMPORT_USER_DEFINED, 129, 108, 86, 12, kRadioButton},
    {kButton, "Other", ID_IMPORT_OTHER, 129, 95, 86, 12, kRadioButton},
    {kStatic, "4 DOS - OS/2 description file:", ID_DESC_FILE_LABEL, 0, 78, 95, 12, kLabelRightBottom},
    {kEntryField, "DESCRIPT.ION", ID_DESC_FILE, 98, 78, 138, 10, kEntry, {}, kLimit255.bytes},
    {kStatic, "User defined", ID_USER_DEFINED_GROUP, 3, 22, 236, 53, kGroupBox | WS_GROUP},
    {kStatic, "File to import:", ID_FILE_TO_IMPORT_LABEL, 6, 56, 62, 12, kLabelRightBottom},
    {kEntryField, "", ID_FILE_TO_IMPORT, 71, 56, 162, 10, kEntry, {}, kLimit255.bytes},
    {kStatic, "Program:", ID_PROGRAM_LABEL, 6, 41, 62, 12, kLabelRightBottom},
    {kEntryField, "", ID_PROGRAM, 71, 41, 162, 10, kEntry, {}, kLimit255.bytes},
    {kStatic, "Parameters:", ID_PARAMETERS_LABEL, 6, 26, 62, 12, kLabelRightBottom},
    {kEntryField, "", ID_PARAMETERS, 71, 26, 162, 10, kEntry, {}, kLimit255.bytes},
    kPageUndoGroup,
    kPageDefault,
    kPageHelp,
};

// The Default report buttons carry the ids of the report menu's rows, 2508 to 2510, so the meaning
// of a number must stay the same in both places. Only directory is indented by 12 units, 23
// against 11, under the Enable box it follows.
const os2res::Control kReportControls[] = {
    {kStatic, "Auto report", ID_AUTO_REPORT_GROUP, 3, 111, 236, 60, kGroupBox | WS_GROUP},
    {kButton, "Enable", ID_AUTO_REPORT, 11, 146, 106, 13, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kButton, "Only directory", ID_AUTO_REPORT_ONLY_DIR, 23, 130, 93, 13, kCheckBox | WS_TABSTOP},
    {kButton, "Show", ID_REPORT_SHOW, 121, 146, 109, 13, kRadioButton},
    {kButton, "Hide", ID_REPORT_HIDE, 121, 130, 109, 13, kRadioButton},
    {kButton, "Show only report", ID_REPORT_SHOW_ONLY, 121, 115, 109, 13, kRadioButton},
    {kStatic, "Default report:", ID_DEFAULT_REPORT_GROUP, 3, 38, 236, 64, kGroupBox | WS_GROUP},
    {kButton, "Selected files", ID_REPORT_SELECTED, 11, 75, 109, 13, kRadioButton | WS_GROUP},
    {kButton, "All files", ID_REPORT_ALL, 11, 60, 109, 13, kRadioButton},
    {kButton, "Full tree", ID_REPORT_TREE, 11, 44, 109, 13, kRadioButton},
    kPageUndoGroup,
    kPageDefault,
    kPageHelp,
};

// The program and its parameters, enabled by the check box above them on
// the report format and find pages.
constexpr os2res::Control kProgramLabel{kStatic, "Program:", ID_PROGRAM_LABEL, 7, 135, 58, 12, kLabelRightBottom};
// Used by two pages, so a change of place or flags here alters the field on both. The same id on
// several pages is no conflict, as a control's id has to be unique just within its own dialog.
constexpr os2res::Control kProgram{kEntryField, "", ID_PROGRAM, 69, 135, 166, 10, kEntry | WS_GROUP | WS_TABSTOP,
                                   {}, kLimit255.bytes};
// Stands 20 units below the program label, 115 against 135, and level with its own field, so label
// and field have to be moved together.
constexpr os2res::Control kParametersLabel{kStatic, "Parameters:", ID_PARAMETERS_LABEL, 7, 115, 58, 12,
                                           kLabelRightBottom};
constexpr os2res::Control kParameters{kEntryField, "", ID_PARAMETERS, 69, 115, 166, 10, kEntry, {}, kLimit255.bytes};

// The check boxes without text stand at the left end of the flat group
// lines, which act as their captions.
const os2res::Control kReportFormatControls[] = {
    {kButton, "", ID_REPORT_FORMAT, 7, 147, 12, 12, kCheckBox | WS_TABSTOP},
    {kStatic, "Format:", ID_REPORT_FORMAT_LINE, 21, 152, 217, 5, kGroupBox | WS_GROUP},
    kProgramLabel,
    kProgram,
    kParametersLabel,
    kParameters,
    {kButton, "", ID_REPORT_AUTO_SAVE, 7, 72, 12, 12, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kStatic, "Auto save", ID_REPORT_AUTO_SAVE_LINE, 21, 77, 217, 5, kGroupBox | WS_GROUP},
    {kStatic, "Save as:", ID_REPORT_SAVE_LABEL, 7, 60, 58, 12, kLabelRightBottom},
    {kEntryField, "", ID_REPORT_SAVE_FILE, 69, 60, 166, 10, kEntry, {}, kLimit255.bytes},
    kPageUndo,
    kPageDefault,
    kPageHelp,
};

// The same layout as the upper half of the report format page, with the shared program rows in the
// same place. The check box spans 7 to 19 and the group line begins at 21, so the line's caption
// reads as the text of the box.
const os2res::Control kFindControls[] = {
    {kButton, "", ID_FIND_ENABLED, 7, 147, 12, 12, kCheckBox | WS_TABSTOP},
    {kStatic, "Find", ID_FIND_LINE, 21, 152, 217, 5, kGroupBox | WS_GROUP},
    kProgramLabel,
    kProgram,
    kParametersLabel,
    kParameters,
    kPageUndo,
    kPageDefault,
    kPageHelp,
};

}  // namespace

// Placed at its remembered position and shown by its initialisation.
const os2res::DialogTemplate preferencesDialog{DLG_PREFERENCES, "Lorquin: preferences", 0, 0, 274, 216,
                                               FS_DLGBORDER | FS_NOMOVEWITHOWNER,
                                               FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON, kNotebookControls};

// The frame flags are 0, so the page has no title bar and its full height of 176 is free for
// controls; the topmost row here ends at 145 + 12 = 157.
const os2res::DialogTemplate generalPage{DLG_PAGE_GENERAL, "", 0, 0, 243, 176, kPageStyle, 0, kGeneralControls,
                                         kWarpSansFont};
// Narrower than the other pages here, 208 against 243 or 244. Its widest check boxes end at 31 +
// 168 = 199, so a much wider row needs a wider template too.
const os2res::DialogTemplate selectionPage{DLG_PAGE_SELECTION, "", 0, 0, 208, 176, kPageStyle, 0,
                                           kSelectionControls, kWarpSansFont};
// The group boxes reach 123 + 116 = 239 across and 93 + 78 = 171 up, just inside 243 by 176.
const os2res::DialogTemplate importPage{DLG_PAGE_IMPORT, "", 0, 0, 243, 176, kPageStyle, 0, kImportControls,
                                        kWarpSansFont};
const os2res::DialogTemplate reportPage{DLG_PAGE_REPORT, "", 0, 0, 244, 176, kPageStyle, 0, kReportControls,
                                        kWarpSansFont};
const os2res::DialogTemplate reportFormatPage{DLG_PAGE_REPORT_FORMAT, "", 0, 0, 244, 176, kPageStyle, 0,
                                              kReportFormatControls, kWarpSansFont};
const os2res::DialogTemplate findPage{DLG_PAGE_FIND, "", 0, 0, 244, 176, kPageStyle, 0, kFindControls, kWarpSansFont};

}  // namespace queldo::res
