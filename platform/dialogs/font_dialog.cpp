// WinFontDlg: the standard font dialog, laid out as Warp 4's: name, style
// and size combo boxes across the top, the emphasis check boxes and the
// display and printer filters on the left, the sample in the chosen font and
// colours on the right, OK, Apply, Reset, Cancel and Help at the bottom. A
// program's own procedure sees every message first and passes them to
// WinDefFontDlgProc.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "controls/control_paint.h"
#include "dialogs/font_dialog_families.h"
#include "dialogs/std_dialog.h"
#include "os2res.h"

namespace os2::dialogs {

namespace {

constexpr const char *kDefaultSizes = "8 9 10 11 12 14 16 18 20 24 28 36 48 72";
constexpr const char *kDefaultPreview = "abcdABCD";

// The selection bits fall into two groups: these two come from the style list, the emphasis bits
// from the check boxes. Code that replaces one group has to mask and keep the other.
constexpr ULONG kBold = FATTR_SEL_BOLD, kItalic = FATTR_SEL_ITALIC;
constexpr ULONG kEmphasis = FATTR_SEL_OUTLINE | FATTR_SEL_UNDERSCORE | FATTR_SEL_STRIKEOUT;

// Ignores the emphasis bits, so a full selection can be passed.
const char *styleName(ULONG bits) {
    switch (bits & (kBold | kItalic)) {
        case kItalic: return "Italic";
        case kBold: return "Bold";
        case kBold | kItalic: return "Bold Italic";
        default: return "Normal";
    }
}

// Sizes are 16.16 fixed point: 10 << 16 is ten points.
struct Choice {
    std::string family;
    FIXED size = 10 << 16;
    ULONG selection = 0;  // FATTR_SEL_ bits
};

// The dialog's state, found again from its window on each message. The list boxes hold only texts,
// so families and styles must keep the same order as their lists: a selected index is used
// directly as an index into them. The start choice is kept for Reset, while the current one
// follows the controls.
struct FontDialog : DialogState {
    PFONTDLG record = nullptr;
    std::vector<FontFamily> families;
    std::vector<ULONG> styles;  // of the family shown, in list order
    Choice start, now;
    PFNWP sampleBase = nullptr;  // the sample's procedure before the dialog's painting
    // Changing a control in code raises the same notifications as a user's action. While this is
    // set, control() ignores them, so the choice is not overwritten by half-filled lists.
    bool filling = false;        // control changes made by the dialog itself
};

HWND item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }

std::string listText(HWND list, LONG index) {
    // Starts as an empty string, so a query that writes nothing gives an empty text.
    char buf[256] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof buf), MPFROMP(buf));
    return buf;
}

// Negative when nothing is selected; callers test for that before using it as an index.
LONG selected(HWND list) { return LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)); }

void select(HWND list, LONG index) { WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE)); }

void insert(HWND list, const std::string &text) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
}

std::string windowText(HWND hwnd) {
    // One byte more than the length for the terminator. The string is cut afterwards to what was
    // really copied.
    std::string text(static_cast<size_t>(std::max<LONG>(WinQueryWindowTextLength(hwnd), 0)) + 1, '\0');
    WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data());
    text.resize(std::strlen(text.c_str()));
    return text;
}

// "12", "12.5": the size as FIXED; false for anything else or out of range.
bool parseSize(std::string_view text, FIXED &out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: from_chars alone would read "12pt" as 12 and stop there.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 999) return false;
    // 12.5 * 65536 is 819200; the added half rounds to the nearest unit. The upper limit of 999
    // keeps the product well inside 32 bits.
    out = static_cast<FIXED>(value * 65536 + 0.5);
    return true;
}

std::string sizeText(FIXED size) {
    // A size without a fraction prints as "12", others with one decimal as "12.5". A finer
    // fraction is therefore shown rounded.
    if ((size & 0xFFFF) == 0) return std::to_string(size >> 16);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", size / 65536.0);
    return buf;
}

// Fonts are made in whole points.
LONG wholePoints(FIXED size) { return std::max<LONG>((size + 0x8000) >> 16, 1); }

const FontFamily *familyOf(const FontDialog &d, const std::string &name) {
    // Compared without case, since a program may spell the face name its own way. The result
    // points into d.families and is valid until that vector changes.
    for (const FontFamily &f : d.families)
        if (strcasecmp(f.name.c_str(), name.c_str()) == 0) return &f;
    return nullptr;
}

// The styles of the family shown; a style the family lacks becomes its first.
void fillStyles(HWND dlg, FontDialog &d) {
    HWND list = item(dlg, DID_STYLE);
    WinSendMsg(list, LM_DELETEALL, nullptr, nullptr);
    const FontFamily *family = familyOf(d, d.now.family);
    // Reads the family from d.now, so that must be set before the call. An unknown family gets the
    // single style 0, which is listed as Normal.
    d.styles = family ? family->styles : std::vector<ULONG>{0};
    for (ULONG s : d.styles) insert(list, styleName(s));
    auto it = std::find(d.styles.begin(), d.styles.end(), d.now.selection & (kBold | kItalic));
    if (it == d.styles.end()) {
        it = d.styles.begin();
        // Only weight and slant fall back. Bold with underscore, moved to a family that has just
        // Normal, becomes Normal with underscore.
        d.now.selection = (d.now.selection & kEmphasis) | *it;
    }
    // Selecting raises a notification, which is why callers set filling around this function.
    select(list, static_cast<LONG>(it - d.styles.begin()));
}

std::string fontNameSize(const Choice &c) {
    // The PP_FONTNAMESIZE form: points, a dot, the face, then the attributes. Family Helv at 12.5
    // points in bold gives "13.Helv Bold", as the size is rounded to whole points.
    std::string font = std::to_string(wholePoints(c.size)) + "." + c.family;
    if (c.selection & kBold) font += " Bold";
    if (c.selection & kItalic) font += " Italic";
    if (c.selection & FATTR_SEL_OUTLINE) font += " Outline";
    if (c.selection & FATTR_SEL_UNDERSCORE) font += " Underscore";
    if (c.selection & FATTR_SEL_STRIKEOUT) font += " Strikeout";
    return font;
}

void updatePreview(HWND dlg, const FontDialog &d) {
    std::string font = fontNameSize(d.now);
    // Setting the parameter sends WM_PRESPARAMCHANGED to the sample, and that makes it repaint; no
    // separate invalidation is needed. The size passed includes the terminator.
    WinSetPresParam(item(dlg, DID_SAMPLE), PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1), font.data());
}

// The size in the field, and marked in the list when the list has it.
void showSize(HWND dlg, FIXED size) {
    HWND combo = item(dlg, DID_SIZE);
    WinSetWindowText(combo, sizeText(size).c_str());
    LONG count = LONGFROMMR(WinSendMsg(combo, LM_QUERYITEMCOUNT, nullptr, nullptr));
    LONG match = LIT_NONE;
    // Compares sizes, not texts, so an entry "12" matches however the size was written. Without a
    // match the old mark is taken off, as it would point at a size that is not in use.
    for (LONG i = 0; i < count && match == LIT_NONE; ++i)
        if (FIXED s; parseSize(listText(combo, i), s) && s == size) match = i;
    if (match != LIT_NONE)
        select(combo, match);
    else if (LONG was = selected(combo); was >= 0)
        WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(was), MPFROMSHORT(FALSE));
}

// Puts `c` into every control.
void show(HWND dlg, FontDialog &d, const Choice &c) {
    // Set until the controls agree with the choice. The preview is updated once at the end,
    // because control() returns early meanwhile and does not do it.
    d.filling = true;
    d.now = c;
    HWND names = item(dlg, DID_NAME);
    for (size_t i = 0; i < d.families.size(); ++i)
        if (strcasecmp(d.families[i].name.c_str(), c.family.c_str()) == 0) select(names, static_cast<LONG>(i));
    fillStyles(dlg, d);
    showSize(dlg, c.size);
    // The check boxes are read from d.now, not from `c`: fillStyles may have changed the selection
    // to suit the family.
    WinCheckButton(dlg, DID_OUTLINE, (d.now.selection & FATTR_SEL_OUTLINE) != 0);
    WinCheckButton(dlg, DID_UNDERSCORE, (d.now.selection & FATTR_SEL_UNDERSCORE) != 0);
    WinCheckButton(dlg, DID_STRIKEOUT, (d.now.selection & FATTR_SEL_STRIKEOUT) != 0);
    d.filling = false;
    updatePreview(dlg, d);
}

Choice startingChoice(const FontDialog &d) {
    const FONTDLG &r = *d.record;
    Choice c;
    // The program can start the dialog from a FATTRS it already uses, or from a family name and
    // style flags. A missing name stays empty and falls to the first family below.
    if (r.fl & FNTS_INITFROMFATTRS) {
        c.family = r.fAttrs.szFacename;
        c.selection = r.fAttrs.fsSelection;
    } else {
        if (r.pszFamilyname) c.family = r.pszFamilyname;
        c.selection = r.flStyle;
    }
    // Keeps just the bits that some control can show; others in the record do not reach the
    // choice.
    c.selection &= kBold | kItalic | kEmphasis;
    // Zero or a negative size leaves the default of 10 points.
    if (r.fxPointSize > 0) c.size = r.fxPointSize;
    // Takes over the family's own spelling, so later texts and the record carry the name as the
    // list shows it.
    if (const FontFamily *f = familyOf(d, c.family))
        c.family = f->name;
    else if (!d.families.empty())
        c.family = d.families.front().name;
    return c;
}

// The sample paints itself: the preview text in the font of its
// PP_FONTNAMESIZE, in the colours of its colour presentation parameters.
MRESULT EXPENTRY sampleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    FontDialog *d = stateOf<FontDialog>(WinQueryWindow(hwnd, QW_PARENT));
    // The state belongs to the dialog, the sample's parent. If it is not there, the default window
    // procedure takes over so that messages still get an answer.
    PFNWP base = d && d->sampleBase ? d->sampleBase : WinDefWindowProc;
    switch (msg) {
        case WM_PAINT: {
            controls::PaintScope ps(hwnd);
            RECTL r;
            WinQueryWindowRect(hwnd, &r);
            // The background has to be filled first, since the text drawing below does not erase.
            // The system colours apply where no colour parameter is set.
            controls::fillRect(ps.hps(), r, controls::presColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_WINDOW));
            std::string text = windowText(hwnd);
            const LONG ink = controls::presColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
            WinDrawText(ps.hps(), -1, text.data(), &r, ink, 0, DT_CENTER | DT_VCENTER);
            return nullptr;
        }
        // Invalidates, then breaks so that the original procedure sees the change as well.
        case WM_PRESPARAMCHANGED: WinInvalidateRect(hwnd, nullptr, FALSE); break;
        default: break;
    }
    return base(hwnd, msg, mp1, mp2);
}

void initialise(HWND dlg, FontDialog &d) {
    const FONTDLG &r = *d.record;
    // A screen presentation space supplied by the program is borrowed and not released; one
    // obtained here is given back as soon as the families are read.
    HPS hps = r.hpsScreen ? r.hpsScreen : WinGetPS(dlg);
    d.families = fontFamilies(hps, r.fl);
    if (!r.hpsScreen) WinReleasePS(hps);
    HWND names = item(dlg, DID_NAME);
    // Appended in vector order, which keeps list index and family index equal.
    for (const FontFamily &f : d.families) insert(names, f.name);
    HWND sizes = item(dlg, DID_SIZE);
    std::string list = r.pszPtSizeList ? r.pszPtSizeList : kDefaultSizes;
    // Cuts the list at spaces: "8 9 10" gives the pieces at 0, 2 and 4. Two spaces in a row give
    // an empty piece, which parseSize refuses, so bad entries are skipped without ending the loop.
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        // Written back through sizeText, so the list shows one form for each size: "012" becomes
        // "12".
        if (FIXED s; parseSize(list.substr(at, end - at), s)) insert(sizes, sizeText(s));
        at = end + 1;
    }
    WinCheckButton(dlg, DID_DISPLAY_FILTER, !(r.flFlags & FNTF_NOVIEWSCREENFONTS));
    // A program's own template may have no sample window; the rest of the dialog works without it.
    if (HWND sample = item(dlg, DID_SAMPLE)) {
        WinSetWindowText(sample, r.pszPreview ? r.pszPreview : kDefaultPreview);
        LONG fore = r.clrFore, back = r.clrBack;
        // Equal colours, as in a record left at zero, would make the text invisible, so black on
        // white is used instead.
        if (fore == back) fore = CLR_BLACK, back = CLR_WHITE;
        WinSetPresParam(sample, PP_FOREGROUNDCOLORINDEX, sizeof fore, &fore);
        WinSetPresParam(sample, PP_BACKGROUNDCOLORINDEX, sizeof back, &back);
        d.sampleBase = WinSubclassWindow(sample, sampleProc);
    }
    // Needs the families to match the name, and show() needs the filled lists, so both come last.
    d.start = startingChoice(d);
    show(dlg, d, d.start);
}

// Takes a typed size; false (with a beep) when it is no size.
bool takeTypedSize(HWND dlg, FontDialog &d) {
    // The field can hold text that control() passed over because it was no size, while d.now.size
    // still has the last good one. Reading the field again before OK or Apply keeps that older
    // size from being taken silently.
    if (FIXED s; parseSize(windowText(item(dlg, DID_SIZE)), s)) {
        d.now.size = s;
        return true;
    }
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    WinSetFocus(HWND_DESKTOP, item(dlg, DID_SIZE));
    return false;
}

// The choice into the record, as OK and Apply leave it.
void fillRecord(FontDialog &d) {
    FONTDLG &r = *d.record;
    // Read before the structure is cleared below; a record without a code page gets 850.
    const USHORT codePage = r.fAttrs.usCodePage ? r.fAttrs.usCodePage : 850;
    const USHORT selection = static_cast<USHORT>(d.now.selection);
    const FONTMETRICS m = fontMetricsAt(d.now.family, selection, wholePoints(d.now.size));
    // Clears every field not set below, lMatch among them, so that a match number for the previous
    // font does not stay with the new name.
    std::memset(&r.fAttrs, 0, sizeof r.fAttrs);
    r.fAttrs.usRecordLength = sizeof(FATTRS);
    r.fAttrs.fsSelection = selection;
    // snprintf cuts a long name to the array and still terminates it.
    std::snprintf(r.fAttrs.szFacename, sizeof r.fAttrs.szFacename, "%s", d.now.family.c_str());
    r.fAttrs.usCodePage = codePage;
    r.fAttrs.lMaxBaselineExt = m.lMaxBaselineExt;
    r.fAttrs.lAveCharWidth = m.lAveCharWidth;
    r.fAttrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
    // The record keeps the exact size, although the metrics above were taken at whole points.
    r.fxPointSize = d.now.size;
    // In tenths of a point: 12.5 is 819200, times 10 and shifted by 16 gives 125.
    r.sNominalPointSize = static_cast<SHORT>((d.now.size * 10LL) >> 16);
    r.lEmHeight = m.lEmHeight;
    r.lXHeight = m.lXHeight;
    r.lExternalLeading = m.lExternalLeading;
    r.flStyle = d.now.selection;
    r.usWeight = (d.now.selection & kBold) ? FWEIGHT_BOLD : FWEIGHT_NORMAL;
    r.usWidth = FWIDTH_NORMAL;
    // Other flags the program set here are kept; only the printer and screen marks are rewritten.
    r.flFlags = (r.flFlags & ~(FNTF_PRINTERFONTSELECTED)) | FNTF_SCREENFONTSELECTED;
    // The name buffer is both input and output. Its length counts the terminator, and with a
    // length of zero it is left alone.
    if (r.pszFamilyname && r.usFamilyBufLen > 0)
        std::snprintf(r.pszFamilyname, r.usFamilyBufLen, "%s", d.now.family.c_str());
}

// The message goes to the dialog itself, so a program's procedure sees it first. It is sent, not
// posted, because the structure lives on this stack frame and is gone after the return.
void styleChanged(HWND dlg, ULONG before, ULONG after) {
    auto weight = [](ULONG s) -> USHORT { return (s & kBold) ? FWEIGHT_BOLD : FWEIGHT_NORMAL; };
    STYLECHANGE change{};
    change.usWeight = weight(after);
    change.usWeightOld = weight(before);
    change.usWidth = change.usWidthOld = FWIDTH_NORMAL;
    change.flStyle = after;
    change.flStyleOld = before;
    // The masks tell the receiver which style bits the two values speak for.
    change.flStyleMask = change.flStyleMaskOld = kBold | kItalic | kEmphasis;
    WinSendMsg(dlg, FNTM_STYLECHANGED, MPFROMP(&change), nullptr);
}

void control(HWND dlg, FontDialog &d, USHORT id, USHORT code) {
    if (d.filling) return;
    // In the cases below, a return means nothing changed and a break means the preview has to
    // follow. The old selection is kept because a new family can change the style too, not only
    // the style controls.
    const ULONG styleBefore = d.now.selection;
    switch (id) {
        case DID_NAME: {
            if (code != CBN_LBSELECT) return;
            LONG i = selected(item(dlg, DID_NAME));
            if (i < 0 || static_cast<size_t>(i) >= d.families.size()) return;
            d.now.family = d.families[static_cast<size_t>(i)].name;
            // Emptying and refilling the style list would otherwise come back here as the user's
            // choice.
            d.filling = true;
            fillStyles(dlg, d);
            d.filling = false;
            // Sent once the styles fit the new family. If the family lacked the old style,
            // FNTM_STYLECHANGED follows from the end of this function. The name pointer is meant
            // for use during the call, as the string changes with the next choice.
            WinSendMsg(dlg, FNTM_FACENAMECHANGED, MPFROMP(d.now.family.c_str()), nullptr);
            break;
        }
        case DID_STYLE: {
            if (code != CBN_LBSELECT) return;
            LONG i = selected(item(dlg, DID_STYLE));
            if (i < 0 || static_cast<size_t>(i) >= d.styles.size()) return;
            // Replaces weight and slant and keeps the emphasis from the check boxes.
            d.now.selection = (d.now.selection & kEmphasis) | d.styles[static_cast<size_t>(i)];
            break;
        }
        case DID_SIZE: {
            // Picks from the list arrive as field changes too.
            if (code != CBN_EFCHANGE) return;
            std::string text = windowText(item(dlg, DID_SIZE));
            FIXED s;
            // Unfinished text is passed over, and so is the same size in another spelling, "12.0"
            // for "12", so no message repeats it. Typing 12 goes through 1, which is a valid size
            // and is announced as well.
            if (!parseSize(text, s) || s == d.now.size) return;
            d.now.size = s;
            WinSendMsg(dlg, FNTM_POINTSIZECHANGED, MPFROMP(text.c_str()), MPFROMLONG(s));
            break;
        }
        case DID_OUTLINE:
        case DID_UNDERSCORE:
        case DID_STRIKEOUT: {
            if (code != BN_CLICKED) return;
            ULONG bit = id == DID_OUTLINE ? FATTR_SEL_OUTLINE : id == DID_UNDERSCORE ? FATTR_SEL_UNDERSCORE : FATTR_SEL_STRIKEOUT;
            // An automatic check box has already switched itself when the click arrives, so the
            // state read is the new one and the bit just follows it.
            d.now.selection = WinQueryButtonCheckstate(dlg, id) ? d.now.selection | bit : d.now.selection & ~bit;
            break;
        }
        default: return;
    }
    // Compares old and new instead of trusting the case taken: picking the style already in use
    // sends nothing.
    if (d.now.selection != styleBefore) styleChanged(dlg, styleBefore, d.now.selection);
    updatePreview(dlg, d);
}

ULONG templateStyle(const FONTDLG &r) { return FS_DLGBORDER | ((r.fl & FNTS_CENTER) ? FS_SCREENALIGN : 0); }

// Dialog units; the combo boxes' heights include their dropped lists.
constexpr LONG kDialogCx = 300, kDialogCy = 134;

std::vector<os2res::Control> controlsFor(const FONTDLG &r) {
    constexpr ULONG kText = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC | WS_VISIBLE | WS_GROUP;
    constexpr ULONG kCombo = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
    constexpr ULONG kCheck = BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP;
    constexpr ULONG kPush = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
    constexpr ULONG kBox = SS_GROUPBOX | WS_VISIBLE | WS_GROUP;
    // y grows upwards: the name list spans 18 to 106 with its dropped part, and its label sits
    // above at 108.
    std::vector<os2res::Control> c = {
        {"#5", "~Name:", DID_NAME_PREFIX, 6, 108, 150, 8, kText},
        {"#2", "", DID_NAME, 6, 18, 150, 88, CBS_DROPDOWNLIST | kCombo},
        {"#5", "St~yle:", DID_STYLE_PREFIX, 162, 108, 80, 8, kText},
        {"#2", "", DID_STYLE, 162, 56, 80, 50, CBS_DROPDOWNLIST | kCombo},
        {"#5", "~Size:", DID_SIZE_PREFIX, 248, 108, 46, 8, kText},
        {"#2", "", DID_SIZE, 248, 18, 46, 88, CBS_DROPDOWN | kCombo},
        {"#3", "~Outline", DID_OUTLINE, 12, 70, 84, 10, kCheck | WS_GROUP},
        {"#3", "~Underscore", DID_UNDERSCORE, 12, 58, 84, 10, kCheck},
        {"#3", "S~trikeout", DID_STRIKEOUT, 12, 46, 84, 10, kCheck},
        // Group boxes follow what they frame: they lie below it.
        {"#5", "Emphasis", DID_EMPHASIS_GROUPBOX, 6, 40, 96, 48, kBox},
        {"#3", "~Display", DID_DISPLAY_FILTER, 8, 26, 46, 10, kCheck | WS_GROUP},
        {"#3", "~Printer", DID_PRINTER_FILTER, 56, 26, 46, 10, (kCheck | WS_DISABLED) & ~WS_TABSTOP},
        {"#5", "", DID_SAMPLE, 114, 31, 174, 47, SS_TEXT | DT_CENTER | DT_VCENTER | WS_VISIBLE},
        {"#5", "Sample", DID_SAMPLE_GROUPBOX, 108, 26, 186, 62, kBox},
    };
    // The buttons in a row from the left, only those the flags ask for.
    struct Button {
        const char *text;
        USHORT id;
        ULONG style;
        bool wanted;
    };
    // One row for each possible button in display order; OK and Cancel do not depend on flags.
    const Button buttons[] = {
        {"~OK", DID_OK_BUTTON, kPush | BS_DEFAULT | WS_GROUP, true},
        {"~Apply", DID_APPLY_BUTTON, kPush, (r.fl & FNTS_APPLYBUTTON) != 0},
        {"~Reset", DID_RESET_BUTTON, kPush, (r.fl & FNTS_RESETBUTTON) != 0},
        {"Cancel", DID_CANCEL_BUTTON, kPush, true},
        {"Help", DID_HELP_BUTTON, kPush | BS_HELP | BS_NOPOINTERFOCUS, (r.fl & FNTS_HELPBUTTON) != 0},
    };
    // Skipped buttons leave no gap. With all five, the left edges are 6, 60, 114, 168 and 222, and
    // the last ends at 272, within the dialog's 300 units.
    LONG x = 6;
    for (const Button &b : buttons) {
        if (!b.wanted) continue;
        c.push_back({"#3", b.text, b.id, x, 4, 50, 14, b.style});
        x += 54;
    }
    return c;
}

}  // namespace

}  // namespace os2::dialogs

using namespace os2::dialogs;

extern "C" {

MRESULT APIENTRY WinDefFontDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            auto *record = static_cast<PFONTDLG>(PVOIDFROMMP(mp2));
            // Without a record there is nothing to show or fill in, so the message goes to the
            // default dialog procedure.
            if (!record) break;
            if (FontDialog *d = openState<FontDialog>(hwnd, record)) initialise(hwnd, *d);
            // FALSE tells PM that the focus was not moved, so it sets the initial focus itself.
            return MRFROMLONG(FALSE);
        }
        case WM_CONTROL:
            // The control's id is in the low word of mp1 and the notification code in the high
            // word.
            if (FontDialog *d = stateOf<FontDialog>(hwnd)) control(hwnd, *d, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
            return nullptr;
        case WM_COMMAND: {
            FontDialog *d = stateOf<FontDialog>(hwnd);
            if (!d) break;
            switch (SHORT1FROMMP(mp1)) {
                case DID_OK:
                    // With a bad size the dialog stays open and the record is untouched; the focus
                    // is already back in the size field.
                    if (!takeTypedSize(hwnd, *d)) return nullptr;
                    fillRecord(*d);
                    d->record->lReturn = DID_OK;
                    WinDismissDlg(hwnd, DID_OK);
                    return nullptr;
                case DID_CANCEL:
                    // The choice is not written, but what an earlier Apply put into the record
                    // stays there.
                    d->record->lReturn = DID_CANCEL;
                    WinDismissDlg(hwnd, DID_CANCEL);
                    return nullptr;
                case DID_APPLY_BUTTON:
                    // Fills the record and leaves the dialog open; lReturn is not set, since the
                    // dialog has not ended.
                    if (takeTypedSize(hwnd, *d)) fillRecord(*d);
                    return nullptr;
                // Goes back to the choice made at opening, not to the one last applied.
                case DID_RESET_BUTTON: show(hwnd, *d, d->start); return nullptr;
                default: return nullptr;
            }
        }
        case WM_DESTROY:
            // Gives the sample its own procedure back, so that its remaining messages no longer
            // depend on the dialog's state. The message then goes on to the default procedure.
            if (FontDialog *d = stateOf<FontDialog>(hwnd); d && d->sampleBase) WinSubclassWindow(item(hwnd, DID_SAMPLE), d->sampleBase);
            break;
        default: break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

HWND APIENTRY WinFontDlg(HWND hwndP, HWND hwndO, PFONTDLG pfntd) {
    // The null test comes first, since the size can be read only from an existing record.
    if (!pfntd || pfntd->cbSize < FONTDLG_TOOLKIT_SIZE) return failedDialog(pfntd, FNTS_ERR_INVALID_PARM);
    // The two filters exclude each other; together they would leave no font to list.
    if ((pfntd->fl & FNTS_FIXEDWIDTHONLY) && (pfntd->fl & FNTS_PROPORTIONALONLY))
        return failedDialog(pfntd, FNTS_ERR_INVALID_PARM);
    // A program's own procedure has to pass WM_INITDLG on to WinDefFontDlgProc, which opens the
    // state there. Without it the later control and command messages find no state and change
    // nothing.
    PFNWP proc = pfntd->pfnDlgProc ? pfntd->pfnDlgProc : WinDefFontDlgProc;
    // Reset before the window exists, so a record used for a second dialog does not carry the old
    // result.
    pfntd->lReturn = 0;
    pfntd->lSRC = FNTS_SUCCESSFUL;
    HWND dlg;
    if (pfntd->fl & FNTS_CUSTOM) {
        // The record travels as the creation data and arrives as mp2 of WM_INITDLG; the built-in
        // template below passes it the same way.
        dlg = WinLoadDlg(hwndP, hwndO, proc, pfntd->hMod, pfntd->usDlgId, pfntd);
    } else {
        std::vector<os2res::Control> controls = controlsFor(*pfntd);
        os2res::DialogTemplate t{DID_FONT_DIALOG,
                                 pfntd->pszTitle ? pfntd->pszTitle : "Font",
                                 pfntd->x,
                                 pfntd->y,
                                 kDialogCx,
                                 kDialogCy,
                                 templateStyle(*pfntd),
                                 FCF_TITLEBAR | FCF_SYSMENU,
                                 controls};
        dlg = WinCreateDlg(hwndP, hwndO, proc, &t, pfntd);
    }
    if (!dlg) return failedDialog(pfntd, FNTS_ERR_DIALOG_LOAD_ERROR);
    return runDialog(dlg, hwndP, *pfntd, (pfntd->fl & FNTS_CENTER) != 0, (pfntd->fl & FNTS_MODELESS) != 0);
}

}  // extern "C"
