// The Warp 4 file dialog's template: the file name field on top, the type
// and drive drop-downs, the file and folder lists side by side, and the
// push buttons at the bottom, all with the toolkit's DID_ ids.
#pragma once

#include <vector>

#include "os2.h"
#include "os2res.h"

namespace os2::dialogs {

constexpr LONG kFileDialogCx = 298, kFileDialogCy = 214;  // dialog units, the frame included

std::vector<os2res::Control> fileDialogControls(const FILEDLG &r);

}  // namespace os2::dialogs
