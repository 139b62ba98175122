/*
 * Follows the pointer or the arrow keys in a message loop of its own and turns the total movement
 * into a new rectangle. trackRectangle reads the queue and has `moved` work out each rectangle
 * from the starting one, then hands changes to the caller's callback. WinTrackRect is one such
 * caller and shows each rectangle as an inverted outline. The current rectangle is kept in the
 * caller's TRACKINFO, where the result is found afterwards.
 */
#include "controls/track_rect.h"

#include <algorithm>

namespace os2::controls {

namespace {

// The rectangle that pointer movement (dx, dy) from the start gives.
RECTL moved(const TRACKINFO &ti, const RECTL &from, LONG dx, LONG dy) {
    const ULONG fs = ti.fs;
    if (fs & TF_GRID) {
        // The grid applies to the distance moved, not to the position. Division rounds toward
        // zero: with a grid of 8, a movement of 15 gives 8 and one of -15 gives -8.
        if (ti.cxGrid > 1) dx = dx / ti.cxGrid * ti.cxGrid;
        if (ti.cyGrid > 1) dy = dy / ti.cyGrid * ti.cyGrid;
    }
    RECTL r = from;
    // TF_MOVE is all four edge flags together, so a plain & would also be true when a single edge
    // is sized.
    if ((fs & TF_MOVE) == TF_MOVE) {
        r = RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight + dx, r.yTop + dy};
        if (fs & TF_ALLINBOUNDARY) {
            const RECTL &b = ti.rclBoundary;
            // The whole rectangle is shifted back and keeps its size. If it sticks out on both
            // sides, the later tests win and the right and top edges are aligned.
            LONG sx = 0, sy = 0;
            if (r.xLeft < b.xLeft) sx = b.xLeft - r.xLeft;
            if (r.xRight > b.xRight) sx = b.xRight - r.xRight;
            if (r.yBottom < b.yBottom) sy = b.yBottom - r.yBottom;
            if (r.yTop > b.yTop) sy = b.yTop - r.yTop;
            r = RECTL{r.xLeft + sx, r.yBottom + sy, r.xRight + sx, r.yTop + sy};
        }
        return r;
    }
    const LONG minCx = ti.ptlMinTrackSize.x, minCy = ti.ptlMinTrackSize.y;
    // Raising the maximum to at least the minimum keeps the bounds of std::clamp in order, which
    // it requires.
    const LONG maxCx = std::max(ti.ptlMaxTrackSize.x, minCx), maxCy = std::max(ti.ptlMaxTrackSize.y, minCy);
    // The opposite edge stays fixed and limits the range. With edges at 100 and 300, a minimum of
    // 50 and a maximum of 400, the left edge may lie between -100 and 250.
    if (fs & TF_LEFT) r.xLeft = std::clamp(from.xLeft + dx, from.xRight - maxCx, from.xRight - minCx);
    if (fs & TF_RIGHT) r.xRight = std::clamp(from.xRight + dx, from.xLeft + minCx, from.xLeft + maxCx);
    if (fs & TF_BOTTOM) r.yBottom = std::clamp(from.yBottom + dy, from.yTop - maxCy, from.yTop - minCy);
    if (fs & TF_TOP) r.yTop = std::clamp(from.yTop + dy, from.yBottom + minCy, from.yBottom + maxCy);
    if (fs & TF_ALLINBOUNDARY) {
        const RECTL &b = ti.rclBoundary;
        r.xLeft = std::max(r.xLeft, b.xLeft);
        r.yBottom = std::max(r.yBottom, b.yBottom);
        r.xRight = std::min(r.xRight, b.xRight);
        r.yTop = std::min(r.yTop, b.yTop);
    }
    return r;
}

bool isMouseMessage(ULONG msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_EXTMOUSEFIRST && msg <= WM_EXTMOUSELAST) ||
           (msg >= WM_MOUSETRANSLATEFIRST && msg <= WM_MOUSETRANSLATELAST);
}

}  // namespace

bool trackRectangle(HWND hwnd, TRACKINFO &ti, POINTL start, const std::function<void(const RECTL &)> &apply) {
    const RECTL first = ti.rclTrack;
    HAB hab = WinQueryAnchorBlock(hwnd);
    HWND oldCapture = WinQueryCapture(HWND_DESKTOP);
    WinSetCapture(HWND_DESKTOP, hwnd);
    LONG keyDx = 0, keyDy = 0;
    bool accepted = false;
    QMSG q;
    // Always starts from `first`, so grid rounding and clamping do not add up from move to move.
    // The callback runs only when the rectangle changed, and ti.rclTrack is already updated by
    // then.
    auto step = [&](LONG dx, LONG dy) {
        RECTL r = moved(ti, first, dx, dy);
        if (r.xLeft != ti.rclTrack.xLeft || r.yBottom != ti.rclTrack.yBottom || r.xRight != ti.rclTrack.xRight ||
            r.yTop != ti.rclTrack.yTop) {
            ti.rclTrack = r;
            apply(r);
        }
    };
    for (;;) {
        // WinGetMsg answers FALSE for WM_QUIT. Tracking then ends as if cancelled and the first
        // rectangle is restored.
        if (!WinGetMsg(hab, &q, 0, 0, 0)) {
            // The program is ending: leave the quit for its own loop.
            WinPostMsg(q.hwnd, WM_QUIT, q.mp1, q.mp2);
            break;
        }
        if (q.msg == WM_MOUSEMOVE) {
            step(q.ptl.x - start.x + keyDx, q.ptl.y - start.y + keyDy);
            continue;
        }
        if (q.msg == WM_BUTTON1UP) {
            accepted = true;
            break;
        }
        if (q.msg == WM_CHAR) {
            const USHORT fl = SHORT1FROMMP(q.mp1);
            if (fl & KC_KEYUP) continue;
            const USHORT vk = (fl & KC_VIRTUALKEY) ? SHORT2FROMMP(q.mp2) : 0;
            if (vk == VK_ENTER || vk == VK_NEWLINE) {
                accepted = true;
                break;
            }
            if (vk == VK_ESC) break;
            if (vk == VK_LEFT) keyDx -= ti.cxKeyboard;
            if (vk == VK_RIGHT) keyDx += ti.cxKeyboard;
            if (vk == VK_DOWN) keyDy -= ti.cyKeyboard;
            if (vk == VK_UP) keyDy += ti.cyKeyboard;
            step(keyDx, keyDy);
            continue;
        }
        // Moves and the button 1 release are handled above, as this test would swallow them too.
        // What remains, such as paint messages, is dispatched so that windows stay alive during
        // tracking.
        if (isMouseMessage(q.msg)) continue;  // tracking owns the pointer
        WinDispatchMsg(hab, &q);
    }
    WinSetCapture(HWND_DESKTOP, oldCapture);
    if (!accepted) {
        ti.rclTrack = first;
        apply(first);
    }
    return accepted;
}

}  // namespace os2::controls

using namespace os2;
using namespace os2::controls;

extern "C" BOOL APIENTRY WinTrackRect(HWND hwnd, HPS, PTRACKINFO pti) {
    if (!pti || !WinIsWindow(0, hwnd)) return FALSE;
    // The tracking outline is drawn inverted on the desktop and removed
    // before every new one.
    HPS screen = WinGetScreenPS(HWND_DESKTOP);
    // Inverting the same pels twice restores them, so one function both draws and removes the
    // outline. Every call must therefore be paired with a second one on the same rectangle.
    auto outline = [&](const RECTL &r) {
        POINTL corners[2] = {{r.xLeft, r.yBottom}, {r.xRight, r.yTop}};
        HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        WinMapWindowPoints(parent ? parent : HWND_DESKTOP, HWND_DESKTOP, corners, 2);
        RECTL onDesktop{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        WinDrawBorder(screen, &onDesktop, std::max<LONG>(pti->cxBorder, 1), std::max<LONG>(pti->cyBorder, 1), 0, 0,
                      DB_DESTINVERT);
    };
    // Remembers what is on the screen, because pti->rclTrack already holds the new rectangle when
    // the callback runs.
    RECTL shown = pti->rclTrack;
    outline(shown);
    POINTL start{0, 0};
    WinQueryMsgPos(WinQueryAnchorBlock(hwnd), &start);
    bool ok = trackRectangle(hwnd, *pti, start, [&](const RECTL &r) {
        outline(shown);
        shown = r;
        outline(shown);
    });
    // Removes the last outline, whether tracking was accepted or cancelled.
    outline(shown);
    WinReleasePS(screen);
    return ok ? TRUE : FALSE;
}
