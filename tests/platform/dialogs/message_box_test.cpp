// Message boxes: the answer of every button set, Esc, the default caption,
// the text the test interface reads, and the placement on the owner.
#include "platform/frames/desktop_fixture.h"

using namespace pmtest;

namespace {

class MessageBox : public Desktop {};

// One button set. The first entry of buttons has a second use: the Esc test presses it to end a
// box that Esc left open, so the list must not be empty.
struct Answer {
    ULONG style;
    std::vector<ULONG> buttons;  // the buttons the box must have
    ULONG escape;                // what Esc answers; 0: Esc does nothing
};

// In this table Esc has an answer exactly where the set holds MBID_CANCEL. A lone MB_OK box
// ignores it.
const Answer kSets[] = {
    {MB_OK, {MBID_OK}, 0},
    {MB_OKCANCEL, {MBID_OK, MBID_CANCEL}, MBID_CANCEL},
    {MB_RETRYCANCEL, {MBID_RETRY, MBID_CANCEL}, MBID_CANCEL},
    {MB_YESNO, {MBID_YES, MBID_NO}, 0},
    {MB_YESNOCANCEL, {MBID_YES, MBID_NO, MBID_CANCEL}, MBID_CANCEL},
    {MB_ABORTRETRYIGNORE, {MBID_ABORT, MBID_RETRY, MBID_IGNORE}, 0},
    {MB_ENTER, {MBID_ENTER}, 0},
    {MB_CANCEL, {MBID_CANCEL}, MBID_CANCEL},
};

TEST_F(MessageBox, EachButtonAnswersItsId) {
    // A box ends with its first answer, so each button needs a box of its own: fifteen in all for
    // these eight sets.
    for (const Answer &set : kSets)
        for (ULONG button : set.buttons) {
            // The step runs inside WinMessageBox, while set and button are still in scope, so
            // capturing them by reference is sound.
            Script script({[&] {
                for (ULONG b : set.buttons) EXPECT_NE(WinWindowFromID(PmtFindMessageBox(), b), 0u) << b;
                EXPECT_TRUE(PmtPressMessageBoxButton(button));
            }});
            EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text", "Title", 1, set.style | MB_MOVEABLE), button)
                << "style " << set.style;
        }
}

TEST_F(MessageBox, EscapeAnswersCancelOnlyWhereThereIsOne) {
    for (const Answer &set : kSets) {
        // The second step is a fallback that runs if Esc did not close the box. MB_RETRYCANCEL
        // gives MBID_CANCEL after one step; MB_YESNO gives MBID_YES after two. For MB_CANCEL both
        // steps would give the same answer, so there the step count alone tells that Esc did it.
        Script script({[] { press(VK_ESC); }, [&] { PmtPressMessageBoxButton(set.buttons.front()); }});
        ULONG got = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text", "Title", 1, set.style);
        EXPECT_EQ(got, set.escape ? set.escape : set.buttons.front()) << "style " << set.style;
        EXPECT_EQ(script.done(), set.escape ? 1u : 2u);
    }
}

TEST_F(MessageBox, EnterPressesTheDefaultButton) {
    // The default button is chosen by position: in a Yes, No, Cancel box the second is No and the
    // third is Cancel.
    const struct {
        ULONG defButton, answer;
    } cases[] = {{MB_DEFBUTTON1, MBID_YES}, {MB_DEFBUTTON2, MBID_NO}, {MB_DEFBUTTON3, MBID_CANCEL}};
    for (auto c : cases) {
        Script script({[] { press(VK_ENTER); }});
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "?", nullptr, 0, MB_YESNOCANCEL | c.defButton), c.answer);
    }
}

TEST_F(MessageBox, TextTitleAndPlacement) {
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    WinRegisterClass(hab, "MbOwner", WinDefWindowProc, 0, 0);
    HWND client = 0;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "MbOwner", "Owner", 0, 0, 0, &client);
    WinSetWindowPos(frame, HWND_TOP, 40, 60, 500, 400, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    const char *text = "The selected drive is not ready!\nA second line that is long enough to be broken at a "
                       "word somewhere, because a message box keeps its text to a readable width.";
    // Filled by the script step and checked after the call, since the box no longer exists once
    // WinMessageBox has returned.
    std::string readText, readTitle;
    RECTL box{};
    Script script({[&] {
        char buf[512];
        ASSERT_TRUE(PmtQueryMessageBoxText(buf, sizeof buf));
        readText = buf;
        ASSERT_TRUE(PmtQueryMessageBoxTitle(buf, sizeof buf));
        readTitle = buf;
        box = rectOf(PmtFindMessageBox());
        // The owner passed is the client window, yet it is the frame around it that is disabled
        // while the box is up. It must be enabled again afterwards.
        EXPECT_FALSE(WinIsWindowEnabled(frame));
        EXPECT_TRUE(PmtPressMessageBoxButton(MBID_RETRY));
    }});
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, client, text, nullptr, 0, MB_RETRYCANCEL | MB_ERROR | MB_MOVEABLE),
              static_cast<ULONG>(MBID_RETRY));
    // The text comes back as it was passed, with its own newline and without the breaks made for
    // display.
    EXPECT_EQ(readText, text);
    // A null title gives the default caption.
    EXPECT_EQ(readTitle, "Error");
    // Centred on the owner's frame, within a pixel.
    EXPECT_NEAR((box.xLeft + box.xRight) / 2, 40 + 250, 1);
    // The frame starts at 40, 60 and measures 500 by 400, so its centre is 290, 260. The tolerance
    // of 1 takes up the rounding when a size is odd.
    EXPECT_NEAR((box.yBottom + box.yTop) / 2, 60 + 200, 1);
    EXPECT_LT(box.xRight - box.xLeft, kScreenCx / 2 + 100);  // the text was broken into lines
    EXPECT_TRUE(WinIsWindowEnabled(frame));
    EXPECT_EQ(PmtFindMessageBox(), 0u);
}

TEST_F(MessageBox, WithoutOwnerItIsCentredOnTheScreen) {
    RECTL box{};
    Script script({[&] {
        box = rectOf(PmtFindMessageBox());
        PmtPressMessageBoxButton(MBID_OK);
    }});
    // With the desktop as owner there is no frame to centre on, and the middle of the screen is
    // used instead.
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Hello", "Note", 0, MB_OK | MB_INFORMATION);
    EXPECT_NEAR((box.xLeft + box.xRight) / 2, kScreenCx / 2, 1);
    EXPECT_NEAR((box.yBottom + box.yTop) / 2, kScreenCy / 2, 1);
}

}  // namespace
