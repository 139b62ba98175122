// The product information window, dialog 600. Its procedure places the
// window and its three controls in pixels, so every template position is 0.
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/template_parts.h"

namespace queldo::res {

namespace {

const os2res::PresParam kVersionFont[] = {{PP_FONTNAMESIZE, 0, "18.Tms Rmn"}};

const os2res::Control kControls[] = {
    {kStatic, "#600", ID_LOGO, 0, 0, 0, 0, SS_BITMAP | WS_VISIBLE},
    {kStatic, "Version 0.76.51", ID_VERSION, 0, 0, 0, 0, SS_TEXT | DT_CENTER | DT_VCENTER | WS_VISIBLE, kVersionFont},
    {kButton, "OK", ID_LOGO_OK, 0, 0, 0, 0, kPushButton | WS_GROUP | WS_TABSTOP},
};
static_assert(BMP_LOGO == 600, "the logo static names its bitmap \"#600\"");

}  // namespace

const os2res::DialogTemplate productInfoDialog{DLG_PRODUCT_INFO, "Product Information", 0, 0, 0, 0,
                                               FS_DLGBORDER | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_SAVEBITS,
                                               FCF_TITLEBAR | FCF_CLOSEBUTTON, kControls};

}  // namespace queldo::res
