/* Examples launcher: a list of the platform's examples; Enter, a double
   click or Start runs the chosen one beside the launcher. Programs are
   named relative to the current folder, which `make run` sets to the
   examples' build folder. */
#define INCL_WIN
#include <os2.h>
#include <os2res.h>

#include <cstring>
#include <iterator>

namespace {

// Shows a dialog with a list of programs and starts the one whose row is selected. main runs
// launcherProc as a modal dialog; WM_INITDLG fills the list from kExamples, and both LN_ENTER from
// the list and the kStart command lead to startChosen. The row number doubles as the index into
// kExamples, so the two must stay in the same order. Other commands go to WinDefDlgProc, which
// dismisses the dialog, after which main cleans up.
enum : USHORT { kDialog = 100, kList = 101, kStart = 102, kLabel = 103 };

struct Example {
    const char *title;
    const char *program;
};
const Example kExamples[] = {
    {"Hello: painting, pointer and keys", "hello\\hello"},
    {"Frames, menus, dialogs and message boxes", "frames-demo\\frames-demo"},
    {"Standard controls", "controls\\controls-demo"},
    {"Standard file and font dialogs", "std-dialogs\\std-dialogs-demo"},
    {"Drawing: fonts, areas, bitmaps, pointers", "gpi-demo\\gpi-demo"},
    {"ORVELD: status bars and 3D group boxes", "orveld-gallery\\orveld-gallery"},
};

const os2res::PresParam kWarpSans[] = {{PP_FONTNAMESIZE, 0, "9.WarpSans"}};
const os2res::Control kControls[] = {
    {"#5", "~Examples:", kLabel, 6, 126, 200, 8, SS_TEXT | DT_LEFT | DT_MNEMONIC | WS_VISIBLE},
    {"#7", "", kList, 6, 26, 208, 98, WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Start", kStart, 6, 4, 50, 16, BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {"#3", "Close", DID_CANCEL, 62, 4, 50, 16, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};
const os2res::DialogTemplate kLauncher{kDialog, "Lorquin platform examples", 40, 40, 220, 140, FS_DLGBORDER,
                                       FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON | FCF_MINBUTTON, kControls,
                                       kWarpSans};
const RESOURCEDEF kResources[] = {os2res::dialogResource(kLauncher)};
// The NULLHANDLE module here and the id in kLauncher have to agree with the module and id that
// main passes to WinDlgBox.
const os2res::ModuleResources resources(NULLHANDLE, kResources);

void startChosen(HWND dlg) {
    SHORT i = SHORT1FROMMR(WinSendDlgItemMsg(dlg, kList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
    // With no row selected the list answers LIT_NONE, which is -1 as a SHORT, so the first test
    // catches it. With six examples, rows 0 to 5 pass.
    if (i < 0 || i >= static_cast<SHORT>(std::size(kExamples))) return;
    PROGDETAILS details;
    // The fields not set below stay zero, so the program gets no startup folder or environment of
    // its own from here.
    std::memset(&details, 0, sizeof details);
    details.Length = sizeof details;
    details.progt.progc = PROG_DEFAULT;
    details.pszTitle = const_cast<PSZ>(kExamples[i].title);
    details.pszExecutable = const_cast<PSZ>(kExamples[i].program);
    if (WinStartApp(NULLHANDLE, &details, nullptr, nullptr, 0) == NULLHANDLE)
        WinMessageBox(HWND_DESKTOP, dlg, "The example could not be started. Run the launcher from the examples' "
                      "build folder, as make run does.", "Lorquin platform examples", 0,
                      MB_OK | MB_ERROR | MB_MOVEABLE);
}

MRESULT EXPENTRY launcherProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            // LIT_END appends each title, which makes row n stand for kExamples[n].
            for (const Example &e : kExamples)
                WinSendDlgItemMsg(hwnd, kList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(e.title));
            // Rows count from 0, so 2 preselects the third entry, and Start has a choice to act on
            // at once.
            WinSendDlgItemMsg(hwnd, kList, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kList));
            // TRUE tells the dialog manager that the focus has been set here; with FALSE it would
            // choose the focus control itself.
            return MRFROMLONG(TRUE);
        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == kList && SHORT2FROMMP(mp1) == LN_ENTER) startChosen(hwnd);
            return nullptr;
        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == kStart) {
                startChosen(hwnd);
                return nullptr;
            }
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
        default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main() {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, launcherProc, NULLHANDLE, kDialog, nullptr);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
