/*
 * Runs the preferences notebook from opening to close. Opening copies the running settings and
 * loads the dialog; its creation fits the book into the frame and loads one page window per row of
 * a table, each page working on a part of that copy. Closing collects the pages into the copy and
 * sends it to the owner window. The Preferences object inside AppData holds the copy, the page
 * handles and the page states, and the windows keep pointers to it, so it must outlive them.
 */
#include "prefs/notebook.h"

#include <cstring>

#include "prefs/form_pages.h"
#include "prefs/unarchiver_page.h"
#include "res/resource_ids.h"
#include "shell/main_messages.h"

namespace {

// Posted by the notebook to itself once its close has returned.
constexpr ULONG WMU_ENDNOTEBOOK = WM_USER + 1;

constexpr USHORT kTabbed = 0x8000;
// A page without BKA_MAJOR has no tab of its own and stands behind the tabbed page before it, as
// the second pages do.
constexpr USHORT kTabPage = kTabbed | BKA_MAJOR | BKA_AUTOPAGESIZE;

// One row per page, in the order of insertion; the row number also indexes prefs.pages and
// prefs.pageStates.
struct PageEntry {
    USHORT dialog;
    const PageForm *form;  // null: the unarchiver page
    USHORT style;
    PCSZ tab;
    PCSZ status;
    // Picks the page's part of the copy; import and unarchiver share one, and so do the two report
    // pages.
    PVOID (*block)(Settings &);
};

const PageEntry kPages[kPreferencePages] = {
    {DLG_PAGE_GENERAL, &kGeneralForm, kTabPage, "~General", nullptr, [](Settings &s) -> PVOID { return &s.general; }},
    {DLG_PAGE_SELECTION, &kSelectionForm, kTabPage, "~Selection", nullptr,
     [](Settings &s) -> PVOID { return &s.selection; }},
    {DLG_PAGE_IMPORT, &kImportForm, kTabPage | BKA_STATUSTEXTON, "~Import", "Page 1 of 2",
     [](Settings &s) -> PVOID { return &s.import; }},
    {DLG_PAGE_UNARCHIVER, nullptr, BKA_AUTOPAGESIZE | BKA_STATUSTEXTON, nullptr, "Page 2 of 2",
     [](Settings &s) -> PVOID { return &s.import; }},
    {DLG_PAGE_REPORT, &kReportForm, kTabPage | BKA_STATUSTEXTON, "~Report", "Page 1 of 2",
     [](Settings &s) -> PVOID { return &s.report; }},
    {DLG_PAGE_REPORT_FORMAT, &kReportFormatForm, BKA_AUTOPAGESIZE | BKA_STATUSTEXTON, nullptr, "Page 2 of 2",
     [](Settings &s) -> PVOID { return &s.report; }},
    {DLG_PAGE_FIND, &kFindForm, kTabPage, "~Find", nullptr, [](Settings &s) -> PVOID { return &s.find; }},
};

// Row numbers in kPages, which closeNotebook relies on: moving a row means changing them too.
constexpr ULONG kImportPage = 2, kUnarchiverPage = 3;
constexpr ULONG kFirstWarpVersion = 40;  // an older OS/2 has no WarpSans
constexpr char kOldPageFont[] = "8.Helv";

Preferences *prefsOf(HWND notebook) { return static_cast<Preferences *>(WinQueryWindowPtr(notebook, QWL_USER)); }

void setTitleFont(HWND notebook) {
    CHAR font[32];
    // The last string before the buffer is the fallback when the user profile has no such entry.
    PrfQueryProfileString(HINI_USERPROFILE, "PM_SystemFonts", "WindowTitles", "9.WarpSans", font, sizeof font);
    WinSetPresParam(WinWindowFromID(notebook, FID_TITLEBAR), PP_FONTNAMESIZE, static_cast<ULONG>(std::strlen(font) + 1), font);
}

void insertPages(HWND notebook, Preferences &prefs) {
    HWND book = WinWindowFromID(notebook, ID_NOTEBOOK);
    ULONG previous = 0;
    for (ULONG i = 0; i < kPreferencePages; ++i) {
        const PageEntry &entry = kPages[i];
        // The id returned for one page is the anchor of the next, which keeps the table's order;
        // the first page has no anchor and goes in by BKA_FIRST.
        const ULONG id = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(previous),
                                               MPFROM2SHORT(entry.style, i == 0 ? BKA_FIRST : BKA_NEXT)));
        PageState &state = prefs.pageStates[i];
        // Set before the dialog loads, since formPageProc uses block and form during WM_INITDLG
        // and keeps the state's address.
        state = PageState{entry.block(prefs.copy), entry.form, 0};
        HWND page = entry.form ? WinLoadDlg(notebook, notebook, formPageProc, NULLHANDLE, entry.dialog, &state)
                               : WinLoadDlg(notebook, notebook, unarchiverPageProc, NULLHANDLE, entry.dialog, &prefs);
        prefs.pages[i] = page;
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(id), MPFROMHWND(page));
        if (entry.tab) WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(entry.tab));
        if (entry.status) WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(id), MPFROMP(entry.status));
        previous = id;
    }
    const GeneralSettings &general = prefs.copy.general;
    // The tabs grow with the font: a character width of 8 and a height of 16 give 9 * 8 + 12 = 84
    // by 32 pixels.
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(9 * general.fontCharWidth + 12, 2 * general.fontHeight),
               MPFROMSHORT(BKA_MAJORTAB));
    // A minor version of 30 puts the old font on each page; 40 leaves the pages their own.
    if (prefs.copy.osMinorVersion < kFirstWarpVersion)
        for (HWND page : prefs.pages)
            WinSetPresParam(page, PP_FONTNAMESIZE, sizeof kOldPageFont, const_cast<char *>(kOldPageFont));
}

// The notebook fills the frame inside its border and below its title bar,
// whatever the title bar's font makes of its height.
void fitNotebook(HWND notebook) {
    RECTL inside;
    WinQueryWindowRect(notebook, &inside);
    // TRUE asks for the client rectangle that belongs to a frame rectangle, not the reverse.
    WinCalcFrameRect(notebook, &inside, TRUE);
    WinSetWindowPos(WinWindowFromID(notebook, ID_NOTEBOOK), NULLHANDLE, inside.xLeft, inside.yBottom,
                    inside.xRight - inside.xLeft, inside.yTop - inside.yBottom, SWP_MOVE | SWP_SIZE);
}

// The title font comes before the fit, because it can change the title bar's height, and the
// window is shown last, with its pages in place.
MRESULT initNotebook(HWND notebook, Preferences *prefs) {
    WinSetWindowPtr(notebook, QWL_USER, prefs);
    setTitleFont(notebook);
    fitNotebook(notebook);
    insertPages(notebook, *prefs);
    WinSetWindowPos(notebook, NULLHANDLE, prefs->copy.ptlPrefs.x, prefs->copy.ptlPrefs.y, 0, 0, SWP_MOVE | SWP_SHOW);
    return 0;
}

// Every page goes into the copy, the unarchiver page's database after the
// import page; the main window takes the copy over. The window itself goes
// once this close has returned.
MRESULT closeNotebook(HWND notebook, Preferences &prefs) {
    SWP place;
    WinQueryWindowPos(notebook, &place);
    prefs.copy.ptlPrefs = {place.x, place.y};
    // The unarchiver page has no form, so its own turn in the loop does nothing; its commit is
    // sent during the import page's turn.
    for (ULONG i = 0; i < kPreferencePages; ++i) {
        if (kPages[i].form) readFormPage(prefs.pages[i]);
        if (i == kImportPage) WinSendMsg(prefs.pages[kUnarchiverPage], WMU_COMMITPAGE, 0, 0);
    }
    // Sent, not posted, so the owner has handled the copy before the window is dismissed.
    WinSendMsg(WinQueryWindow(notebook, QW_OWNER), WMU_APPLYSETTINGS, MPFROMP(&prefs.copy), 0);
    // This hides the dialog but does not destroy it, as it was loaded by WinLoadDlg; the message
    // posted next does that.
    WinDismissDlg(notebook, 0);
    WinPostMsg(notebook, WMU_ENDNOTEBOOK, 0, 0);
    return 0;
}

MRESULT EXPENTRY notebookProc(HWND notebook, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) return initNotebook(notebook, static_cast<Preferences *>(PVOIDFROMMP(mp2)));
    // Null until WM_INITDLG has stored it; earlier messages get the default handling.
    Preferences *prefs = prefsOf(notebook);
    if (prefs && msg == WM_CLOSE) return closeNotebook(notebook, *prefs);
    if (msg == WMU_ENDNOTEBOOK) {
        WinDestroyWindow(notebook);
        return 0;
    }
    return WinDefDlgProc(notebook, msg, mp1, mp2);
}

}  // namespace

HWND openPreferences(HWND hwndMain, AppData *app) {
    if (app->settings.hwndPrefs) return NULLHANDLE;
    Preferences &prefs = app->prefs;
    // Copied before the new handle is stored, so hwndPrefs in the copy is null.
    prefs.copy = app->settings;
    prefs.readOnlyAtOpening = app->settings.general.readOnly;
    app->settings.hwndPrefs =
        WinLoadDlg(HWND_DESKTOP, hwndMain, notebookProc, NULLHANDLE, DLG_PREFERENCES, &prefs);
    return app->settings.hwndPrefs;
}

void closePreferences(AppData *app) {
    const HWND notebook = app->settings.hwndPrefs;
    if (!notebook) return;
    // The send returns after closeNotebook has handed the copy over; the window is then destroyed
    // directly, without waiting for the posted message.
    WinSendMsg(notebook, WM_CLOSE, 0, 0);
    WinDestroyWindow(notebook);
}
