// The open message boxes, newest last, for the test interface.
#pragma once

#include <string>

#include "os2.h"

namespace os2::dialogs {

HWND newestMessageBox();
const std::string *messageBoxText(HWND box);

}  // namespace os2::dialogs
