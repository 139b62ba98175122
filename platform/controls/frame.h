// What the frame window offers the other parts of the platform (the
// dialog manager, menus, message boxes).
#pragma once

#include "os2.h"

namespace os2::controls {

// The frame's window words are PM's (QWS_FLAGS ... QWL_DEFBUTTON); the frame
// and the dialog manager keep their records in two words PM leaves unused.
inline constexpr LONG kFrameRecordWord = 0x38;
inline constexpr LONG kDialogRecordWord = 0x3C;
inline constexpr ULONG kFrameDataBytes = 0x44;

// Creates the frame controls of `flags` (FCF_TITLEBAR, FCF_SYSMENU,
// FCF_MINBUTTON, FCF_MAXBUTTON, FCF_HIDEBUTTON, FCF_CLOSEBUTTON, FCF_MENU
// from hmod) that the frame does not have yet, and formats it.
void createFrameControls(HWND frame, ULONG flags, HMODULE hmod, ULONG idResources);

// The frame styles (FS_) the FCF_ flags ask for.
ULONG frameStyleFromFlags(ULONG flags);

bool isFrameWindow(HWND hwnd);

}  // namespace os2::controls
