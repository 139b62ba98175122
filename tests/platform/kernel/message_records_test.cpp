// CHARMSG, MOUSEMSG and COMMANDMSG read real input and commands the same
// way in a C and in a C++ window procedure.
#include "kernel_fixture.h"
#include "message_records.h"

namespace os2test {
namespace {

// The C++ counterpart of recordsSeenInC. Both keep the last record of each kind until the next one
// overwrites it.
RECORDSSEEN recordsSeenInCpp;

// Each record is rebuilt field by field, where the C procedure copies the whole struct. The
// initializers must therefore follow the member order of CHRMSG, MSEMSG and CMDMSG.
MRESULT EXPENTRY recordsProcInCpp(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CHAR:
            // Releases are skipped so that the record of a press is still there when the test
            // reads it.
            if (!(CHARMSG(&msg)->fs & KC_KEYUP))
                recordsSeenInCpp.chr = CHRMSG{CHARMSG(&msg)->fs, CHARMSG(&msg)->cRepeat, CHARMSG(&msg)->scancode,
                                              CHARMSG(&msg)->chr, CHARMSG(&msg)->vkey};
            return MRFROMLONG(TRUE);
        case WM_MOUSEMOVE:
            recordsSeenInCpp.mouse =
                MSEMSG{MOUSEMSG(&msg)->x, MOUSEMSG(&msg)->y, MOUSEMSG(&msg)->codeHitTest, MOUSEMSG(&msg)->fsInp};
            break;
        case WM_COMMAND:
            recordsSeenInCpp.command = CMDMSG{COMMANDMSG(&msg)->cmd, COMMANDMSG(&msg)->unused,
                                              COMMANDMSG(&msg)->source, COMMANDMSG(&msg)->fMouse};
            return nullptr;
        default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class MessageRecords : public KernelTest {};

TEST_F(MessageRecords, FieldsOfRealInputAndCommands) {
    ASSERT_TRUE(WinRegisterClass(hab, "RecordsInC", recordsProcInC, 0, 0));
    ASSERT_TRUE(WinRegisterClass(hab, "RecordsInCpp", recordsProcInCpp, 0, 0));
    // The same checks run against both procedures, each paired with the record it fills.
    const struct {
        const char *className;
        const RECORDSSEEN *seen;
    } procedures[] = {{"RecordsInC", &recordsSeenInC}, {"RecordsInCpp", &recordsSeenInCpp}};
    for (const auto &p : procedures) {
        SCOPED_TRACE(p.className);
        HWND w = WinCreateWindow(HWND_DESKTOP, p.className, "", WS_VISIBLE, 100, 100, 200, 100, 0, HWND_TOP, 1,
                                 nullptr, nullptr);
        ASSERT_NE(w, 0u);
        WinSetFocus(HWND_DESKTOP, w);

        PmtKey(VK_F5, TRUE);
        PmtRunUntilIdle();
        EXPECT_EQ(p.seen->chr.fs, KC_VIRTUALKEY | KC_SCANCODE);
        EXPECT_EQ(p.seen->chr.cRepeat, 1);
        EXPECT_EQ(p.seen->chr.scancode, 0x3F);
        EXPECT_EQ(p.seen->chr.vkey, VK_F5);
        PmtKey(VK_F5, FALSE);
        PmtType("\xC3\xA9");  // é: its two UTF-8 bytes, first byte lowest
        PmtRunUntilIdle();
        EXPECT_EQ(p.seen->chr.fs, KC_CHAR);
        EXPECT_EQ(p.seen->chr.chr, 0xA9C3);

        PmtKey(VK_SHIFT, TRUE);
        PmtPointerMove(110, 130);
        PmtRunUntilIdle();
        EXPECT_EQ(p.seen->mouse.x, 10);
        EXPECT_EQ(p.seen->mouse.y, 30);
        EXPECT_EQ(p.seen->mouse.codeHitTest, HT_NORMAL);
        EXPECT_EQ(p.seen->mouse.fsInp, KC_SHIFT);
        // The next point is outside the window, so without capture the move would not arrive and
        // the record would still hold (10, 30). From the origin (100, 100), the point (95, 90)
        // gives (-5, -10), which the fields must carry as signed values.
        WinSetCapture(HWND_DESKTOP, w);
        PmtPointerMove(95, 90);  // left of and below the window: negative coordinates
        PmtRunUntilIdle();
        EXPECT_EQ(p.seen->mouse.x, -5);
        EXPECT_EQ(p.seen->mouse.y, -10);
        WinSetCapture(HWND_DESKTOP, 0);
        // Shift must be up before the next round, whose first check expects the flags of VK_F5
        // without KC_SHIFT.
        PmtKey(VK_SHIFT, FALSE);

        HWND button = WinCreateWindow(w, WC_BUTTON, "OK", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 30, w, HWND_TOP,
                                      42, nullptr, nullptr);
        ASSERT_NE(button, 0u);
        // The button covers 110 to 170 by 110 to 140 on the desktop, so this point hits it. Its
        // click sends WM_COMMAND with the id 42 to the owner w.
        PmtPointerMove(130, 125);
        PmtPointerButton(1, TRUE);
        PmtPointerButton(1, FALSE);
        PmtRunUntilIdle();
        EXPECT_EQ(p.seen->command.cmd, 42);
        EXPECT_EQ(p.seen->command.source, CMDSRC_PUSHBUTTON);
        EXPECT_EQ(p.seen->command.fMouse, TRUE);
        // The window of the next round takes the same place, so this one has to go first.
        WinDestroyWindow(w);
    }
}

}  // namespace
}  // namespace os2test
