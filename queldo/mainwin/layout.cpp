/*
 * Computes the position of each control from the font's metrics and the window's size, and moves
 * them together in one call. Size changes arrive in adjustWindowPos, which clamps them, records
 * the size in swpMain and calls layoutControls; maximize and restore go through minMaxFrame
 * instead. Code that wants a new size clears layout.laidOut, calls setWindowSize and then
 * layoutIfNoSizingDid, which fills in when no sizing did the layout. shape.browseState steers all
 * of this: a value above kBrowseOpen is itself the fixed window height in pixels. Coordinates
 * start at the bottom left, so a larger y is higher up.
 */
#include "mainwin/layout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "mainwin/control_positions.h"
#include "mainwin/menu_items.h"
#include "res/resource_ids.h"

namespace {

constexpr ULONG kSizeMove = SWP_SIZE | SWP_MOVE;

// Indexed by ControlEntry, so the rows must stand in the order of that enumeration; a row out of
// place would give a control the position of another one.
const struct {
    USHORT id;
    ULONG fl;  // tool buttons keep the size of their bitmaps
} kEntries[kControlPositionCount] = {
    {ID_LAST_ACCESS, kSizeMove},      {ID_CREATION, kSizeMove},        {ID_LAST_WRITE, kSizeMove},
    {ID_EA_SIZE, kSizeMove},          {ID_FILE_SIZE, kSizeMove},       {ID_ARCHIVED, kSizeMove},
    {ID_HIDDEN, kSizeMove},           {ID_READ_ONLY, kSizeMove},       {ID_SYSTEM, kSizeMove},
    {ID_OPEN_BROWSE, SWP_MOVE},       {ID_CLOSE_BROWSE, SWP_MOVE},     {ID_SAVE_ATTRIBUTES, SWP_MOVE},
    {ID_IMPORT, SWP_MOVE},            {ID_REPORT, SWP_MOVE},           {ID_FIND, SWP_MOVE},
    {ID_NEXT_FILE, SWP_MOVE},         {ID_PREVIOUS_FILE, SWP_MOVE},    {ID_KEYPHRASES, kSizeMove},
    {ID_KEYPHRASES_LABEL, kSizeMove}, {ID_COMMENT, kSizeMove},         {ID_COMMENT_LABEL, kSizeMove},
    {ID_SUBJECT_LABEL, kSizeMove},    {ID_SUBJECT, kSizeMove},         {ID_DRIVE_LIST, kSizeMove},
    {ID_DRIVE_LABEL, kSizeMove},      {ID_FOLDER_LIST, kSizeMove},     {ID_FOLDER_LABEL, kSizeMove},
    {ID_FILE_LIST, kSizeMove},        {ID_FILE_LABEL, kSizeMove},      {ID_ATTRIBUTE_GROUP, kSizeMove},
    {ID_STATUS_BAR, kSizeMove},       {ID_LOG_WINDOW, SWP_MOVE},
};


LONG sysValue(LONG id) { return WinQuerySysValue(HWND_DESKTOP, id); }

// Computes value * to / from in double, so the product cannot overflow a LONG, and rounds to the
// nearest pixel with an exact half going down: 25 * 3 / 2 = 37.5 gives 37. from must not be 0;
// layoutControls replaces an old width of 0 or less before it calls this.
LONG scaled(LONG value, LONG to, LONG from) {
    return static_cast<LONG>(static_cast<double>(value) * to / from + 0.49999);
}

// Window height outside browse mode, title bar included. With h = 16 it is the title bar plus 77 +
// 96 + 23 = 196.
LONG fixedHeight(LONG h) { return sysValue(SV_CYTITLEBAR) + 77 + 6 * h + std::max<LONG>(h + 7, 21); }

void place(SWP &swp, LONG x, LONG y, LONG cx, LONG cy) {
    swp.x = x, swp.y = y, swp.cx = cx, swp.cy = cy;
}
void move(SWP &swp, LONG x, LONG y) { swp.x = x, swp.y = y; }

// The bottom of the three lists.
LONG listBottom(LONG h) { return 6 * h + std::max<LONG>(h + 5, 21) + 71; }

// Every position that follows the font; the list widths, the rows of the
// lists and the widths that follow the window are left.
void placeForFont(SWP *ctl, LONG w, LONG h) {
    // Example with h = 16: t = 21, r = 21 and row = 20. The lists start at 188, the subject row at
    // 163 and the label row at 140.
    const LONG t = std::max<LONG>(h + 5, 21), r = h + 5, row = h + 4;
    const LONG lists = listBottom(h), subjectRow = lists - h - 9, labelRow = subjectRow - h - 7;
    // Right edge of the attribute column, from which the tool buttons and text fields are offset;
    // 256 for w = 8.
    const LONG tools = 32 * w;
    place(ctl[LastAccess], 9, 38, 32 * w, row);
    place(ctl[Creation], 9, 38 + r, 32 * w, row);
    place(ctl[LastWrite], 9, 38 + 2 * r, 32 * w, row);
    place(ctl[SizeValue], 12, 38 + 3 * r, 31 * w, row);
    place(ctl[SizeLabel], 12, 38 + 4 * r, 31 * w, row);
    place(ctl[Archived], 9, 38 + 5 * r, 7 * w, t);
    place(ctl[Hidden], 8 * w + 9, 38 + 5 * r, 7 * w, t);
    place(ctl[ReadOnly], 16 * w + 9, 38 + 5 * r, 7 * w, t);
    place(ctl[System], 24 * w + 9, 38 + 5 * r, 7 * w, t);
    place(ctl[AttributeGroup], 5, 36, 32 * w + 8, 6 * h + t + 30);
    move(ctl[OpenBrowse], tools + 16, 36);
    move(ctl[CloseBrowse], tools + 16, 36);
    move(ctl[SaveAttributes], tools + 45, 36);
    move(ctl[Import], tools + 74, 36);
    move(ctl[Report], tools + 103, 36);
    move(ctl[Find], tools + 132, 36);
    move(ctl[NextFile], tools + 161, 36);
    move(ctl[PreviousFile], tools + 161, 50);
    move(ctl[LogWindow], 5, 5);
    place(ctl[StatusBar], 36, 5, tools + 143, 28);
    // The heights of the key phrases and the comment are chosen so that both end 3 pixels below
    // the label row: with labelRow = 140, 67 + 70 and 5 + 132 both give 137.
    place(ctl[KeyPhrases], tools + 16, 67, 163, labelRow - 70);
    place(ctl[KeyPhrasesLabel], tools + 16, labelRow, 13 * w, row);
    // The present width is passed back in unchanged, as it depends on the window; placeColumns
    // sets it afterwards. The subject field is treated the same way.
    place(ctl[Comment], tools + 181, 5, ctl[Comment].cx, labelRow - 8);
    place(ctl[CommentLabel], tools + 181, labelRow, 13 * w, row);
    place(ctl[SubjectLabel], tools + 16, subjectRow, 8 * w, row);
    place(ctl[Subject], 40 * w + 19, subjectRow + 2, ctl[Subject].cx, h + 1);
    ctl[DriveList].x = 5, ctl[DriveList].y = lists;
    ctl[FolderList].y = lists;
    ctl[FileList].y = lists;
    ctl[DriveLabel].x = 5, ctl[DriveLabel].cx = 6 * w + 4, ctl[DriveLabel].cy = row;
    ctl[FolderLabel].cx = 7 * w + 4, ctl[FolderLabel].cy = row;
    ctl[FileLabel].cx = 5 * w + 4, ctl[FileLabel].cy = row;
}

// The label row and the list heights from the window's height; this also
// marks the browse rows as computed.
void placeBrowseRows(SWP *ctl, LONG cy, LONG h, LONG titleAllowance) {
    // Example with cy = 600, h = 16 and an allowance of 26: the labels stand at 600 - 26 - 20 =
    // 554, and the lists are 554 - 188 - 1 = 365 high, ending just below them.
    const LONG labels = cy - titleAllowance - (h + 4);
    const LONG height = labels - listBottom(h) - 1;
    for (ControlEntry e : {DriveLabel, FolderLabel, FileLabel}) ctl[e].y = labels;
    for (ControlEntry e : {DriveList, FolderList, FileList}) ctl[e].cy = height;
}

LONG minDriveWidth(LONG w) { return 3 * w + 22; }
LONG minFolderWidth(LONG w) { return 16 * w + 22; }
LONG minFileWidth(LONG w) { return 13 * w + 22; }

// Folder list and file list follow the drive list; the file list and the
// text fields take what the width leaves.
void placeColumns(SWP *ctl, LONG cx, LONG w) {
    const LONG folderX = 5 + ctl[DriveList].cx + 2;
    ctl[FolderList].x = ctl[FolderLabel].x = folderX;
    const LONG fileX = folderX + ctl[FolderList].cx + 2;
    ctl[FileList].x = ctl[FileLabel].x = fileX;
    ctl[FileList].cx = cx - fileX - 5;
    ctl[Subject].cx = cx - (40 * w + 19) - 8;
    ctl[Comment].cx = cx - (32 * w + 181) - 5;
}

// Lays out the controls for a window of cx by cy; oldCx is the width the list widths in ctlPos
// belong to, and the lists are scaled from it. browseState must be set before the call, because
// the label row and list heights are computed in kBrowseOpen alone. Passing oldCx equal to cx
// keeps the list widths, apart from their minimums.
void layoutControls(HWND hwndMain, LONG oldCx, LONG cx, LONG cy, AppData *app) {
    GeneralSettings &general = app->settings.general;
    SWP *ctl = general.ctlPos;
    const LONG w = general.fontCharWidth, h = general.fontHeight;
    if (!app->layout.titleAllowance) app->layout.titleAllowance = sysValue(SV_CYTITLEBAR) + 6;
    // A charWidth of 0 means that nothing has been laid out yet. The window handles and flags are
    // filled in once, and the list widths come from the settings; they are already meant for this
    // width, so oldCx is set to cx to prevent scaling.
    if (!app->layout.charWidth) {
        for (ULONG i = 0; i < kControlPositionCount; ++i) {
            ctl[i].hwnd = WinWindowFromID(hwndMain, kEntries[i].id);
            ctl[i].fl = kEntries[i].fl;
            ctl[i].hwndInsertBehind = HWND_TOP;
        }
        ctl[DriveList].cx = general.cxDrives;
        // A stored width of 0 stands for the default, 262 pixels with w = 8.
        ctl[FolderList].cx = general.cxFolders ? general.cxFolders : 30 * w + 22;
        oldCx = cx;
    }
    // Also true on the first pass, since charWidth is still 0 then. Later sizings with the same
    // font skip this step.
    if (w != app->layout.charWidth || h != app->layout.charHeight) {
        app->layout.charWidth = w;
        app->layout.charHeight = h;
        placeForFont(ctl, w, h);
    }
    if (app->shape.browseState == kBrowseOpen) placeBrowseRows(ctl, cy, h, app->layout.titleAllowance);
    if (oldCx <= 0) oldCx = cx;
    // The minimum is applied after scaling, so a narrow window cannot shrink these lists below it.
    ctl[DriveList].cx = std::max(scaled(ctl[DriveList].cx, cx, oldCx), minDriveWidth(w));
    ctl[FolderList].cx = std::max(scaled(ctl[FolderList].cx, cx, oldCx), minFolderWidth(w));
    placeColumns(ctl, cx, w);
    WinSetMultWindowPos(WinQueryAnchorBlock(hwndMain), ctl, kControlPositionCount);
    // Tells layoutIfNoSizingDid that a sizing has already done the work.
    app->layout.laidOut = true;
}

bool isMinimizedOrMaximized(HWND hwnd) {
    return WinQueryWindowULong(hwnd, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED);
}

// After a change that should have resized the window: when the size stayed
// (or the window is maximized) and so no sizing laid the controls out, they
// are laid out for the present size here.
void layoutIfNoSizingDid(HWND hwndMain, AppData *app) {
    // A minimized window is left alone, so laidOut stays false.
    if (app->layout.laidOut || (WinQueryWindowULong(hwndMain, QWL_STYLE) & WS_MINIMIZED)) return;
    // layoutControls computes the browse rows in kBrowseOpen alone, so the two states below it
    // must be advanced first.
    if (app->shape.browseState < kBrowseOpen) app->shape.browseState = kBrowseOpen;
    SWP now;
    WinQueryWindowPos(hwndMain, &now);
    // The same width is given as old and new, so the lists keep their widths.
    layoutControls(hwndMain, now.cx, now.cx, now.cy, app);
}

// The title bar stays where it was: the window grows or shrinks at its
// bottom, stays in reach, and grows no further down than the desktop's
// bottom edge.
void setWindowSize(HWND hwndMain, LONG cx, LONG cy) {
    SWP now;
    WinQueryWindowPos(hwndMain, &now);
    // Example: a window from 200 to 500 that becomes 400 high gets y = 100 and keeps its top at
    // 500. At 600 high, y would be -100; it becomes 0 and the top rises to 600.
    const LONG y = std::max<LONG>(0, yInReach(now.y + now.cy - cy, cy));
    WinSetWindowPos(hwndMain, 0, now.x, y, cx, cy, SWP_SIZE | SWP_MOVE);
}

HWND minMaxControl(HWND hwndMain) { return WinWindowFromID(hwndMain, FID_MINMAX); }

void showDateFields(HWND hwndMain, AppData *app, BOOL show) {
    WinShowWindow(WinWindowFromID(hwndMain, ID_LAST_WRITE), show);
    // Without isHPFS the other two fields are not touched, so restoring the window does not bring
    // them into view.
    if (!app->isHPFS) return;
    WinShowWindow(WinWindowFromID(hwndMain, ID_CREATION), show);
    WinShowWindow(WinWindowFromID(hwndMain, ID_LAST_ACCESS), show);
}

void setSizingPointer(LONG pointer) {
    // FALSE asks for the system's own pointer rather than a copy, so there is no handle to
    // destroy.
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

// One splitter step: the left list gets the width up to the pointer within
// its and the right list's minimums; the right list and its label follow.
void moveSplitter(HWND hwndMain, SWP *ctl, ControlEntry left, ControlEntry right, LONG x, LONG minLeft,
                  LONG minRight) {
    // The sum of both widths stays fixed during a step, so whatever lies to the right of the pair
    // does not move. Example with w = 8, drive list at 5, widths 46 and 262 and the pointer at
    // 120: the left list becomes 114 wide, below its limit of 308 - 150 = 158, and the right list
    // starts at 121 with 194.
    const LONG sum = ctl[left].cx + ctl[right].cx;
    const LONG width = std::max(std::min(x - ctl[left].x - 1, sum - minRight), minLeft);
    ctl[left].cx = width;
    // right + 1 is the label of the right list; this relies on each list being followed by its
    // label in ControlEntry.
    ctl[right].x = ctl[right + 1].x = ctl[left].x + width + 2;
    ctl[right].cx = sum - width;
    SWP step[3] = {ctl[left], ctl[right], ctl[right + 1]};
    WinSetMultWindowPos(WinQueryAnchorBlock(hwndMain), step, 3);
}

// Tracks which gap the pointer is over and, during a drag, moves the splitter. The gap tests
// change hover states alone, so a running drag survives when the pointer leaves its gap or crosses
// the other one.
MRESULT mouseMoved(HWND hwndMain, AppData *app, MPARAM mp1, MPARAM mp2) {
    SWP *ctl = app->settings.general.ctlPos;
    // Under capture the pointer may be left of or below the window.
    const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    const bool inBand = y > ctl[DriveList].y && y < ctl[DriveList].y + ctl[DriveList].cy;
    const auto inGap = [&](ControlEntry left, ControlEntry right) {
        // Both ends count, so the 2 pixel gap answers to three columns: a drive list at 5 with a
        // width of 46 gives 51 to 53.
        return x >= ctl[left].x + ctl[left].cx && x <= ctl[right].x;
    };
    SplitterDrag &drag = app->shape.splitDrag;
    if (inBand && inGap(DriveList, FolderList)) {
        if (drag == kNoDrag || drag == kOverRightGap) drag = kOverLeftGap;
        setSizingPointer(SPTR_SIZEWE);
    } else if (inBand && inGap(FolderList, FileList)) {
        if (drag == kNoDrag || drag == kOverLeftGap) drag = kOverRightGap;
        setSizingPointer(SPTR_SIZEWE);
    } else if (drag == kOverLeftGap || drag == kOverRightGap) {
        drag = kNoDrag;
        // Default processing gets the message when the pointer leaves a gap, so the sizing pointer
        // is not set again.
        return WinDefDlgProc(hwndMain, WM_MOUSEMOVE, mp1, mp2);
    }
    const LONG w = app->settings.general.fontCharWidth;
    switch (drag) {
    case kNoDrag: app->layout.dragLastX = 0; return WinDefDlgProc(hwndMain, WM_MOUSEMOVE, mp1, mp2);
    case kDraggingLeft:
        // The distance is measured from the last position acted on, not from the last message, so
        // slow movement adds up until it reaches 5 pixels. Smaller steps do not move the lists.
        if (std::abs(x - app->layout.dragLastX) <= 4) return 0;
        app->layout.dragLastX = x;
        moveSplitter(hwndMain, ctl, DriveList, FolderList, x, minDriveWidth(w), minFolderWidth(w));
        return 0;
    case kDraggingRight:
        if (std::abs(x - app->layout.dragLastX) <= 4) return 0;
        app->layout.dragLastX = x;
        moveSplitter(hwndMain, ctl, FolderList, FileList, x, minFolderWidth(w), minFileWidth(w));
        return 0;
    default: return 0;  // over a gap: the sizing pointer stays
    }
}

// A hovered gap becomes a drag, with the mouse captured.
void startDrag(HWND hwndMain, AppData *app, LONG x) {
    // A press away from the gaps does nothing. When both the button press and the motion start
    // arrive, the second finds a dragging state and returns.
    if (app->shape.splitDrag == kOverLeftGap)
        app->shape.splitDrag = kDraggingLeft;
    else if (app->shape.splitDrag == kOverRightGap)
        app->shape.splitDrag = kDraggingRight;
    else
        return;
    app->layout.dragLastX = x;
    WinSetCapture(HWND_DESKTOP, hwndMain);
}

}  // namespace

LONG yInReach(LONG y, LONG cy) {
    // Example on a screen 768 high: a window of 500 may stand at 268 at most, so y = 300 becomes
    // 268. For a height of 800 the limit is negative and y = 0 stays 0; a negative y within the
    // limit is returned as it is, which is why setWindowSize applies its own lower bound of 0.
    const LONG highest = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - cy;
    return y > highest ? std::max<LONG>(highest, 0) : y;
}

void applyFont(HWND hwndMain, AppData *app, GeneralSettings *general, BOOL setFont) {
    if (setFont) {
        // Setting the parameter sends WM_PRESPARAMCHANGED back to the window before the call
        // returns; the flag makes presParamChanged ignore it, or the font would be applied a
        // second time.
        app->layout.settingFont = true;
        WinSetPresParam(hwndMain, PP_FONTNAMESIZE, std::strlen(general->fontName) + 1, general->fontName);
        app->layout.settingFont = false;
    }
    FONTMETRICS metrics{};
    HPS hps = WinGetPS(hwndMain);
    GpiQueryFontMetrics(hps, sizeof metrics, &metrics);
    WinReleasePS(hps);
    const LONG w = metrics.lAveCharWidth, h = metrics.lMaxBaselineExt;
    const LONG screenCx = sysValue(SV_CXSCREEN), screenCy = sysValue(SV_CYSCREEN);

    // A minimized or maximized window keeps its size; its restore size
    // follows the font instead.
    const bool minMax = isMinimizedOrMaximized(hwndMain);
    SWP now;
    WinQueryWindowPos(hwndMain, &now);
    LONG cx = now.cx, cy = now.cy;
    if (minMax) {
        cx = static_cast<SHORT>(WinQueryWindowUShort(hwndMain, QWS_CXRESTORE));
        cy = static_cast<SHORT>(WinQueryWindowUShort(hwndMain, QWS_CYRESTORE));
    }
    LONG newCx = cx, newCy = cy;
    // Old metrics of 0 mean a first measurement, and the size is kept. Otherwise the part that
    // follows the font is scaled and a fixed 180 by 120 pixels is left out: a width of 660 going
    // from w = 8 to 10 becomes 480 * 10 / 8 + 180 = 780, with the screen as the limit.
    if (general->fontCharWidth) {
        newCx = std::min(scaled(cx - 180, w, general->fontCharWidth) + 180, screenCx);
        newCy = std::min(scaled(cy - 120, h, general->fontHeight) + 120, screenCy);
    }
    SWP &swpMain = app->settings.swpMain;
    if (app->shape.browseState > kBrowseOpen) {
        // The fixed height follows the new font. Setting the label's y to 0 marks the browse rows
        // as out of date, so that applyBrowseMode has them computed again when browse mode
        // returns.
        app->shape.browseState = static_cast<SHORT>(fixedHeight(h));
        general->ctlPos[DriveLabel].y = 0;
        // The browse height is not the window's present height here, so the stored one is scaled
        // on its own.
        if (general->fontHeight)
            swpMain.cy = std::min(scaled(swpMain.cy - 120, h, general->fontHeight) + 120, screenCy);
        newCy = app->shape.browseState;
    } else if (minMax && app->shape.browseState == kBrowseOpen) {
        // No sizing takes place in this state, so adjustWindowPos will not record the new size.
        swpMain.cx = newCx;
        swpMain.cy = newCy;
    }
    // The old metrics were needed for the scaling above, so they are replaced only now. It must
    // still happen before setWindowSize, because the layout it sets off reads the new ones.
    general->fontCharWidth = w;
    general->fontHeight = h;
    general->itemHeight = std::max<LONG>(h, 15);
    general->clrListBack = WinQuerySysColor(HWND_DESKTOP, SYSCLR_ENTRYFIELD, 0);
    general->clrListText = WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWTEXT, 0);
    general->clrListHiliteBack = WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0);
    general->clrListHiliteText = WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEFOREGROUND, 0);
    // Smallest size adjustWindowPos lets through in browse mode, 663 by 360 for w = 8 and h = 16,
    // but never more than the screen.
    app->shape.cxMin = static_cast<SHORT>(std::min(60 * general->fontCharWidth + 183, screenCx));
    app->shape.cyMin = static_cast<SHORT>(std::min(18 * general->fontHeight + 72, screenCy));

    if (minMax) {
        WinSetWindowUShort(hwndMain, QWS_CXRESTORE, static_cast<USHORT>(newCx));
        WinSetWindowUShort(hwndMain, QWS_CYRESTORE, static_cast<USHORT>(newCy));
    }
    // Cleared before the resize, so that layoutIfNoSizingDid can tell whether the resize laid the
    // controls out.
    app->layout.laidOut = false;
    if (!minMax && (newCx != cx || newCy != cy)) setWindowSize(hwndMain, newCx, newCy);
    // Before the browse mode is first set the window is only measured.
    if (app->shape.browseState >= kBrowseOpen && app->layout.charWidth) layoutIfNoSizingDid(hwndMain, app);
    WinSendDlgItemMsg(hwndMain, ID_FOLDER_LIST, LM_SETITEMHEIGHT, MPFROMLONG(general->itemHeight), 0);
}

MRESULT presParamChanged(HWND hwndMain, AppData *app, ULONG presParam) {
    if (presParam != PP_FONTNAMESIZE || app->layout.settingFont) return 0;
    GeneralSettings &general = app->settings.general;
    CHAR font[kTextSize] = "";
    ULONG found = 0;
    // The buffer starts zeroed and its last byte is withheld from the query, so the name stays
    // terminated. QPF_NOINHERIT looks at the window's own parameters, not at those of its owners.
    if (!WinQueryPresParam(hwndMain, PP_FONTNAMESIZE, 0, &found, sizeof font - 1, font, QPF_NOINHERIT)) return 0;
    if (std::strcmp(font, general.fontName) == 0) return 0;
    std::strcpy(general.fontName, font);
    // FALSE because the window already has this font; it remains to measure it and lay out again.
    applyFont(hwndMain, app, &general, FALSE);
    return 0;
}

void applyBrowseMode(HWND hwndMain, AppData *app, BOOL on) {
    HWND minMax = minMaxControl(hwndMain);
    if (app->shape.browseState == kBrowseUnshaped) {
        // A new main window starts afresh, also when the process runs the
        // program again.
        app->layout = LayoutState{};
        // Keeps a copy of the maximize item while it still exists, since leaving browse mode
        // removes it and returning inserts this copy.
        WinSendMsg(minMax, MM_QUERYITEM, MPFROM2SHORT(SC_MAXIMIZE, FALSE), &app->layout.maxButtonItem);
    }
    checkMenuItem(app->hmenu200, CMD_BROWSE, on);
    checkMenuItem(app->hmenu11100, CMD_BROWSE, on);
    WinShowWindow(WinWindowFromID(hwndMain, ID_OPEN_BROWSE), !on);
    WinShowWindow(WinWindowFromID(hwndMain, ID_CLOSE_BROWSE), on);
    // Covers each id from the drive label to the file list, so a control given an id in that range
    // appears and disappears with browse mode.
    for (USHORT id = ID_DRIVE_LABEL; id <= ID_FILE_LIST; ++id) WinShowWindow(WinWindowFromID(hwndMain, id), on);

    const SWP &swpMain = app->settings.swpMain;
    app->layout.laidOut = false;
    if (on) {
        // Already in browse mode the window has its shape (and may be
        // maximized).
        if (app->shape.browseState > kBrowseOpen) {
            WinSendMsg(minMax, MM_INSERTITEM, &app->layout.maxButtonItem, nullptr);
            // kBrowseReopened when the browse rows are still valid for the font, else
            // kBrowseUnshaped. The state is set before the resize because adjustWindowPos acts on
            // it.
            app->shape.browseState = app->settings.general.ctlPos[DriveLabel].y ? kBrowseReopened : kBrowseUnshaped;
        }
        if (app->shape.browseState != kBrowseOpen) setWindowSize(hwndMain, swpMain.cx, swpMain.cy);
    } else {
        if (WinQueryWindowULong(hwndMain, QWL_STYLE) & WS_MAXIMIZED) {
            // A maximized window is restored first, since the fixed height is meant for the normal
            // state.
            app->shape.browseState = kBrowseOpen;
            WinSetWindowPos(hwndMain, 0, 0, 0, 0, 0, SWP_RESTORE);
        }
        // Read before browseState is overwritten: the maximize button is still there up to
        // kBrowseOpen, and a second switch to off must not remove it again.
        const bool hadButton = app->shape.browseState <= kBrowseOpen;
        app->shape.browseState = static_cast<SHORT>(fixedHeight(app->settings.general.fontHeight));
        setWindowSize(hwndMain, swpMain.cx, app->shape.browseState);
        if (hadButton) WinSendMsg(minMax, MM_REMOVEITEM, MPFROM2SHORT(SC_MAXIMIZE, FALSE), nullptr);
    }
    layoutIfNoSizingDid(hwndMain, app);
    // The frame has to arrange its title bar anew after the button was added or removed.
    WinSendMsg(hwndMain, WM_UPDATEFRAME, MPFROMLONG(on ? FCF_MINMAX : FCF_MINBUTTON), nullptr);
}

MRESULT adjustWindowPos(HWND hwndMain, AppData *app, MPARAM mp1, MPARAM mp2) {
    auto *swp = static_cast<PSWP>(PVOIDFROMMP(mp1));
    // Outside browse mode the height is fixed: a maximize from the system
    // menu or its key is refused like the missing button.
    if (swp && (swp->fl & SWP_MAXIMIZE) && app && app->shape.browseState > kBrowseOpen) {
        swp->fl &= ~SWP_MAXIMIZE;
        return 0;
    }
    SWP now;
    // Minimize, maximize and restore are the frame's; WM_MINMAXFRAME lays
    // them out.
    if (!app || !app->settings.general.ctlPos || !swp || !(swp->fl & SWP_SIZE) ||
        (swp->fl & (SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE)) || !WinQueryWindowPos(hwndMain, &now) ||
        (swp->cx == now.cx && swp->cy == now.cy))
        return WinDefDlgProc(hwndMain, WM_ADJUSTWINDOWPOS, mp1, mp2);
    // The left edge goes back to where it is now, so that pulling the left border past the minimum
    // does not push the window along. The bottom edge is handled the same way below.
    if (swp->cx < app->shape.cxMin) {
        swp->cx = app->shape.cxMin;
        swp->x = now.x;
    }
    const LONG minCy = app->shape.browseState > kBrowseOpen ? app->shape.browseState : app->shape.cyMin;
    if (swp->cy < minCy) {
        swp->cy = minCy;
        swp->y = now.y;
    }
    SWP &swpMain = app->settings.swpMain;
    switch (app->shape.browseState) {
    case kBrowseUnshaped: app->shape.browseState = kBrowseOpen; break;
    // The size is accepted without a layout; laidOut stays false, and layoutIfNoSizingDid does the
    // layout once the resize has returned.
    case kBrowseReopened: app->shape.browseState = kBrowseOpen; return 0;
    case kBrowseOpen:
        if (swp->cx == now.cx && swp->cy == now.cy) return 0;
        // swpMain holds the size of the normal state, so a minimized or maximized size is not
        // stored.
        if (!isMinimizedOrMaximized(hwndMain)) {
            swpMain.cy = swp->cy;
            swpMain.cx = swp->cx;
        }
        break;
    default:
        // The width may still change, but the height is forced back to the fixed one. swpMain.cy
        // keeps the browse height for the return to browse mode.
        swp->cy = app->shape.browseState;
        if (swp->cx == now.cx && swp->cy == now.cy) return 0;
        swpMain.cx = swp->cx;
        break;
    }
    layoutControls(hwndMain, now.cx, swp->cx, swp->cy, app);
    return WinDefDlgProc(hwndMain, WM_ADJUSTWINDOWPOS, mp1, mp2);
}

// The window style is read as the state being left, while swp describes the one being entered.
// lastSeenMaximized survives a minimize, so coming back to the same shape needs no new layout.
MRESULT minMaxFrame(HWND hwndMain, AppData *app, PSWP swp) {
    const bool minimized = WinQueryWindowULong(hwndMain, QWL_STYLE) & WS_MINIMIZED;
    const LONG restoredCx = app->settings.swpMain.cx;
    if (swp->fl & SWP_MINIMIZE) {
        showDateFields(hwndMain, app, FALSE);
    } else if (swp->fl & SWP_RESTORE) {
        // The controls stand as for the maximized width, so the lists are scaled back from it.
        // With widths of 700 and 1024, a drive list of 46 grows to 67 and returns to 46.
        if (!minimized || app->layout.lastSeenMaximized)
            layoutControls(hwndMain, app->layout.swpMaximized.cx, swp->cx, swp->cy, app);
        if (minimized) showDateFields(hwndMain, app, TRUE);
        app->layout.lastSeenMaximized = false;
    } else if (swp->fl & SWP_MAXIMIZE) {
        // Kept from the first maximize on; a width of 0 means none has been seen yet.
        if (!app->layout.swpMaximized.cx) app->layout.swpMaximized = *swp;
        if (!minimized || !app->layout.lastSeenMaximized) layoutControls(hwndMain, restoredCx, swp->cx, swp->cy, app);
        if (minimized) showDateFields(hwndMain, app, TRUE);
        app->layout.lastSeenMaximized = true;
    }
    return 0;
}

MRESULT splitterMessage(HWND hwndMain, AppData *app, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The splitters need visible lists and a filled position table; a charWidth of 0 means no
    // layout has filled it yet.
    if (app->shape.browseState != kBrowseOpen || !app->layout.charWidth) return WinDefDlgProc(hwndMain, msg, mp1, mp2);
    switch (msg) {
    case WM_MOUSEMOVE: return mouseMoved(hwndMain, app, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1MOTIONSTART: startDrag(hwndMain, app, static_cast<SHORT>(SHORT1FROMMP(mp1))); break;
    default:  // WM_BUTTON1UP, WM_BUTTON1MOTIONEND
        // Ends a hover as well as a drag. Of the two messages that can end a drag, the second
        // finds kNoDrag and changes nothing.
        if (app->shape.splitDrag != kNoDrag) {
            app->shape.splitDrag = kNoDrag;
            setSizingPointer(SPTR_ARROW);
            WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        }
        break;
    }
    return WinDefDlgProc(hwndMain, msg, mp1, mp2);
}
