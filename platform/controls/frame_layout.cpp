/*
 * Works out where the controls inside a frame window go and converts between frame and client
 * rectangles. formatFrame is the core: it starts from the area inside the border and cuts each
 * existing control off an edge, so what remains is the client. calcFrameRect runs the same pass
 * just for the client rectangle, and minimumFrameSize adds up the same system values. No window is
 * moved here and nothing is remembered between calls; handles, style and metrics are queried anew.
 */
#include "controls/frame_layout.h"

#include <algorithm>

#include "pmframe.h"
#include "pmmenu.h"

namespace os2::controls {

namespace {

// A handle is 0 when the frame has no such control, and the layout then gives it no room.
struct Parts {
    HWND sysMenu, titleBar, minMax, menu, vertScroll, horzScroll, client;
};

Parts partsOf(HWND frame) {
    auto id = [&](ULONG i) { return WinWindowFromID(frame, i); };
    return {id(FID_SYSMENU), id(FID_TITLEBAR), id(FID_MINMAX), id(FID_MENU), id(FID_VERTSCROLL),
            id(FID_HORZSCROLL), id(FID_CLIENT)};
}

LONG minMaxWidth(HWND minMax) {
    if (!minMax) return 0;
    LONG items = LONGFROMMR(WinSendMsg(minMax, MM_QUERYITEMCOUNT, nullptr, nullptr));
    return items * WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);
}

SWP place(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy) {
    SWP s{};
    s.fl = SWP_SIZE | SWP_MOVE | SWP_SHOW;
    s.hwnd = hwnd;
    s.x = x;
    s.y = y;
    // A frame too small for its controls produces negative differences; they become empty windows
    // instead.
    s.cx = std::max<LONG>(cx, 0);
    s.cy = std::max<LONG>(cy, 0);
    s.hwndInsertBehind = HWND_TOP;
    return s;
}

}  // namespace

// The tests run from sizing to dialog to thin border, so the first style found decides when
// several are set.
POINTL frameBorder(HWND frame) {
    ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    if (style & FS_SIZEBORDER)
        return {WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER), WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER)};
    if (style & FS_DLGBORDER)
        return {WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME), WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME)};
    if (style & FS_BORDER)
        return {WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER), WinQuerySysValue(HWND_DESKTOP, SV_CYBORDER)};
    return {0, 0};
}

std::vector<SWP> formatFrame(HWND frame, LONG cx, LONG cy, RECTL *client) {
    const Parts p = partsOf(frame);
    const POINTL b = frameBorder(frame);
    RECTL area{b.x, b.y, cx - b.x, cy - b.y};
    std::vector<SWP> out;

    if (p.sysMenu || p.titleBar || p.minMax) {
        const LONG row = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
        // Y grows upwards, so the row hangs down from yTop: in a frame 300 high with border 4 and
        // row 20, y is 296 - 20 = 276, which then becomes the top of the remaining area.
        const LONG y = area.yTop - row;
        LONG left = area.xLeft, right = area.xRight;
        if (p.sysMenu) {
            out.push_back(place(p.sysMenu, left, y, row, row));
            left += row;
        }
        if (p.minMax) {
            const LONG w = minMaxWidth(p.minMax);
            out.push_back(place(p.minMax, right - w, y, w, row));
            right -= w;
        }
        // Placed after the other two because it takes the width they leave.
        if (p.titleBar) out.push_back(place(p.titleBar, left, y, right - left, row));
        area.yTop = y;
    }
    if (p.menu) {
        const LONG h = WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
        out.push_back(place(p.menu, area.xLeft, area.yTop - h, area.xRight - area.xLeft, h));
        area.yTop -= h;
    }
    if (p.horzScroll) {
        const LONG h = WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
        // With both bars present the horizontal one stops short, leaving the corner free.
        const LONG w = area.xRight - area.xLeft - (p.vertScroll ? WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL) : 0);
        out.push_back(place(p.horzScroll, area.xLeft, area.yBottom, w, h));
        area.yBottom += h;
    }
    if (p.vertScroll) {
        const LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
        out.push_back(place(p.vertScroll, area.xRight - w, area.yBottom, w, area.yTop - area.yBottom));
        area.xRight -= w;
    }
    if (p.client) out.push_back(place(p.client, area.xLeft, area.yBottom, area.xRight - area.xLeft, area.yTop - area.yBottom));
    if (client) *client = area;
    return out;
}

void calcFrameRect(HWND frame, RECTL &r, bool clientFromFrame) {
    RECTL client;
    if (clientFromFrame) {
        formatFrame(frame, r.xRight - r.xLeft, r.yTop - r.yBottom, &client);
        r = RECTL{r.xLeft + client.xLeft, r.yBottom + client.yBottom, r.xLeft + client.xRight, r.yBottom + client.yTop};
        return;
    }
    // The controls around the client are the same at every size large
    // enough, so measure them once, on a large frame.
    const LONG probe = 4096;
    // With border 4 and a 20-pixel title row the client is 4, 4, 4092, 4072, so the frame extends
    // 4 pixels left, right and down, and 24 up.
    formatFrame(frame, probe, probe, &client);
    r = RECTL{r.xLeft - client.xLeft, r.yBottom - client.yBottom, r.xRight + (probe - client.xRight),
              r.yTop + (probe - client.yTop)};
}

POINTL minimumFrameSize(HWND frame) {
    const Parts p = partsOf(frame);
    const POINTL b = frameBorder(frame);
    const LONG row = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    LONG cx = 2 * b.x, cy = 2 * b.y;
    // The title bar counts as one square of the row height; scroll bars and client add nothing.
    if (p.sysMenu || p.titleBar || p.minMax) {
        cy += row;
        cx += (p.sysMenu ? row : 0) + minMaxWidth(p.minMax) + (p.titleBar ? row : 0);
    }
    if (p.menu) cy += WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
    return {cx, cy};
}

}  // namespace os2::controls
