/*
 * Changes popup-menu items by sending messages to the menu window. Checking and disabling share
 * one attribute setter, while the two cascade functions first look up the item's submenu window
 * and do nothing when the menu lacks the item or the item has no submenu.
 */
#include "mainwin/menu_items.h"

namespace {

void setMenuItemAttribute(HWND menu, USHORT id, USHORT attribute, BOOL set) {
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(attribute, set ? attribute : 0));
}

}  // namespace

void checkMenuItem(HWND menu, USHORT id, BOOL checked) { setMenuItemAttribute(menu, id, MIA_CHECKED, checked); }

void enableMenuItem(HWND menu, USHORT id, BOOL enabled) { setMenuItemAttribute(menu, id, MIA_DISABLED, !enabled); }

void makeConditionalCascade(HWND menu, USHORT submenuId) {
    MENUITEM item{};
    if (!WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(submenuId, TRUE), &item) || !item.hwndSubMenu) return;
    WinSetWindowBits(item.hwndSubMenu, QWL_STYLE, MS_CONDITIONALCASCADE, MS_CONDITIONALCASCADE);
}

void checkCascadeItem(HWND menu, USHORT submenuId, USHORT oldId, USHORT newId) {
    MENUITEM item{};
    if (!WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(submenuId, TRUE), &item) || !item.hwndSubMenu) return;
    // Unchecking comes first so that equal old and new ids, as loadMenus passes them, still end up
    // checked.
    checkMenuItem(item.hwndSubMenu, oldId, FALSE);
    WinSendMsg(item.hwndSubMenu, MM_SETDEFAULTITEMID, MPFROMSHORT(newId), 0);
    checkMenuItem(item.hwndSubMenu, newId, TRUE);
}
