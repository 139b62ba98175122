/*
 * Shows one error box and returns once it is dismissed.
 */
#include "shell/messages.h"

void showError(HWND owner, PCSZ text) {
    WinMessageBox(HWND_DESKTOP, owner, text, nullptr, 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}
