// The unarchiver page of the preferences notebook, dialog 2300: the list
// of archive types and the fields of one entry of the unarchiver database.
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/template_parts.h"

namespace queldo::res {

namespace {

// The value goes low byte first into bytes 2 and 3: 31 gives 8, 0, 31, 0 and then four zeros. A
// limit of 300 would give 44 and 1 there.
constexpr EntryLimit kMaskLimit = entryLimit(31);

// Array order is the tab order, so moving a row changes keyboard travel as well as layout.
// Positions count from the bottom left, hence y falls from the archive list down to the page
// buttons at 3. Update, Add and Remove start disabled and must be enabled at run time. The Undo
// variant with WS_GROUP ends the group before it, so the arrow keys do not run from the fields
// into the buttons.
const os2res::Control kControls[] = {
    {kStatic, "Import from archive", ID_ARCHIVE_IMPORT_GROUP, 3, 24, 236, 147, kGroupBox | WS_GROUP},
    {kStatic, "Archive type", ID_ARCHIVE_TYPE_GROUP, 8, 84, 227, 77, kGroupBox | WS_GROUP},
    {kListBox, "", ID_ARCHIVE_TYPES, 13, 89, 77, 61, LS_NOADJUSTPOS | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {kButton, "<< U~pdate", ID_ARCHIVE_UPDATE, 100, 134, 56, 16, kPushButton | WS_TABSTOP | WS_DISABLED},
    {kButton, "<< ~Add", ID_ARCHIVE_ADD, 100, 112, 56, 16, kPushButton | WS_TABSTOP | WS_DISABLED},
    {kButton, ">> ~Remove", ID_ARCHIVE_REMOVE, 100, 90, 56, 16, kPushButton | WS_TABSTOP | WS_DISABLED},
    {kStatic, "New type:", ID_NEW_TYPE_LABEL, 167, 128, 58, 12, kText | DT_LEFT | DT_BOTTOM},
    {kEntryField, "", ID_ARCHIVE_MASK, 168, 115, 58, 10, kEntry | WS_GROUP | WS_TABSTOP, {}, kMaskLimit.bytes},
    {kStatic, "File to import:", ID_FILE_TO_IMPORT_LABEL, 6, 66, 62, 12, kLabelRightBottom},
    {kEntryField, "", ID_FILE_TO_IMPORT, 71, 66, 162, 10, kEntry, {}, kLimit255.bytes},
    {kStatic, "Program:", ID_PROGRAM_LABEL, 6, 48, 62, 12, kLabelRightBottom},
    {kEntryField, "", ID_PROGRAM, 71, 48, 162, 10, kEntry, {}, kLimit255.bytes},
    {kStatic, "Parameters:", ID_PARAMETERS_LABEL, 6, 30, 62, 12, kLabelRightBottom},
    {kEntryField, "", ID_PARAMETERS, 71, 30, 162, 10, kEntry, {}, kLimit255.bytes},
    kPageUndoGroup,
    kPageDefault,
    kPageHelp,
};

}  // namespace

// The outer group box reaches 3 + 236 = 239 across and 24 + 147 = 171 up, just inside this size.
const os2res::DialogTemplate unarchiverPage{DLG_PAGE_UNARCHIVER, "", 0, 0, 243, 176, kPageStyle, 0, kControls,
                                            kWarpSansFont};

}  // namespace queldo::res
