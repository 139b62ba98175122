// Files and folders dropped from the host arrive as a PM drag of
// DRM_OS2FILE items on the window under the drop point.
#pragma once

#include <span>
#include <string>

#include "os2.h"

namespace os2::drag {

// Offers the paths that lie on mapped drives to the window at `at` (desktop
// coordinates): DM_DRAGOVER, then DM_DROP when it answers DOR_DROP, else
// DM_DRAGLEAVE. Returns the DM_DRAGOVER reply; DOR_NEVERDROP when nothing
// could be offered or no window takes part.
MRESULT dropHostPaths(POINTL at, std::span<const std::string> hostPaths);

}  // namespace os2::drag
