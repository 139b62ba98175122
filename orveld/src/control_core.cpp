// ControlData's life, colours, window parameters, focus refusal and the
// invalidation scheme shared by StatusBar and 3DGroupBox.
#include "control_core.h"

#include <cstring>

namespace orveld {

// Keeps the per-window record behind both control classes and does the work they share.
// createControl allocates the record, attaches it to the window word, copies the text and measures
// the font, then loads the colours; destroyControl undoes this. Text and colour messages update
// the record, and the invalidate functions mark it dirty and request a paint. The drawing helpers
// work on cd->hps, which must hold the presentation space of the operation under way, in RGB mode
// wherever fillWindow is used.
PVOID allocBlock(ULONG cb) {
    PVOID p = nullptr;
    if (DosAllocMem(&p, cb, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR) return nullptr;
    return p;
}

void freeBlock(PVOID p) {
    if (p) DosFreeMem(p);
}

ControlData *controlData(HWND hwnd) { return static_cast<ControlData *>(WinQueryWindowPtr(hwnd, kRecordWord)); }

PCSZ textOf(const ControlData *cd) { return cd->text ? cd->text : ""; }
// rect starts at (0, 0), so its right and top edges are the width and height.
LONG windowCx(const ControlData *cd) { return cd->rect.xRight; }
LONG windowCy(const ControlData *cd) { return cd->rect.yTop; }

namespace {

// A NUL-terminated copy of cch bytes in its own block, or null.
PSZ copyText(PCSZ source, ULONG cch) {
    // The extra byte holds the NUL and gives even an empty text a block of its own, so null means
    // only that the allocation failed. setText relies on this.
    auto *copy = static_cast<PSZ>(allocBlock(cch + 1));
    if (!copy) return nullptr;
    // source may be null when cch is 0, as setText passes it, so the copy is skipped.
    if (cch) std::memcpy(copy, source, cch);
    copy[cch] = 0;
    return copy;
}

// Ties one colour field of the record to the two presentation parameters that can set it and the
// system colour used otherwise. Loading and change detection read the same entries, so they cannot
// disagree.
struct ColorSource {
    LONG ControlData::*field;
    ULONG rgbId;
    ULONG indexId;
    LONG sysColor;
};

constexpr ColorSource kLight{&ControlData::clrLight, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX,
                             SYSCLR_BUTTONLIGHT};
constexpr ColorSource kDark{&ControlData::clrDark, PP_BORDERCOLOR, PP_BORDERCOLORINDEX, SYSCLR_BUTTONDARK};
constexpr ColorSource kText{&ControlData::clrText, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX,
                            SYSCLR_WINDOWSTATICTEXT};
constexpr ColorSource kTitleBack{&ControlData::clrTitleBack, PP_ACTIVETEXTBGNDCOLOR, PP_ACTIVETEXTBGNDCOLORINDEX,
                                 SYSCLR_ACTIVETITLETEXTBGND};
constexpr ColorSource kTitleText{&ControlData::clrTitleText, PP_ACTIVETEXTFGNDCOLOR, PP_ACTIVETEXTFGNDCOLORINDEX,
                                 SYSCLR_ACTIVETITLETEXT};

void load(HWND hwnd, ControlData *cd, const ColorSource &c) {
    cd->*c.field = queryColor(hwnd, c.rgbId, c.indexId, c.sysColor);
}

// The background falls back to the window colour of its setting, or to
// the button colour once a presentation parameter of it came and went.
void loadBackground(HWND hwnd, ControlData *cd, LONG sysColor) {
    cd->clrBack = queryColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, sysColor);
}

bool isOneOf(ULONG attribute, const ColorSource &c) { return attribute == c.rgbId || attribute == c.indexId; }

}  // namespace

LONG queryColor(HWND hwnd, ULONG rgbId, ULONG indexId, LONG sysColor) {
    ULONG found = 0;
    LONG value = 0;
    // QPF_ID2COLORINDEX turns an indexed colour into RGB, so either form of the parameter yields a
    // value fit for fillWindow. QPF_NOINHERIT ignores the owner's settings. A result of 0 means
    // neither is set, and the system colour is used.
    if (WinQueryPresParam(hwnd, rgbId, indexId, &found, sizeof value, &value,
                          QPF_NOINHERIT | QPF_ID2COLORINDEX | QPF_PURERGBCOLOR))
        return value;
    return WinQuerySysColor(HWND_DESKTOP, sysColor, 0);
}

void queryFontMetrics(ControlData *cd) {
    FONTMETRICS fm{};
    // Needs a presentation space in cd->hps. On failure the earlier metrics stay as they were.
    if (!GpiQueryFontMetrics(cd->hps, sizeof fm, &fm)) return;
    cd->lineHeight = fm.lMaxBaselineExt;
    cd->descender = fm.lMaxDescender;
}

void initControlData(HWND hwnd, ControlData *cd, const CREATESTRUCT *cs) {
    WinSetWindowPtr(hwnd, kRecordWord, cd);
    cd->id = static_cast<USHORT>(cs->id);
    cd->hwndOwner = cs->hwndOwner;
    cd->hwndParent = cs->hwndParent;
    cd->style = cs->flStyle;
    PCSZ text = cs->pszText ? cs->pszText : "";
    cd->text = copyText(text, static_cast<ULONG>(std::strlen(text)));
    cd->inDialog = (WinQueryWindowUShort(cd->hwndParent, QWS_FLAGS) & FF_DIALOGBOX) != 0;
    // The creation position and size, so a control that is never moved
    // still paints at its real size.
    cd->x = cs->x;
    cd->y = cs->y;
    cd->rect = RECTL{0, 0, cs->cx, cs->cy};
    // There is no paint under way at creation, so a presentation space is borrowed just to measure
    // the font, and hps goes back to null so that no stale handle remains.
    cd->hps = WinGetPS(hwnd);
    queryFontMetrics(cd);
    WinReleasePS(cd->hps);
    cd->hps = NULLHANDLE;
}

void loadColors(HWND hwnd, ControlData *cd) {
    load(hwnd, cd, kLight);
    load(hwnd, cd, kDark);
    loadBackground(hwnd, cd, cd->inDialog ? SYSCLR_DIALOGBACKGROUND : SYSCLR_WINDOW);
    load(hwnd, cd, kText);
    // Only a framed group box gets the title colours; for other controls these fields are not
    // loaded here.
    if (cd->kind == kindGroupBox3D && !(cd->style & GBS_LINE)) {
        load(hwnd, cd, kTitleBack);
        load(hwnd, cd, kTitleText);
    }
}

// TRUE is returned only for a font change, and the metrics have not been read again by then. For a
// colour attribute the matching field is reloaded and the result is FALSE; other attributes change
// nothing.
BOOL presParamChanged(HWND hwnd, ControlData *cd, ULONG attribute) {
    if (attribute == PP_FONTNAMESIZE) return TRUE;
    if (attribute == PP_BACKGROUNDCOLOR || attribute == PP_BACKGROUNDCOLORINDEX) {
        loadBackground(hwnd, cd, SYSCLR_BUTTONMIDDLE);
        return FALSE;
    }
    for (const ColorSource *c : {&kLight, &kDark, &kText, &kTitleBack, &kTitleText})
        if (isOneOf(attribute, *c)) load(hwnd, cd, *c);
    return FALSE;
}

BOOL setText(HWND hwnd, ControlData *cd, const WNDPARAMS *wp) {
    if (!wp || !(wp->fsStatus & WPM_TEXT)) return TRUE;
    // Line starts and the mnemonic point into this block, so they are invalid once it is freed,
    // until the text is laid out again. If the new copy fails, text stays null and textOf gives an
    // empty string.
    freeBlock(cd->text);
    cd->text = nullptr;
    ULONG cch = wp->pszText ? wp->cchText : 0;
    cd->text = copyText(wp->pszText, cch);
    return cd->text != nullptr;
}

BOOL queryParams(const ControlData *cd, WNDPARAMS *wp) {
    PCSZ text = textOf(cd);
    ULONG length = static_cast<ULONG>(std::strlen(text));
    // The text goes first, so a caller asking for both gets its buffer
    // size honoured before cchText is overwritten with the length.
    if ((wp->fsStatus & WPM_TEXT) && wp->pszText && wp->cchText > 0) {
        // One byte is kept for the NUL: a text of 10 bytes and a cchText of 5 copy 4 bytes. The
        // cchText > 0 test above keeps the subtraction from wrapping around.
        ULONG n = length < wp->cchText - 1 ? length : wp->cchText - 1;
        std::memcpy(wp->pszText, text, n);
        wp->pszText[n] = 0;
    }
    if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = length;
    if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = 0;
    if (wp->fsStatus & WPM_PRESPARAMS) wp->pPresParams = nullptr;
    if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
    if (wp->fsStatus & WPM_CTLDATA) wp->pCtlData = nullptr;
    return TRUE;
}

void drawDisabledOverlay(ControlData *cd) {
    // The halftone pattern makes fillWindow cover only part of the pixels, so the picture shows
    // through. The default pattern must come back, or later fills would be patterned too.
    GpiSetPattern(cd->hps, PATSYM_HALFTONE);
    fillWindow(cd, cd->clrBack);
    GpiSetPattern(cd->hps, PATSYM_DEFAULT);
}

MRESULT refuseFocus(HWND hwnd, ControlData *cd, BOOL gaining) {
    if (gaining) {
        HWND next = WinQueryWindow(hwnd, QW_NEXT);
        // The last sibling has no next window, so the focus goes to the parent instead.
        WinSetFocus(HWND_DESKTOP, next ? next : cd->hwndParent);
    } else if (cd->mouseState) {
        // Losing the focus in the middle of a click abandons the button tracking. The capture is
        // released only if this window holds it, so another window's capture is left alone.
        cd->mouseState = 0;
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        invalidateControl(hwnd, cd, FALSE);
    }
    return nullptr;
}

void invalidateControl(HWND hwnd, ControlData *cd, BOOL innerOnly) {
    // A hidden window is not marked dirty here, unlike in invalidateAll.
    if (!WinIsWindowShowing(hwnd)) return;
    cd->dirty = TRUE;
    if (!innerOnly) {
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    // Leaves out the outer bevel; a depth of 0 counts as 1. A 300 by 24 control of depth 2
    // invalidates (2, 2) to (298, 22).
    LONG d = cd->style & 7 ? cd->style & 7 : 1;
    RECTL inner{d, d, windowCx(cd) - d, windowCy(cd) - d};
    WinInvalidateRect(hwnd, &inner, FALSE);
}

void invalidateAll(HWND hwnd, ControlData *cd) {
    cd->dirty = TRUE;
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

BOOL matchMnemonic(const ControlData *cd, ULONG ch) {
    if (!(cd->style & DT_MNEMONIC) || !cd->mnemonic) return FALSE;
    auto fold = [](ULONG c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    // Only A to Z are folded, so 'C' and 'c' match. The UCHAR cast keeps bytes above 127 from
    // turning into huge values through sign extension.
    return fold(static_cast<UCHAR>(*cd->mnemonic)) == fold(ch);
}

void useRgbColors(ControlData *cd) { GpiCreateLogColorTable(cd->hps, 0, LCOLF_RGB, 0, 0, nullptr); }

void fillWindow(ControlData *cd, LONG color) {
    POINTL origin{0, 0};
    POINTL corner{windowCx(cd), windowCy(cd)};
    GpiSetColor(cd->hps, color);
    GpiMove(cd->hps, &origin);
    GpiBox(cd->hps, DRO_FILL, &corner, 0, 0);
}

void repaintThroughParent(HWND hwnd, ControlData *cd) {
    // Cleared before the parent is invalidated, so the flag is already down when the parent's
    // repaint reaches this control.
    cd->dirty = FALSE;
    // In the parent's coordinates: a 300 by 24 control at (16, 528) gives (16, 528) to (316, 552).
    RECTL under{cd->x, cd->y, cd->x + windowCx(cd), cd->y + windowCy(cd)};
    WinInvalidateRect(cd->hwndParent, &under, TRUE);
    WinEndPaint(cd->hps);
    cd->hps = NULLHANDLE;
}

ControlData *createControl(HWND hwnd, ControlKind kind, const CREATESTRUCT *cs) {
    auto *cd = static_cast<ControlData *>(allocBlock(sizeof(ControlData)));
    if (!cd) return nullptr;
    *cd = ControlData{};
    cd->kind = kind;
    cd->mnemonicLine = -1;
    // Must come before loadColors, which reads the style and inDialog set here, and after kind,
    // which loadColors tests too.
    initControlData(hwnd, cd, cs);
    loadColors(hwnd, cd);
    return cd;
}

MRESULT destroyControl(HWND hwnd, ControlData *cd) {
    if (!cd) return nullptr;
    freeBlock(cd->lines);
    freeBlock(cd->text);
    // The window word is cleared before the record is freed, so controlData cannot return a
    // dangling pointer.
    WinSetWindowPtr(hwnd, kRecordWord, nullptr);
    freeBlock(cd);
    return nullptr;
}

MRESULT sysColorChanged(HWND hwnd, ControlData *cd) {
    loadColors(hwnd, cd);
    invalidateControl(hwnd, cd, FALSE);
    return nullptr;
}

MRESULT enableChanged(HWND hwnd, ControlData *cd) {
    invalidateControl(hwnd, cd, FALSE);
    return nullptr;
}

MRESULT queryWindowParams(ControlData *cd, MPARAM mp1) {
    auto *wp = static_cast<WNDPARAMS *>(PVOIDFROMMP(mp1));
    if (!wp) return MRFROMLONG(FALSE);
    return MRFROMLONG(queryParams(cd, wp));
}

}  // namespace orveld
