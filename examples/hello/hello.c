/* Hello: a top-level window that paints, follows the pointer, takes clicks
   and shows what is typed. Esc or F3 closes it. Written in plain C against
   os2.h, as any PM program would be. */
#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include <stdio.h>
#include <string.h>

/* Keeps the state of one window in a single static record and draws everything from it. The window
   procedure turns pointer, click, activation and key messages into changes of that record and
   invalidates the window, and paint later shows the result. Keys that ask to close post WM_CLOSE,
   whose default handling ends the message loop in main, after which main releases what it created. */
#define HELLO_CLASS "HelloWindow"
/* Counts bytes, not characters: a letter that takes two bytes in UTF-8 uses two of the 64. */
#define TYPED_MAX 64

/* typed is always closed by a zero, for which it has one extra byte. strlen and the "%s" in paint
   depend on that. */
typedef struct {
    POINTL pointer;      /* last pointer position, window coordinates */
    POINTL click;        /* last button 1 click */
    BOOL clicked;
    BOOL active;
    CHAR typed[TYPED_MAX + 1];
} HELLODATA;

/* Static storage starts out zeroed, so the first paint finds empty text, no click and an inactive
   title. */
static HELLODATA data;

static void paint(HWND hwnd) {
    RECTL all, band, line;
    CHAR text[96];
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, NULL);

    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, SYSCLR_DIALOGBACKGROUND);

    band = all;
    /* y grows upwards, so the title band is the top 24 pixels: 196 to 220 in a window 220 high. */
    band.yBottom = all.yTop - 24;
    WinFillRect(hps, &band, data.active ? SYSCLR_ACTIVETITLE : SYSCLR_INACTIVETITLE);
    WinDrawText(hps, -1, (PCH) "Hello from Presentation Manager", &band,
                data.active ? SYSCLR_ACTIVETITLETEXT : SYSCLR_INACTIVETITLETEXT, 0, DT_CENTER | DT_VCENTER);

    line = all;
    line.xLeft = 12;
    /* The lines are placed downwards from the band. At a height of 220 the first spans 164 to 184,
       and each later one lies 24 lower. */
    line.yTop = band.yBottom - 12;
    line.yBottom = line.yTop - 20;
    snprintf(text, sizeof text, "Pointer at %ld, %ld", (long) data.pointer.x, (long) data.pointer.y);
    WinDrawText(hps, -1, (PCH) text, &line, SYSCLR_WINDOWTEXT, 0, DT_LEFT | DT_VCENTER);

    line.yTop -= 24;
    line.yBottom -= 24;
    /* The longest result is 7 + 64 bytes and a zero, 72 in all, which fits the 96 of text. */
    snprintf(text, sizeof text, "Typed: %s", data.typed);
    WinDrawText(hps, -1, (PCH) text, &line, SYSCLR_WINDOWTEXT, 0, DT_LEFT | DT_VCENTER);

    line.yTop -= 24;
    line.yBottom -= 24;
    WinDrawText(hps, -1, (PCH) "Click anywhere; Esc or F3 closes.", &line, SYSCLR_WINDOWSTATICTEXT, 0,
                DT_LEFT | DT_VCENTER);

    if (data.clicked) {
        RECTL mark;
        mark.xLeft = data.click.x - 4;
        /* Right and top edges are not part of a rectangle, so -4 and +5 give 9 pixels centred on
           the click: x = 100 fills 96 to 104. */
        mark.xRight = data.click.x + 5;
        mark.yBottom = data.click.y - 4;
        mark.yTop = data.click.y + 5;
        WinFillRect(hps, &mark, SYSCLR_HILITEBACKGROUND);
    }
    WinEndPaint(hps);
}

static void addTyped(const CHAR *bytes, size_t count) {
    size_t used = strlen(data.typed);
    /* Input that does not fit is dropped whole, so a character is not cut in the middle. With 63
       bytes used, a two-byte letter is refused but a one-byte letter still fits. */
    if (used + count > TYPED_MAX) return;
    memcpy(data.typed + used, bytes, count);
    data.typed[used + count] = 0;
}

static MRESULT EXPENTRY helloProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        /* The macro yields an unsigned value. The cast restores the sign, so 65535 becomes -1 for
           a position left of the window. */
        data.pointer.x = (SHORT) SHORT1FROMMP(mp1);
        data.pointer.y = (SHORT) SHORT2FROMMP(mp1);
        WinInvalidateRect(hwnd, NULL, FALSE);
        break; /* the default sets the arrow pointer */
    case WM_BUTTON1CLICK:
        data.click.x = (SHORT) SHORT1FROMMP(mp1);
        data.click.y = (SHORT) SHORT2FROMMP(mp1);
        data.clicked = TRUE;
        WinInvalidateRect(hwnd, NULL, FALSE);
        return (MRESULT) TRUE;
    case WM_ACTIVATE:
        data.active = SHORT1FROMMP(mp1) != 0;
        WinInvalidateRect(hwnd, NULL, FALSE);
        return 0;
    case WM_CHAR: {
        USHORT flags = SHORT1FROMMP(mp1);
        /* Releases are swallowed, so that each key press acts once. */
        if (flags & KC_KEYUP) return (MRESULT) TRUE;
        if ((flags & KC_VIRTUALKEY) && (SHORT2FROMMP(mp2) == VK_ESC || SHORT2FROMMP(mp2) == VK_F3)) {
            WinPostMsg(hwnd, WM_CLOSE, 0, 0);
            return (MRESULT) TRUE;
        }
        if ((flags & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_BACKSPACE) {
            size_t used = strlen(data.typed);
            /* Back over one whole UTF-8 character. */
            while (used > 0 && ((UCHAR) data.typed[used - 1] & 0xC0) == 0x80) used--;
            /* The loop above stops at the first byte of the character, which goes here: for C3 A9
               it skips A9 and this drops C3. Empty text stays empty. */
            if (used > 0) used--;
            data.typed[used] = 0;
        } else if ((flags & KC_CHAR) && !(flags & (KC_CTRL | KC_ALT))) {
            /* The character's bytes are packed with the first one lowest, so 0xA9C3 is taken apart
               as C3, then A9. */
            ULONG ch = LONGFROMMP(mp2);
            CHAR bytes[4];
            size_t n = 0;
            /* A key that has both a key code and a character, such as the space bar, is accepted
               only from the blank upwards. This keeps control codes such as Enter and Tab out of
               the text. */
            if (!(flags & KC_VIRTUALKEY) || CHAR1FROMMP(mp2) >= ' ') {
                while (n < 4 && (ch & 0xFF)) {
                    bytes[n++] = (CHAR) (ch & 0xFF);
                    ch >>= 8;
                    /* For such keys the upper half of mp2 holds the key code, which would
                       otherwise be added as text after the second byte. */
                    if (flags & KC_VIRTUALKEY && n == 2) break;
                }
                addTyped(bytes, n);
            }
        }
        WinInvalidateRect(hwnd, NULL, FALSE);
        return (MRESULT) TRUE;
    }
    default:
        break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

int main(void) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    QMSG qmsg;
    HWND hwnd;
    LONG cx = 420, cy = 220;

    /* A failed registration leaves nothing to show, so the queue and anchor are released before
       the early exit. */
    if (!WinRegisterClass(hab, HELLO_CLASS, helloProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 0)) {
        fprintf(stderr, "hello: cannot register the window class\n");
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        return 1;
    }
    hwnd = WinCreateWindow(HWND_DESKTOP, HELLO_CLASS, "Hello", WS_VISIBLE,
                           (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - cx) / 2,
                           (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - cy) / 2, cx, cy, NULLHANDLE, HWND_TOP, 1,
                           NULL, NULL);
    /* Typed keys go to the window with the focus, so WM_CHAR depends on this call. */
    WinSetFocus(HWND_DESKTOP, hwnd);

    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);

    /* Release runs against the order of creation: window, queue, then anchor. */
    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
