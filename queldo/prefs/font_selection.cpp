/*
 * Translates between the stored font string and the fields of the system's font dialog. chooseFont
 * parses the string to preset the dialog and, after OK, builds a new string from the dialog's
 * answer over the old one. Both directions go through FATTR_SEL bits, so the two word tables must
 * hold the same words, though their order differs.
 */
#include "prefs/font_selection.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Emphasis {
    PCSZ word;
    ULONG bit;
};

// In the order a string is read.
constexpr Emphasis kReadOrder[] = {{"Italic", FATTR_SEL_ITALIC},
                                   {"Bold", FATTR_SEL_BOLD},
                                   {"Underscore", FATTR_SEL_UNDERSCORE},
                                   {"Outline", FATTR_SEL_OUTLINE},
                                   {"Strikeout", FATTR_SEL_STRIKEOUT}};
// In the order a string is written.
constexpr Emphasis kWriteOrder[] = {{"Bold", FATTR_SEL_BOLD},
                                    {"Italic", FATTR_SEL_ITALIC},
                                    {"Outline", FATTR_SEL_OUTLINE},
                                    {"Underscore", FATTR_SEL_UNDERSCORE},
                                    {"Strikeout", FATTR_SEL_STRIKEOUT}};

// The controls the program leaves out of the dialog: the filters and the
// emphasis boxes other than bold and italic, which the style list gives.
constexpr USHORT kHiddenControls[] = {DID_DISPLAY_FILTER, DID_PRINTER_FILTER, DID_OUTLINE,
                                      DID_UNDERSCORE,     DID_STRIKEOUT,      DID_EMPHASIS_GROUPBOX};

MRESULT EXPENTRY fontDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG)
        for (USHORT id : kHiddenControls) WinShowWindow(WinWindowFromID(hwnd, id), FALSE);
    // WM_INITDLG is passed on too, so the default procedure still does its own set-up.
    return WinDefFontDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace

FontChoice parseFontString(PCSZ font) {
    FontChoice choice{};
    PCSZ at = font;
    // Non-digits before the dot are skipped. For "12.Courier" the size goes 1, then 12; a string
    // without a dot is used up here and leaves the family empty.
    for (; *at && *at != '.'; ++at)
        if (*at >= '0' && *at <= '9') choice.points = static_cast<USHORT>(choice.points * 10 + (*at - '0'));
    std::string family;
    while (*at) {
        while (*at == ' ' || *at == '.') ++at;
        if (!*at) break;
        bool emphasis = false;
        for (const Emphasis &e : kReadOrder) {
            const size_t length = std::strlen(e.word);
            if (std::strncmp(at, e.word, length) == 0) {
                choice.style |= e.bit;
                at += length;
                emphasis = true;
                break;
            }
        }
        if (emphasis) continue;
        // A word runs to the next space, so a dot inside it stays while leading dots are skipped.
        // "5.System VIO" gives "System", then "System VIO".
        const size_t length = std::strcspn(at, " ");
        if (!family.empty()) family += ' ';
        family.append(at, length);
        at += length;
    }
    // Leaves room for the NUL in the family buffer; a cut just after a word would leave a trailing
    // space, which the next step removes.
    family.resize(std::min<size_t>(family.size(), kFamilySize - 1));
    while (!family.empty() && family.back() == ' ') family.pop_back();
    std::memcpy(choice.family, family.c_str(), family.size() + 1);
    return choice;
}

void buildFontString(CHAR (&font)[kTextSize], PCSZ face, ULONG selection, FIXED pointSize) {
    // A FIXED holds the whole points in its upper 16 bits: 655360 / 65536 gives 10, and a fraction
    // of a point is dropped.
    std::string text = std::to_string(static_cast<SHORT>(pointSize / 65536)) + "." + face;
    for (const Emphasis &e : kWriteOrder)
        if (selection & e.bit) text += std::string(" ") + e.word;
    std::snprintf(font, sizeof font, "%s", text.c_str());
}

BOOL chooseFont(HWND owner, CHAR (&font)[kTextSize]) {
    FontChoice start = parseFontString(font);
    FONTDLG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.hpsScreen = WinGetPS(owner);
    dialog.pszTitle = const_cast<PSZ>("Lorquin Font");
    dialog.pszPreview = const_cast<PSZ>("Lorquin");
    dialog.pfnDlgProc = fontDialogProc;
    // The dialog works on this buffer itself, so start must live until WinFontDlg has returned.
    dialog.pszFamilyname = start.family;
    dialog.usFamilyBufLen = kFamilySize;
    dialog.fxPointSize = static_cast<FIXED>(start.points) * 65536;
    dialog.fl = FNTS_CENTER | FNTS_RESETBUTTON | FNTS_FIXEDWIDTHONLY | FNTS_NOSYNTHESIZEDFONTS;
    dialog.flStyle = start.style;
    dialog.clrFore = CLR_BLACK;
    dialog.clrBack = CLR_WHITE;
    const HWND shown = WinFontDlg(HWND_DESKTOP, owner, &dialog);
    // Released before the result is tested, so cancelling or a failure gives the presentation
    // space back too.
    WinReleasePS(dialog.hpsScreen);
    if (!shown || dialog.lReturn != DID_OK) return FALSE;
    buildFontString(font, dialog.fAttrs.szFacename, dialog.fAttrs.fsSelection, dialog.fxPointSize);
    return TRUE;
}
