/*
 * Runs control tests against a real owner window on a headless desktop. Input helpers feed
 * simulated pointer and key events and drain the message queue, so that the owner's window
 * procedure has stored what the controls sent before a test looks. That procedure and the tests
 * share one global record, reset in SetUp. Helpers take window coordinates and map them to the
 * desktop, where pointer events and pixel reads take place.
 */
#include "controls_fixture.h"

namespace os2test {

std::ostream &operator<<(std::ostream &os, const Note &n) { return os << "{id " << n.id << ", code " << n.code << "}"; }

// Built on first use and returned by reference, so the window procedure, which has no pointer to
// the test, writes to the same object the test reads.
OwnerHooks &hooks() {
    static OwnerHooks h;
    return h;
}

namespace {

MRESULT EXPENTRY ownerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CONTROL:
            // The low half of mp1 is the id and the high half the code: 0x00040263 gives id 611,
            // code 4.
            hooks().notes.push_back(Note{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
            hooks().notesMp2.push_back(LONGFROMMP(mp2));
            hooks().arrivals.emplace_back(msg, LONGFROMMP(mp1));
            return nullptr;
        case WM_DRAWITEM:
            if (hooks().drawItem) return hooks().drawItem(mp1, mp2);
            // FALSE tells the control that the owner drew nothing, leaving the item to it.
            return MRFROMLONG(FALSE);
        case WM_MEASUREITEM: return MRFROMSHORT(hooks().measureItem);
        case WM_VSCROLL:
        case WM_HSCROLL: hooks().scrolls.emplace_back(msg, LONGFROMMP(mp2)); return nullptr;
        case WM_PAINT: {
            RECTL r;
            // Begin and end paint validate the window; without them WM_PAINT would keep coming and
            // the queue would not fall idle.
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
            WinEndPaint(hps);
            return nullptr;
        }
        default:
            // Stored in the same list as WM_CONTROL, so a test can check the order between the
            // two.
            if (msg >= WM_USER) {
                hooks().arrivals.emplace_back(msg, LONGFROMMP(mp1));
                return nullptr;
            }
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void ControlsTest::SetUp() {
    ASSERT_TRUE(PmtStartHeadless(640, 480));
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    // Must come before the owner exists, so nothing from an earlier test remains and nothing from
    // this one is lost.
    hooks() = OwnerHooks{};
    ASSERT_TRUE(WinRegisterClass(hab, "ControlOwner", ownerProc, CS_CLIPCHILDREN, 0));
    owner = WinCreateWindow(HWND_DESKTOP, "ControlOwner", "", WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 400, 300, 0,
                            HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(owner, 0u);
    WinSetActiveWindow(HWND_DESKTOP, owner);
    PmtRunUntilIdle();
}

// Destroying the owner takes its child controls along; the window goes before its queue, and the
// queue before the anchor block.
void ControlsTest::TearDown() {
    WinDestroyWindow(owner);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

HWND ControlsTest::control(PCSZ cls, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy, USHORT id,
                           PVOID ctlData) {
    HWND h = WinCreateWindow(owner, cls, text, style | WS_VISIBLE, x, y, cx, cy, owner, HWND_TOP, id, ctlData, nullptr);
    PmtRunUntilIdle();
    return h;
}

std::vector<Note> ControlsTest::takeNotes() {
    PmtRunUntilIdle();
    std::vector<Note> n = std::move(hooks().notes);
    // A moved-from vector has no guaranteed content, hence the explicit clear. `scrolls` and
    // `arrivals` are kept and grow through the test.
    hooks().notes.clear();
    hooks().notesMp2.clear();
    return n;
}

void ControlsTest::click(HWND hwnd, LONG x, LONG y, bool doubleClick) {
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    PmtPointerMove(p.x, p.y);
    // For a double click both presses fall at the same clock time, as the clock is moved only
    // after a single click.
    for (int i = 0; i < (doubleClick ? 2 : 1); ++i) {
        PmtPointerButton(1, TRUE);
        PmtRunUntilIdle();
        PmtPointerButton(1, FALSE);
        PmtRunUntilIdle();
    }
    if (!doubleClick) PmtAdvanceClock(1000);  // the next click is a new one
}

void ControlsTest::drag(HWND hwnd, POINTL from, POINTL to) {
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &from, 1);
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &to, 1);
    PmtPointerMove(from.x, from.y);
    PmtPointerButton(1, TRUE);
    // Lets the control handle the press before the pointer moves, so it sees a drag and not a
    // jump.
    PmtRunUntilIdle();
    PmtPointerMove(to.x, to.y);
    PmtRunUntilIdle();
    PmtPointerButton(1, FALSE);
    PmtRunUntilIdle();
}

void ControlsTest::press(ULONG vk) {
    PmtKey(vk, TRUE);
    PmtRunUntilIdle();
    PmtKey(vk, FALSE);
    PmtRunUntilIdle();
}

void ControlsTest::pressWith(ULONG modifier, ULONG vk) {
    PmtKey(modifier, TRUE);
    press(vk);
    PmtKey(modifier, FALSE);
    PmtRunUntilIdle();
}

std::string ControlsTest::text(HWND hwnd) {
    // Longer texts are cut to 511 characters and the terminating zero.
    char buf[512] = {};
    WinQueryWindowText(hwnd, sizeof buf, buf);
    return buf;
}

ULONG ControlsTest::pixel(HWND hwnd, LONG x, LONG y) {
    PmtRunUntilIdle();
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return PmtReadPixel(p.x, p.y);
}

std::vector<std::string> ControlsTest::pixelMap(HWND hwnd, RECTL area, const std::map<ULONG, char> &legend) {
    std::vector<std::string> rows;
    // yTop and xRight are exclusive: the area {2, 2, 8, 6} gives y 5 down to 2 and x 2 to 7, four
    // rows of six characters.
    for (LONG y = area.yTop - 1; y >= area.yBottom; --y) {
        std::string row;
        for (LONG x = area.xLeft; x < area.xRight; ++x) {
            auto it = legend.find(pixel(hwnd, x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace os2test
