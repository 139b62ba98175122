// Presentation parameters: per-window attribute values (colours, font) that
// windows without their own inherit through the owner chain.
#pragma once

#include "kernel/window.h"

namespace os2::kernel {

// Copies a PRESPARAMS block (WinCreateWindow) into the window, without
// notifications.
void takePresParams(Window &window, const PRESPARAMS *block);
const PresParam *ownPresParam(const Window &window, ULONG id);

}  // namespace os2::kernel
