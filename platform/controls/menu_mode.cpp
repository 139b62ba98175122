// Menu mode: an open popup menu and its open submenus track the pointer
// and the keyboard until a command is chosen or the menu is dismissed.
// The root menu holds the capture and the focus meanwhile, without taking
// the activation from the owner's frame.
#include <algorithm>

#include "controls/menu_items.h"
#include "controls/mnemonic.h"

namespace os2::controls {

namespace {

// State of the one menu mode that can run at a time. The deepest open menu is the last in `chain`,
// and keys act on that one, while pointer input is tested against the whole chain. `active`
// decides whether the rest is meaningful: endMenuMode clears only that flag and leaves the other
// fields as they were.
struct Mode {
    bool active = false;
    HWND owner = 0;
    std::vector<HWND> chain;  // the root menu first, then the open submenus
    HWND oldFocus = 0;
};
Mode mode;

// Used both when the root menu takes the focus and when the old focus window gets it back, so
// neither step changes which frame is active.
constexpr ULONG kQuietFocus = FC_NOSETACTIVE | FC_NOLOSEACTIVE;

// The size comes from the SWP, but its position is relative to the parent, so the origin is mapped
// to the desktop instead. The right and top edges are exclusive.
RECTL desktopRectOf(HWND hwnd) {
    SWP s;
    WinQueryWindowPos(hwnd, &s);
    POINTL o{0, 0};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &o, 1);
    return RECTL{o.x, o.y, o.x + s.cx, o.y + s.cy};
}

bool selectable(const MENUITEM &mi) { return !(mi.afStyle & (MIS_SEPARATOR | MIS_STATIC)); }

bool isConditional(HWND sub) { return sub && (WinQueryWindowULong(sub, QWL_STYLE) & MS_CONDITIONALCASCADE); }

void redraw(HWND menu) { WinInvalidateRect(menu, nullptr, FALSE); }

// Closes the submenus deeper than `level`, deepest first; with three menus open, closeAfter(0)
// leaves only the root. Each one loses its selection so that it reopens with nothing hilited, and
// goes back under HWND_OBJECT until show() puts it on the desktop again.
void closeAfter(size_t level) {
    while (mode.chain.size() > level + 1) {
        HWND sub = mode.chain.back();
        mode.chain.pop_back();
        if (MenuRecord *r = menuRecord(sub)) r->selected = -1;
        WinShowWindow(sub, FALSE);
        WinSetParent(sub, HWND_OBJECT, FALSE);
    }
}

// Makes `index` the selected entry of the menu at `level`. Deeper submenus close even if the entry
// was already selected, but the repaint and WM_MENUSELECT happen only on a change.
void select(size_t level, LONG index) {
    HWND menu = mode.chain[level];
    MenuRecord *r = menuRecord(menu);
    if (!r) return;
    closeAfter(level);
    if (r->selected == index) return;
    r->selected = index;
    redraw(menu);
    if (index >= 0)
        WinSendMsg(mode.owner, WM_MENUSELECT, MPFROM2SHORT(r->entries[index].item.id, FALSE), MPFROMHWND(menu));
}

// Places a menu of `size` so that it stays on the screen.
POINTL constrain(POINTL at, SIZEL size, bool horizontally, bool vertically) {
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // The inner max keeps the upper bound from going below 0, which std::clamp requires; a menu
    // wider than the screen lands at 0. On a screen 1024 wide, a menu 200 wide asked for at 900
    // moves to 824.
    if (horizontally) at.x = std::clamp<LONG>(at.x, 0, std::max<LONG>(0, cx - size.cx));
    if (vertically) at.y = std::clamp<LONG>(at.y, 0, std::max<LONG>(0, cy - size.cy));
    return at;
}

void show(HWND menu, POINTL at, SIZEL size) {
    WinSetParent(menu, HWND_DESKTOP, FALSE);
    WinSetWindowPos(menu, HWND_TOP, at.x, at.y, size.cx, size.cy, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
}

// Opens the submenu of the entry selected at `level`, so callers must select that entry first.
// Does nothing if the entry has no submenu or its submenu is already the next one in the chain.
void openSubmenu(size_t level, bool selectFirst) {
    HWND menu = mode.chain[level];
    MenuRecord *r = menuRecord(menu);
    if (!r || r->selected < 0) return;
    HWND sub = r->entries[r->selected].item.hwndSubMenu;
    if (!sub || (mode.chain.size() > level + 1 && mode.chain[level + 1] == sub)) return;
    closeAfter(level);
    // Sent before the submenu is measured, so changes the owner makes to its entries now are
    // counted in the layout.
    WinSendMsg(mode.owner, WM_INITMENU, MPFROMSHORT(r->entries[r->selected].item.id), MPFROMHWND(sub));
    std::vector<RECTL> rects = popupLayout(menu, nullptr);
    RECTL item = rects[r->selected];
    RECTL whole = desktopRectOf(menu);
    SIZEL size;
    popupLayout(sub, &size);
    // Coordinates grow upwards, so the submenu's height is subtracted to align its top with the
    // entry's, 2 higher, and it overlaps the parent by 2. With the parent's right edge at 250 and
    // bottom at 300, an entry top of 80 and a submenu 50 high, it goes to 248, 332.
    POINTL at{whole.xRight - 2, whole.yBottom + item.yTop - size.cy + 2};
    // No room on the right: it opens on the left side of the parent with the same overlap of 2.
    if (at.x + size.cx > WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN)) at.x = whole.xLeft - size.cx + 2;
    at = constrain(at, size, true, true);
    show(sub, at, size);
    // Must precede the select() below, which finds the submenu through its place in the chain.
    mode.chain.push_back(sub);
    if (MenuRecord *s = menuRecord(sub)) {
        s->selected = -1;
        if (selectFirst)
            for (size_t i = 0; i < s->entries.size(); ++i)
                if (selectable(s->entries[i].item)) {
                    select(mode.chain.size() - 1, static_cast<LONG>(i));
                    break;
                }
    }
}

// Menu mode ends first, so the owner has handled WM_MENUEND before the posted command reaches it.
// The owner is saved beforehand because that handler may start another menu mode. `item` is read
// afterwards, so pass a copy rather than a reference into a menu's entries.
void issue(const MENUITEM &item, bool pointer) {
    HWND owner = mode.owner;
    endMenuMode();
    const ULONG msg = (item.afStyle & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : (item.afStyle & MIS_HELP) ? WM_HELP : WM_COMMAND;
    WinPostMsg(owner, msg, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, pointer ? TRUE : FALSE));
}

// Chooses an entry: a command ends menu mode; a submenu opens, except that
// a conditional cascade issues its default item unless its button was hit.
void choose(size_t level, LONG index, bool pointer, bool onCascadeButton) {
    MenuRecord *r = menuRecord(mode.chain[level]);
    if (!r || index < 0) return;
    const MENUITEM item = r->entries[index].item;
    if (!selectable(item) || (item.afAttribute & MIA_DISABLED)) return;
    if (item.hwndSubMenu) {
        if (isConditional(item.hwndSubMenu) && !onCascadeButton) {
            MenuRecord *sub = menuRecord(item.hwndSubMenu);
            if (sub && !sub->entries.empty()) {
                // The default id is held as a signed SHORT; the cast makes ids above 0x7FFF
                // compare equal, as 0x8001 is stored as a negative number. If no entry matches,
                // the first one is used.
                auto it = std::find_if(sub->entries.begin(), sub->entries.end(),
                                       [&](const MenuEntry &e) { return e.item.id == static_cast<USHORT>(sub->defaultId); });
                const MENUITEM chosen = it != sub->entries.end() ? it->item : sub->entries.front().item;
                if (!(chosen.afAttribute & MIA_DISABLED)) issue(chosen, pointer);
            }
            return;
        }
        // From the keyboard the first selectable entry is selected at once; with the pointer, none
        // is until it moves onto one.
        openSubmenu(level, !pointer);
        return;
    }
    issue(item, pointer);
}

// Level -1 means the point is outside all open menus; a valid level with index -1 means it is on a
// menu but on none of its entries.
struct Hit {
    LONG level = -1, index = -1;
    bool cascadeButton = false;
};

Hit hitTest(POINTL desk) {
    // Deepest first, because a submenu overlaps its parent and the point belongs to the one on
    // top.
    for (LONG level = static_cast<LONG>(mode.chain.size()) - 1; level >= 0; --level) {
        HWND menu = mode.chain[level];
        RECTL r = desktopRectOf(menu);
        if (desk.x < r.xLeft || desk.x >= r.xRight || desk.y < r.yBottom || desk.y >= r.yTop) continue;
        Hit h{level, -1, false};
        std::vector<RECTL> rects = popupLayout(menu, nullptr);
        const LONG x = desk.x - r.xLeft, y = desk.y - r.yBottom;
        for (size_t i = 0; i < rects.size(); ++i)
            if (x >= rects[i].xLeft && x < rects[i].xRight && y >= rects[i].yBottom && y < rects[i].yTop) {
                h.index = static_cast<LONG>(i);
                // Set for the right 18 units of whichever entry is hit; for a right edge of 150, x
                // from 132 to 149. Callers give it meaning only for conditional cascades.
                h.cascadeButton = x >= rects[i].xRight - kCascadeButton;
            }
        return h;
    }
    return {};
}

void moveSelection(int step) {
    const size_t level = mode.chain.size() - 1;
    MenuRecord *r = menuRecord(mode.chain[level]);
    if (!r || r->entries.empty()) return;
    const LONG n = static_cast<LONG>(r->entries.size());
    // With nothing selected, the start lies just outside the list, so the first step lands on
    // entry 0 going down or on n - 1 going up.
    LONG i = r->selected < 0 ? (step > 0 ? -1 : n) : r->selected;
    for (LONG k = 0; k < n; ++k) {
        // Adding n keeps the remainder from going negative: with 3 entries, up from 0 gives 2 and
        // down from 2 gives 0. The loop makes at most n steps, so it ends even if no entry is
        // selectable.
        i = (i + step + n) % n;
        if (selectable(r->entries[i].item)) {
            select(level, i);
            return;
        }
    }
}

void key(MPARAM mp1, MPARAM mp2) {
    const USHORT fl = SHORT1FROMMP(mp1);
    if (fl & KC_KEYUP) return;
    const size_t level = mode.chain.size() - 1;
    MenuRecord *r = menuRecord(mode.chain[level]);
    if (fl & KC_VIRTUALKEY) {
        switch (SHORT2FROMMP(mp2)) {
            case VK_ESC:
                // Escape goes back one level at a time and leaves menu mode only from the root.
                if (level > 0)
                    closeAfter(level - 1);
                else
                    endMenuMode();
                return;
            case VK_UP: moveSelection(-1); return;
            case VK_DOWN: moveSelection(+1); return;
            case VK_RIGHT:
                if (r && r->selected >= 0 && r->entries[r->selected].item.hwndSubMenu) openSubmenu(level, true);
                return;
            case VK_LEFT:
                if (level > 0) closeAfter(level - 1);
                return;
            case VK_ENTER:
            case VK_NEWLINE:
                if (r) choose(level, r->selected, false, false);
                return;
            default: break;
        }
    }
    if ((fl & KC_CHAR) && r) {
        const unsigned char c = static_cast<unsigned char>(SHORT1FROMMP(mp2));
        for (size_t i = 0; i < r->entries.size(); ++i)
            if (selectable(r->entries[i].item) && matchesMnemonic(r->entries[i].text, c)) {
                // Selecting comes first because choose() may open a submenu, and openSubmenu works
                // from the selected entry.
                select(level, static_cast<LONG>(i));
                choose(level, static_cast<LONG>(i), false, false);
                return;
            }
    }
}

bool isPointerMessage(ULONG msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_EXTMOUSEFIRST && msg <= WM_EXTMOUSELAST) ||
           (msg >= WM_MOUSETRANSLATEFIRST && msg <= WM_MOUSETRANSLATELAST);
}

}  // namespace

bool inMenuMode() { return mode.active; }

void startMenuMode(HWND root, HWND owner) {
    if (mode.active) endMenuMode();
    // The current focus window is recorded here, before the root takes the focus below, so that
    // endMenuMode can restore it.
    mode = Mode{true, owner, {root}, WinQueryFocus(HWND_DESKTOP)};
    WinSetCapture(HWND_DESKTOP, root);
    WinFocusChange(HWND_DESKTOP, root, kQuietFocus);
}

void endMenuMode() {
    if (!mode.active) return;
    // The teardown works on a copy with the mode already inactive, so messages it triggers see
    // menu mode as ended, and a handler may start a new one without disturbing this loop.
    Mode was = mode;
    mode.active = false;
    for (auto it = was.chain.rbegin(); it != was.chain.rend(); ++it) {
        if (MenuRecord *r = menuRecord(*it)) r->selected = -1;
        WinShowWindow(*it, FALSE);
        // The last step of the reverse walk is the root, which is hidden but keeps its parent;
        // only submenus return to HWND_OBJECT.
        if (it != was.chain.rend() - 1) WinSetParent(*it, HWND_OBJECT, FALSE);
    }
    // Released only if the root still holds it, so a capture taken by another window meanwhile is
    // kept.
    if (WinQueryCapture(HWND_DESKTOP) == was.chain.front()) WinSetCapture(HWND_DESKTOP, 0);
    if (WinIsWindow(0, was.oldFocus)) WinFocusChange(HWND_DESKTOP, was.oldFocus, kQuietFocus);
    if (HWND sysMenu = WinWindowFromID(was.owner, FID_SYSMENU))
        WinSendMsg(sysMenu, MM_SETITEMATTR, MPFROM2SHORT(SC_SYSMENU, FALSE), MPFROM2SHORT(MIA_HILITED, 0));
    WinSendMsg(was.owner, WM_MENUEND, MPFROMSHORT(WinQueryWindowUShort(was.chain.front(), QWS_ID)),
               MPFROMHWND(was.chain.front()));
}

// Returns true when the message was consumed. While the mode is active, that covers each WM_CHAR
// and pointer message reaching the root, even those with no effect; other messages are left to the
// caller.
bool menuModeInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!mode.active || hwnd != mode.chain.front()) return false;
    if (msg == WM_CHAR) {
        key(mp1, mp2);
        return true;
    }
    if (!isPointerMessage(msg)) return false;
    // The first menu holds the capture, so points beside it are negative.
    POINTL desk{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &desk, 1);
    const Hit h = hitTest(desk);
    switch (msg) {
        case WM_MOUSEMOVE:
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
            if (h.level >= 0 && h.index >= 0) {
                select(static_cast<size_t>(h.level), h.index);
                MenuRecord *r = menuRecord(mode.chain[h.level]);
                HWND sub = r->entries[h.index].item.hwndSubMenu;
                if (sub && !(r->entries[h.index].item.afAttribute & MIA_DISABLED) &&
                    (!isConditional(sub) || h.cascadeButton))
                    openSubmenu(static_cast<size_t>(h.level), false);
            }
            return true;
        case WM_BUTTON1DOWN:
        case WM_BUTTON2DOWN:
        case WM_BUTTON3DOWN:
            // A press only matters outside the menus, where it dismisses them. Entries are chosen
            // on release, and a release outside leaves the menus open.
            if (h.level < 0) endMenuMode();
            return true;
        case WM_BUTTON1UP:
        case WM_BUTTON2UP:
        case WM_BUTTON3UP:
            if (h.level >= 0 && h.index >= 0) {
                select(static_cast<size_t>(h.level), h.index);
                choose(static_cast<size_t>(h.level), h.index, true, h.cascadeButton);
            }
            return true;
        default: return true;
    }
}

}  // namespace os2::controls

using namespace os2;
using namespace os2::controls;

// Shows the menu, starts menu mode and returns at once; the choice arrives later as a message to
// the owner. WM_INITMENU goes out before the layout is computed, so the owner can still adjust the
// entries.
extern "C" BOOL APIENTRY WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                                      ULONG fs) {
    MenuRecord *rec = menuRecord(hwndMenu);
    if (!rec || !WinIsWindow(0, hwndParent) || !WinIsWindow(0, hwndOwner)) return FALSE;
    WinSetOwner(hwndMenu, hwndOwner);
    WinSendMsg(hwndOwner, WM_INITMENU, MPFROMSHORT(WinQueryWindowUShort(hwndMenu, QWS_ID)), MPFROMHWND(hwndMenu));
    POINTL at{x, y};
    WinMapWindowPoints(hwndParent, HWND_DESKTOP, &at, 1);
    SIZEL size;
    std::vector<RECTL> rects = popupLayout(hwndMenu, &size);
    const LONG item = LONGFROMMR(WinSendMsg(hwndMenu, MM_ITEMPOSITIONFROMID, MPFROM2SHORT(idItem, FALSE), nullptr));
    if ((fs & PU_POSITIONONITEM) && item >= 0) {
        // Shifts the menu so that the requested point falls on the entry, 4 in from its left edge
        // and at half its height. For an entry from 40 to 60, a y of 300 puts the menu's bottom at
        // 250 and the entry's middle at 300.
        at.x -= rects[item].xLeft + 4;
        at.y -= (rects[item].yBottom + rects[item].yTop) / 2;
    }
    at = constrain(at, size, fs & PU_HCONSTRAIN, fs & PU_VCONSTRAIN);
    rec->selected = -1;
    show(hwndMenu, at, size);
    startMenuMode(hwndMenu, hwndOwner);
    if ((fs & PU_SELECTITEM) && item >= 0) {
        rec->selected = item;
        WinInvalidateRect(hwndMenu, nullptr, FALSE);
    }
    return TRUE;
}
