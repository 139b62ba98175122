/* Standard dialogs demo: a small window whose buttons open the standard file
   dialog and the standard font dialog and show what was chosen.
   `std-dialogs-demo --png-file FILE` and `--png-font FILE` open one of the
   dialogs on a headless desktop, save its picture and cancel it. */
#define INCL_WIN
#include <os2.h>
#include <os2res.h>
#include <os2test.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Opens the standard file and font dialogs, either from buttons in a small dialog or directly to
// take a picture. openFile and chooseFont prepare the request record and run the dialog; demoProc
// reads the outcome from that record and shows it as text. In picture mode main installs
// saveAndCancel as the idle hook before opening a dialog, and the hook saves the desktop and
// cancels that dialog. pictureSaved carries the hook's success back to main for the exit code.
enum : USHORT { kDialog = 100, kOpenFile = 101, kChooseFont = 102, kResult = 103 };

const os2res::PresParam kWarpSans[] = {{PP_FONTNAMESIZE, 0, "9.WarpSans"}};

const os2res::Control kControls[] = {
    {"#5", "Nothing chosen yet.", kResult, 8, 30, 224, 20, SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK | WS_VISIBLE},
    {"#3", "~Open a file...", kOpenFile, 8, 6, 70, 16,
     BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Font...", kChooseFont, 84, 6, 60, 16, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"#3", "~Close", DID_CANCEL, 150, 6, 60, 16, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};
const os2res::DialogTemplate kDemoDialog{kDialog, "Lorquin: standard dialogs", 20, 20, 240, 60, FS_DLGBORDER,
                                         FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON, kControls, kWarpSans};
const RESOURCEDEF kResources[] = {os2res::dialogResource(kDemoDialog)};
const os2res::ModuleResources resources(NULLHANDLE, kResources);

// The font dialog reads its initial family from this buffer and writes the chosen one back, so the
// next call in the same run starts from the last choice.
char family[FACESIZE] = "System VIO";

// Returns TRUE when the dialog ran, even if the user cancelled it. The caller must still look at
// fd.lReturn before using the file name.
BOOL openFile(HWND owner, FILEDLG &fd) {
    std::memset(&fd, 0, sizeof fd);
    fd.cbSize = sizeof fd;
    fd.fl = FDS_OPEN_DIALOG | FDS_CENTER | FDS_HELPBUTTON;
    return WinFileDlg(HWND_DESKTOP, owner, &fd) != NULLHANDLE;
}

BOOL chooseFont(HWND owner, FONTDLG &fd) {
    std::memset(&fd, 0, sizeof fd);
    fd.cbSize = sizeof fd;
    fd.pszTitle = const_cast<PSZ>("Font");
    fd.pszPreview = const_cast<PSZ>("Lorquin: file_id.diz");
    fd.pszFamilyname = family;
    fd.usFamilyBufLen = sizeof family;
    // FIXED keeps the whole points in the upper 16 bits, so 10 points are stored as 10 * 65536 =
    // 655360.
    fd.fxPointSize = MAKEFIXED(10, 0);
    fd.fl = FNTS_CENTER | FNTS_RESETBUTTON | FNTS_FIXEDWIDTHONLY | FNTS_NOSYNTHESIZEDFONTS | FNTS_HELPBUTTON;
    fd.clrFore = CLR_BLACK;
    fd.clrBack = CLR_WHITE;
    return WinFontDlg(HWND_DESKTOP, owner, &fd) != NULLHANDLE;
}

void showResult(HWND dlg, const std::string &text) { WinSetDlgItemText(dlg, kResult, text.c_str()); }

MRESULT EXPENTRY demoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_COMMAND) return WinDefDlgProc(hwnd, msg, mp1, mp2);
    switch (SHORT1FROMMP(mp1)) {
        case kOpenFile: {
            FILEDLG fd;
            if (openFile(hwnd, fd) && fd.lReturn == DID_OK) showResult(hwnd, std::string("File: ") + fd.szFullFile);
            return nullptr;
        }
        case kChooseFont: {
            FONTDLG fd;
            if (chooseFont(hwnd, fd) && fd.lReturn == DID_OK) {
                char size[16];
                // FIXEDINT drops the fraction, so 12.5 points are shown as 12. A 16-bit whole part
                // takes at most six characters, which fits the buffer.
                std::snprintf(size, sizeof size, "%ld", static_cast<long>(FIXEDINT(fd.fxPointSize)));
                showResult(hwnd, std::string("Font: ") + size + "." + fd.fAttrs.szFacename);
            }
            return nullptr;
        }
        default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// Headless picture: once the dialog has painted and the loop is idle, save
// the desktop and cancel the dialog that has the focus.
const char *pictureFile = nullptr;
// Set only when the picture was written; from then on the hook does nothing and returns FALSE.
bool pictureSaved = false;

BOOL saveAndCancel(void *) {
    if (pictureSaved) return FALSE;
    pictureSaved = PmtSavePng(pictureFile);
    HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    // The cancel is posted, not sent, so the hook returns before the dialog handles it and closes.
    WinPostMsg(active, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    return TRUE;
}

}  // namespace

int main(int argc, char **argv) {
    const bool fileDialog = argc == 3 && std::strcmp(argv[1], "--png-file") == 0;
    const bool fontDialog = argc == 3 && std::strcmp(argv[1], "--png-font") == 0;
    if (fileDialog || fontDialog) {
        pictureFile = argv[2];
        // The headless desktop and the hook are set up before WinInitialize, and thus before a
        // dialog can open.
        if (!PmtStartHeadless(640, 480)) return 1;
        PmtSetIdleHook(saveAndCancel, nullptr);
    }
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    int rc = 0;
    if (fileDialog) {
        FILEDLG fd;
        // Success needs both a dialog that ran and a saved picture. lReturn is not tested, because
        // the hook always ends the dialog with a cancel.
        rc = openFile(HWND_DESKTOP, fd) && pictureSaved ? 0 : 1;
    } else if (fontDialog) {
        FONTDLG fd;
        rc = chooseFont(HWND_DESKTOP, fd) && pictureSaved ? 0 : 1;
    } else {
        WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, demoProc, NULLHANDLE, kDialog, nullptr);
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return rc;
}
