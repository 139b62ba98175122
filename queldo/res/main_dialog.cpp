// The main window, dialog 100. Every control is placed again in pixels at
// run time, so the template positions only matter until the first layout;
// the template order is the tab order.
#include "orveld/orveld.h"
#include "res/class_names.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/template_parts.h"

namespace queldo::res {

namespace {

// Holds no WS_VISIBLE, so a row that uses it alone, such as the drive label, is created hidden and
// stays so until shown at run time.
constexpr ULONG kLabel = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC;
// LS_NOADJUSTPOS keeps the list box at the exact height it is given; without it the system cuts
// the height to a whole number of rows, which would leave gaps in a pixel layout.
constexpr ULONG kList = LS_NOADJUSTPOS;
// Also without WS_VISIBLE: the last write line adds it, while the creation and last access lines
// begin hidden.
constexpr ULONG kDateLine = SBS_BUTTON | DT_VCENTER | DT_MNEMONIC;
// MLS_IGNORETAB leaves the Tab key to the dialog, so it moves to the next control instead of
// entering a tab into the text.
constexpr ULONG kMultiLine = MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL | MLS_IGNORETAB | WS_VISIBLE;
// BS_BITMAP reads a button text such as "#100" as the bitmap's resource id, and BS_AUTOSIZE works
// with the -1 sizes in the rows below to fit the button to its content. BS_NOPOINTERFOCUS leaves
// the focus where it is on a mouse click, so a press does not take it from a text field.
constexpr ULONG kToolButton = BS_PUSHBUTTON | BS_BITMAP | BS_AUTOSIZE | BS_NOPOINTERFOCUS;

// The window classes named here must be registered before the dialog is loaded, because a control
// of an unknown class cannot be created. The texts "#100" to "#108" repeat the BMP_ numbers by
// hand and must change with them. The open and close browse buttons share the place 127, 2, and
// the first of them is the one visible at the start.
const os2res::Control kControls[] = {
    {WC_ZELMENUSTATIC, "~Drive:", ID_DRIVE_LABEL, 2, 167, 31, 12, kLabel},
    {WC_ZELMENULBOX, "", ID_DRIVE_LIST, 2, 90, 31, 77, kList | WS_GROUP},
    {WC_ZELMENUSTATIC, "~Folder:", ID_FOLDER_LABEL, 34, 167, 41, 12, kLabel},
    {WC_ZELMENULBOX, "", ID_FOLDER_LIST, 34, 90, 141, 77, kList},
    {WC_ZELMENUSTATIC, "Fi~le:", ID_FILE_LABEL, 176, 167, 31, 12, kLabel},
    {kListBox, "", ID_FILE_LIST, 176, 90, 201, 77, kList | LS_EXTENDEDSEL | WS_TABSTOP},
    {WC_3DGROUPBOX, "Ordinary attributes:", ID_ATTRIBUTE_GROUP, 2, 2, 88, 86, GBS_INNERCAPTION | WS_VISIBLE},
    {kButton, "A", ID_ARCHIVED, 6, 74, 20, 12, kCheckBox | WS_GROUP | WS_TABSTOP},
    {kButton, "H", ID_HIDDEN, 28, 74, 20, 12, kCheckBox},
    {kButton, "R", ID_READ_ONLY, 50, 74, 20, 12, kCheckBox},
    {kButton, "S", ID_SYSTEM, 72, 74, 20, 12, kCheckBox},
    {WC_ZELMENUSTATIC, "File size:", ID_FILE_SIZE, 6, 60, 84, 12, kLabel | WS_VISIBLE},
    {WC_ZELMENUSTATIC, "", ID_EA_SIZE, 6, 46, 84, 12, kLabel | WS_VISIBLE},
    {WC_ZELHELPSTATUSBAR, "", ID_LAST_WRITE, 6, 32, 84, 12, kDateLine | WS_VISIBLE},
    {WC_ZELHELPSTATUSBAR, "", ID_CREATION, 6, 18, 84, 12, kDateLine},
    {WC_ZELHELPSTATUSBAR, "", ID_LAST_ACCESS, 6, 4, 84, 12, kDateLine},
    {WC_ZELMENUSTATIC, "~Subject:", ID_SUBJECT_LABEL, 126, 77, 46, 12,
     SS_TEXT | DT_RIGHT | DT_VCENTER | DT_MNEMONIC | WS_VISIBLE},
    {kEntryField, "", ID_SUBJECT, 176, 77, 196, 6, kEntry | WS_GROUP | WS_TABSTOP},
    {WC_ZELMENUSTATIC, "~Key phrases:", ID_KEYPHRASES_LABEL, 127, 82, 53, 10, kLabel | WS_VISIBLE},
    {WC_ZELMENUMLE, "", ID_KEYPHRASES, 127, 25, 122, 38, kMultiLine},
    {WC_ZELHELPBUTTON, "#100", ID_OPEN_BROWSE, 127, 2, -1, -1, kToolButton | WS_VISIBLE},
    {WC_ZELHELPBUTTON, "#101", ID_CLOSE_BROWSE, 127, 2, -1, -1, kToolButton},
    {WC_ZELHELPBUTTON, "#102", ID_PREVIOUS_FILE, 0, 0, -1, -1, kToolButton | WS_VISIBLE},
    {WC_ZELHELPBUTTON, "#103", ID_NEXT_FILE, 0, 0, -1, -1, kToolButton | WS_VISIBLE},
    {WC_ZELHELPBUTTON, "#104", ID_SAVE_ATTRIBUTES, 0, 0, -1, -1, kToolButton | WS_VISIBLE},
    {WC_ZELHELPBUTTON, "#105", ID_IMPORT, 0, 0, -1, -1, kToolButton | WS_VISIBLE},
    {WC_ZELHELPBUTTON, "#106", ID_REPORT, 0, 0, -1, -1, kToolButton | WS_VISIBLE},
    {WC_ZELHELPBUTTON, "#107", ID_FIND, 0, 0, -1, -1, kToolButton | WS_VISIBLE},
    {WC_ZELMENUSTATIC, "~Comment:", ID_COMMENT_LABEL, 232, 64, 51, 10, kLabel | WS_VISIBLE},
    {WC_ZELMENUMLE, "", ID_COMMENT, 232, 2, 125, 61, kMultiLine},
    {WC_ZELHELPBUTTON, "#108", ID_LOG_WINDOW, 0, 0, -1, -1, kToolButton | WS_VISIBLE},
    {WC_STATUSBAR, "", ID_STATUS_BAR, 0, 0, 200, 20, DT_VCENTER | (1 << SBS_DEPTHSHIFT) | WS_VISIBLE},
};

}  // namespace

// Shown by its initialisation once laid out; no menu bar (the commands come
// from the popup menus and the tool bar).
const os2res::DialogTemplate mainDialog{DLG_MAIN, "", 0, 0, 379, 197, WS_CLIPSIBLINGS | WS_SAVEBITS,
                                        FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                                            FCF_TASKLIST,
                                        kControls};

}  // namespace queldo::res
