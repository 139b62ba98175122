// The menu class's record and the menu operations other parts use: the
// frame's system menu and min/max buttons, and menu mode (an open popup
// menu tracking the pointer and keys).
#pragma once

#include <string>
#include <vector>

#include "os2.h"

namespace os2::controls {

struct MenuEntry {
    MENUITEM item{};
    std::string text;
};

struct MenuRecord {
    std::vector<MenuEntry> entries;
    SHORT defaultId = 0;   // MM_SETDEFAULTITEMID
    LONG selected = -1;    // index of the hilited entry
    LONG pressed = -1;     // title buttons: index held down
};

MenuRecord *menuRecord(HWND menu);

// Frame controls.
HWND createSystemMenu(HWND frame);
HWND createMinMaxMenu(HWND frame);
// Adds the button of `sc` (SC_HIDE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE,
// SC_CLOSE) in its usual place unless it is there.
void ensureTitleButton(HWND minMax, USHORT sc);
void replaceItemId(HWND menu, USHORT oldId, USHORT newId);
// Opens the submenu of a title-button menu (the system menu) below it.
void openTitleButtonMenu(HWND menu);
bool isSystemMenuOf(HWND sysMenu, HWND menu);

// Popup geometry: each entry's rectangle in a vertical menu.
std::vector<RECTL> popupLayout(HWND menu, SIZEL *total);
// Width of the cascade button at the right of a conditional cascade item.
inline constexpr LONG kCascadeButton = 18;

// Menu mode, run by WinPopupMenu and by title buttons and action bars.
void startMenuMode(HWND root, HWND owner);
bool inMenuMode();
// Menu-mode input reaching the root menu (it holds capture and focus).
bool menuModeInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void endMenuMode();

}  // namespace os2::controls
