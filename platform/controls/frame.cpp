// WC_FRAME: the window a user moves, sizes, minimizes and closes. Its
// controls (title bar, system menu, min/max buttons, menu, client) are
// child windows that it positions on every size change.
#include "controls/frame.h"

#include <memory>
#include <vector>

#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/frame_layout.h"
#include "controls/menu_items.h"
#include "controls/track_rect.h"

namespace os2::controls {

namespace {

// Per-window state that the frame's window words don't hold. It is created on WM_CREATE and
// destroyed on WM_DESTROY, so handlers test the pointer from recordFor for null before they use
// it.
struct FrameRecord {
    // Stays 0 until WM_SETICON; while it is 0, paintIcon draws a plain raised box in its place.
    HPOINTER icon = 0;
    // Children visible before minimizing, shown again after.
    std::vector<HWND> hiddenByMinimize;
    ULONG hitFlags = 0;  // TF_ edges under the pointer on the border
};

FrameRecord *recordFor(HWND frame) { return recordOf<FrameRecord>(frame, kFrameRecordWord); }

USHORT frameFlags(HWND frame) { return WinQueryWindowUShort(frame, QWS_FLAGS); }
// Reads the word, changes the one flag and writes it back, so the other bits of QWS_FLAGS keep
// their values.
void setFrameFlag(HWND frame, USHORT flag, bool on) {
    USHORT f = frameFlags(frame);
    WinSetWindowUShort(frame, QWS_FLAGS, on ? (f | flag) : (f & ~flag));
}

LONG sys(LONG id) { return WinQuerySysValue(HWND_DESKTOP, id); }

// Places the controls in two steps, both by message so that a procedure subclassing the frame can
// add or move controls: the count sizes the array, then WM_FORMATFRAME fills it. Neither answer is
// used directly as the array length, as the smaller of the two is what goes to
// WinSetMultWindowPos.
void format(HWND frame) {
    // An icon shows no controls.
    if (WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED) return;
    LONG count = LONGFROMMR(WinSendMsg(frame, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr));
    if (count <= 0) return;
    std::vector<SWP> swps(static_cast<size_t>(count));
    RECTL client;
    LONG used = LONGFROMMR(WinSendMsg(frame, WM_FORMATFRAME, swps.data(), &client));
    if (used > 0) WinSetMultWindowPos(WinQueryAnchorBlock(frame), swps.data(), static_cast<ULONG>(std::min(used, count)));
}

// ---- Minimize, maximize, restore ----

void saveRestorePosition(HWND frame) {
    SWP s;
    WinQueryWindowPos(frame, &s);
    // The words are 16 bits wide, so a negative coordinate wraps: -4 is stored as 65532.
    // adjustMinMax casts back through SHORT to get -4 again, and the two casts have to stay
    // paired.
    WinSetWindowUShort(frame, QWS_XRESTORE, static_cast<USHORT>(s.x));
    WinSetWindowUShort(frame, QWS_YRESTORE, static_cast<USHORT>(s.y));
    WinSetWindowUShort(frame, QWS_CXRESTORE, static_cast<USHORT>(s.cx));
    WinSetWindowUShort(frame, QWS_CYRESTORE, static_cast<USHORT>(s.cy));
}

// Finds the leftmost free place in the bottom row of icons by collecting the x of every other
// minimized desktop window and trying multiples of kIconSlotCx. With icons at 0, 96 and 288 the
// answer is 192. The loop ends because the list of taken places is finite.
POINTL freeIconSlot(HWND frame) {
    std::vector<LONG> taken;
    HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
    while (HWND h = WinGetNextWindow(e))
        if (h != frame && (WinQueryWindowULong(h, QWL_STYLE) & WS_MINIMIZED)) {
            SWP s;
            WinQueryWindowPos(h, &s);
            taken.push_back(s.x);
        }
    WinEndEnumWindows(e);
    for (LONG x = 0;; x += kIconSlotCx)
        if (std::find(taken.begin(), taken.end(), x) == taken.end()) return {x, 0};
}

// Remembers only the children that are visible now, so that one the program had hidden itself
// stays hidden after the restore. The hiding waits until the enumeration has ended.
void hideChildrenForIcon(HWND frame, FrameRecord &rec) {
    rec.hiddenByMinimize.clear();
    HENUM e = WinBeginEnumWindows(frame);
    while (HWND h = WinGetNextWindow(e))
        if (WinQueryWindowULong(h, QWL_STYLE) & WS_VISIBLE) rec.hiddenByMinimize.push_back(h);
    WinEndEnumWindows(e);
    for (HWND h : rec.hiddenByMinimize) WinShowWindow(h, FALSE);
}

void showChildrenAgain(HWND frame, FrameRecord &rec) {
    // A child can be destroyed or given another parent while the frame is an icon, so each
    // remembered handle is tested before it is shown.
    for (HWND h : rec.hiddenByMinimize)
        if (WinIsWindow(0, h) && WinQueryWindow(h, QW_PARENT) == frame) WinShowWindow(h, TRUE);
    rec.hiddenByMinimize.clear();
}

// The min/max control shows restore in place of maximize while maximized.
void swapMaxButton(HWND frame, bool maximized) {
    HWND minMax = WinWindowFromID(frame, FID_MINMAX);
    if (minMax) replaceItemId(minMax, maximized ? SC_MAXIMIZE : SC_RESTORE, maximized ? SC_RESTORE : SC_MAXIMIZE);
}

// Default processing of a WM_ADJUSTWINDOWPOS that minimizes, maximizes or
// restores: the new position, WM_MINMAXFRAME before the change, the
// restore position kept.
ULONG adjustMinMax(HWND frame, SWP &s) {
    // The style bits still describe the state before the change, and the branches below rely on
    // that. When several of the flags are set, minimize wins over maximize, and maximize over
    // restore. A request for the state the frame already has falls to the last branch.
    FrameRecord *rec = recordFor(frame);
    const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    const bool minimized = style & WS_MINIMIZED, maximized = style & WS_MAXIMIZED;
    ULONG answer = 0;
    if ((s.fl & SWP_MINIMIZE) && !minimized) {
        // Only a normal frame's rectangle is worth keeping. A maximized frame that is minimized
        // keeps the rectangle saved earlier, so a later restore leads to its normal size and not
        // to the maximized one.
        if (!maximized) saveRestorePosition(frame);
        POINTL slot = freeIconSlot(frame);
        WinSetWindowUShort(frame, QWS_XMINIMIZE, static_cast<USHORT>(slot.x));
        WinSetWindowUShort(frame, QWS_YMINIMIZE, static_cast<USHORT>(slot.y));
        s.x = slot.x, s.y = slot.y, s.cx = kIconSlotCx, s.cy = kIconSlotCy;
        // Callers such as sysCommand pass only the state flag and zeros. Without these two flags
        // the coordinates filled in here would not be applied.
        s.fl |= SWP_MOVE | SWP_SIZE;
        // Sent once the new position is complete and while the children are still shown; its
        // receiver gets the same SWP that the caller goes on to use. The answer is ignored.
        WinSendMsg(frame, WM_MINMAXFRAME, &s, nullptr);
        if (rec) hideChildrenForIcon(frame, *rec);
        answer = AWP_MINIMIZED;
    } else if ((s.fl & SWP_MAXIMIZE) && !maximized) {
        if (!minimized) saveRestorePosition(frame);
        const POINTL b = frameBorder(frame);
        // The frame is made larger than the screen by its border on each side, which pushes the
        // border out of view. With a border of 4 on a 1024 by 768 screen it lies at -4, -4 and
        // measures 1032 by 776.
        s.x = -b.x, s.y = -b.y;
        s.cx = sys(SV_CXSCREEN) + 2 * b.x, s.cy = sys(SV_CYSCREEN) + 2 * b.y;
        s.fl |= SWP_MOVE | SWP_SIZE;
        WinSendMsg(frame, WM_MINMAXFRAME, &s, nullptr);
        // Going straight from icon to maximized passes no restore step, so the children hidden for
        // the icon have to come back here.
        if (minimized && rec) showChildrenAgain(frame, *rec);
        swapMaxButton(frame, true);
        answer = AWP_MAXIMIZED;
    } else if ((s.fl & SWP_RESTORE) && (minimized || maximized)) {
        // The cast to SHORT gives a stored negative coordinate its sign back, which matters for a
        // frame partly off the left or bottom of the screen.
        s.x = static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_XRESTORE));
        s.y = static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_YRESTORE));
        s.cx = static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_CXRESTORE));
        s.cy = static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_CYRESTORE));
        s.fl |= SWP_MOVE | SWP_SIZE;
        WinSendMsg(frame, WM_MINMAXFRAME, &s, nullptr);
        if (minimized && rec) showChildrenAgain(frame, *rec);
        swapMaxButton(frame, false);
        answer = AWP_RESTORED;
    } else {
        // Clears the state flags so that nothing after this treats the call as a state change, for
        // instance a minimize of a frame that is already an icon. Move and size flags in the same
        // request stay in force.
        s.fl &= ~(SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE);
    }
    return answer;
}

// ---- Tracking ----

ULONG edgesAt(HWND frame, LONG x, LONG y) {
    if (!(WinQueryWindowULong(frame, QWL_STYLE) & FS_SIZEBORDER)) return 0;
    if (WinQueryWindowULong(frame, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED)) return 0;
    RECTL r;
    WinQueryWindowRect(frame, &r);
    const POINTL b = frameBorder(frame);
    const LONG corner = sys(SV_CYTITLEBAR);
    ULONG fs = 0;
    // xRight and yTop are exclusive: in a frame 300 wide with a border of 4, the right border
    // covers x from 296 to 299.
    const bool onBorder = x < b.x || y < b.y || x >= r.xRight - b.x || y >= r.yTop - b.y;
    if (!onBorder) return 0;
    if (x < corner) fs |= TF_LEFT;
    if (x >= r.xRight - corner) fs |= TF_RIGHT;
    if (y < corner) fs |= TF_BOTTOM;
    if (y >= r.yTop - corner) fs |= TF_TOP;
    return fs;
}

// Expects at least one edge, as 0 would give the vertical pointer; pointerMoved returns earlier in
// that case.
LONG pointerForEdges(ULONG fs) {
    const bool h = fs & (TF_LEFT | TF_RIGHT), v = fs & (TF_TOP | TF_BOTTOM);
    // Top left and bottom right share one diagonal, so the two tests agree there (both true or
    // both false). At top right and bottom left they differ, which selects the other diagonal.
    if (h && v) return ((fs & TF_LEFT) != 0) == ((fs & TF_TOP) != 0) ? SPTR_SIZENWSE : SPTR_SIZENESW;
    return h ? SPTR_SIZEWE : SPTR_SIZENS;
}

// Fills in the default limits for moving or sizing. The rectangle comes from WinQueryWindowPos and
// so is relative to the parent, the same coordinates as the parent's own rectangle used for the
// boundary.
void queryTrackInfo(HWND frame, ULONG fs, TRACKINFO &ti) {
    const POINTL b = frameBorder(frame);
    SWP s;
    WinQueryWindowPos(frame, &s);
    RECTL parent;
    WinQueryWindowRect(WinQueryWindow(frame, QW_PARENT), &parent);
    ti.cxBorder = b.x, ti.cyBorder = b.y;
    ti.cxGrid = ti.cyGrid = 1;
    ti.cxKeyboard = ti.cyKeyboard = 8;
    ti.rclTrack = RECTL{s.x, s.y, s.x + s.cx, s.y + s.cy};
    ti.rclBoundary = parent;
    ti.ptlMinTrackSize = minimumFrameSize(frame);
    // The same size that adjustMinMax gives a maximized frame, so dragging can't make a frame
    // larger than maximizing does.
    ti.ptlMaxTrackSize = POINTL{sys(SV_CXSCREEN) + 2 * b.x, sys(SV_CYSCREEN) + 2 * b.y};
    ti.fs = fs;
}

// Runs one move or size operation: TF_MOVE moves the frame, edge flags size it. The limits are
// asked for by message, so a subclassing procedure can change them, or answer FALSE and so prevent
// the tracking.
BOOL trackFrame(HWND frame, ULONG fs) {
    TRACKINFO ti{};
    if (!WinSendMsg(frame, WM_QUERYTRACKINFO, MPFROMSHORT(fs), &ti)) return FALSE;
    POINTL start{0, 0};
    // The start is the pointer position that belongs to the message being handled, not where the
    // pointer has got to since.
    WinQueryMsgPos(WinQueryAnchorBlock(frame), &start);
    // Every step is a real position change, so WM_ADJUSTWINDOWPOS can
    // correct or refuse it.
    return trackRectangle(frame, ti, start, [frame](const RECTL &r) {
        // The right and top edges are exclusive, so the differences are the width and height: 100
        // to 400 is 300 wide.
        WinSetWindowPos(frame, 0, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom, SWP_MOVE | SWP_SIZE);
    });
}

// ---- Owned windows follow their owner ----

void moveOwnedFrames(HWND frame, LONG dx, LONG dy) {
    std::vector<HWND> owned;
    HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
    while (HWND h = WinGetNextWindow(e))
        if (h != frame && WinQueryWindow(h, QW_OWNER) == frame && isFrameWindow(h) &&
            !(WinQueryWindowULong(h, QWL_STYLE) & (FS_NOMOVEWITHOWNER | WS_MINIMIZED | WS_MAXIMIZED)))
            owned.push_back(h);
    WinEndEnumWindows(e);
    // Moving starts only after the enumeration has ended, as each WinSetWindowPos runs window
    // procedures and must not disturb the walk over the windows.
    for (HWND h : owned) {
        SWP s;
        WinQueryWindowPos(h, &s);
        WinSetWindowPos(h, 0, s.x + dx, s.y + dy, 0, 0, SWP_MOVE);
    }
}

// ---- Painting ----

void paintIcon(HWND frame, HPS hps, const RECTL &all) {
    WinFillRect(hps, const_cast<RECTL *>(&all), SYSCLR_BACKGROUND);
    const LONG cxIcon = sys(SV_CXICON), cyIcon = sys(SV_CYICON);
    // The origin is at the bottom left, so the icon sits at the top and the title below it. In a
    // 96 by 64 slot with a 32 by 32 icon, x is 32, y is 30, and the text gets the area from 0 up
    // to 28.
    const LONG x = (all.xRight - cxIcon) / 2, y = all.yTop - cyIcon - 2;
    FrameRecord *rec = recordFor(frame);
    if (rec && rec->icon) {
        WinDrawPointer(hps, x, y, rec->icon, DP_NORMAL);
    } else {
        RECTL box{x, y, x + cxIcon, y + cyIcon};
        WinFillRect(hps, &box, SYSCLR_DIALOGBACKGROUND);
        drawBevel(hps, box, Bevel::Raised, 2);
    }
    std::string title = windowText(frame);
    RECTL text{all.xLeft, all.yBottom, all.xRight, y - 2};
    WinDrawText(hps, -1, title.data(), &text, SYSCLR_ICONTEXT, 0, DT_CENTER | DT_TOP);
}

void paintFrame(HWND frame) {
    RECTL all;
    HPS hps = WinBeginPaint(frame, 0, nullptr);
    WinQueryWindowRect(frame, &all);
    const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    if (style & WS_MINIMIZED) {
        paintIcon(frame, hps, all);
        // Each WinBeginPaint needs its WinEndPaint, on this early return as well.
        WinEndPaint(hps);
        return;
    }
    WinFillRect(hps, &all, SYSCLR_DIALOGBACKGROUND);
    const POINTL b = frameBorder(frame);
    if (style & (FS_SIZEBORDER | FS_DLGBORDER)) {
        drawBevel(hps, all, Bevel::Raised, 1);
        const bool active = frameFlags(frame) & FF_ACTIVE;
        // The wide border has three layers that add up to frameBorder: a raised line of 1, a
        // coloured ring, and a sunken line of 1. With a width of 4 the ring starts at 1 and is 2
        // wide, and the inner line lies at 3. A change to one layer has to be balanced in the
        // others.
        RECTL ring = inset(all, 1, 1);
        RECTL inner = inset(all, b.x - 1, b.y - 1);
        WinDrawBorder(hps, &ring, b.x - 2, b.y - 2, active ? SYSCLR_ACTIVEBORDER : SYSCLR_INACTIVEBORDER, 0,
                      DB_STANDARD);
        drawBevel(hps, inner, Bevel::Sunken, 1);
    } else if (style & FS_BORDER) {
        WinDrawBorder(hps, &all, b.x, b.y, SYSCLR_WINDOWFRAME, 0, DB_STANDARD);
    }
    WinEndPaint(hps);
}

// ---- System commands ----

void sysCommand(HWND frame, USHORT cmd) {
    const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    switch (cmd) {
        case SC_CLOSE: {
            HWND client = WinWindowFromID(frame, FID_CLIENT);
            // The client gets the close request first, so the program decides what closing means;
            // a frame without a client gets it itself. It is posted, so the current command
            // finishes before the window can go away.
            WinPostMsg(client ? client : frame, WM_CLOSE, nullptr, nullptr);
            break;
        }
        // The zeros are placeholders, since adjustMinMax puts in the real position when
        // WM_ADJUSTWINDOWPOS arrives.
        case SC_MINIMIZE: WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE); break;
        case SC_MAXIMIZE: WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MAXIMIZE); break;
        case SC_RESTORE: WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_RESTORE); break;
        case SC_HIDE: WinShowWindow(frame, FALSE); break;
        case SC_MOVE: WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), nullptr); break;
        case SC_SIZE:
            // A command names no edge, so the right and bottom ones move and the top left corner
            // stays in place.
            if (style & FS_SIZEBORDER) WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_RIGHT | TF_BOTTOM), nullptr);
            break;
        case SC_SYSMENU:
            if (HWND sysMenu = WinWindowFromID(frame, FID_SYSMENU)) openTitleButtonMenu(sysMenu);
            break;
        default: break;
    }
}

// The system menu's items follow the frame's state when it opens.
void initSystemMenu(HWND frame, HWND menu) {
    const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    const bool minimized = style & WS_MINIMIZED, maximized = style & WS_MAXIMIZED;
    auto able = [&](USHORT id, bool on) {
        // The first MIA_DISABLED is the mask and the second value the new state, so checks and
        // other attributes of the item don't change.
        WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_DISABLED, on ? 0 : MIA_DISABLED));
    };
    able(SC_RESTORE, minimized || maximized);
    able(SC_MOVE, !maximized);
    // An icon can be moved but not sized, and a maximized frame can be neither moved nor sized.
    able(SC_SIZE, !minimized && !maximized && (style & FS_SIZEBORDER));
    able(SC_MINIMIZE, !minimized && WinWindowFromID(frame, FID_MINMAX));
    able(SC_MAXIMIZE, !maximized && WinWindowFromID(frame, FID_MINMAX));
}

// True for a press of the virtual key with Alt held. Releases are left out, as otherwise a single
// keystroke would run its command twice.
bool altKey(MPARAM mp1, MPARAM mp2, USHORT vk) {
    const USHORT fl = SHORT1FROMMP(mp1);
    return !(fl & KC_KEYUP) && (fl & KC_ALT) && (fl & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == vk;
}

MRESULT frameChar(HWND frame, MPARAM mp1, MPARAM mp2) {
    static const struct {
        USHORT vk, cmd;
    } kKeys[] = {{VK_F4, SC_CLOSE},     {VK_F5, SC_RESTORE},  {VK_F7, SC_MOVE}, {VK_F8, SC_SIZE},
                 {VK_F9, SC_MINIMIZE},  {VK_F10, SC_MAXIMIZE}, {VK_F11, SC_HIDE}, {VK_SPACE, SC_SYSMENU}};
    for (auto k : kKeys)
        if (altKey(mp1, mp2, k.vk)) {
            // Posted as an ordinary WM_SYSCOMMAND, so keys and menu choices take the same path
            // through sysCommand. FALSE in mp2 says that the command did not come from the
            // pointer.
            WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(k.cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
            return MRFROMLONG(TRUE);
        }
    return MRFROMLONG(FALSE);
}

// Messages from the frame's controls that belong to the client.
bool forwardsToClient(ULONG msg) {
    return msg == WM_COMMAND || msg == WM_CONTROL || msg == WM_HELP || msg == WM_INITMENU || msg == WM_MENUSELECT ||
           msg == WM_MENUEND || msg == WM_DRAWITEM || msg == WM_MEASUREITEM || msg == WM_CONTROLPOINTER;
}

// The focus given to the frame itself goes on to the window the focus code
// saved in QWL_HWNDFOCUSSAVE, else to the client.
void focusInside(HWND frame) {
    HWND saved = WinQueryWindowULong(frame, QWL_HWNDFOCUSSAVE);
    // The saved handle may be out of date, so it must still be an enabled descendant of this
    // frame. The frame itself is ruled out because giving it the focus would lead straight back
    // here.
    if (saved && saved != frame && WinIsChild(saved, frame) && WinIsWindowEnabled(saved)) {
        WinSetFocus(HWND_DESKTOP, saved);
        return;
    }
    if (HWND client = WinWindowFromID(frame, FID_CLIENT)) WinSetFocus(HWND_DESKTOP, client);
}

}  // namespace

// "#1" is the class name PM reports for WC_FRAME. A subclassed frame still counts as one, since
// subclassing leaves the class alone; a window of a program's own class does not.
bool isFrameWindow(HWND hwnd) {
    char name[8];
    return WinQueryClassName(hwnd, sizeof name, name) > 0 && std::string_view(name) == "#1";
}

// Translates only flags that have a matching style. Flags that ask for a control add nothing:
// FCF_SIZEBORDER with FCF_TITLEBAR gives just FS_SIZEBORDER.
ULONG frameStyleFromFlags(ULONG flags) {
    static const struct {
        ULONG fcf, fs;
    } kMap[] = {{FCF_SIZEBORDER, FS_SIZEBORDER},   {FCF_DLGBORDER, FS_DLGBORDER},
                {FCF_BORDER, FS_BORDER},           {FCF_TASKLIST, FS_TASKLIST},
                {FCF_NOMOVEWITHOWNER, FS_NOMOVEWITHOWNER}, {FCF_SYSMODAL, FS_SYSMODAL},
                {FCF_SCREENALIGN, FS_SCREENALIGN}, {FCF_MOUSEALIGN, FS_MOUSEALIGN},
                {FCF_ICON, FS_ICON},               {FCF_SHELLPOSITION, FS_SHELLPOSITION},
                {FCF_NOBYTEALIGN, FS_NOBYTEALIGN}, {FCF_AUTOICON, FS_AUTOICON}};
    ULONG fs = 0;
    for (auto m : kMap)
        if (flags & m.fcf) fs |= m.fs;
    return fs;
}

// Can be called again for a frame that already has some controls, as it tests for the system menu,
// title bar, min/max control and menu before creating them. New controls need a later
// WM_UPDATEFRAME or size change to get their place.
void createFrameControls(HWND frame, ULONG flags, HMODULE hmod, ULONG idResources) {
    auto missing = [&](ULONG id) { return !WinWindowFromID(frame, id); };
    const ULONG visible = WS_VISIBLE;
    if ((flags & FCF_SYSMENU) && missing(FID_SYSMENU)) createSystemMenu(frame);
    if ((flags & FCF_TITLEBAR) && missing(FID_TITLEBAR)) {
        std::string title = windowText(frame);
        // Created without a size, which format supplies later. The frame is the owner as well as
        // the parent, so the control's notifications come to it.
        WinCreateWindow(frame, WC_TITLEBAR, title.c_str(), visible, 0, 0, 0, 0, frame, HWND_TOP, FID_TITLEBAR,
                        nullptr, nullptr);
    }
    // A window that can be closed from its system menu and has title-bar
    // buttons gets the close button among them, asked for or not.
    if ((flags & FCF_SYSMENU) && (flags & (FCF_MINMAX | FCF_HIDEBUTTON))) flags |= FCF_CLOSEBUTTON;
    if (flags & (FCF_MINMAX | FCF_HIDEBUTTON | FCF_CLOSEBUTTON)) {
        HWND minMax = WinWindowFromID(frame, FID_MINMAX);
        if (!minMax) minMax = createMinMaxMenu(frame);
        const bool maximized = WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED;
        if (flags & FCF_HIDEBUTTON) ensureTitleButton(minMax, SC_HIDE);
        if (flags & FCF_MINBUTTON) ensureTitleButton(minMax, SC_MINIMIZE);
        // A frame that is already maximized starts with the restore button, the state
        // swapMaxButton would have left it in.
        if (flags & FCF_MAXBUTTON) ensureTitleButton(minMax, maximized ? SC_RESTORE : SC_MAXIMIZE);
        if (flags & FCF_CLOSEBUTTON) ensureTitleButton(minMax, SC_CLOSE);
    }
    if ((flags & FCF_MENU) && missing(FID_MENU)) WinLoadMenu(frame, hmod, idResources);
    if (flags & FCF_ICON) {
        if (HPOINTER icon = WinLoadPointer(HWND_DESKTOP, hmod, idResources))
            WinSendMsg(frame, WM_SETICON, MPFROMLONG(icon), nullptr);
    }
}

namespace {

// ---- Messages ----

MRESULT create(HWND frame, MPARAM mp1) {
    // This must come before the controls: createFrameControls may send WM_SETICON, and setIcon
    // refuses the icon when there is no record.
    createRecord<FrameRecord>(frame, kFrameRecordWord);
    if (auto *data = static_cast<FRAMECDATA *>(PVOIDFROMMP(mp1)); data && data->cb >= sizeof(USHORT) + 4)
        createFrameControls(frame, data->flCreateFlags, data->hmodResources, data->idResources);
    return MRFROMLONG(FALSE);
}

// Counts the controls that exist. format sizes its array from this answer and formatControls
// copies all of formatFrame's positions into it, so every control that formatFrame places has to
// be in this list.
LONG frameControlCount(HWND frame) {
    static const ULONG kIds[] = {FID_SYSMENU,    FID_TITLEBAR,   FID_MINMAX, FID_MENU,
                                 FID_VERTSCROLL, FID_HORZSCROLL, FID_CLIENT};
    LONG n = 0;
    for (ULONG id : kIds)
        if (WinWindowFromID(frame, id)) ++n;
    return n;
}

// WM_FORMATFRAME: the controls' positions into `out` (when given) and the
// client rectangle into `client`; answers how many positions there are.
LONG formatControls(HWND frame, PSWP out, PRECTL client) {
    SWP s;
    WinQueryWindowPos(frame, &s);
    std::vector<SWP> swps = formatFrame(frame, s.cx, s.cy, client);
    // Copies without a bound: the caller must supply room for as many entries as
    // WM_QUERYFRAMECTLCOUNT announced.
    if (out) std::copy(swps.begin(), swps.end(), out);
    return static_cast<LONG>(swps.size());
}

// After WM_WINDOWPOSCHANGED's default processing. A frame the user or the
// program moved or sized keeps that as its restore position and takes its
// owned frames along; a minimized, maximized or restored one places its
// controls anew.
void positionChanged(HWND frame, const SWP *pair, ULONG awp) {
    // Returns before the restore position is saved, or the icon's or the maximized rectangle would
    // replace the normal one. Owned frames don't follow such a change either.
    if (awp & (AWP_MINIMIZED | AWP_MAXIMIZED | AWP_RESTORED)) {
        format(frame);
        WinInvalidateRect(frame, nullptr, TRUE);
        return;
    }
    if (!pair) return;
    const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    // The style is tested again because an icon can be dragged without any AWP_ bit being set, and
    // its place must not become the restore position.
    if (!(style & (WS_MINIMIZED | WS_MAXIMIZED)) && (pair[0].fl & (SWP_MOVE | SWP_SIZE))) saveRestorePosition(frame);
    // pair[0] is the new position and pair[1] the old one. A move from (100, 50) to (130, 40)
    // shifts the owned frames by 30 and -10.
    if ((pair[0].fl & SWP_MOVE) && (pair[0].x != pair[1].x || pair[0].y != pair[1].y))
        moveOwnedFrames(frame, pair[0].x - pair[1].x, pair[0].y - pair[1].y);
}

// Over the sizing border the pointer shows the directions it sizes in.
MRESULT pointerMoved(HWND frame, MPARAM mp1, MPARAM mp2) {
    const ULONG fs = edgesAt(frame, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
    if (!fs) return WinDefWindowProc(frame, WM_MOUSEMOVE, mp1, mp2);
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointerForEdges(fs), FALSE));
    return MRFROMLONG(TRUE);
}

// A press on an icon moves it; on the sizing border it sizes the frame.
MRESULT buttonDown(HWND frame, MPARAM mp1, MPARAM mp2) {
    if (WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED) {
        WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), nullptr);
        return MRFROMLONG(TRUE);
    }
    // Off the border this yields 0, and the press gets the default processing.
    if (ULONG fs = edgesAt(frame, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1))) {
        WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(fs), nullptr);
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(frame, WM_BUTTON1DOWN, mp1, mp2);
}

// A double click on an icon restores it.
MRESULT doubleClick(HWND frame, MPARAM mp1, MPARAM mp2) {
    if (!(WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED))
        return WinDefWindowProc(frame, WM_BUTTON1DBLCLK, mp1, mp2);
    WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
    return MRFROMLONG(TRUE);
}

// The border and the title bar show whether the frame is active.
void activate(HWND frame, bool active) {
    setFrameFlag(frame, FF_ACTIVE, active);
    if (HWND tb = WinWindowFromID(frame, FID_TITLEBAR)) WinSendMsg(tb, TBM_SETHILITE, MPFROMSHORT(active), nullptr);
    WinInvalidateRect(frame, nullptr, FALSE);
}

MRESULT setIcon(HWND frame, HPOINTER icon) {
    FrameRecord *rec = recordFor(frame);
    if (!rec) return MRFROMLONG(FALSE);
    rec->icon = icon;
    if (HWND sysMenu = WinWindowFromID(frame, FID_SYSMENU)) WinInvalidateRect(sysMenu, nullptr, FALSE);
    WinInvalidateRect(frame, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

// A new window text is the title bar's too.
MRESULT setWindowParams(HWND frame, MPARAM mp1, MPARAM mp2) {
    // The frame takes the new text first, and the title bar then gets the same parameters. Changes
    // that don't include WPM_TEXT stay with the frame.
    MRESULT r = WinDefWindowProc(frame, WM_SETWINDOWPARAMS, mp1, mp2);
    const auto *p = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
    if (p && (p->fsStatus & WPM_TEXT))
        if (HWND tb = WinWindowFromID(frame, FID_TITLEBAR)) WinSendMsg(tb, WM_SETWINDOWPARAMS, mp1, mp2);
    return r;
}

// The system menu is brought up to date; the client sees every menu open.
MRESULT initMenu(HWND frame, MPARAM mp1, MPARAM mp2) {
    // The items are enabled or disabled only in the frame's own system menu; for other menus this
    // step is skipped. It comes before the client is told, so the client sees the final state and
    // can still change it.
    if (HWND sysMenu = WinWindowFromID(frame, FID_SYSMENU); sysMenu && isSystemMenuOf(sysMenu, HWNDFROMMP(mp2)))
        initSystemMenu(frame, HWNDFROMMP(mp2));
    if (HWND client = WinWindowFromID(frame, FID_CLIENT)) return WinSendMsg(client, WM_INITMENU, mp1, mp2);
    return nullptr;
}

}  // namespace

// Window procedure of the frame class. The frame sends many of its own steps to itself as messages
// (WM_FORMATFRAME, WM_QUERYTRACKINFO, WM_TRACKFRAME, WM_MINMAXFRAME), so a subclassing procedure
// can replace one of them and leave the rest to this code.
MRESULT EXPENTRY frameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE: return create(hwnd, mp1);
        case WM_DESTROY: destroyRecord<FrameRecord>(hwnd, kFrameRecordWord); return nullptr;
        case WM_QUERYFRAMECTLCOUNT: return MRFROMLONG(frameControlCount(hwnd));
        case WM_FORMATFRAME:
            return MRFROMLONG(
                formatControls(hwnd, static_cast<PSWP>(PVOIDFROMMP(mp1)), static_cast<PRECTL>(PVOIDFROMMP(mp2))));
        case WM_CALCFRAMERECT: {
            auto *r = static_cast<PRECTL>(PVOIDFROMMP(mp1));
            if (!r) return MRFROMLONG(FALSE);
            calcFrameRect(hwnd, *r, SHORT1FROMMP(mp2) != 0);
            return MRFROMLONG(TRUE);
        }
        case WM_UPDATEFRAME:
            // The program added or removed frame controls: place them anew.
            format(hwnd);
            WinInvalidateRect(hwnd, nullptr, TRUE);
            return MRFROMLONG(TRUE);
        case WM_SIZE:
            // The border is drawn along the edges, which have moved; the
            // controls repaint themselves.
            format(hwnd);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_ADJUSTWINDOWPOS: {
            auto *s = static_cast<PSWP>(PVOIDFROMMP(mp1));
            return s ? MRFROMLONG(adjustMinMax(hwnd, *s)) : nullptr;
        }
        case WM_WINDOWPOSCHANGED: {
            // Default processing runs first and its answer is the one returned; positionChanged
            // then works from the frame's new position.
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            positionChanged(hwnd, static_cast<const SWP *>(PVOIDFROMMP(mp1)), LONGFROMMP(mp2));
            return r;
        }
        case WM_MINMAXFRAME: return MRFROMLONG(FALSE);
        case WM_QUERYTRACKINFO: {
            auto *ti = static_cast<PTRACKINFO>(PVOIDFROMMP(mp2));
            if (!ti) return MRFROMLONG(FALSE);
            queryTrackInfo(hwnd, SHORT1FROMMP(mp1), *ti);
            return MRFROMLONG(TRUE);
        }
        case WM_TRACKFRAME: return MRFROMLONG(trackFrame(hwnd, SHORT1FROMMP(mp1)));
        case WM_MOUSEMOVE: return pointerMoved(hwnd, mp1, mp2);
        case WM_BUTTON1DOWN: return buttonDown(hwnd, mp1, mp2);
        case WM_BUTTON1DBLCLK: return doubleClick(hwnd, mp1, mp2);
        case WM_SYSCOMMAND: sysCommand(hwnd, SHORT1FROMMP(mp1)); return nullptr;
        case WM_CHAR: return frameChar(hwnd, mp1, mp2);
        case WM_PAINT: paintFrame(hwnd); return nullptr;
        case WM_ERASEBACKGROUND: return MRFROMLONG(TRUE);
        case WM_ACTIVATE: activate(hwnd, SHORT1FROMMP(mp1)); return nullptr;
        case WM_SETFOCUS:
            // Acts only when the focus is gained and is still on the frame, as it may have moved
            // on before this message is handled.
            if (SHORT1FROMMP(mp2) && WinQueryFocus(HWND_DESKTOP) == hwnd) focusInside(hwnd);
            return nullptr;
        case WM_SETICON: return setIcon(hwnd, LONGFROMMP(mp1));
        case WM_QUERYICON: {
            FrameRecord *rec = recordFor(hwnd);
            return MRFROMLONG(rec ? rec->icon : 0);
        }
        case WM_SETWINDOWPARAMS: return setWindowParams(hwnd, mp1, mp2);
        case WM_INITMENU: return initMenu(hwnd, mp1, mp2);
        default:
            if (forwardsToClient(msg))
                if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) return WinSendMsg(client, msg, mp1, mp2);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace os2::controls

using namespace os2;
using namespace os2::controls;

// Converts the rectangle in place by sending WM_CALCFRAMERECT, so a frame subclassed to reserve
// extra room answers for itself. A nonzero fClient turns a frame rectangle into its client
// rectangle, and zero does the reverse.
extern "C" BOOL APIENTRY WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient) {
    if (!prcl || !WinIsWindow(0, hwndFrame)) return FALSE;
    return WinSendMsg(hwndFrame, WM_CALCFRAMERECT, prcl, MPFROMSHORT(fClient)) != nullptr;
}
