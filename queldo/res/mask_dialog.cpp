// The mask selection dialog, 610: a simple combo box of stored masks and
// the buttons to store, delete and choose one. It is shown once moved to
// its remembered place; Store, Delete and OK wait for a typed mask.
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/template_parts.h"

namespace queldo::res {

namespace {

const os2res::Control kControls[] = {
    {kComboBox, "", ID_MASK_COMBO, 3, 41, 115, 86, CBS_SIMPLE | WS_TABSTOP | WS_VISIBLE},
    {kButton, "~Store", ID_MASK_STORE, 3, 22, 56, 16, kPushButton | WS_TABSTOP | WS_DISABLED},
    {kButton, "~Delete", ID_MASK_DELETE, 62, 22, 56, 16, kPushButton | WS_TABSTOP | WS_DISABLED},
    {kButton, "~OK", ID_MASK_OK, 3, 3, 56, 16, kPushButton | BS_DEFAULT | WS_TABSTOP | WS_DISABLED},
    {kButton, "~Cancel", ID_MASK_CANCEL, 62, 3, 56, 16, kPushButton | WS_TABSTOP},
};

}  // namespace

// As high as the controls plus the title bar, which would cover the top of
// the combo box otherwise (the template's height is the whole frame's).
const os2res::DialogTemplate maskDialog{DLG_MASK, "Mask selection", 100, 100, 121, 142,
                                        FS_DLGBORDER | FS_NOMOVEWITHOWNER,
                                        FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON, kControls};

}  // namespace queldo::res
