// ORVELD gallery: every StatusBar and 3DGroupBox style on one desktop, for
// review and for screenshots of the documentation.
#define INCL_WIN
#define INCL_GPI
#include <orveld/orveld.h>

#include <cstdio>

namespace {

// Builds one page window filled with sample controls of both classes and prints the id of each
// WM_COMMAND the page receives. main registers the two control classes and the page class first,
// because WinCreateWindow needs them, then creates the page and has statusBars and groupBoxes add
// children to it. The page is both parent and owner of the controls. Closing it only posts
// WM_QUIT; main destroys the page, and its children with it, after the loop ends.
MRESULT EXPENTRY galleryProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
            // r is the update rectangle from WinBeginPaint, so only the part that needs it is
            // filled.
            WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
            WinEndPaint(hps);
            return nullptr;
        }
        case WM_COMMAND: std::printf("WM_COMMAND %u\n", SHORT1FROMMP(mp1)); return nullptr;
        case WM_CLOSE: WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr); return nullptr;
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void statusBars(HWND page) {
    struct Bar {
        const char *text;
        ULONG style;
    } bars[] = {
        {"Sunken, depth 1", 1 | DT_VCENTER},
        {"Raised, depth 2", 2 | SBS_RAISED | DT_VCENTER},
        {"Groove: depth 2, gap 1", 2 | (1 << 3) | DT_VCENTER | DT_CENTER},
        {"Ridge: depth 1, gap 2, raised", 1 | (2 << 3) | SBS_RAISED | DT_VCENTER | DT_RIGHT},
        {"C~hanged: flat button (point and click)", SBS_BUTTON | DT_VCENTER | DT_MNEMONIC},
        {"Flat, autosized", SBS_FLAT | SBS_AUTOSIZE},
        {"Disabled panel", 1 | DT_VCENTER | WS_DISABLED},
        {"Transparent bevelled panel over the background", 1 | SBS_TRANSPARENT | DT_VCENTER},
        {"Word break: a longer text that is broken at its spaces into several lines", 1 | DT_WORDBREAK},
    };
    LONG y = 560;
    ULONG id = 200;
    for (const Bar &b : bars) {
        // Word-broken text needs room for several lines, so its bar is twice as high.
        LONG cy = b.style & DT_WORDBREAK ? 48 : 24;
        // Bars stack downwards because y grows upwards: the first lands at 560 - 32 = 528, and the
        // last at 248 after eight steps of 32 and one of 56.
        y -= cy + 8;
        WinCreateWindow(page, WC_STATUSBAR, b.text, b.style | WS_VISIBLE, 16, y, 300, cy, page, HWND_TOP, id++, nullptr,
                        nullptr);
    }
}

void groupBoxes(HWND page) {
    // The 0 stands for the caption above the frame, which has no style bit of its own.
    const ULONG layouts[] = {GBS_INNERCAPTION, 0, GBS_BOXEDCAPTION};
    const ULONG tabs[] = {0, GBS_TAB, GBS_TAB | DT_CENTER, GBS_TAB | DT_RIGHT};
    const ULONG looks[] = {1, 2 | (1 << 3), 1 | GBS_RAISED, 2 | GBS_HILITECAPTION};
    ULONG id = 300;
    for (int l = 0; l < 3; ++l)
        for (int t = 0; t < 4; ++t) {
            // The shifted index shows all four looks in each row and varies them down a column: l
            // = 1, t = 3 gives looks[0].
            ULONG style = layouts[l] | tabs[t] | looks[(l + t) % 4] | DT_MNEMONIC;
            // Columns start at x = 340, 505, 670 and 835, so the last ends at 985, within the
            // page's 1024. Rows start at y = 420, 290 and 160, with 20 pixels between them.
            WinCreateWindow(page, WC_3DGROUPBOX, "~Caption", style | WS_VISIBLE, 340 + t * 165, 420 - l * 130, 150, 110,
                            page, HWND_TOP, id++, nullptr, nullptr);
        }
    WinCreateWindow(page, WC_3DGROUPBOX, "", GBS_LINE | 2 | WS_VISIBLE, 16, 40, 300, 4, page, HWND_TOP, id++, nullptr,
                    nullptr);
    WinCreateWindow(page, WC_3DGROUPBOX, "", GBS_LINE | DT_CENTER | GBS_RAISED | WS_VISIBLE, 326, 20, 2, 120, page,
                    HWND_TOP, id++, nullptr, nullptr);
}

}  // namespace

int main() {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!RegisterStatusBarClass(hab) || !RegisterGroupBox3DClass(hab)) return 1;
    WinRegisterClass(hab, "OrveldGallery", galleryProc, CS_SYNCPAINT, 0);
    HWND page = WinCreateWindow(HWND_DESKTOP, "OrveldGallery", "ORVELD gallery", WS_VISIBLE, 0, 0, 1024, 600, 0,
                                HWND_TOP, 1, nullptr, nullptr);
    WinSetActiveWindow(HWND_DESKTOP, page);
    statusBars(page);
    groupBoxes(page);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyWindow(page);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
