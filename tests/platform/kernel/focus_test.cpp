// Focus and activation: the WM_FOCUSCHANGE, WM_ACTIVATE and WM_SETFOCUS
// sequences, activation by a click, and what happens when windows go.
#include "kernel_fixture.h"

namespace os2test {
namespace {

class Focus : public KernelTest {};

// The messages the focus tests compare; others in the log are filtered out.
constexpr std::initializer_list<ULONG> kFocus = {WM_FOCUSCHANGE, WM_ACTIVATE, WM_SETFOCUS};

TEST_F(Focus, MovingBetweenTopLevelWindowsDeactivatesOneAndActivatesTheOther) {
    HWND a = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND a1 = make(a, 0, 0, 50, 50);
    HWND b = make(HWND_DESKTOP, 200, 0, 100, 100);
    // Creating the windows sends messages too, so the log is emptied just before the step under
    // test.
    log().clear();
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a1));
    // Nothing had the focus, so the other window in mp1 is 0. WM_FOCUSCHANGE goes from the focus
    // window up to its top-level window, WM_ACTIVATE from the top-level window down, and
    // WM_SETFOCUS comes last.
    std::vector<Message> gain = {
        {a1, WM_FOCUSCHANGE, 0, MAKEULONG(TRUE, 0)},  {a, WM_FOCUSCHANGE, 0, MAKEULONG(TRUE, 0)},
        {a, WM_ACTIVATE, TRUE, a},                    {a1, WM_ACTIVATE, TRUE, a},
        {a1, WM_SETFOCUS, 0, TRUE},
    };
    EXPECT_EQ(filtered(kFocus), gain);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a1);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
    EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), a);  // brought to the top

    log().clear();
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, b));
    // The losing side gets its whole sequence before the gaining side gets its first message. b is
    // both focus and top-level window, so it receives each message once.
    std::vector<Message> move = {
        {a1, WM_FOCUSCHANGE, b, MAKEULONG(FALSE, 0)}, {a, WM_FOCUSCHANGE, b, MAKEULONG(FALSE, 0)},
        {a, WM_ACTIVATE, FALSE, a},                   {a1, WM_ACTIVATE, FALSE, a},
        {a1, WM_SETFOCUS, b, FALSE},                  {b, WM_FOCUSCHANGE, a1, MAKEULONG(TRUE, 0)},
        {b, WM_ACTIVATE, TRUE, b},                    {b, WM_SETFOCUS, a1, TRUE},
    };
    EXPECT_EQ(filtered(kFocus), move);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
}

TEST_F(Focus, WithinOneTopLevelWindowActivationStays) {
    HWND a = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND a1 = make(a, 0, 0, 50, 50);
    HWND a2 = make(a, 50, 0, 50, 50);
    WinSetFocus(HWND_DESKTOP, a1);
    log().clear();
    WinSetFocus(HWND_DESKTOP, a2);
    // a is on the losing and on the gaining path, so it gets WM_FOCUSCHANGE twice, but no
    // WM_ACTIVATE, because it stays active throughout.
    std::vector<Message> expected = {
        {a1, WM_FOCUSCHANGE, a2, MAKEULONG(FALSE, 0)}, {a, WM_FOCUSCHANGE, a2, MAKEULONG(FALSE, 0)},
        {a1, WM_SETFOCUS, a2, FALSE},                  {a2, WM_FOCUSCHANGE, a1, MAKEULONG(TRUE, 0)},
        {a, WM_FOCUSCHANGE, a1, MAKEULONG(TRUE, 0)},   {a2, WM_SETFOCUS, a1, TRUE},
    };
    EXPECT_EQ(filtered(kFocus), expected);
}

TEST_F(Focus, SetActiveWindowRestoresTheFocusWindowInside) {
    HWND a = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND a1 = make(a, 0, 0, 50, 50);
    HWND b = make(HWND_DESKTOP, 200, 0, 100, 100);
    WinSetFocus(HWND_DESKTOP, a1);
    // b has no earlier focus window inside, so it takes the focus itself. Activating a again must
    // go back to a1 and not to a.
    WinSetActiveWindow(HWND_DESKTOP, b);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
    WinSetActiveWindow(HWND_DESKTOP, a);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a1);
}

TEST_F(Focus, PressInAnInactiveWindowActivatesIt) {
    HWND a = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND b = make(HWND_DESKTOP, 200, 0, 100, 100);
    WinSetActiveWindow(HWND_DESKTOP, a);
    // The point lies in b, which covers x 200 to 299, and outside a.
    PmtPointerMove(250, 50);
    PmtPointerButton(1, TRUE);
    // The press is only acted on once the waiting messages are handled, so the loop must run
    // before the check.
    PmtRunUntilIdle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
}

TEST_F(Focus, DestroyingTheActiveWindowActivatesTheNext) {
    HWND a = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND b = make(HWND_DESKTOP, 200, 0, 100, 100);
    HWND b1 = make(b, 0, 0, 10, 10);
    WinSetFocus(HWND_DESKTOP, b1);
    // The focus and the capture are both on a child of the window that goes, so destroying b must
    // release what its descendants hold as well.
    WinSetCapture(HWND_DESKTOP, b1);
    WinDestroyWindow(b);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
}

// Only the control goes, so the focus moves up to a, which stays the active window.
TEST_F(Focus, DestroyingTheFocusControlGivesTheFocusToItsTopLevelWindow) {
    HWND a = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND a1 = make(a, 0, 0, 10, 10);
    WinSetFocus(HWND_DESKTOP, a1);
    WinDestroyWindow(a1);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
}

}  // namespace
}  // namespace os2test
