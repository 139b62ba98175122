// WinFontDlg: the standard font dialog, laid out as Warp 4's: name, style
// and size lists, display and printer filters, emphasis check boxes, a
// sample in the chosen font, OK, Cancel, Reset and Help. A program's own
// procedure sees every message first and passes them to WinDefFontDlgProc.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dialogs/font_dialog_families.h"
#include "os2res.h"

namespace os2::dialogs {

namespace {

// The list of sizes beside the typed size; not one of the standard ids.
constexpr USHORT kSizeList = 320;
constexpr const char *kDefaultSizes = "8 9 10 11 12 14 18 24";
constexpr const char *kDefaultPreview = "abcdABCD";

enum StyleBits : ULONG { kBold = FATTR_SEL_BOLD, kItalic = FATTR_SEL_ITALIC };
struct StyleName {
    const char *name;
    ULONG bits;
};
constexpr StyleName kStyles[] = {{"Normal", 0}, {"Italic", kItalic}, {"Bold", kBold}, {"Bold Italic", kBold | kItalic}};

constexpr ULONG kEmphasis = FATTR_SEL_OUTLINE | FATTR_SEL_UNDERSCORE | FATTR_SEL_STRIKEOUT;

struct Choice {
    std::string family;
    FIXED size = 10 << 16;
    ULONG selection = 0;  // FATTR_SEL_ bits
};

struct FontDialog {
    PFONTDLG record = nullptr;
    std::vector<FontFamily> families;
    Choice start, now;
    bool filling = false;  // list changes made by the dialog itself
};

std::map<HWND, FontDialog> open;

FontDialog *stateOf(HWND hwnd) {
    auto it = open.find(hwnd);
    return it == open.end() ? nullptr : &it->second;
}

HWND item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }

std::string listText(HWND list, LONG index) {
    char buf[256] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof buf), MPFROMP(buf));
    return buf;
}

LONG selected(HWND list) { return LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)); }

void select(HWND list, LONG index) { WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE)); }

void insert(HWND list, const std::string &text) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
}

// "12", "12.5": the size as FIXED; false for anything else or out of range.
bool parseSize(std::string_view text, FIXED &out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 999) return false;
    out = static_cast<FIXED>(value * 65536 + 0.5);
    return true;
}

std::string sizeText(FIXED size) {
    if ((size & 0xFFFF) == 0) return std::to_string(size >> 16);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", size / 65536.0);
    return buf;
}

const FontFamily *familyOf(const FontDialog &d, const std::string &name) {
    for (const FontFamily &f : d.families)
        if (strcasecmp(f.name.c_str(), name.c_str()) == 0) return &f;
    return nullptr;
}

void fillStyles(HWND dlg, FontDialog &d) {
    HWND list = item(dlg, DID_STYLE);
    WinSendMsg(list, LM_DELETEALL, nullptr, nullptr);
    // Every family offers the four styles: bold and italic come from the
    // family's own faces through fontconfig, whatever GpiQueryFonts lists.
    const ULONG want = d.now.selection & (kBold | kItalic);
    for (size_t i = 0; i < std::size(kStyles); ++i) {
        insert(list, kStyles[i].name);
        if (kStyles[i].bits == want) select(list, static_cast<LONG>(i));
    }
}

void updatePreview(HWND dlg, const FontDialog &d) {
    std::string font = std::to_string(std::max<FIXED>(d.now.size >> 16, 1)) + "." + d.now.family;
    if (d.now.selection & kBold) font += " Bold";
    if (d.now.selection & kItalic) font += " Italic";
    if (d.now.selection & FATTR_SEL_OUTLINE) font += " Outline";
    if (d.now.selection & FATTR_SEL_UNDERSCORE) font += " Underscore";
    if (d.now.selection & FATTR_SEL_STRIKEOUT) font += " Strikeout";
    WinSetPresParam(item(dlg, DID_SAMPLE), PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1), font.data());
}

// Puts `c` into every control.
void show(HWND dlg, FontDialog &d, const Choice &c) {
    d.filling = true;
    d.now = c;
    HWND names = item(dlg, DID_NAME);
    for (size_t i = 0; i < d.families.size(); ++i)
        if (strcasecmp(d.families[i].name.c_str(), c.family.c_str()) == 0) select(names, static_cast<LONG>(i));
    fillStyles(dlg, d);
    WinSetWindowText(item(dlg, DID_SIZE), sizeText(c.size).c_str());
    HWND sizes = item(dlg, kSizeList);
    LONG count = LONGFROMMR(WinSendMsg(sizes, LM_QUERYITEMCOUNT, nullptr, nullptr));
    select(sizes, LIT_NONE);
    for (LONG i = 0; i < count; ++i)
        if (FIXED s; parseSize(listText(sizes, i), s) && s == c.size) select(sizes, i);
    WinCheckButton(dlg, DID_OUTLINE, (c.selection & FATTR_SEL_OUTLINE) != 0);
    WinCheckButton(dlg, DID_UNDERSCORE, (c.selection & FATTR_SEL_UNDERSCORE) != 0);
    WinCheckButton(dlg, DID_STRIKEOUT, (c.selection & FATTR_SEL_STRIKEOUT) != 0);
    d.filling = false;
    updatePreview(dlg, d);
}

Choice startingChoice(const FontDialog &d) {
    const FONTDLG &r = *d.record;
    Choice c;
    if (r.fl & FNTS_INITFROMFATTRS) {
        c.family = r.fAttrs.szFacename;
        c.selection = r.fAttrs.fsSelection;
    } else {
        if (r.pszFamilyname) c.family = r.pszFamilyname;
        c.selection = r.flStyle;
    }
    c.selection &= kBold | kItalic | kEmphasis;
    if (r.fxPointSize > 0) c.size = r.fxPointSize;
    if (const FontFamily *f = familyOf(d, c.family))
        c.family = f->name;
    else if (!d.families.empty())
        c.family = d.families.front().name;
    return c;
}

void initialise(HWND dlg, FontDialog &d) {
    const FONTDLG &r = *d.record;
    HPS hps = r.hpsScreen ? r.hpsScreen : WinGetPS(dlg);
    d.families = fontFamilies(hps, r.fl);
    if (!r.hpsScreen) WinReleasePS(hps);
    HWND names = item(dlg, DID_NAME);
    for (const FontFamily &f : d.families) insert(names, f.name);
    HWND sizes = item(dlg, kSizeList);
    std::string list = r.pszPtSizeList ? r.pszPtSizeList : kDefaultSizes;
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        if (FIXED s; parseSize(list.substr(at, end - at), s)) insert(sizes, sizeText(s));
        at = end + 1;
    }
    WinCheckButton(dlg, DID_DISPLAY_FILTER, !(r.flFlags & FNTF_NOVIEWSCREENFONTS));
    WinSetWindowText(item(dlg, DID_SAMPLE), r.pszPreview ? r.pszPreview : kDefaultPreview);
    LONG fore = r.clrFore, back = r.clrBack;
    if (fore == back) fore = CLR_BLACK, back = CLR_WHITE;
    WinSetPresParam(item(dlg, DID_SAMPLE), PP_FOREGROUNDCOLORINDEX, sizeof fore, &fore);
    WinSetPresParam(item(dlg, DID_SAMPLE), PP_BACKGROUNDCOLORINDEX, sizeof back, &back);
    d.start = startingChoice(d);
    show(dlg, d, d.start);
}

// Takes a typed size; false (with a beep) when it is no size.
bool takeTypedSize(HWND dlg, FontDialog &d) {
    char buf[32] = "";
    WinQueryWindowText(item(dlg, DID_SIZE), sizeof buf, buf);
    if (FIXED s; parseSize(buf, s)) {
        d.now.size = s;
        return true;
    }
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    WinSetFocus(HWND_DESKTOP, item(dlg, DID_SIZE));
    return false;
}

void answer(HWND dlg, FontDialog &d) {
    FONTDLG &r = *d.record;
    std::memset(&r.fAttrs, 0, sizeof r.fAttrs);
    r.fAttrs.usRecordLength = sizeof(FATTRS);
    r.fAttrs.fsSelection = static_cast<USHORT>(d.now.selection);
    std::snprintf(r.fAttrs.szFacename, sizeof r.fAttrs.szFacename, "%s", d.now.family.c_str());
    r.fAttrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
    r.fxPointSize = d.now.size;
    r.sNominalPointSize = static_cast<SHORT>((d.now.size * 10LL) >> 16);
    r.flStyle = d.now.selection;
    r.usWeight = (d.now.selection & kBold) ? FWEIGHT_BOLD : FWEIGHT_NORMAL;
    r.usWidth = FWIDTH_NORMAL;
    r.flFlags = (r.flFlags & ~(FNTF_PRINTERFONTSELECTED)) | FNTF_SCREENFONTSELECTED;
    if (r.pszFamilyname && r.usFamilyBufLen > 0)
        std::snprintf(r.pszFamilyname, r.usFamilyBufLen, "%s", d.now.family.c_str());
    r.lReturn = DID_OK;
    WinDismissDlg(dlg, DID_OK);
}

void control(HWND dlg, FontDialog &d, USHORT id, USHORT code) {
    if (d.filling) return;
    switch (id) {
        case DID_NAME:
            if (code != LN_SELECT) return;
            if (LONG i = selected(item(dlg, DID_NAME)); i >= 0 && static_cast<size_t>(i) < d.families.size()) {
                d.now.family = d.families[static_cast<size_t>(i)].name;
                d.filling = true;
                fillStyles(dlg, d);
                d.filling = false;
            }
            break;
        case DID_STYLE:
            if (code != LN_SELECT) return;
            if (LONG i = selected(item(dlg, DID_STYLE)); i >= 0) {
                std::string name = listText(item(dlg, DID_STYLE), i);
                for (const StyleName &s : kStyles)
                    if (name == s.name) d.now.selection = (d.now.selection & ~(kBold | kItalic)) | s.bits;
            }
            break;
        case kSizeList:
            if (code != LN_SELECT) return;
            if (FIXED s; parseSize(listText(item(dlg, kSizeList), selected(item(dlg, kSizeList))), s)) {
                d.now.size = s;
                d.filling = true;
                WinSetWindowText(item(dlg, DID_SIZE), sizeText(s).c_str());
                d.filling = false;
            }
            break;
        case DID_SIZE:
            if (code != EN_CHANGE) return;
            {
                char buf[32] = "";
                WinQueryWindowText(item(dlg, DID_SIZE), sizeof buf, buf);
                if (FIXED s; parseSize(buf, s)) d.now.size = s;
            }
            break;
        case DID_OUTLINE:
        case DID_UNDERSCORE:
        case DID_STRIKEOUT: {
            if (code != BN_CLICKED) return;
            ULONG bit = id == DID_OUTLINE ? FATTR_SEL_OUTLINE : id == DID_UNDERSCORE ? FATTR_SEL_UNDERSCORE : FATTR_SEL_STRIKEOUT;
            d.now.selection = WinQueryButtonCheckstate(dlg, id) ? d.now.selection | bit : d.now.selection & ~bit;
            break;
        }
        default: return;
    }
    updatePreview(dlg, d);
}

ULONG templateStyle(const FONTDLG &r) { return FS_DLGBORDER | ((r.fl & FNTS_CENTER) ? FS_SCREENALIGN : 0); }

std::vector<os2res::Control> controlsFor(const FONTDLG &r) {
    constexpr ULONG kText = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC | WS_VISIBLE;
    constexpr ULONG kList = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
    constexpr ULONG kCheck = BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP;
    constexpr ULONG kPush = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
    std::vector<os2res::Control> c = {
        {"#5", "~Name:", DID_NAME_PREFIX, 6, 168, 120, 8, kText | WS_GROUP},
        {"#7", "", DID_NAME, 6, 96, 130, 72, kList},
        {"#5", "St~yle:", DID_STYLE_PREFIX, 142, 168, 80, 8, kText | WS_GROUP},
        {"#7", "", DID_STYLE, 142, 122, 82, 46, kList},
        {"#5", "~Size:", DID_SIZE_PREFIX, 230, 168, 60, 8, kText | WS_GROUP},
        {"#6", "", DID_SIZE, 232, 156, 58, 9, ES_MARGIN | ES_LEFT | ES_AUTOSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
        {"#7", "", kSizeList, 230, 96, 62, 58, kList},
        {"#3", "~Display", DID_DISPLAY_FILTER, 142, 108, 82, 10, kCheck | WS_GROUP},
        {"#3", "~Printer", DID_PRINTER_FILTER, 142, 96, 82, 10, (kCheck | WS_DISABLED) & ~WS_TABSTOP},
        {"#3", "~Outline", DID_OUTLINE, 14, 66, 80, 10, kCheck | WS_GROUP},
        {"#3", "~Underscore", DID_UNDERSCORE, 104, 66, 80, 10, kCheck},
        {"#3", "S~trikeout", DID_STRIKEOUT, 196, 66, 80, 10, kCheck},
        // Group boxes follow what they frame: they lie below it.
        {"#5", "Emphasis", DID_EMPHASIS_GROUPBOX, 6, 60, 286, 32, SS_GROUPBOX | WS_VISIBLE | WS_GROUP},
        {"#5", "", DID_SAMPLE, 12, 28, 274, 20, SS_TEXT | DT_CENTER | DT_VCENTER | WS_VISIBLE},
        {"#5", "Sample", DID_SAMPLE_GROUPBOX, 6, 24, 286, 34, SS_GROUPBOX | WS_VISIBLE | WS_GROUP},
        {"#3", "~OK", DID_OK, 6, 4, 50, 14, kPush | BS_DEFAULT | WS_GROUP},
        {"#3", "Cancel", DID_CANCEL, 60, 4, 50, 14, kPush},
    };
    LONG x = 114;
    if (r.fl & FNTS_RESETBUTTON) {
        c.push_back({"#3", "~Reset", DID_RESET_BUTTON, x, 4, 50, 14, kPush});
        x += 54;
    }
    if (r.fl & FNTS_HELPBUTTON) c.push_back({"#3", "Help", DID_HELP_BUTTON, x, 4, 50, 14, kPush | BS_HELP | BS_NOPOINTERFOCUS});
    return c;
}

HWND failed(PFONTDLG r, LONG code) {
    if (r) {
        r->lReturn = 0;
        r->lSRC = code;
    }
    return NULLHANDLE;
}

}  // namespace

}  // namespace os2::dialogs

using namespace os2::dialogs;

extern "C" {

MRESULT APIENTRY WinDefFontDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            auto *record = static_cast<PFONTDLG>(PVOIDFROMMP(mp2));
            if (!record) break;
            FontDialog &d = open[hwnd];
            d.record = record;
            WinSetWindowPtr(hwnd, QWL_USER, record);
            initialise(hwnd, d);
            return MRFROMLONG(FALSE);
        }
        case WM_CONTROL:
            if (FontDialog *d = stateOf(hwnd)) control(hwnd, *d, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
            return nullptr;
        case WM_COMMAND: {
            FontDialog *d = stateOf(hwnd);
            if (!d) break;
            switch (SHORT1FROMMP(mp1)) {
                case DID_OK:
                    if (takeTypedSize(hwnd, *d)) answer(hwnd, *d);
                    return nullptr;
                case DID_CANCEL:
                    d->record->lReturn = DID_CANCEL;
                    WinDismissDlg(hwnd, DID_CANCEL);
                    return nullptr;
                case DID_RESET_BUTTON: show(hwnd, *d, d->start); return nullptr;
                default: return nullptr;
            }
        }
        case WM_DESTROY: open.erase(hwnd); break;
        default: break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

HWND APIENTRY WinFontDlg(HWND hwndP, HWND hwndO, PFONTDLG pfntd) {
    if (!pfntd || pfntd->cbSize < FONTDLG_TOOLKIT_SIZE) return failed(pfntd, FNTS_ERR_INVALID_PARM);
    if ((pfntd->fl & FNTS_FIXEDWIDTHONLY) && (pfntd->fl & FNTS_PROPORTIONALONLY))
        return failed(pfntd, FNTS_ERR_INVALID_PARM);
    PFNWP proc = pfntd->pfnDlgProc ? pfntd->pfnDlgProc : WinDefFontDlgProc;
    pfntd->lReturn = 0;
    pfntd->lSRC = FNTS_SUCCESSFUL;
    HWND dlg;
    if (pfntd->fl & FNTS_CUSTOM) {
        dlg = WinLoadDlg(hwndP, hwndO, proc, pfntd->hMod, pfntd->usDlgId, pfntd);
    } else {
        std::vector<os2res::Control> controls = controlsFor(*pfntd);
        os2res::DialogTemplate t{DID_FONT_DIALOG,
                                 pfntd->pszTitle ? pfntd->pszTitle : "Font",
                                 pfntd->x,
                                 pfntd->y,
                                 298,
                                 192,
                                 templateStyle(*pfntd),
                                 FCF_TITLEBAR | FCF_SYSMENU,
                                 controls};
        dlg = WinCreateDlg(hwndP, hwndO, proc, &t, pfntd);
    }
    if (!dlg) return failed(pfntd, FNTS_ERR_DIALOG_LOAD_ERROR);
    if (pfntd->fl & FNTS_CENTER) {
        SWP s, parent;
        WinQueryWindowPos(dlg, &s);
        WinQueryWindowPos(hwndP ? hwndP : HWND_DESKTOP, &parent);
        WinSetWindowPos(dlg, 0, (parent.cx - s.cx) / 2, (parent.cy - s.cy) / 2, 0, 0, SWP_MOVE);
    }
    if (pfntd->fl & FNTS_MODELESS) {
        WinShowWindow(dlg, TRUE);
        return dlg;
    }
    ULONG result = WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    pfntd->lReturn = static_cast<LONG>(result);
    return static_cast<HWND>(TRUE);
}

}  // extern "C"
