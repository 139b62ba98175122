// WC_MENU: a list of items (text, separators, submenus, title buttons)
// shown as a popup menu, an action bar or a row of title-bar buttons.
#include <algorithm>
#include <cstring>

#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/frame.h"
#include "controls/menu_items.h"
#include "kernel/errors.h"
#include "os2res.h"

namespace os2::controls {

namespace {

// Columns of a popup row, left to right: check mark, label, gap and key text if some item has one,
// then the submenu arrow, with the border on both sides. popupLayout and paintPopup both build on
// these widths, so a change affects measuring and drawing together.
constexpr LONG kCheckArea = 18, kTextGap = 24, kRightArea = 18, kBorder = 2;

// For the messages that use this, the low half of mp1 is the item id and a nonzero high half asks
// to include submenus.
bool searches(MPARAM mp1) { return SHORT2FROMMP(mp1) != 0; }

// Ids need not be unique; the first match in item order wins.
LONG indexOfId(const MenuRecord &r, USHORT id) {
    for (size_t i = 0; i < r.entries.size(); ++i)
        if (r.entries[i].item.id == id) return static_cast<LONG>(i);
    return -1;
}

// The entry with `id` in `menu` or, when asked, in its submenus.
struct Found {
    // The menu that directly holds the entry, which may be a submenu of the one searched; 0 means
    // not found. The index is relative to this menu and goes stale once entries are inserted or
    // removed.
    HWND menu = 0;
    LONG index = -1;
};
// Depth first: the menu's own entries win over those of its submenus, and submenus are tried in
// item order.
Found find(HWND menu, USHORT id, bool deep) {
    MenuRecord *r = menuRecord(menu);
    if (!r) return {};
    if (LONG i = indexOfId(*r, id); i >= 0) return {menu, i};
    if (!deep) return {};
    for (const MenuEntry &e : r->entries)
        if (e.item.hwndSubMenu)
            if (Found f = find(e.item.hwndSubMenu, id, true); f.menu) return f;
    return {};
}

// The pointer leads into the record's entries, so use it before anything inserts or removes one.
MenuEntry *entryOf(const Found &f) { return f.menu ? &menuRecord(f.menu)->entries[f.index] : nullptr; }

void redraw(HWND menu) { WinInvalidateRect(menu, nullptr, FALSE); }

MRESULT insertItem(HWND menu, MenuRecord &r, const MENUITEM *mi, PCSZ text) {
    if (!mi) return MRFROMLONG(MIT_ERROR);
    MenuEntry e;
    // The structure is copied, so the caller's may live on the stack, as in buildMenu.
    e.item = *mi;
    if (text && (mi->afStyle & MIS_TEXT)) e.text = text;
    LONG pos = mi->iPosition;
    // A position out of range appends. MIT_END is negative and takes this path too.
    if (pos < 0 || pos > static_cast<LONG>(r.entries.size())) pos = static_cast<LONG>(r.entries.size());
    e.item.iPosition = static_cast<SHORT>(pos);
    // An attached submenu is owned by the menu that holds it, whatever owner it was created with.
    if (e.item.hwndSubMenu) WinSetOwner(e.item.hwndSubMenu, menu);
    r.entries.insert(r.entries.begin() + pos, std::move(e));
    redraw(menu);
    return MRFROMLONG(pos);
}

// Returns the number of entries left in `menu`, even if the entry was taken out of a submenu. An
// unknown id changes nothing and yields the current count.
MRESULT removeItem(HWND menu, USHORT id, bool deep, bool destroySubmenu) {
    Found f = find(menu, id, deep);
    if (!f.menu) return MRFROMLONG(static_cast<LONG>(menuRecord(menu)->entries.size()));
    MenuRecord &r = *menuRecord(f.menu);
    // Read before the erase, which destroys the entry holding the handle.
    HWND sub = r.entries[f.index].item.hwndSubMenu;
    r.entries.erase(r.entries.begin() + f.index);
    // The selection is an index, so after the erase it could point at a neighbour or past the end.
    r.selected = -1;
    // MM_DELETEITEM destroys the submenu. MM_REMOVEITEM leaves it alive, and as it has left the
    // entries, this menu's WM_DESTROY no longer reaches it.
    if (destroySubmenu && sub) WinDestroyWindow(sub);
    redraw(f.menu);
    return MRFROMLONG(static_cast<LONG>(menuRecord(menu)->entries.size()));
}

// Splits at the first tab: "~Move\tAlt+F7" gives "~Move" and "Alt+F7". Without a tab the key part
// is empty.
std::pair<std::string, std::string> splitKeyText(const std::string &text) {
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

LONG lineHeight(HPS hps) {
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    return fm.lMaxBaselineExt;
}

Glyph glyphOf(USHORT id) {
    switch (id) {
        case SC_MINIMIZE: return Glyph::Minimize;
        case SC_MAXIMIZE: return Glyph::Maximize;
        case SC_RESTORE: return Glyph::Restore;
        case SC_HIDE: return Glyph::Hide;
        case SC_CLOSE: return Glyph::Close;
        default: return Glyph::SystemMenu;
    }
}

// The system menu is a single button filling its window; other bars put equal buttons side by side
// from the left. With a button width of 20, index 2 covers x from 40 up to 60.
RECTL titleButtonRect(HWND menu, LONG index) {
    RECTL r;
    WinQueryWindowRect(menu, &r);
    const LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);
    if (WinQueryWindowUShort(menu, QWS_ID) == FID_SYSMENU) return r;
    return RECTL{index * w, 0, (index + 1) * w, r.yTop};
}

void paintTitleButtons(HWND menu, HPS hps, const MenuRecord &rec) {
    HWND frame = WinQueryWindow(menu, QW_PARENT);
    for (size_t i = 0; i < rec.entries.size(); ++i) {
        RECTL r = titleButtonRect(menu, static_cast<LONG>(i));
        const USHORT id = rec.entries[i].item.id;
        // Sunken while the mouse button is held on it, or while MIA_HILITED is set, as
        // openTitleButtonMenu does.
        const bool pressed = rec.pressed == static_cast<LONG>(i) || (rec.entries[i].item.afAttribute & MIA_HILITED);
        // The system menu button shows the frame's own icon; if the frame answers 0, the glyph is
        // drawn instead.
        HPOINTER icon = id == SC_SYSMENU ? LONGFROMMR(WinSendMsg(frame, WM_QUERYICON, nullptr, nullptr)) : 0;
        if (icon) {
            WinFillRect(hps, &r, SYSCLR_BUTTONMIDDLE);
            drawBevel(hps, r, pressed ? Bevel::Sunken : Bevel::Raised, 1);
            WinDrawPointer(hps, r.xLeft + 2, r.yBottom + 2, icon, DP_MINI);
        } else {
            drawTitleButton(hps, r, glyphOf(id), pressed);
        }
    }
}

// Each item is as wide as its label plus 16, the 8 pixels per side that paintActionBar insets
// again. Labels 30 and 40 wide give 4 to 50 and 50 to 106. The widths depend on the font in `hps`,
// so painting and hit testing must use the same one.
std::vector<RECTL> actionBarLayout(HWND menu, HPS hps, const MenuRecord &rec) {
    std::vector<RECTL> out;
    RECTL all;
    WinQueryWindowRect(menu, &all);
    LONG x = 4;
    for (const MenuEntry &e : rec.entries) {
        LONG w = drawnTextSize(hps, splitKeyText(e.text).first).cx + 16;
        out.push_back(RECTL{x, 0, x + w, all.yTop});
        x += w;
    }
    return out;
}

void paintItemText(HPS hps, const MenuEntry &e, RECTL r, LONG fore, bool withKey) {
    auto [label, key] = splitKeyText(e.text);
    const ULONG halftone = (e.item.afAttribute & MIA_DISABLED) ? DT_HALFTONE : 0;
    // DT_MNEMONIC is set for the label and not for the key text, so a tilde marks a mnemonic in
    // the label alone. The length -1 means the string ends at its null.
    WinDrawText(hps, -1, label.data(), &r, fore, 0, DT_LEFT | DT_VCENTER | DT_MNEMONIC | halftone);
    if (withKey && !key.empty()) WinDrawText(hps, -1, key.data(), &r, fore, 0, DT_RIGHT | DT_VCENTER | halftone);
}

void paintPopup(HWND menu, HPS hps, const MenuRecord &rec) {
    RECTL all;
    WinQueryWindowRect(menu, &all);
    WinFillRect(hps, &all, SYSCLR_MENU);
    drawBevel(hps, all, Bevel::Raised, kBorder);
    // This asks about the menu being painted, to mark its default item. The test of the submenu's
    // style further down decides how the arrow looks.
    const bool cascadeMenu = WinQueryWindowULong(menu, QWL_STYLE) & MS_CONDITIONALCASCADE;
    std::vector<RECTL> rects = popupLayout(menu, nullptr);
    for (size_t i = 0; i < rec.entries.size(); ++i) {
        const MenuEntry &e = rec.entries[i];
        RECTL r = rects[i];
        if (e.item.afStyle & MIS_SEPARATOR) {
            // A separator row is 8 high and the line takes the middle two pixels: a row from 10 to
            // 18 gives y = 14 and a line from 13 to 15.
            LONG y = (r.yBottom + r.yTop) / 2;
            RECTL line{r.xLeft + 2, y - 1, r.xRight - 2, y + 1};
            drawBevel(hps, line, Bevel::Sunken, 1);
            continue;
        }
        // A static item can be selected but is not shown highlighted.
        const bool hilite = static_cast<LONG>(i) == rec.selected && !(e.item.afStyle & MIS_STATIC);
        if (hilite) WinFillRect(hps, &r, SYSCLR_MENUHILITEBGND);
        // Disabled wins over highlighted: the text keeps its disabled colour even on the highlight
        // background.
        LONG fore = (e.item.afAttribute & MIA_DISABLED) ? SYSCLR_MENUDISABLEDTEXT
                    : hilite                             ? SYSCLR_MENUHILITE
                                                         : SYSCLR_MENUTEXT;
        bool checked = e.item.afAttribute & MIA_CHECKED;
        // The default item gets its mark here even if MIA_CHECKED is not set on it. A defaultId of
        // 0 means there is none.
        if (cascadeMenu && rec.defaultId && e.item.id == static_cast<USHORT>(rec.defaultId)) checked = true;
        if (checked) drawGlyph(hps, RECTL{r.xLeft, r.yBottom, r.xLeft + kCheckArea, r.yTop}, Glyph::CheckMark, fore);
        RECTL text{r.xLeft + kCheckArea, r.yBottom, r.xRight - kRightArea, r.yTop};
        paintItemText(hps, e, text, fore, true);
        if (e.item.afStyle & MIS_SUBMENU) {
            RECTL arrow{r.xRight - kRightArea, r.yBottom, r.xRight, r.yTop};
            const bool conditional =
                e.item.hwndSubMenu && (WinQueryWindowULong(e.item.hwndSubMenu, QWL_STYLE) & MS_CONDITIONALCASCADE);
            // A conditional cascade gets a raised button around the arrow, to set it apart from
            // the rest of the row. Other submenus get the bare arrow in the text colour.
            if (conditional) {
                RECTL button = inset(RECTL{r.xRight - kCascadeButton, r.yBottom, r.xRight, r.yTop}, 1, 2);
                WinFillRect(hps, &button, SYSCLR_BUTTONMIDDLE);
                drawBevel(hps, button, Bevel::Raised, 1);
                drawGlyph(hps, button, Glyph::CascadeArrow, SYSCLR_MENUTEXT);
            } else {
                drawGlyph(hps, arrow, Glyph::CascadeArrow, fore);
            }
        }
    }
}

void paintActionBar(HWND menu, HPS hps, const MenuRecord &rec) {
    RECTL all;
    WinQueryWindowRect(menu, &all);
    WinFillRect(hps, &all, SYSCLR_MENU);
    std::vector<RECTL> rects = actionBarLayout(menu, hps, rec);
    for (size_t i = 0; i < rec.entries.size(); ++i) {
        const bool hilite = static_cast<LONG>(i) == rec.selected;
        if (hilite) WinFillRect(hps, &rects[i], SYSCLR_MENUHILITEBGND);
        RECTL text = inset(rects[i], 8, 0);
        const MenuEntry &e = rec.entries[i];
        paintItemText(hps, e, text,
                      (e.item.afAttribute & MIA_DISABLED) ? SYSCLR_MENUDISABLEDTEXT
                      : hilite                             ? SYSCLR_MENUHILITE
                                                           : SYSCLR_MENUTEXT,
                      false);
    }
}

// Begin and end run even without a record, because WinBeginPaint validates the update region;
// skipping it would make WM_PAINT come again and again. A menu with neither bar style is painted
// as a popup.
void paint(HWND menu) {
    HPS hps = WinBeginPaint(menu, 0, nullptr);
    if (MenuRecord *rec = menuRecord(menu)) {
        const ULONG style = WinQueryWindowULong(menu, QWL_STYLE);
        if (style & MS_TITLEBUTTON)
            paintTitleButtons(menu, hps, *rec);
        else if (style & MS_ACTIONBAR)
            paintActionBar(menu, hps, *rec);
        else
            paintPopup(menu, hps, *rec);
    }
    WinEndPaint(hps);
}

// Takes window coordinates and tests them against the same layouts the painters use, so what is
// hit is what is seen. Left and bottom edges count as inside, right and top do not, so a point on
// a shared edge belongs to one item. Separators and disabled items are returned too; callers must
// sort them out.
LONG entryAt(HWND menu, LONG x, LONG y) {
    MenuRecord *rec = menuRecord(menu);
    if (!rec) return -1;
    const ULONG style = WinQueryWindowULong(menu, QWL_STYLE);
    std::vector<RECTL> rects;
    if (style & MS_TITLEBUTTON) {
        for (size_t i = 0; i < rec->entries.size(); ++i) rects.push_back(titleButtonRect(menu, static_cast<LONG>(i)));
    } else if (style & MS_ACTIONBAR) {
        // Item widths come from text measured with the window's font, so a presentation space is
        // needed even though nothing is drawn.
        HPS hps = WinGetPS(menu);
        rects = actionBarLayout(menu, hps, *rec);
        WinReleasePS(hps);
    } else {
        rects = popupLayout(menu, nullptr);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        if (x >= rects[i].xLeft && x < rects[i].xRight && y >= rects[i].yBottom && y < rects[i].yTop)
            return static_cast<LONG>(i);
    return -1;
}

void postCommand(HWND owner, const MENUITEM &item, bool pointer) {
    // MIS_SYSCOMMAND takes precedence over MIS_HELP if both are set.
    const ULONG msg = (item.afStyle & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : (item.afStyle & MIS_HELP) ? WM_HELP : WM_COMMAND;
    // Posted rather than sent, so the owner acts after the menu has finished with its own message.
    WinPostMsg(owner, msg, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, pointer ? TRUE : FALSE));
}

// Title buttons and action bars react to the pointer without menu mode.
MRESULT barButton(HWND menu, ULONG msg, MPARAM mp1) {
    MenuRecord *rec = menuRecord(menu);
    const ULONG style = WinQueryWindowULong(menu, QWL_STYLE);
    LONG i = entryAt(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
    if (!rec) return MRFROMLONG(FALSE);
    if (msg == WM_BUTTON1DOWN) {
        if (i < 0) return MRFROMLONG(TRUE);
        const MENUITEM &item = rec->entries[i].item;
        // An entry with a submenu opens it on button down and takes no capture. Other entries wait
        // for the release.
        if (item.hwndSubMenu) {
            rec->selected = i;
            if (style & MS_TITLEBUTTON) {
                openTitleButtonMenu(menu);
            } else {
                HPS hps = WinGetPS(menu);
                std::vector<RECTL> bar = actionBarLayout(menu, hps, *rec);
                WinReleasePS(hps);
                // The popup is placed by its lower left corner, so its height is taken off to hang
                // it from the bar's lower edge. With that edge at screen y 400 and a popup 120
                // high, it opens at y 280.
                POINTL at{bar[i].xLeft, 0};
                WinMapWindowPoints(menu, HWND_DESKTOP, &at, 1);
                SIZEL size;
                popupLayout(item.hwndSubMenu, &size);
                WinPopupMenu(HWND_DESKTOP, WinQueryWindow(menu, QW_OWNER), item.hwndSubMenu, at.x, at.y - size.cy, 0,
                             PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
            }
            redraw(menu);
            return MRFROMLONG(TRUE);
        }
        rec->pressed = i;
        // With the capture set, the release arrives here even if the pointer has left the window;
        // without it the button could stay pressed.
        WinSetCapture(HWND_DESKTOP, menu);
        redraw(menu);
        return MRFROMLONG(TRUE);
    }
    if (msg == WM_BUTTON1UP && rec->pressed >= 0) {
        LONG was = rec->pressed;
        rec->pressed = -1;
        WinSetCapture(HWND_DESKTOP, 0);
        redraw(menu);
        // The command goes out if the release is over the entry that was pressed, so dragging off
        // cancels it. A disabled entry still shows the press but posts nothing. `was` is at least
        // 0, which rules out i = -1 here.
        if (i == was && !(rec->entries[i].item.afAttribute & MIA_DISABLED))
            postCommand(WinQueryWindow(menu, QW_OWNER), rec->entries[i].item, true);
        return MRFROMLONG(TRUE);
    }
    // A double-click on the system menu button asks the owner to close, without going through the
    // SC_CLOSE item.
    if (msg == WM_BUTTON1DBLCLK && WinQueryWindowUShort(menu, QWS_ID) == FID_SYSMENU) {
        WinPostMsg(WinQueryWindow(menu, QW_OWNER), WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, TRUE));
        return MRFROMLONG(TRUE);
    }
    return MRFROMLONG(TRUE);
}

MRESULT setItemAttr(HWND menu, MPARAM mp1, MPARAM mp2) {
    Found f = find(menu, SHORT1FROMMP(mp1), searches(mp1));
    MenuEntry *e = entryOf(f);
    if (!e) return MRFROMLONG(FALSE);
    const USHORT mask = SHORT1FROMMP(mp2), data = SHORT2FROMMP(mp2);
    // Bits outside the mask keep their value. With old attributes 5, mask 6 and data 2, bit 1
    // survives and bit 2 is set, giving 3.
    e->item.afAttribute = static_cast<USHORT>((e->item.afAttribute & ~mask) | (data & mask));
    redraw(f.menu);
    return MRFROMLONG(TRUE);
}

}  // namespace

MenuRecord *menuRecord(HWND menu) { return recordOf<MenuRecord>(menu); }

// Works from the items alone, not from the window's size, so a popup can be measured before it is
// shown. The first pass finds the widest label and key and the total height, the second cuts the
// rows. Without a record the result is empty and `total` is not written.
std::vector<RECTL> popupLayout(HWND menu, SIZEL *total) {
    std::vector<RECTL> out;
    MenuRecord *rec = menuRecord(menu);
    if (!rec) return out;
    HPS hps = WinGetPS(menu);
    const LONG row = lineHeight(hps) + 6;
    LONG labelWidth = 0, keyWidth = 0, height = 0;
    for (const MenuEntry &e : rec->entries) {
        auto [label, key] = splitKeyText(e.text);
        labelWidth = std::max(labelWidth, drawnTextSize(hps, label).cx);
        keyWidth = std::max(keyWidth, drawnTextSize(hps, key).cx);
        height += (e.item.afStyle & MIS_SEPARATOR) ? 8 : row;
    }
    WinReleasePS(hps);
    // Labels up to 80 wide and keys up to 50 give 18 + 80 + 24 + 50 + 18 + 4 = 194. With no key
    // text the gap goes as well, leaving 120.
    const LONG width = kCheckArea + labelWidth + (keyWidth ? kTextGap + keyWidth : 0) + kRightArea + 2 * kBorder;
    // Rows are handed out from the top down while y grows upwards. Heights 20, 8 and 20 sum to 48,
    // so top starts at 50 and the rows are 30 to 50, 22 to 30 and 2 to 22.
    LONG top = height + kBorder;
    for (const MenuEntry &e : rec->entries) {
        LONG h = (e.item.afStyle & MIS_SEPARATOR) ? 8 : row;
        out.push_back(RECTL{kBorder, top - h, width - kBorder, top});
        top -= h;
    }
    if (total) *total = SIZEL{width, height + 2 * kBorder};
    return out;
}

// Builds two windows: a visible one-button bar inside the frame, and the pull-down menu attached
// to that button. The bar is returned; the pull-down is reached through its entry 0, where
// openTitleButtonMenu and isSystemMenuOf look for it.
HWND createSystemMenu(HWND frame) {
    HWND bar = WinCreateWindow(frame, WC_MENU, nullptr, WS_VISIBLE | MS_TITLEBUTTON, 0, 0, 0, 0, frame, HWND_TOP,
                               FID_SYSMENU, nullptr, nullptr);
    // Under HWND_OBJECT the pull-down stays off the screen until WinPopupMenu shows it.
    HWND sub = WinCreateWindow(HWND_OBJECT, WC_MENU, nullptr, 0, 0, 0, 0, 0, bar, HWND_TOP, SC_SYSMENU, nullptr,
                               nullptr);
    static const struct {
        USHORT id;
        const char *text;
    } kItems[] = {{SC_RESTORE, "~Restore\tAlt+F5"}, {SC_MOVE, "~Move\tAlt+F7"},        {SC_SIZE, "~Size\tAlt+F8"},
                  {SC_MINIMIZE, "Mi~nimize\tAlt+F9"}, {SC_MAXIMIZE, "Ma~ximize\tAlt+F10"}, {SC_HIDE, "~Hide\tAlt+F11"},
                  {0, nullptr},                      {SC_CLOSE, "~Close\tAlt+F4"}};
    for (auto k : kItems) {
        // A null text makes a separator. The other items carry MIS_SYSCOMMAND, so postCommand
        // turns them into WM_SYSCOMMAND, and MIT_END keeps them in table order.
        MENUITEM mi{MIT_END, static_cast<USHORT>(k.text ? (MIS_TEXT | MIS_SYSCOMMAND) : MIS_SEPARATOR), 0, k.id, 0, 0};
        WinSendMsg(sub, MM_INSERTITEM, &mi, const_cast<char *>(k.text));
    }
    // Attaching the pull-down also settles its lifetime: the bar's WM_DESTROY destroys it.
    // paintTitleButtons knows the button by the id SC_SYSMENU.
    MENUITEM top{MIT_END, MIS_BITMAP | MIS_SUBMENU, 0, SC_SYSMENU, sub, 0};
    WinSendMsg(bar, MM_INSERTITEM, &top, nullptr);
    return bar;
}

// The bar starts empty; ensureTitleButton fills it.
HWND createMinMaxMenu(HWND frame) {
    return WinCreateWindow(frame, WC_MENU, nullptr, WS_VISIBLE | MS_TITLEBUTTON, 0, 0, 0, 0, frame, HWND_TOP,
                           FID_MINMAX, nullptr, nullptr);
}

// Adds the button for `sc` at its proper place. If it is already there, nothing changes.
void ensureTitleButton(HWND minMax, USHORT sc) {
    MenuRecord *rec = menuRecord(minMax);
    if (!rec || indexOfId(*rec, sc) >= 0) return;
    // Hide, minimize, maximize or restore, close: their order on screen.
    auto rank = [](USHORT id) { return id == SC_HIDE ? 0 : id == SC_MINIMIZE ? 1 : id == SC_CLOSE ? 3 : 2; };
    // Stops at the first entry whose rank is not lower. With minimize (1) and close (3) present,
    // maximize (2) lands at position 1, between them. Maximize and restore share a rank, so
    // replaceItemId can turn one into the other without breaking the order.
    SHORT pos = 0;
    while (pos < static_cast<SHORT>(rec->entries.size()) && rank(rec->entries[pos].item.id) < rank(sc)) ++pos;
    MENUITEM mi{pos, MIS_BITMAP | MIS_SYSCOMMAND, 0, sc, 0, 0};
    WinSendMsg(minMax, MM_INSERTITEM, &mi, nullptr);
}

void replaceItemId(HWND menu, USHORT oldId, USHORT newId) {
    MenuRecord *rec = menuRecord(menu);
    if (!rec) return;
    if (LONG i = indexOfId(*rec, oldId); i >= 0) {
        // Position, attributes and submenu stay as they are. In a title-button bar the new id also
        // changes the picture, as glyphOf chooses by id.
        rec->entries[i].item.id = newId;
        redraw(menu);
    }
}

// Opens the submenu of entry 0 below the bar, and does nothing if that entry has none. barButton
// calls this for title buttons.
void openTitleButtonMenu(HWND menu) {
    MenuRecord *rec = menuRecord(menu);
    if (!rec || rec->entries.empty() || !rec->entries[0].item.hwndSubMenu) return;
    HWND sub = rec->entries[0].item.hwndSubMenu;
    POINTL at{0, 0};
    WinMapWindowPoints(menu, HWND_DESKTOP, &at, 1);
    SIZEL size;
    popupLayout(sub, &size);
    // Set before the popup opens so that the button is painted sunken. It is not cleared again
    // here.
    rec->entries[0].item.afAttribute |= MIA_HILITED;
    redraw(menu);
    // The bar's owner becomes the owner of the popup, so the menu's messages go there and not to
    // the bar.
    WinPopupMenu(HWND_DESKTOP, WinQueryWindow(menu, QW_OWNER), sub, at.x, at.y - size.cy, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
}

// True for the bar itself and for its pull-down, but not for menus nested deeper.
bool isSystemMenuOf(HWND sysMenu, HWND menu) {
    if (menu == sysMenu) return true;
    MenuRecord *rec = menuRecord(sysMenu);
    return rec && !rec->entries.empty() && rec->entries[0].item.hwndSubMenu == menu;
}

// Messages pass three stages: menu mode may consume them first, then come those that can be
// handled without a record, and last the MM_ messages, which read or change it. An MM_ handler
// that needs `rec` belongs after the null check.
MRESULT EXPENTRY menuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MenuRecord *rec = menuRecord(hwnd);
    if (inMenuMode() && menuModeInput(hwnd, msg, mp1, mp2)) return MRFROMLONG(TRUE);
    switch (msg) {
        case WM_CREATE:
            // Returning FALSE from WM_CREATE lets the creation go on.
            createRecord<MenuRecord>(hwnd);
            return MRFROMLONG(FALSE);
        case WM_DESTROY:
            // Each submenu does the same in its own WM_DESTROY, so the whole tree goes. The record
            // is freed after the loop because the loop reads its entries.
            if (rec)
                for (const MenuEntry &e : rec->entries)
                    if (e.item.hwndSubMenu) WinDestroyWindow(e.item.hwndSubMenu);
            destroyRecord<MenuRecord>(hwnd);
            return nullptr;
        case WM_PAINT: paint(hwnd); return nullptr;
        case WM_BUTTON1DOWN:
        case WM_BUTTON1UP:
        case WM_BUTTON1DBLCLK:
            // A popup just swallows the click at this point; its pointer input is the business of
            // menuModeInput above.
            if (WinQueryWindowULong(hwnd, QWL_STYLE) & (MS_TITLEBUTTON | MS_ACTIONBAR)) return barButton(hwnd, msg, mp1);
            return MRFROMLONG(TRUE);
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_MENU);
        default: break;
    }
    if (!rec) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case MM_INSERTITEM: return insertItem(hwnd, *rec, static_cast<const MENUITEM *>(PVOIDFROMMP(mp1)),
                                              static_cast<PCSZ>(PVOIDFROMMP(mp2)));
        case MM_DELETEITEM: return removeItem(hwnd, SHORT1FROMMP(mp1), searches(mp1), true);
        case MM_REMOVEITEM: return removeItem(hwnd, SHORT1FROMMP(mp1), searches(mp1), false);
        case MM_QUERYITEM: {
            MenuEntry *e = entryOf(find(hwnd, SHORT1FROMMP(mp1), searches(mp1)));
            auto *out = static_cast<PMENUITEM>(PVOIDFROMMP(mp2));
            if (!e || !out) return MRFROMLONG(FALSE);
            *out = e->item;
            return MRFROMLONG(TRUE);
        }
        case MM_SETITEM: {
            auto *in = static_cast<const MENUITEM *>(PVOIDFROMMP(mp2));
            if (!in) return MRFROMLONG(FALSE);
            Found f = find(hwnd, in->id, searches(mp1));
            MenuEntry *e = entryOf(f);
            if (!e) return MRFROMLONG(FALSE);
            // The new data must not move the entry, so its old position is put back. The text is
            // kept apart from the item and also stays.
            SHORT pos = e->item.iPosition;
            e->item = *in;
            e->item.iPosition = pos;
            redraw(f.menu);
            return MRFROMLONG(TRUE);
        }
        case MM_QUERYITEMCOUNT: return MRFROMLONG(static_cast<LONG>(rec->entries.size()));
        case MM_SETITEMTEXT: {
            // The text messages search submenus without being asked; in MM_QUERYITEMTEXT the high
            // half of mp1 holds the buffer size, so it cannot carry the flag.
            Found f = find(hwnd, SHORT1FROMMP(mp1), true);
            MenuEntry *e = entryOf(f);
            if (!e) return MRFROMLONG(FALSE);
            e->text = mp2 ? static_cast<PCSZ>(PVOIDFROMMP(mp2)) : "";
            redraw(f.menu);
            return MRFROMLONG(TRUE);
        }
        case MM_QUERYITEMTEXT: {
            MenuEntry *e = entryOf(find(hwnd, SHORT1FROMMP(mp1), true));
            auto *buf = static_cast<char *>(PVOIDFROMMP(mp2));
            const LONG max = SHORT2FROMMP(mp1);
            if (!e || !buf || max <= 0) return MRFROMLONG(0);
            // One byte is reserved for the null, which memcpy does not add. With max = 5,
            // "Restore" is cut to "Rest" and 4 is returned. The text includes the tab and the key
            // part.
            LONG n = std::min<LONG>(max - 1, static_cast<LONG>(e->text.size()));
            std::memcpy(buf, e->text.data(), n);
            buf[n] = 0;
            return MRFROMLONG(n);
        }
        case MM_QUERYITEMTEXTLENGTH: {
            MenuEntry *e = entryOf(find(hwnd, SHORT1FROMMP(mp1), true));
            // The terminator is not counted, so a buffer for MM_QUERYITEMTEXT needs one byte more.
            return MRFROMLONG(e ? static_cast<LONG>(e->text.size()) : 0);
        }
        case MM_SETITEMHANDLE: {
            MenuEntry *e = entryOf(find(hwnd, SHORT1FROMMP(mp1), false));
            if (!e) return MRFROMLONG(FALSE);
            // No redraw is needed, as none of the painters reads hItem.
            e->item.hItem = LONGFROMMP(mp2);
            return MRFROMLONG(TRUE);
        }
        case MM_ITEMIDFROMPOSITION: {
            const SHORT pos = SHORT1FROMMP(mp1);
            if (pos < 0 || pos >= static_cast<SHORT>(rec->entries.size())) return MRFROMLONG(MIT_ERROR);
            return MRFROMLONG(rec->entries[pos].item.id);
        }
        case MM_ITEMPOSITIONFROMID: {
            Found f = find(hwnd, SHORT1FROMMP(mp1), searches(mp1));
            // If the entry was found in a submenu, this is its position there and not in the menu
            // that got the message.
            return MRFROMLONG(f.menu ? f.index : MIT_NONE);
        }
        case MM_ISITEMVALID: {
            MenuEntry *e = entryOf(find(hwnd, SHORT1FROMMP(mp1), searches(mp1)));
            // An id that is not found counts as not valid, the same as a disabled one.
            return MRFROMLONG(e && !(e->item.afAttribute & MIA_DISABLED));
        }
        case MM_QUERYITEMATTR: {
            MenuEntry *e = entryOf(find(hwnd, SHORT1FROMMP(mp1), searches(mp1)));
            return MRFROMLONG(e ? (e->item.afAttribute & SHORT1FROMMP(mp2)) : 0);
        }
        case MM_SETITEMATTR: return setItemAttr(hwnd, mp1, mp2);
        case MM_QUERYITEMRECT: {
            Found f = find(hwnd, SHORT1FROMMP(mp1), searches(mp1));
            auto *out = static_cast<PRECTL>(PVOIDFROMMP(mp2));
            if (!f.menu || !out) return MRFROMLONG(FALSE);
            std::vector<RECTL> rects = popupLayout(f.menu, nullptr);
            *out = rects[f.index];
            return MRFROMLONG(TRUE);
        }
        case MM_SELECTITEM: {
            Found f = find(hwnd, SHORT1FROMMP(mp1), searches(mp1));
            if (!f.menu) return MRFROMLONG(FALSE);
            // Moves the highlight and posts no command. An unknown id leaves the old selection in
            // place.
            menuRecord(f.menu)->selected = f.index;
            redraw(f.menu);
            return MRFROMLONG(TRUE);
        }
        case MM_QUERYSELITEMID:
            return MRFROMLONG(rec->selected >= 0 ? rec->entries[rec->selected].item.id : MIT_NONE);
        case MM_SETDEFAULTITEMID: {
            const USHORT id = SHORT1FROMMP(mp1);
            // Checked before anything changes, so a refused id leaves the old default and its
            // check mark alone.
            if (indexOfId(*rec, id) < 0) return MRFROMLONG(FALSE);
            // The default item of a conditional cascade carries the check mark.
            if (rec->defaultId && rec->defaultId != static_cast<SHORT>(id))
                if (LONG old = indexOfId(*rec, rec->defaultId); old >= 0)
                    rec->entries[old].item.afAttribute &= ~MIA_CHECKED;
            rec->defaultId = static_cast<SHORT>(id);
            // The index cannot be -1 here, since the id was found above and no entry has been
            // added or removed since.
            rec->entries[indexOfId(*rec, id)].item.afAttribute |= MIA_CHECKED;
            redraw(hwnd);
            return MRFROMLONG(TRUE);
        }
        case MM_QUERYDEFAULTITEMID: return MRFROMLONG(rec->defaultId);
        case MM_ENDMENUMODE:
            if (inMenuMode()) endMenuMode();
            return nullptr;
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace os2::controls

using namespace os2;
using namespace os2::controls;

namespace {

// Builds a menu from the inside out: a submenu is complete, with its own submenus, before the item
// that holds it is inserted. Submenus live under HWND_OBJECT and take the item's id as window id.
// If a submenu cannot be created, its item is still inserted, with a handle of 0.
HWND buildMenu(HWND parent, HWND owner, ULONG style, ULONG id, std::span<const os2res::MenuItem> items) {
    HWND menu = WinCreateWindow(parent, WC_MENU, nullptr, style, 0, 0, 0, 0, owner, HWND_TOP, id, nullptr, nullptr);
    if (!menu) return 0;
    for (const os2res::MenuItem &t : items) {
        MENUITEM mi{MIT_END, t.style, t.attribute, static_cast<USHORT>(t.id), 0, 0};
        // The style alone is enough, so an item with MIS_SUBMENU and no children gets an empty
        // menu that can be filled later.
        if (!t.submenu.empty() || (t.style & MIS_SUBMENU)) {
            mi.afStyle |= MIS_SUBMENU;
            mi.hwndSubMenu = buildMenu(HWND_OBJECT, menu, 0, static_cast<USHORT>(t.id), t.submenu);
        }
        // This must be sent and not posted: `mi` is on the stack, and insertItem has to copy it
        // before the loop goes on.
        WinSendMsg(menu, MM_INSERTITEM, &mi, const_cast<char *>(t.text));
    }
    return menu;
}

HWND createFromTemplate(HWND parent, const os2res::MenuTemplate *t) {
    if (!t) return 0;
    // For a frame the menu becomes its visible action bar, with the id FID_MENU in place of the
    // template's. For other parents it stays a hidden popup with the template's id.
    const bool actionBar = parent != HWND_OBJECT && parent != HWND_DESKTOP && isFrameWindow(parent);
    HWND menu = buildMenu(parent, parent, actionBar ? (WS_VISIBLE | MS_ACTIONBAR) : 0,
                          actionBar ? FID_MENU : t->id, t->items);
    // The bar was created with no size, so the frame is told that it now has a menu and can
    // arrange its controls.
    if (menu && actionBar) WinSendMsg(parent, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), nullptr);
    return menu;
}

}  // namespace

extern "C" {

// The resource data is used as a MenuTemplate without a check, so RT_MENU entries must point to
// one. The error code is set here for a missing resource; other failures just return 0.
HWND APIENTRY WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
    const RESOURCEDEF *res = PmrFindResource(hmod, RT_MENU, idMenu);
    if (!res) {
        os2::kernel::setError(PMERR_RESOURCE_NOT_FOUND);
        return 0;
    }
    return createFromTemplate(hwndFrame, static_cast<const os2res::MenuTemplate *>(res->pData));
}

// `lpmt` must point to an os2res::MenuTemplate in memory; null gives 0.
HWND APIENTRY WinCreateMenu(HWND hwndParent, PVOID lpmt) {
    return createFromTemplate(hwndParent, static_cast<const os2res::MenuTemplate *>(lpmt));
}

}  // extern "C"
