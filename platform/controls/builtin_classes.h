// The platform's public window classes (WC_FRAME, WC_TITLEBAR, WC_MENU,
// WC_BUTTON, WC_STATIC, and through registerControlClasses the other
// standard controls), registered once per desktop.
#pragma once

#include "os2.h"

namespace os2::controls {

// Registers the classes that are not registered yet; WinInitialize calls it,
// so programs find them before their first call.
void registerBuiltinClasses();

MRESULT EXPENTRY frameProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY titleBarProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY menuProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY buttonProc(HWND, ULONG, MPARAM, MPARAM);
MRESULT EXPENTRY staticProc(HWND, ULONG, MPARAM, MPARAM);

// Window data of the classes. Word 0 (QWL_USER) of every class stays free
// for programs; the platform's record of a control lives at kRecordWord.
inline constexpr LONG kRecordWord = 4;
inline constexpr ULONG kControlDataBytes = 8;
// The frame's words are PM's (QWS_FLAGS ... QWL_DEFBUTTON); the frame and
// the dialog manager keep their records in two words PM leaves unused.
inline constexpr LONG kFrameRecordWord = 0x38;
inline constexpr LONG kDialogRecordWord = 0x3C;
inline constexpr ULONG kFrameDataBytes = 0x44;

// The record of type T kept in word `index` of `hwnd`, or null.
template <typename T>
T *recordOf(HWND hwnd, LONG index) {
    return static_cast<T *>(WinQueryWindowPtr(hwnd, index));
}

}  // namespace os2::controls
