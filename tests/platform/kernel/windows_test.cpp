// Creating and destroying windows, classes, subclassing, window words,
// relations and window text.
#include "kernel_fixture.h"

namespace os2test {
namespace {

// Follows windows from WM_CREATE until their handles are dead, and checks the data and relations
// they carry in between. Several tests register or install a window procedure of their own, which
// writes to the shared log or to a global that the test reads after the call. These procedures
// pass messages on to WinDefWindowProc or, when subclassing, to the procedure they replaced. Where
// windows are made beforehand and the log is compared, it is cleared first, since entries left
// from the set-up would spoil the comparison.
class Windows : public KernelTest {};

// Logs without asking quiet(), so that a message sent to the window after its refusal would show
// up in the count. TRUE as the answer to WM_CREATE stops the creation.
MRESULT EXPENTRY refusingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    log().push_back(Message{hwnd, msg, 0, 0});
    if (msg == WM_CREATE) return MRFROMLONG(TRUE);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(Windows, CreateAnsweringTrueMeansTheWindowNeverExists) {
    ASSERT_TRUE(WinRegisterClass(hab, "Refusing", refusingProc, 0, 0));
    HWND w = WinCreateWindow(HWND_DESKTOP, "Refusing", "", WS_VISIBLE, 0, 0, 10, 10, 0, HWND_TOP, 1, nullptr, nullptr);
    EXPECT_EQ(w, 0u);
    ASSERT_EQ(log().size(), 1u);  // WM_CREATE only: no WM_DESTROY, no WM_SIZE
    EXPECT_EQ(log()[0].msg, static_cast<ULONG>(WM_CREATE));
    // The procedure was called with a handle, which the log kept. After the refusal that handle
    // must be dead, and the desktop must have no child left behind.
    EXPECT_FALSE(WinIsWindow(hab, log()[0].hwnd));
    EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), 0u);
}

// What creationProc saw while WM_CREATE ran, kept for the test to examine once WinCreateWindow has
// returned.
struct Created {
    CREATESTRUCT cs;
    ULONG styleDuringCreate;
};
Created created;

MRESULT EXPENTRY creationProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        // Copied by value because the structure belongs to the sender of the message. pszText is
        // copied as a pointer, so the text itself must still exist when the test reads it.
        created.cs = *static_cast<CREATESTRUCT *>(mp2);
        created.styleDuringCreate = WinQueryWindowULong(hwnd, QWL_STYLE);
    }
    // mp2 is logged for WM_SIZE alone, where it holds the new size. For WM_CREATE it is a pointer
    // that no expected list could name.
    log().push_back(Message{hwnd, msg, LONGFROMMP(mp1), msg == WM_SIZE ? LONGFROMMP(mp2) : 0});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(Windows, CreateSendsCreateStructThenSize) {
    ASSERT_TRUE(WinRegisterClass(hab, "Creation", creationProc, CS_SYNCPAINT, 4));
    HWND owner = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    log().clear();
    HWND w = WinCreateWindow(HWND_DESKTOP, "Creation", "Title", WS_VISIBLE | WS_TABSTOP, 5, 6, 70, 80, owner,
                             HWND_TOP, 42, nullptr, nullptr);
    ASSERT_NE(w, 0u);
    EXPECT_EQ(created.cs.x, 5);
    EXPECT_EQ(created.cs.y, 6);
    EXPECT_EQ(created.cs.cx, 70);
    EXPECT_EQ(created.cs.cy, 80);
    EXPECT_EQ(created.cs.id, 42u);
    EXPECT_EQ(created.cs.hwndOwner, owner);
    EXPECT_EQ(created.cs.hwndParent, HWND_DESKTOP);
    EXPECT_STREQ(created.cs.pszText, "Title");
    EXPECT_EQ(created.styleDuringCreate & WS_VISIBLE, 0u);  // shown only after WM_CREATE
    // The old size in WM_SIZE is 0, as the window had no size reported before.
    std::vector<Message> expected = {{w, WM_CREATE, 0, 0}, {w, WM_SIZE, 0, MAKEULONG(70, 80)}, {w, WM_PAINT, 0, 0}};
    EXPECT_EQ(log(), expected);  // CS_SYNCPAINT: painted before WinCreateWindow returns
    // WS_SYNCPAINT was not passed to WinCreateWindow; it comes from the class style CS_SYNCPAINT.
    EXPECT_EQ(WinQueryWindowULong(w, QWL_STYLE), WS_VISIBLE | WS_TABSTOP | WS_SYNCPAINT);
    EXPECT_EQ(WinQueryWindowUShort(w, QWS_ID), 42u);
    EXPECT_EQ(WinQueryWindow(w, QW_OWNER), owner);
    EXPECT_EQ(WinQueryWindow(w, QW_PARENT), HWND_DESKTOP);
    CHAR text[16];
    EXPECT_EQ(WinQueryWindowText(w, sizeof text, text), 5);
    EXPECT_STREQ(text, "Title");
}

MRESULT EXPENTRY selfSizingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Runs inside WinCreateWindow, before the creation reaches the point where it would report a
    // size.
    if (msg == WM_CREATE) WinSetWindowPos(hwnd, 0, 0, 0, 30, 20, SWP_SIZE);
    if (msg == WM_SIZE) log().push_back(Message{hwnd, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A window that sizes itself in WM_CREATE is told of that size only, not
// afterwards of the size it was created with.
TEST_F(Windows, SizeSetDuringCreateIsTheLastSizeReported) {
    ASSERT_TRUE(WinRegisterClass(hab, "SelfSizing", selfSizingProc, 0, 0));
    log().clear();
    HWND w = WinCreateWindow(HWND_DESKTOP, "SelfSizing", "", 0, 0, 0, 70, 80, 0, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(w, 0u);
    // The window already has its 70 by 80 when WM_CREATE arrives, so that is the old size here. A
    // second entry would leave the program with a stale size.
    std::vector<Message> expected = {{w, WM_SIZE, MAKEULONG(70, 80), MAKEULONG(30, 20)}};
    EXPECT_EQ(log(), expected);
}

TEST_F(Windows, DestroySendsDestroyToParentThenChildrenAndKillsEveryHandle) {
    HWND parent = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND child = make(parent, 0, 0, 50, 50);
    HWND grandchild = make(child, 0, 0, 10, 10);
    log().clear();
    ASSERT_TRUE(WinDestroyWindow(parent));
    std::vector<Message> expected = {{parent, WM_DESTROY, 0, 0}, {child, WM_DESTROY, 0, 0}, {grandchild, WM_DESTROY, 0, 0}};
    EXPECT_EQ(filtered({WM_DESTROY}), expected);
    for (HWND h : {parent, child, grandchild}) EXPECT_FALSE(WinIsWindow(hab, h));
    // The child went with its parent, so destroying it again must fail.
    EXPECT_FALSE(WinDestroyWindow(child));
}

TEST_F(Windows, HandlesOfAnEndedSessionStayDeadInTheNext) {
    HWND old = make(HWND_DESKTOP, 0, 0, 100, 100);
    ASSERT_TRUE(WinDestroyMsgQueue(hmq));
    ASSERT_TRUE(WinTerminate(hab));
    ASSERT_TRUE(PmtStartHeadless(640, 480));
    // The old anchor block and queue ended with their session, so the calls below need the new
    // ones.
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_TRUE(WinRegisterClass(hab, "Plain", WinDefWindowProc, 0, 0));
    HWND fresh = WinCreateWindow(HWND_DESKTOP, "Plain", "", 0, 0, 0, 100, 100, 0, HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(fresh, 0u);
    // If the new session handed out the old value again, a program still holding the old handle
    // would act on an unrelated window.
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(WinIsWindow(hab, old));
    EXPECT_FALSE(WinSetWindowPos(old, HWND_TOP, 0, 0, 10, 10, SWP_SIZE));
}

MRESULT EXPENTRY outerProc(HWND, ULONG, MPARAM, MPARAM);
// Each holds the procedure that the one named after it calls next. It must be set before a message
// arrives, as innerProc and outerProc call through it directly.
PFNWP previousOfOuter = nullptr;
PFNWP previousOfInner = nullptr;

MRESULT EXPENTRY innerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Logs the number 2 in place of the message, and outerProc logs 1, so the log shows which one
    // ran first.
    if (msg == WM_USER) log().push_back(Message{hwnd, 2, 0, 0});
    return previousOfInner(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY outerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) log().push_back(Message{hwnd, 1, 0, 0});
    return previousOfOuter(hwnd, msg, mp1, mp2);
}

TEST_F(Windows, SubclassChainsRunNewestFirst) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    CLASSINFO ci{};
    ASSERT_TRUE(WinQueryClassInfo(hab, "Recorder", &ci));
    EXPECT_EQ(WinQueryWindowPtr(w, QWP_PFNWP), reinterpret_cast<PVOID>(ci.pfnWindowProc));
    previousOfInner = WinSubclassWindow(w, innerProc);
    EXPECT_EQ(previousOfInner, ci.pfnWindowProc);
    // The second link is made by hand: the current procedure, by now innerProc, is saved first and
    // replaced afterwards, so outerProc has a target from its first message on.
    previousOfOuter = reinterpret_cast<PFNWP>(WinQueryWindowPtr(w, QWP_PFNWP));
    ASSERT_TRUE(WinSetWindowPtr(w, QWP_PFNWP, reinterpret_cast<PVOID>(outerProc)));
    log().clear();
    WinSendMsg(w, WM_USER, nullptr, nullptr);
    // outerProc and innerProc each log before passing on, and the class's own procedure comes last
    // with the real message number.
    std::vector<Message> expected = {{w, 1, 0, 0}, {w, 2, 0, 0}, {w, WM_USER, 0, 0}};
    EXPECT_EQ(log(), expected);
}

TEST_F(Windows, ClassInfoAndAtomNames) {
    CLASSINFO ci{};
    ASSERT_TRUE(WinRegisterClass(hab, WC_BUTTON, WinDefWindowProc, CS_PUBLIC | CS_SIZEREDRAW, 12));
    // "#3" is the text form of the atom behind WC_BUTTON, so both spellings must find the same
    // class.
    ASSERT_TRUE(WinQueryClassInfo(hab, "#3", &ci));
    EXPECT_EQ(ci.flClassStyle, static_cast<ULONG>(CS_PUBLIC | CS_SIZEREDRAW));
    EXPECT_EQ(ci.cbWindowData, 12u);
    EXPECT_FALSE(WinQueryClassInfo(hab, "NoSuchClass", &ci));
    EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NoSuchClass", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 0, nullptr, nullptr), 0u);
}

TEST_F(Windows, WindowWordsKeepPointersAndRefuseOutOfRange) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);  // 8 bytes of window data
    int anything = 0;
    // Offset 4 leaves just four of the eight bytes, yet the whole pointer must come back, even
    // where pointers are eight bytes wide.
    ASSERT_TRUE(WinSetWindowPtr(w, 4, &anything));
    EXPECT_EQ(WinQueryWindowPtr(w, 4), &anything);
    ASSERT_TRUE(WinSetWindowULong(w, QWL_USER, 0xDEADBEEF));
    EXPECT_EQ(WinQueryWindowULong(w, QWL_USER), 0xDEADBEEFu);
    // Offset 2 is the upper half of the little-endian ULONG at offset 0, so 0xDEADBEEF becomes
    // 0x1234BEEF.
    ASSERT_TRUE(WinSetWindowUShort(w, 2, 0x1234));
    EXPECT_EQ(WinQueryWindowULong(w, QWL_USER), 0x1234BEEFu);
    // Valid offsets are 0 to 7, so 8 is the first one past the data.
    EXPECT_FALSE(WinSetWindowULong(w, 8, 1));
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_PARAMETER_OUT_OF_RANGE);
    EXPECT_FALSE(WinSetWindowULong(w, 2, 1));  // not aligned

    // Bits outside the mask are kept: 0x1234BEEF without 0x00FF00FF is 0x1200BE00, and adding
    // 0x00F0000F gives 0x12F0BE0F.
    ASSERT_TRUE(WinSetWindowBits(w, QWL_USER, 0x00F0000F, 0x00FF00FF));
    EXPECT_EQ(WinQueryWindowULong(w, QWL_USER), 0x12F0BE0Fu);  // only the masked bits change
    EXPECT_FALSE(WinSetWindowBits(w, 8, 1, 1));
    // Read first, so that the check can demand that all but the lowest four bits stay as they
    // were.
    const ULONG style = WinQueryWindowULong(w, QWL_STYLE);
    ASSERT_TRUE(WinSetWindowBits(w, QWL_STYLE, 0x3, 0xF));
    EXPECT_EQ(WinQueryWindowULong(w, QWL_STYLE), (style & ~0xFu) | 0x3u);
}

TEST_F(Windows, RelationsFollowTheZOrder) {
    HWND parent = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND first = make(parent, 0, 0, 10, 10, WS_VISIBLE, 0, 7);
    HWND second = make(parent, 0, 0, 10, 10, WS_VISIBLE, 0, 8);  // created on top
    EXPECT_EQ(WinQueryWindow(parent, QW_TOP), second);
    EXPECT_EQ(WinQueryWindow(parent, QW_BOTTOM), first);
    EXPECT_EQ(WinQueryWindow(second, QW_NEXT), first);
    EXPECT_EQ(WinQueryWindow(first, QW_PREV), second);
    EXPECT_EQ(WinWindowFromID(parent, 7), first);
    EXPECT_TRUE(WinIsChild(first, parent));
    EXPECT_FALSE(WinIsChild(parent, first));
    // The enumeration follows the z-order from the top and gives 0 at its end. Its handle still
    // has to be released after that, and a second release fails.
    HENUM e = WinBeginEnumWindows(parent);
    EXPECT_EQ(WinGetNextWindow(e), second);
    EXPECT_EQ(WinGetNextWindow(e), first);
    EXPECT_EQ(WinGetNextWindow(e), 0u);
    EXPECT_TRUE(WinEndEnumWindows(e));
    EXPECT_FALSE(WinEndEnumWindows(e));
}

TEST_F(Windows, TextGoesThroughWindowParams) {
    HWND w = make(HWND_OBJECT, 0, 0, 0, 0, 0);
    ASSERT_TRUE(WinSetWindowText(w, "0123456789"));
    // Five bytes hold four characters and the terminating zero, so the text is cut, while the
    // length query still reports all 10.
    CHAR buf[5];
    EXPECT_EQ(WinQueryWindowText(w, sizeof buf, buf), 4);
    EXPECT_STREQ(buf, "0123");
    EXPECT_EQ(WinQueryWindowTextLength(w), 10);
}

}  // namespace
}  // namespace os2test
