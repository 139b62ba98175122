/* Controls demo: one dialog with every standard control in the states the
   program uses them in: statics and group boxes, push buttons (default,
   disabled), check boxes and radio buttons, an entry field with the focus,
   a multi-line edit, a list box, a scroll bar, a simple combo box of masks,
   date spin buttons padded with zeros (one disabled) and a tabbed notebook
   whose "Import" tab owns two pages. Written as a PM program would be,
   against os2.h; the resources use the platform's C++ template form.
   `controls-demo --png FILE` saves a headless picture instead of running. */
#define INCL_WIN
#include <os2.h>
#include <os2res.h>
#include <os2test.h>

#include <cstring>

namespace {

// Shows one dialog built from templates that are plain static tables. The tables are wrapped as
// resources and registered by a static object before main runs, so the dialog calls find them by
// number. While the dialog is being created, demoProc fills the lists, then the spin buttons, then
// the notebook, whose pages are dialogs loaded from the same resources. After that the default
// dialog procedure does the work. main either runs the dialog modally or, for a picture, loads it,
// lets it paint and saves the screen.
enum : USHORT {
    kDialog = 100, kPageGeneral = 200, kPageImport = 210, kPageImport2 = 220,
    kNameLabel = 101, kName = 102, kFiles = 103, kNotes = 104, kListGroup = 105,
    kButtonGroup = 110, kNoLogo = 111, kBubbles = 112, kByName = 113, kByDate = 114, kHelp = 115,
    kMaskLabel = 120, kMasks = 121, kHourLabel = 130, kHour = 131, kMinLabel = 132, kMinutes = 133,
    kSecLabel = 134, kSeconds = 135, kScroll = 140, kBook = 150,
    kPageText = 201, kPageCheck = 202, kPageEntry = 203,
};

const os2res::PresParam kWarpSans[] = {{PP_FONTNAMESIZE, 0, "9.WarpSans"}};

// WS_VISIBLE is already part of this style and of kSpin, so rows that use them add only what
// differs, such as WS_GROUP.
constexpr ULONG kText = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC | WS_VISIBLE;
constexpr ULONG kSpin = SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTRIGHT | SPBS_PADWITHZEROS | WS_VISIBLE;

// Each row gives class, text, id, x, y, width, height and style, with y counted upwards from the
// bottom of the dialog. WS_GROUP starts a group that runs to the next row carrying it. The two
// sort buttons therefore form one group, from kByName up to kMaskLabel, and checking one clears
// the other. A control inserted between them with WS_GROUP would split the pair.
const os2res::Control kControls[] = {
    {"#5", "~Name:", kNameLabel, 10, 182, 36, 10, kText},
    {"#6", "Lorquin", kName, 50, 183, 110, 8, ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_VISIBLE},
    {"#7", "", kFiles, 10, 106, 72, 70, WS_TABSTOP | WS_VISIBLE},
    {"#10", "", kNotes, 88, 106, 74, 70, MLS_BORDER | MLS_WORDWRAP | MLS_VSCROLL | WS_TABSTOP | WS_VISIBLE},
    {"#3", "Disable ~logo", kNoLogo, 10, 72, 150, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Bubble help", kBubbles, 10, 60, 150, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE | WS_DISABLED},
    {"#3", "Sort by n~ame", kByName, 10, 44, 150, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {"#3", "Sort by ~date", kByDate, 10, 32, 150, 10, BS_AUTORADIOBUTTON | WS_VISIBLE},
    {"#5", "~Masks:", kMaskLabel, 174, 84, 60, 8, kText | WS_GROUP},
    {"#2", "", kMasks, 174, 26, 80, 58, CBS_SIMPLE | WS_TABSTOP | WS_VISIBLE},
    {"#5", "~hour:", kHourLabel, 262, 76, 32, 8, kText | WS_GROUP},
    {"#32", "", kHour, 262, 66, 40, 10, kSpin | WS_TABSTOP},
    {"#5", "mi~n.:", kMinLabel, 262, 56, 32, 8, kText},
    {"#32", "", kMinutes, 262, 46, 40, 10, kSpin},
    {"#5", "~sec.:", kSecLabel, 262, 36, 32, 8, kText},
    {"#32", "", kSeconds, 262, 26, 40, 10, kSpin | WS_DISABLED},
    {"#8", "", kScroll, 306, 26, 10, 58, SBS_VERT | WS_VISIBLE},
    {"#40", "", kBook, 174, 94, 150, 114, 0x80008D44},
    {"#3", "~OK", DID_OK, 4, 4, 50, 16, BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Cancel", DID_CANCEL, 60, 4, 50, 16, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"#3", "Help", kHelp, 116, 4, 50, 16, BS_PUSHBUTTON | BS_HELP | WS_TABSTOP | WS_VISIBLE | WS_DISABLED},
    // Group boxes last: below the controls they frame.
    {"#5", "Entry and lists", kListGroup, 4, 100, 164, 108, SS_GROUPBOX | WS_VISIBLE},
    {"#5", "Buttons", kButtonGroup, 4, 26, 164, 70, SS_GROUPBOX | WS_VISIBLE},
};
// The style has no WS_VISIBLE. The modal call shows the dialog by itself, but a dialog that is
// only loaded stays hidden until it is shown.
const os2res::DialogTemplate kDemoDialog{kDialog, "Lorquin: controls", 20, 20, 330, 232, FS_DLGBORDER,
                                         FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON, kControls, kWarpSans};

// kPageText appears in all three page tables. That works because each page is a dialog window of
// its own, and an id has to be unique only among the children of one window.
const os2res::Control kGeneralControls[] = {
    {"#5", "Pages fill the notebook's page area.", kPageText, 4, 50, 130, 10, kText},
    {"#3", "Disable logo", kPageCheck, 4, 34, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE},
};
const os2res::Control kImportControls[] = {
    {"#5", "Description file:", kPageText, 4, 50, 100, 10, kText},
    {"#6", "DESCRIPT.ION", kPageEntry, 6, 38, 100, 8, ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_VISIBLE},
};
const os2res::Control kImport2Controls[] = {
    {"#5", "The second page of the Import tab.", kPageText, 4, 50, 130, 10, kText},
};
const os2res::DialogTemplate kGeneralPage{kPageGeneral, "", 0, 0, 140, 64, WS_CLIPSIBLINGS | WS_SAVEBITS, 0,
                                          kGeneralControls, kWarpSans};
const os2res::DialogTemplate kImportPage{kPageImport, "", 0, 0, 140, 64, WS_CLIPSIBLINGS | WS_SAVEBITS, 0,
                                         kImportControls, kWarpSans};
const os2res::DialogTemplate kImport2Page{kPageImport2, "", 0, 0, 140, 64, WS_CLIPSIBLINGS | WS_SAVEBITS, 0,
                                          kImport2Controls, kWarpSans};

// A template can be loaded by number only if it is listed here, so a new page needs an entry as
// well as its template.
const RESOURCEDEF kResources[] = {os2res::dialogResource(kDemoDialog), os2res::dialogResource(kGeneralPage),
                                  os2res::dialogResource(kImportPage), os2res::dialogResource(kImport2Page)};
// NULLHANDLE is also the module handle given to the dialog calls below, which ties them to this
// table. Objects in one source file are initialised in the order they are defined, so this one has
// to stay below kResources.
const os2res::ModuleResources resources(NULLHANDLE, kResources);

void fillLists(HWND dlg) {
    for (const char *file : {"CONFIG.SYS", "STARTUP.CMD", "README.TXT", "LORQUIN.EXE", "LORQUIN.INI"})
        WinSendDlgItemMsg(dlg, kFiles, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(file));
    // Indexes count from zero in sorted order, not in order of insertion. The list ends up as
    // CONFIG.SYS, LORQUIN.EXE, LORQUIN.INI, README.TXT, STARTUP.CMD, so 2 selects LORQUIN.INI.
    // Selecting before the last insertion could give another row.
    WinSendDlgItemMsg(dlg, kFiles, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
    WinSetDlgItemText(dlg, kNotes, "Extended attributes, descriptions and archives: "
                                   "the multi-line edit wraps its words.");
    for (const char *mask : {"*.txt", "*.cmd", "*.exe", "*.zip"})
        WinSendDlgItemMsg(dlg, kMasks, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(mask));
    // Sorted, the masks are *.cmd, *.exe, *.txt, *.zip, so 1 selects *.exe.
    WinSendDlgItemMsg(dlg, kMasks, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    // The slider stands at 30 in a range from 0 to 100.
    WinSendDlgItemMsg(dlg, kScroll, SBM_SETSCROLLBAR, MPFROMSHORT(30), MPFROM2SHORT(0, 100));
}

void setSpins(HWND dlg) {
    // Each row holds the control id, the highest value and the starting value. The lowest value is
    // 0 for all three.
    const LONG values[][3] = {{kHour, 23, 9}, {kMinutes, 59, 5}, {kSeconds, 59, 42}};
    for (const auto &v : values) {
        // Two digits are the width that the zero padding fills, so hour 9 shows as 09 and minute 5
        // as 05.
        WinSendDlgItemMsg(dlg, v[0], SPBM_SETTEXTLIMIT, MPFROMSHORT(2), nullptr);
        // The upper limit goes first and the lower second. The range is set before the current
        // value, so that the value is set within the range meant for it.
        WinSendDlgItemMsg(dlg, v[0], SPBM_SETLIMITS, MPFROMLONG(v[1]), MPFROMLONG(0));
        WinSendDlgItemMsg(dlg, v[0], SPBM_SETCURRENTVALUE, MPFROMLONG(v[2]), nullptr);
    }
}

// Appends the pages in table order by handing each insertion the id of the page before it. The new
// id then replaces the old one in prev and is used to attach the window and texts.
void fillNotebook(HWND dlg) {
    HWND book = WinWindowFromID(dlg, kBook);
    // A null tab or status means that the page gets no such text. The third page has no tab text
    // because it continues the Import tab.
    struct Page {
        USHORT dialog, style;
        const char *tab, *status;
    } const pages[] = {{kPageGeneral, 0x8140, "~General", nullptr},
                       {kPageImport, 0x8141, "~Import", "Page 1 of 2"},
                       {kPageImport2, 0x0101, nullptr, "Page 2 of 2"},
                       {kPageGeneral, 0x8140, "~Find", nullptr}};
    ULONG prev = 0, importPage = 0;
    for (const Page &p : pages) {
        // prev is 0 only for the first page, which is then inserted with BKA_FIRST. Later pages go
        // in with BKA_NEXT, directly after the page named by prev.
        prev = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(prev),
                                     MPFROM2SHORT(p.style, prev ? BKA_NEXT : BKA_FIRST)));
        // Every pass creates a new window, so the General and Find pages can share one template
        // and still have separate controls. WinDefDlgProc is enough because the pages have no
        // behaviour of their own.
        HWND page = WinLoadDlg(dlg, dlg, WinDefDlgProc, NULLHANDLE, p.dialog, nullptr);
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(prev), MPFROMHWND(page));
        if (p.tab) WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(prev), MPFROMP(p.tab));
        if (p.status) WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(prev), MPFROMP(p.status));
        // Only the first Import page matches, since the second has its own template id, so the
        // notebook opens at page 1 of 2.
        if (p.dialog == kPageImport) importPage = prev;
    }
    // Show the tab with two pages: its status line and page arrows.
    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(importPage), nullptr);
}

// Only the set-up is handled here. OK and Cancel reach WinDefDlgProc, which dismisses the dialog.
MRESULT EXPENTRY demoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            fillLists(hwnd);
            setSpins(hwnd);
            fillNotebook(hwnd);
            WinCheckButton(hwnd, kNoLogo, 1);
            WinCheckButton(hwnd, kByName, 1);
            // TRUE is returned below because of this call: with FALSE the dialog would choose the
            // focus itself.
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kName));
            return MRFROMLONG(TRUE);  // the focus is set
        default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char **argv) {
    // The picture is made only for exactly two arguments, the first being --png. Any other command
    // line runs the dialog interactively.
    const char *png = argc == 3 && std::strcmp(argv[1], "--png") == 0 ? argv[2] : nullptr;
    // The headless desktop has to exist before WinInitialize and any window call.
    if (png && !PmtStartHeadless(760, 600)) return 1;
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    int rc = 0;
    if (png) {
        // Unlike WinDlgBox, this returns as soon as WM_INITDLG has been handled, with no message
        // loop of its own.
        HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, demoProc, NULLHANDLE, kDialog, nullptr);
        WinShowWindow(dlg, TRUE);
        // Painting happens through messages, so they have to be worked off before the screen is
        // saved.
        PmtRunUntilIdle();
        // If the dialog could not be loaded, nothing is saved and the exit code is 1.
        rc = dlg && PmtSavePng(png) ? 0 : 1;
        WinDestroyWindow(dlg);
    } else {
        WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, demoProc, NULLHANDLE, kDialog, nullptr);
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return rc;
}
