// WC_STATIC: text (with DT_ alignment, word breaks and mnemonics), icons
// (SS_ICON from resources, SS_SYSICON from the system pointers), bitmaps,
// group boxes, rectangles and frames.
#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"
#include "controls/mnemonic.h"
#include "controls/resource_text.h"

namespace os2::controls {

namespace {

// The type is a number in the low six bits, so it is compared with ==, never tested as a flag; the
// DT_ bits and SS_AUTOSIZE lie above it in the same style word.
constexpr ULONG kTypeMask = 0x003F;
// Picks the drawing flags out of the style, so that type and window bits such as WS_VISIBLE never
// reach WinDrawText. DT_LEFT and DT_TOP are zero and need no place here: text without the other
// alignment bits goes left and top.
constexpr ULONG kTextFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_HALFTONE | DT_MNEMONIC | DT_WORDBREAK;

// One per window, made in WM_CREATE and freed in WM_DESTROY. ownsHandle is set only for images
// loaded here from resources; system pointers and handles given by SM_SETHANDLE belong to others
// and must not be destroyed.
struct StaticRecord {
    ULONG handle = 0;  // HPOINTER of an icon, HBITMAP of a bitmap
    bool ownsHandle = false;
};

StaticRecord *recordFor(HWND hwnd) { return recordOf<StaticRecord>(hwnd); }
ULONG type(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & kTypeMask; }

bool showsImage(HWND hwnd) { return type(hwnd) == SS_ICON || type(hwnd) == SS_SYSICON || type(hwnd) == SS_BITMAP; }

// "#123" in a static's text names a resource or system pointer.
void loadHandle(HWND hwnd, StaticRecord &rec, const std::string &text) {
    // Overwrites the handle without freeing the old one, so the record must be empty or released
    // first. Text that names no id leaves the record as it is, and the static then paints only its
    // background.
    const ULONG id = resourceIdFromText(text);
    if (!id) return;
    switch (type(hwnd)) {
        case SS_ICON:
            rec.handle = WinLoadPointer(HWND_DESKTOP, 0, id);
            rec.ownsHandle = rec.handle != 0;
            break;
        // FALSE asks for the shared system pointer instead of a copy, which is why ownsHandle
        // stays false in this case.
        case SS_SYSICON: rec.handle = WinQuerySysPointer(HWND_DESKTOP, static_cast<LONG>(id), FALSE); break;
        case SS_BITMAP: {
            HPS hps = WinGetPS(hwnd);
            // Width and height of 0 keep the bitmap's own size. The presentation space is needed
            // only for the load and goes back at once.
            rec.handle = GpiLoadBitmap(hps, 0, id, 0, 0);
            WinReleasePS(hps);
            rec.ownsHandle = rec.handle != 0;
            break;
        }
        default: break;
    }
}

// SS_BITMAP statics that size themselves take their bitmap's size.
void fitBitmap(HWND hwnd, const StaticRecord &rec) {
    const SIZEL size = bitmapSize(rec.handle);
    // With SWP_SIZE alone the zero position is ignored and the window stays where it is. A bitmap
    // without a usable size leaves the window's size alone too.
    if (size.cx > 0 && size.cy > 0) WinSetWindowPos(hwnd, 0, 0, 0, size.cx, size.cy, SWP_SIZE);
}

// The window type picks the matching destroy call, so it must still be the type the handle was
// loaded under. Clearing the record at the end makes a second call harmless and leaves ownsHandle
// false for whatever handle is stored next.
void releaseHandle(HWND hwnd, StaticRecord &rec) {
    if (rec.ownsHandle) {
        if (type(hwnd) == SS_BITMAP)
            GpiDeleteBitmap(rec.handle);
        else
            WinDestroyPointer(rec.handle);
    }
    rec = StaticRecord{};
}

// Text and background in RGB, from presentation parameters (the static's
// own or inherited from its owners), else the system colours.
struct StaticColors {
    LONG fore, back;
};
StaticColors colorsOf(HWND hwnd) {
    return {presColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWSTATICTEXT),
            presColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND)};
}

// Foreground rectangles and frames: the foreground parameter, else the
// window-frame colour.
LONG frameColorOf(HWND hwnd) { return presColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWFRAME); }

// A group box is transparent where it shares its area with its siblings:
// the controls it frames stay as they are, whichever lies above the other.
// A sibling that covers the whole box is its background and is painted over.
void excludeFramedSiblings(HWND hwnd, HPS hps) {
    // Both positions are relative to the common parent, so subtracting the box's origin gives the
    // box's own coordinates. A box at (10,10) and a 60 by 25 button at (30,20) give the hole
    // (20,10) to (80,35). The clipping affects only drawing that follows, so this has to run
    // before the first fill.
    SWP self;
    WinQueryWindowPos(hwnd, &self);
    HENUM e = WinBeginEnumWindows(WinQueryWindow(hwnd, QW_PARENT));
    while (HWND sibling = WinGetNextWindow(e)) {
        if (sibling == hwnd || !WinIsWindowVisible(sibling)) continue;
        SWP s;
        WinQueryWindowPos(sibling, &s);
        const bool coversBox = s.x <= self.x && s.y <= self.y && s.x + s.cx >= self.x + self.cx &&
                               s.y + s.cy >= self.y + self.cy;
        if (coversBox) continue;
        RECTL r{s.x - self.x, s.y - self.y, s.x + s.cx - self.x, s.y + s.cy - self.y};
        GpiExcludeClipRectangle(hps, &r);
    }
    WinEndEnumWindows(e);
}

// Lines of text, broken at words when DT_WORDBREAK asks, from the top down.
void paintText(HWND hwnd, HPS hps, RECTL area, LONG fore) {
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    // A disabled static is drawn in halftone whatever its style says.
    ULONG flags = (style & kTextFlags) | (WinIsWindowEnabled(hwnd) ? 0 : DT_HALFTONE);
    std::string text = windowText(hwnd);
    if (!(flags & DT_WORDBREAK)) {
        WinDrawText(hps, -1, text.data(), &area, fore, 0, flags);
        return;
    }
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    // Each line is drawn at the top of the rectangle that remains. With vertical centring or
    // bottom alignment left in, every line would be placed within that remainder and the lines
    // would not follow each other evenly.
    flags &= ~(DT_VCENTER | DT_BOTTOM);
    LONG done = 0, total = static_cast<LONG>(text.size());
    RECTL line = area;
    while (done < total && line.yTop > area.yBottom) {
        // With DT_WORDBREAK, WinDrawText draws one line and answers how many characters it used.
        // If 12 of 30 bytes fit, the next call starts at byte 12 with 18 left, one line height
        // lower.
        LONG used = WinDrawText(hps, total - done, text.data() + done, &line, fore, 0, flags);
        // Nothing drawn means no progress, and the loop would never end.
        if (used <= 0) break;
        done += used;
        line.yTop -= fm.lMaxBaselineExt;
    }
}

void paint(HWND hwnd) {
    RECTL all;
    HPS hps = WinBeginPaint(hwnd, 0, nullptr);
    // The colours from colorsOf and frameColorOf are RGB values, so the presentation space has to
    // be in RGB mode before any of them is used.
    useRgb(hps);
    WinQueryWindowRect(hwnd, &all);
    StaticRecord *rec = recordFor(hwnd);
    const StaticColors colors = colorsOf(hwnd);
    switch (type(hwnd)) {
        case SS_TEXT:
            WinFillRect(hps, &all, colors.back);
            paintText(hwnd, hps, all, colors.fore);
            break;
        case SS_ICON:
        case SS_SYSICON:
            WinFillRect(hps, &all, colors.back);
            if (rec && rec->handle) WinDrawPointer(hps, all.xLeft, all.yBottom, rec->handle, DP_NORMAL);
            break;
        case SS_BITMAP:
            WinFillRect(hps, &all, colors.back);
            if (rec && rec->handle) drawBitmapCentred(hps, rec->handle, all, POINTL{0, 0}, false);
            break;
        case SS_GROUPBOX: {
            // Has to come before the fill, which would otherwise wipe out the controls inside the
            // box.
            excludeFramedSiblings(hwnd, hps);
            WinFillRect(hps, &all, colors.back);
            FONTMETRICS fm{};
            GpiQueryFontMetrics(hps, sizeof fm, &fm);
            // The frame's top edge runs through the middle of the title line. In a box 100 high
            // with a line height of 16, the label takes 84 to 100 and the edge lies at 92.
            RECTL frame{all.xLeft, all.yBottom, all.xRight, all.yTop - fm.lMaxBaselineExt / 2};
            drawBevel(hps, frame, Bevel::Sunken, 1);
            // A raised bevel just inside the sunken one makes the line look like a groove.
            drawBevel(hps, inset(frame, 1, 1), Bevel::Raised, 1);
            std::string text = windowText(hwnd);
            RECTL label{all.xLeft + 6, all.yTop - fm.lMaxBaselineExt, all.xRight - 6, all.yTop};
            RECTL extent = label;
            // DT_QUERYEXTENT draws nothing and only shrinks `extent` to the space the text takes,
            // so the gap below can be cut to the title's width.
            WinDrawText(hps, -1, text.data(), &extent, 0, 0, DT_LEFT | DT_TOP | DT_MNEMONIC | DT_QUERYEXTENT);
            // Clears the groove behind the title, with 2 pels to spare on each side. An empty
            // title gets no gap, so its top edge stays unbroken.
            if (!text.empty()) {
                RECTL gap{extent.xLeft - 2, label.yBottom, extent.xRight + 2, label.yTop};
                WinFillRect(hps, &gap, colors.back);
            }
            WinDrawText(hps, -1, text.data(), &label, colors.fore, 0, DT_LEFT | DT_TOP | DT_MNEMONIC);
            break;
        }
        case SS_FGNDRECT: WinFillRect(hps, &all, frameColorOf(hwnd)); break;
        case SS_HALFTONERECT: WinFillRect(hps, &all, SYSCLR_SHADOW); break;
        case SS_BKGNDRECT: WinFillRect(hps, &all, colors.back); break;
        // The three frame types draw only a border one pel wide; their interior is left unpainted.
        case SS_FGNDFRAME: WinDrawBorder(hps, &all, 1, 1, frameColorOf(hwnd), 0, DB_STANDARD); break;
        case SS_HALFTONEFRAME: WinDrawBorder(hps, &all, 1, 1, SYSCLR_SHADOW, 0, DB_STANDARD); break;
        case SS_BKGNDFRAME: WinDrawBorder(hps, &all, 1, 1, colors.back, 0, DB_STANDARD); break;
        default: break;
    }
    WinEndPaint(hps);
}

}  // namespace

MRESULT EXPENTRY staticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    StaticRecord *rec = recordFor(hwnd);
    switch (msg) {
        case WM_CREATE: {
            // `rec` was looked up before this record existed, so creation works through `made`.
            StaticRecord &made = createRecord<StaticRecord>(hwnd);
            auto *cs = static_cast<const CREATESTRUCT *>(PVOIDFROMMP(mp2));
            loadHandle(hwnd, made, cs && cs->pszText ? cs->pszText : "");
            SWP s;
            WinQueryWindowPos(hwnd, &s);
            if (type(hwnd) == SS_ICON || type(hwnd) == SS_SYSICON) {
                // Only an icon created without any size gets the system icon size; a size given by
                // the creator stands. Bitmaps differ: SS_AUTOSIZE makes them take the bitmap's
                // size even over a given one.
                if (s.cx == 0 && s.cy == 0)
                    WinSetWindowPos(hwnd, 0, 0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXICON),
                                    WinQuerySysValue(HWND_DESKTOP, SV_CYICON), SWP_SIZE);
            } else if (type(hwnd) == SS_BITMAP &&
                       ((s.cx == 0 && s.cy == 0) || (WinQueryWindowULong(hwnd, QWL_STYLE) & SS_AUTOSIZE))) {
                fitBitmap(hwnd, made);
            }
            return MRFROMLONG(FALSE);
        }
        case WM_DESTROY:
            // The handle is known only through the record, so it must be released before the
            // record goes.
            if (rec) releaseHandle(hwnd, *rec);
            destroyRecord<StaticRecord>(hwnd);
            return nullptr;
        case WM_PAINT: paint(hwnd); return nullptr;
        case SM_SETHANDLE:
            if (!rec) return nullptr;
            // Frees the old image only if it was loaded here. The release also resets the record,
            // so the new handle counts as the caller's and is not destroyed with the window.
            releaseHandle(hwnd, *rec);
            rec->handle = LONGFROMMP(mp1);
            if (type(hwnd) == SS_BITMAP && (WinQueryWindowULong(hwnd, QWL_STYLE) & SS_AUTOSIZE)) fitBitmap(hwnd, *rec);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMLONG(TRUE);
        case SM_QUERYHANDLE: return MRFROMLONG(rec ? rec->handle : 0);
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_STATIC);
        // A group box lies over the controls it groups, which take the pointer.
        case WM_HITTEST:
            if (type(hwnd) == SS_GROUPBOX) return MRFROMLONG(HT_TRANSPARENT);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_MATCHMNEMONIC:
            if (type(hwnd) != SS_TEXT && type(hwnd) != SS_GROUPBOX) return MRFROMLONG(FALSE);
            // Text drawn without DT_MNEMONIC shows no mnemonic, so it must not answer to one.
            // Group boxes skip this test because their titles are always drawn with the flag.
            if (type(hwnd) == SS_TEXT && !(WinQueryWindowULong(hwnd, QWL_STYLE) & DT_MNEMONIC)) return MRFROMLONG(FALSE);
            return MRFROMLONG(matchesMnemonic(windowText(hwnd), SHORT1FROMMP(mp1)));
        case WM_SETWINDOWPARAMS: {
            // A new "#id" text of an image static names a new image.
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            auto *params = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
            // The default procedure has run by now, so windowText gives the new text. The old
            // image is released first because loadHandle would overwrite its handle; if the new
            // text names no id, the static is left without an image.
            if (rec && params && (params->fsStatus & WPM_TEXT) && showsImage(hwnd)) {
                releaseHandle(hwnd, *rec);
                loadHandle(hwnd, *rec, windowText(hwnd));
            }
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        case WM_PRESPARAMCHANGED: WinInvalidateRect(hwnd, nullptr, FALSE); return nullptr;
        case WM_ENABLE: {
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            // The enabled state decides whether text is halftoned, so a change needs a repaint.
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace os2::controls
