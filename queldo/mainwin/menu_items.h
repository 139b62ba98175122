// The popup menus' items: check marks, enabling and the conditional
// cascades of their submenus.
#pragma once

#define INCL_WIN
#include "os2.h"

// The check mark of item id in menu (searching submenus).
void checkMenuItem(HWND menu, USHORT id, BOOL checked);
// Enables or disables item id in menu (searching submenus).
void enableMenuItem(HWND menu, USHORT id, BOOL enabled);

// Gives the submenu of item submenuId the conditional-cascade style.
void makeConditionalCascade(HWND menu, USHORT submenuId);

// Moves the check mark and the default of submenu submenuId from oldId to
// newId.
void checkCascadeItem(HWND menu, USHORT submenuId, USHORT oldId, USHORT newId);
