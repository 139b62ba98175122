/*
 * Keeps one table of system values for the whole process, filled from fixed defaults on first use,
 * and answers queries from it. The screen sizes are the exception: they are computed from the
 * desktop surface at each query. Setting a value writes the table and then tells the desktop's
 * direct children. The exported calls set an error for a bad index, while systemValue just answers
 * 0.
 */
#include "kernel/system_values.h"

#include <array>

#include "kernel/desktop.h"
#include "kernel/errors.h"
#include "kernel/window_tree.h"
#include "os2.h"

namespace os2::kernel {

namespace {

// The array starts zeroed, so a value not named here reads as 0.
std::array<LONG, SV_CSYSVALUES> defaults() {
    std::array<LONG, SV_CSYSVALUES> v{};
    v[SV_DBLCLKTIME] = 500;
    v[SV_CXDBLCLK] = 4;
    v[SV_CYDBLCLK] = 4;
    v[SV_CXSIZEBORDER] = 4;
    v[SV_CYSIZEBORDER] = 4;
    v[SV_ALARM] = 1;
    v[SV_CURSORRATE] = 530;
    v[SV_FIRSTSCROLLRATE] = 400;
    v[SV_SCROLLRATE] = 50;
    v[SV_WARNINGFREQ] = 1000;
    v[SV_NOTEFREQ] = 2000;
    v[SV_ERRORFREQ] = 500;
    v[SV_WARNINGDURATION] = 50;
    v[SV_NOTEDURATION] = 50;
    v[SV_ERRORDURATION] = 50;
    v[SV_CXVSCROLL] = 16;
    v[SV_CYHSCROLL] = 16;
    v[SV_CYVSCROLLARROW] = 16;
    v[SV_CXHSCROLLARROW] = 16;
    v[SV_CXBORDER] = 1;
    v[SV_CYBORDER] = 1;
    v[SV_CXDLGFRAME] = 3;
    v[SV_CYDLGFRAME] = 3;
    v[SV_CYTITLEBAR] = 21;
    v[SV_CYVSLIDER] = 16;
    v[SV_CXHSLIDER] = 16;
    v[SV_CXMINMAXBUTTON] = 21;
    v[SV_CYMINMAXBUTTON] = 21;
    v[SV_CYMENU] = 20;
    v[SV_CXICON] = 32;
    v[SV_CYICON] = 32;
    v[SV_CXPOINTER] = 32;
    v[SV_CYPOINTER] = 32;
    v[SV_CMOUSEBUTTONS] = 3;
    v[SV_CTIMERS] = TID_USERMAX;
    v[SV_MOUSEPRESENT] = 1;
    v[SV_CXALIGN] = 8;
    v[SV_CYALIGN] = 8;
    v[SV_CXMOTIONSTART] = 5;
    v[SV_CYMOTIONSTART] = 5;
    return v;
}

std::array<LONG, SV_CSYSVALUES> &values() {
    static std::array<LONG, SV_CSYSVALUES> v = defaults();
    return v;
}

// These are the ids systemValue computes itself, so a number stored in their slots would never be
// read back.
bool derived(LONG id) {
    return id == SV_CXSCREEN || id == SV_CYSCREEN || id == SV_CXFULLSCREEN || id == SV_CYFULLSCREEN;
}

}  // namespace

LONG systemValue(LONG id) {
    if (id < 0 || id >= SV_CSYSVALUES) return 0;
    const Surface &s = desktopSurface();
    switch (id) {
        case SV_CXSCREEN:
        case SV_CXFULLSCREEN: return s.width();
        case SV_CYSCREEN: return s.height();
        // The title bar is taken off the height: a surface 768 high with the default 21 gives 747.
        // A changed SV_CYTITLEBAR counts at once.
        case SV_CYFULLSCREEN: return s.height() - values()[SV_CYTITLEBAR];
        default: return values()[id];
    }
}

void resetSystemValues() { values() = defaults(); }

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

LONG APIENTRY WinQuerySysValue(HWND, LONG iSysValue) {
    if (iSysValue < 0 || iSysValue >= SV_CSYSVALUES) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    return systemValue(iSysValue);
}

BOOL APIENTRY WinSetSysValue(HWND, LONG iSysValue, LONG lValue) {
    // The screen size follows the desktop; it is not set by value.
    if (iSysValue < 0 || iSysValue >= SV_CSYSVALUES || derived(iSysValue)) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return FALSE;
    }
    values()[iSysValue] = lValue;
    // A window procedure may destroy windows while it handles the message, so the loop goes over
    // handles and looks each one up again before sending.
    for (HWND h : handlesOf(desktopWindow().children))
        if (findWindow(h)) WinSendMsg(h, WM_SYSVALUECHANGED, MPFROMLONG(iSysValue), MPFROMLONG(iSysValue));
    return TRUE;
}

}  // extern "C"
