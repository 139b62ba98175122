// The main dialog's table of control positions (ctlPos): one record per
// laid-out control, which also keeps the list widths the splitters set.
#pragma once

#include "os2.h"

inline constexpr ULONG kControlPositionCount = 32;
// cx of this entry is the drive list's width, of kFolderWidthEntry the
// folder list's; the close handling stores both in the settings.
inline constexpr ULONG kDriveWidthEntry = 23;
inline constexpr ULONG kFolderWidthEntry = 25;
// y of this entry is 0 while the browse-mode rows are not computed for the
// current font.
inline constexpr ULONG kBrowseRowsMarkerEntry = 24;
