/* Test interface of the headless desktop: start it, drive it with input,
   run it until idle, advance its clock and read back its pixels.
   These functions are a stable interface; tests outside this repository
   use them. */
#ifndef OS2PLATFORM_OS2TEST_H
#define OS2PLATFORM_OS2TEST_H

#include "os2def.h"

OS2_EXTERN_C_BEGIN

/* Before WinInitialize: a headless desktop of cx by cy pixels whose test
   clock starts at 0. */
BOOL PmtStartHeadless(LONG cx, LONG cy);

/* Dispatches everything pending (sent and posted messages, paints, due
   timers) without blocking; returns how many messages it dispatched. */
ULONG PmtRunUntilIdle(void);

/* Called whenever a message loop finds nothing pending. When the hook
   returns FALSE and still nothing is pending, the clock advances to the next
   timer or, when no timer is set, a system shut-down is delivered. */
void PmtSetIdleHook(BOOL (*hook)(void *ctx), void *ctx);

/* Moves the test clock (timers, double-click timing, message times). */
void PmtAdvanceClock(ULONG ms);

/* Pointer input in desktop coordinates, origin lower left; buttons 1 to 3. */
void PmtPointerMove(LONG x, LONG y);
void PmtPointerButton(ULONG button, BOOL down);
/* Steps of the mouse wheel at the pointer, right and up positive. */
void PmtPointerWheel(LONG right, LONG up);

/* Keyboard input: a virtual key (shift states follow the modifier keys
   pressed), or characters as UTF-8. */
void PmtKey(ULONG vk, BOOL down);
void PmtType(const char *utf8);

/* The desktop changes size as when the user resizes the host's window. */
void PmtResizeDesktop(LONG cx, LONG cy);

/* 0x00RRGGBB of the composed desktop at (x, y). */
ULONG PmtReadPixel(LONG x, LONG y);

/* The desktop as a PNG file. */
BOOL PmtSavePng(const char *hostPath);

/* Makes DosAllocMem and DosAllocSharedMem fail with ERROR_NOT_ENOUGH_MEMORY
   from the n-th call after this one on (1: the next call); 0 never fails. */
void PmtFailAllocationsFrom(ULONG n);

/* The newest open message box (WinMessageBox), or 0. */
HWND PmtFindMessageBox(void);
/* Its text and title, NUL-terminated and cut to cb bytes. */
BOOL PmtQueryMessageBoxText(PSZ buf, ULONG cb);
BOOL PmtQueryMessageBoxTitle(PSZ buf, ULONG cb);
/* Clicks its button of that MBID_ answer; FALSE when it has none. */
BOOL PmtPressMessageBoxButton(ULONG mbid);

/* Host files and folders dropped at desktop point (x, y), as a host file
   manager drops them; answers the target's DM_DRAGOVER reply (DOR_NEVERDROP
   when no path lies on a mapped drive or no window is there). */
BOOL PmtDropFiles(LONG x, LONG y, const char *const *hostPaths, ULONG count);

OS2_EXTERN_C_END

#endif
