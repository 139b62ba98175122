// WC_TITLEBAR: the frame's title, in the active or inactive colours;
// dragging it moves the frame, a double click maximizes or restores it.
#include "controls/control_classes.h"
#include "controls/control_paint.h"
#include "controls/control_window.h"

namespace os2::controls {

namespace {

// hilite mirrors the last TBM_SETHILITE and selects both the background and the text colour in
// paint.
struct TitleBarRecord {
    bool hilite = false;
};

TitleBarRecord *recordFor(HWND hwnd) { return recordOf<TitleBarRecord>(hwnd); }

constexpr char kTitleFont[] = "9.WarpSans Bold";

void paint(HWND hwnd) {
    RECTL r;
    HPS hps = WinBeginPaint(hwnd, 0, nullptr);
    WinQueryWindowRect(hwnd, &r);
    TitleBarRecord *rec = recordFor(hwnd);
    const bool active = rec && rec->hilite;
    WinFillRect(hps, &r, active ? SYSCLR_ACTIVETITLE : SYSCLR_INACTIVETITLE);
    drawBevel(hps, r, Bevel::Raised, 1);
    std::string text = windowText(hwnd);
    RECTL area = inset(r, 4, 1);
    WinDrawText(hps, -1, text.data(), &area, active ? SYSCLR_ACTIVETITLETEXT : SYSCLR_INACTIVETITLETEXT, 0,
                DT_CENTER | DT_VCENTER);
    WinEndPaint(hps);
}

void setHilite(HWND hwnd, bool on) {
    TitleBarRecord *rec = recordFor(hwnd);
    // An unchanged state returns early, which spares the title bar a needless repaint.
    if (!rec || rec->hilite == on) return;
    rec->hilite = on;
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

MRESULT EXPENTRY titleBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE: {
            createRecord<TitleBarRecord>(hwnd);
            ULONG found = 0;
            char font[64];
            // QPF_NOINHERIT looks only at the title bar's own parameters. A font given at creation
            // is kept, while one merely inherited from the frame does not stop the bold title font
            // from being set. The size passed includes the terminating NUL.
            if (!WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &found, sizeof font, font, QPF_NOINHERIT))
                WinSetPresParam(hwnd, PP_FONTNAMESIZE, sizeof kTitleFont, const_cast<char *>(kTitleFont));
            return MRFROMLONG(FALSE);
        }
        case WM_DESTROY:
            destroyRecord<TitleBarRecord>(hwnd);
            return nullptr;
        case WM_PAINT: paint(hwnd); return nullptr;
        case TBM_SETHILITE: setHilite(hwnd, SHORT1FROMMP(mp1)); return MRFROMLONG(TRUE);
        case TBM_QUERYHILITE: return MRFROMLONG(recordFor(hwnd) && recordFor(hwnd)->hilite);
        case WM_SETWINDOWPARAMS: {
            // The default procedure stores the new text first; the repaint then shows it.
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        case WM_BUTTON1DOWN: {
            HWND frame = WinQueryWindow(hwnd, QW_OWNER);
            // A maximized frame is not moved. For others the frame does the tracking itself, and
            // as the message is sent, this call returns only when the frame has dealt with it.
            if (frame && !(WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED))
                WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), nullptr);
            return MRFROMLONG(TRUE);
        }
        case WM_BUTTON1DBLCLK: {
            HWND frame = WinQueryWindow(hwnd, QW_OWNER);
            HWND minMax = WinWindowFromID(frame, FID_MINMAX);
            const bool maximized = WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED;
            MENUITEM mi;
            // A maximized frame can always be restored. Otherwise the min/max menu must have an
            // SC_MAXIMIZE item, so a frame without a maximize button ignores the double click.
            // `mi` only receives the item's data and is not read.
            if (maximized || (minMax && WinSendMsg(minMax, MM_QUERYITEM, MPFROM2SHORT(SC_MAXIMIZE, FALSE), &mi)))
                WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(maximized ? SC_RESTORE : SC_MAXIMIZE),
                           MPFROM2SHORT(CMDSRC_OTHER, TRUE));
            return MRFROMLONG(TRUE);
        }
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace os2::controls
