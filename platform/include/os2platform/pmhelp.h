/* Help manager. There is no help manager on this platform: no window has a
   help instance, so the HM_ messages are only ever sent by programs that
   find one, which never happens here. The names exist so PM programs that
   hand their active window to a help instance build unchanged. */
#ifndef OS2PLATFORM_PMHELP_H
#define OS2PLATFORM_PMHELP_H

#include "os2def.h"

OS2_EXTERN_C_BEGIN

#define HM_MSG_BASE 0x0220
#define HM_DISMISS_WINDOW (HM_MSG_BASE + 0x0001)
#define HM_DISPLAY_HELP (HM_MSG_BASE + 0x0002)
#define HM_EXT_HELP (HM_MSG_BASE + 0x0003)
#define HM_GENERAL_HELP HM_EXT_HELP
#define HM_SET_ACTIVE_WINDOW (HM_MSG_BASE + 0x0004)
#define HM_LOAD_HELP_TABLE (HM_MSG_BASE + 0x0005)
#define HM_CREATE_HELP_TABLE (HM_MSG_BASE + 0x0006)
#define HM_SET_HELP_WINDOW_TITLE (HM_MSG_BASE + 0x0007)
#define HM_SET_SHOW_PANEL_ID (HM_MSG_BASE + 0x0008)
#define HM_REPLACE_HELP_FOR_HELP (HM_MSG_BASE + 0x0009)
#define HM_HELP_INDEX (HM_MSG_BASE + 0x000A)
#define HM_HELP_CONTENTS (HM_MSG_BASE + 0x000B)
#define HM_KEYS_HELP (HM_MSG_BASE + 0x000C)
#define HM_SET_HELP_LIBRARY_NAME (HM_MSG_BASE + 0x000D)

/* The help instance associated with the window or one of its owners;
   always NULLHANDLE here. */
HWND APIENTRY WinQueryHelpInstance(HWND hwndApp);

OS2_EXTERN_C_END

#endif
