/*
 * Reads the window-title font from the user profile and, unless the result is empty, sets it on
 * the dialog's title bar.
 */
#include "controls/title_font.h"

#include <cstring>

namespace {

constexpr ULONG kFontNameSize = 32;

}  // namespace

void setSystemTitleFont(HWND hwndDlg, PCSZ fallback) {
    CHAR font[kFontNameSize] = "";
    PrfQueryProfileString(HINI_USER, "PM_SystemFonts", "WindowTitles", fallback, font, sizeof font);
    if (font[0]) WinSetPresParam(WinWindowFromID(hwndDlg, FID_TITLEBAR), PP_FONTNAMESIZE, std::strlen(font) + 1, font);
}
