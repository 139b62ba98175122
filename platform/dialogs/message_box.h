// What the test interface reads of the open message boxes.
#pragma once

#include <string>

#include "os2.h"

namespace os2::dialogs {

// The newest open message box that is visible, 0 for none.
HWND newestMessageBox();
// The message the box shows.
std::string messageBoxText(HWND box);

}  // namespace os2::dialogs
