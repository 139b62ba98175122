#include "kernel/system_colors.h"

#include <array>

#include "kernel/errors.h"
#include "kernel/paint.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {

constexpr LONG kFirst = SYSCLR_SHADOWHILITEBGND;  // -50
constexpr LONG kLast = SYSCLR_HELPHILITE;         // -10

// The OS/2 Warp 4 scheme, indexed from SYSCLR_SHADOWHILITEBGND up.
constexpr std::array<uint32_t, kLast - kFirst + 1> kWarp4 = {
    0x808080,  // SHADOWHILITEBGND
    0xFFFFFF,  // SHADOWHILITEFGND
    0x808080,  // SHADOWTEXT
    0xFFFFCC,  // ENTRYFIELD: pale yellow
    0x808080,  // MENUDISABLEDTEXT
    0xFFFFFF,  // MENUHILITE
    0x000080,  // MENUHILITEBGND
    0xFFFFFF,  // PAGEBACKGROUND
    0xCCCCCC,  // FIELDBACKGROUND
    0xFFFFFF,  // BUTTONLIGHT
    0xCCCCCC,  // BUTTONMIDDLE
    0x808080,  // BUTTONDARK
    0x000000,  // BUTTONDEFAULT
    0x808080,  // TITLEBOTTOM
    0x808080,  // SHADOW
    0xFFFFFF,  // ICONTEXT
    0xCCCCCC,  // DIALOGBACKGROUND
    0xFFFFFF,  // HILITEFOREGROUND
    0x000080,  // HILITEBACKGROUND
    0xCCCCCC,  // INACTIVETITLETEXTBGND
    0x000080,  // ACTIVETITLETEXTBGND
    0x808080,  // INACTIVETITLETEXT
    0xFFFFFF,  // ACTIVETITLETEXT
    0x000000,  // OUTPUTTEXT
    0x000000,  // WINDOWSTATICTEXT
    0xE0E0E0,  // SCROLLBAR
    0x008080,  // BACKGROUND (desktop)
    0x000080,  // ACTIVETITLE
    0xCCCCCC,  // INACTIVETITLE
    0xCCCCCC,  // MENU
    0xFFFFFF,  // WINDOW
    0x000000,  // WINDOWFRAME
    0x000000,  // MENUTEXT
    0x000000,  // WINDOWTEXT
    0xFFFFFF,  // TITLETEXT
    0xCCCCCC,  // ACTIVEBORDER
    0xCCCCCC,  // INACTIVEBORDER
    0xCCCCCC,  // APPWORKSPACE
    0xFFFFFF,  // HELPBACKGROUND
    0x000080,  // HELPTEXT
    0x008080,  // HELPHILITE
};

// The default colour table of a presentation space, CLR_BACKGROUND (0)
// to CLR_PALEGRAY (15).
constexpr std::array<uint32_t, 16> kIndexColors = {
    0xFFFFFF, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000,
    0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,
};

std::array<uint32_t, kWarp4.size()> &current() {
    static std::array<uint32_t, kWarp4.size()> colors = kWarp4;
    return colors;
}

bool isSystemColor(LONG clr) { return clr >= kFirst && clr <= kLast; }

}  // namespace

uint32_t systemColor(LONG sysclr) { return isSystemColor(sysclr) ? current()[sysclr - kFirst] : 0; }

uint32_t indexColorToRgb(LONG index) {
    if (isSystemColor(index)) return systemColor(index);
    if (index >= 0 && index < static_cast<LONG>(kIndexColors.size())) return kIndexColors[index];
    switch (index) {
        case -2: return 0xFFFFFF;             // CLR_WHITE
        case -1: return 0x000000;             // CLR_BLACK
        case -3: return systemColor(SYSCLR_WINDOWTEXT);  // CLR_DEFAULT
        default: return 0;
    }
}

void resetSystemColors() { current() = kWarp4; }

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

LONG APIENTRY WinQuerySysColor(HWND, LONG clr, LONG) {
    if (!isSystemColor(clr)) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    return static_cast<LONG>(systemColor(clr));
}

BOOL APIENTRY WinSetSysColors(HWND, ULONG flOptions, ULONG flFormat, LONG clrFirst, ULONG cclr, PLONG pclr) {
    constexpr ULONG kReset = 0x0001;       // LCOL_RESET
    constexpr ULONG kIndexRgb = 1;         // LCOLF_INDRGB: (index, RGB) pairs
    constexpr ULONG kConsecutiveRgb = 2;   // LCOLF_CONSECRGB: RGBs from clrFirst on
    if ((flFormat != kIndexRgb && flFormat != kConsecutiveRgb) || (cclr && !pclr)) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return FALSE;
    }
    auto colors = current();
    if (flOptions & kReset) colors = kWarp4;
    if (flFormat == kIndexRgb) {
        for (ULONG i = 0; i + 1 < cclr; i += 2) {
            if (!isSystemColor(pclr[i])) {
                setError(PMERR_PARAMETER_OUT_OF_RANGE);
                return FALSE;
            }
            colors[pclr[i] - kFirst] = static_cast<uint32_t>(pclr[i + 1]) & 0xFFFFFF;
        }
    } else {
        for (ULONG i = 0; i < cclr; ++i) {
            LONG clr = clrFirst + static_cast<LONG>(i);
            if (!isSystemColor(clr)) {
                setError(PMERR_PARAMETER_OUT_OF_RANGE);
                return FALSE;
            }
            colors[clr - kFirst] = static_cast<uint32_t>(pclr[i]) & 0xFFFFFF;
        }
    }
    current() = colors;
    // Every window hears of it, then everything is drawn again.
    for (HWND h : paintOrder(desktopWindow()))
        if (findWindow(h)) WinSendMsg(h, WM_SYSCOLORCHANGE, MPFROMLONG(flOptions), nullptr);
    Window &desktop = desktopWindow();
    invalidate(desktop, Region(desktop.rect()), true);
    flushSyncPaints();
    return TRUE;
}

}  // extern "C"
