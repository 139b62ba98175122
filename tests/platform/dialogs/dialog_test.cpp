// The dialog manager: templates, WM_INITDLG and the first focus, modal
// loops (owner disabled, nesting, results) and the keyboard interface.
#include <cstring>
#include <string>

#include "os2res.h"
#include "platform/frames/desktop_fixture.h"

using namespace pmtest;

namespace {

// Runs dialogs built from templates and checks their layout, focus, keyboard handling and modal
// results. The templates are registered as resources before the tests start and are loaded by
// number, mostly with dialogProc, which notes what it was given in `seen`. Tests of an open dialog
// use load and pump messages themselves; those of a modal loop first set up a Script, whose steps
// run inside the loop, since the call that runs it returns only after the dialog is dismissed.
// SetUp clears `seen` and `owner`, which the tests share with dialogProc.
enum : USHORT { kLabel = 10, kApply = 11, kRadio1 = 12, kRadio2 = 13, kRadio3 = 14, kNested = 15, kOk = DID_OK, kCancel = DID_CANCEL };

constexpr ULONG kText = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC | WS_VISIBLE;
constexpr ULONG kPush = BS_PUSHBUTTON | WS_VISIBLE;
constexpr ULONG kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;

// The order here is the tab order, and WS_GROUP starts a new group. The three radio buttons form
// one group, in which only the first is a tab stop, and Cancel shares the group of OK. The label
// has no WS_TABSTOP, so the first control that can be offered the focus is Apply.
const os2res::Control kControls[] = {
    {"#5", "~Name:", kLabel, 6, 80, 40, 10, kText | WS_GROUP},
    {"#3", "~Apply", kApply, 50, 80, 50, 14, kPush | WS_GROUP | WS_TABSTOP},
    {"#3", "One", kRadio1, 6, 60, 40, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {"#3", "Two", kRadio2, 6, 48, 40, 10, kRadio},
    {"#3", "Three", kRadio3, 6, 36, 40, 10, kRadio},
    {"#3", "~Nested", kNested, 60, 36, 50, 14, kPush | WS_GROUP | WS_TABSTOP},
    {"#3", "~OK", kOk, 6, 4, 50, 14, kPush | BS_DEFAULT | WS_GROUP | WS_TABSTOP},
    {"#3", "~Cancel", kCancel, 60, 4, 50, 14, kPush | WS_TABSTOP},
};
const os2res::DialogTemplate kDialog{300, "Test dialog", 20, 20, 160, 110, FS_DLGBORDER | FS_SCREENALIGN,
                                     FCF_TITLEBAR | FCF_SYSMENU, kControls};
// Has the same position and size as the next template and differs in style only by lacking
// FS_SCREENALIGN, so that a difference in where the two open comes from that flag.
const os2res::DialogTemplate kOwnerRelative{301, "Relative", 20, 10, 100, 60, FS_DLGBORDER, FCF_TITLEBAR, kControls};
const os2res::DialogTemplate kScreenAligned{302, "Screen", 20, 10, 100, 60, FS_DLGBORDER | FS_SCREENALIGN, FCF_TITLEBAR,
                                            kControls};
// A control that notes at its creation whether its parent is a dialog, as
// controls that take the dialog background do.
bool probeSawADialog = false;
MRESULT EXPENTRY probeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The flag has to be read during creation. Once the dialog is loaded its frame has the flag in
    // any case, and a later look would not show whether the frame had it when its controls were
    // made.
    if (msg == WM_CREATE)
        probeSawADialog = WinQueryWindowUShort(WinQueryWindow(hwnd, QW_PARENT), QWS_FLAGS) & FF_DIALOGBOX;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
// The window class named here must be registered before template 303 is loaded, which the test
// does itself.
const os2res::Control kProbeControls[] = {{"DialogProbe", "", 20, 6, 6, 20, 10, WS_VISIBLE}};
const os2res::DialogTemplate kProbeDialog{303, "Probe", 20, 10, 100, 60, FS_DLGBORDER, FCF_TITLEBAR, kProbeControls};

// Template 310 is not among these, as the combo box test passes its template from memory, and
// neither is 999, which a test loads to see the failure.
const RESOURCEDEF kResources[] = {os2res::dialogResource(kDialog), os2res::dialogResource(kOwnerRelative),
                                  os2res::dialogResource(kScreenAligned), os2res::dialogResource(kProbeDialog)};
const os2res::ModuleResources registered(0, kResources);

// Carries data both ways between a test and dialogProc. setOwnFocus and refuse are instructions,
// to be set before the dialog is loaded because WM_INITDLG reads them; the other members are
// filled in while the dialog runs.
struct Seen {
    PVOID params = nullptr;
    HWND focusOffered = 0;
    ULONG nestedAnswer = 0;
    bool ownerDisabledInside = false;
    bool dialogDisabledInsideBox = false;
    bool setOwnFocus = false;
    bool refuse = false;
} seen;
// The frame that dialogProc expects to find disabled while the dialog is up. It stays 0 in tests
// without an owner, and ownerDisabledInside is then false.
HWND owner = 0;

MRESULT EXPENTRY dialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            seen.params = mp2;
            seen.focusOffered = HWNDFROMMP(mp1);
            // Dismisses the dialog before its loop has begun; 7 is an arbitrary result that
            // matches no button of the template.
            if (seen.refuse) WinDismissDlg(hwnd, 7);
            // TRUE tells the dialog manager that the procedure has set the focus itself. With
            // FALSE it would go on to give the focus to the control offered in mp1.
            if (seen.setOwnFocus) {
                WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kCancel));
                return MRFROMLONG(TRUE);
            }
            return MRFROMLONG(FALSE);
        case WM_COMMAND:
            // The message box runs its own loop inside this call, so the answer is known only when
            // it closes. Returning here keeps the command from WinDefDlgProc, which would dismiss
            // the dialog with the button's id as the result.
            if (SHORT1FROMMP(mp1) == kNested) {
                seen.ownerDisabledInside = owner && !WinIsWindowEnabled(owner);
                seen.nestedAnswer = WinMessageBox(HWND_DESKTOP, hwnd, "Go on?", "Nested", 0, MB_YESNO | MB_QUERY);
                return nullptr;
            }
            // Apply is swallowed so that the dialog stays open. OK and Cancel go on to
            // WinDefDlgProc, which ends the dialog with DID_OK or DID_CANCEL.
            if (SHORT1FROMMP(mp1) == kApply) return nullptr;
            break;
        default: break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class Dialog : public Desktop {
protected:
    // Converts a position in dialog units to pixels on the desktop; the last argument, TRUE,
    // selects that direction.
    static POINTL dialogUnits(LONG x, LONG y) {
        POINTL p{x, y};
        WinMapDlgPoints(HWND_DESKTOP, &p, 1, TRUE);
        return p;
    }
    void SetUp() override {
        Desktop::SetUp();
        seen = Seen{};
        owner = 0;
    }
    // Opens dialog 300 without a modal loop, so the caller keeps control and must pump messages
    // after its input. The address of `seen` is passed as creation data and arrives in mp2 of
    // WM_INITDLG.
    HWND load() {
        HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, dialogProc, 0, 300, &seen);
        WinSetWindowPos(d, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
        PmtRunUntilIdle();
        return d;
    }
    USHORT focusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }
};

TEST_F(Dialog, TemplateBuildsTheFrameAndControlsInTabOrder) {
    HWND d = load();
    ASSERT_NE(d, 0u);
    EXPECT_TRUE(WinQueryWindowUShort(d, QWS_FLAGS) & FF_DIALOGBOX);
    EXPECT_EQ(seen.params, &seen);
    EXPECT_EQ(WinQueryWindowUShort(seen.focusOffered, QWS_ID), kApply);
    EXPECT_EQ(focusId(), kApply);

    std::vector<USHORT> order;
    // The enumeration goes round in a circle, so the loop ends when it is back at the first item;
    // the test of h covers a dialog without tab stops.
    for (HWND h = WinEnumDlgItem(d, 0, EDI_FIRSTTABITEM), first = h; h;) {
        order.push_back(WinQueryWindowUShort(h, QWS_ID));
        h = WinEnumDlgItem(d, h, EDI_NEXTTABITEM);
        if (h == first) break;
    }
    EXPECT_EQ(order, (std::vector<USHORT>{kApply, kRadio1, kNested, kOk, kCancel}));

    // Positions are dialog units: the OK button at (6, 4) of the frame.
    POINTL units[2] = {{6, 4}, {50, 14}};
    // The first point is a position and the second a size; both are converted with the dialog's
    // own scale and then added for the far corner.
    WinMapDlgPoints(d, units, 2, TRUE);
    EXPECT_EQ(rectOf(WinWindowFromID(d, kOk)), (RECTL{units[0].x, units[0].y, units[0].x + units[1].x, units[0].y + units[1].y}));
    char font[32] = {};
    ULONG id = 0;
    EXPECT_GT(WinQueryPresParam(WinWindowFromID(d, kOk), PP_FONTNAMESIZE, 0, &id, sizeof font, font, 0), 0u);
    EXPECT_STREQ(font, "9.WarpSans");
}

TEST_F(Dialog, ControlsAreCreatedInAFrameThatIsADialogAlready) {
    ASSERT_TRUE(WinRegisterClass(hab, "DialogProbe", probeProc, 0, 0));
    HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, 303, nullptr);
    ASSERT_NE(d, 0u);
    EXPECT_TRUE(probeSawADialog);
    WinDestroyWindow(d);
}

// Without its own choice the focus would be on Apply, so finding it on Cancel shows that the
// manager did not move it afterwards.
TEST_F(Dialog, AProcedureThatSetsTheFocusKeepsIt) {
    seen.setOwnFocus = true;
    load();
    EXPECT_EQ(focusId(), kCancel);
}

TEST_F(Dialog, TabShiftTabAndArrowsWithinGroups) {
    HWND d = load();
    // Checking the second button makes the first Tab land on it instead of on the group's first
    // button, the one with WS_TABSTOP.
    WinSendDlgItemMsg(d, kRadio2, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    struct Step {
        ULONG vk;
        bool shift;
        USHORT focus;
    };
    const Step steps[] = {
        {VK_TAB, false, kRadio2},    // into the radio group: its checked button
        {VK_DOWN, false, kRadio3},   {VK_DOWN, false, kRadio1},  // arrows wrap inside the group
        {VK_UP, false, kRadio3},     {VK_TAB, false, kNested}, {VK_TAB, false, kOk},
        {VK_TAB, false, kCancel},    {VK_TAB, false, kApply},  // Tab wraps
        {VK_TAB, true, kCancel},     {VK_BACKTAB, false, kOk},
    };
    // The steps form a chain, each starting from the focus the one before left, with Apply as the
    // starting point. Adding or moving a step changes what the later ones must expect.
    for (const Step &s : steps) {
        press(s.vk, s.shift);
        PmtRunUntilIdle();
        EXPECT_EQ(focusId(), s.focus) << "after key " << s.vk;
    }
    // Arrows moved the check with the focus in the auto radio group.
    EXPECT_EQ(WinQueryButtonCheckstate(d, kRadio3), 1);
    EXPECT_EQ(WinQueryButtonCheckstate(d, kRadio2), 0);
}

struct EnterCase {
    USHORT focus;          // where the focus is when Enter is pressed
    USHORT defaultButton;  // the default push button then
    ULONG result;
};

// The default style moves to a push button that gets the focus and stays on OK while a radio
// button has it. With the focus on Cancel, Enter therefore gives DID_CANCEL, and OK must have lost
// BS_DEFAULT.
TEST_F(Dialog, EnterPressesTheDefaultButtonWhichFollowsTheFocus) {
    const EnterCase cases[] = {{kRadio1, kOk, DID_OK}, {kCancel, kCancel, DID_CANCEL}, {kOk, kOk, DID_OK}};
    for (const EnterCase &c : cases) {
        HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, dialogProc, 0, 300, nullptr);
        // The focus change and the checks are separate steps, so that the loop can run between
        // them. The script has to exist before WinProcessDlg is called, as that call blocks until
        // Enter dismisses the dialog.
        Script script({[&] { WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, c.focus)); },
                       [&] {
                           EXPECT_TRUE(WinQueryWindowULong(WinWindowFromID(d, c.defaultButton), QWL_STYLE) & BS_DEFAULT);
                           if (c.defaultButton != kOk) {
                               EXPECT_FALSE(WinQueryWindowULong(WinWindowFromID(d, kOk), QWL_STYLE) & BS_DEFAULT);
                           }
                           press(VK_ENTER);
                       }});
        EXPECT_EQ(WinProcessDlg(d), c.result) << "focus on " << c.focus;
        WinDestroyWindow(d);
    }
}

// A combo box does not use Enter while its list is up: Enter then takes the
// highlighted item and closes the list; otherwise it presses the default
// button, as for any control that does not take Enter itself.
enum : USHORT { kCombo = 20 };
std::vector<USHORT> commands;

// Notes the command and does not pass it on, so Enter on the default button leaves the dialog open
// for the checks that follow.
MRESULT EXPENTRY commandRecorder(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        commands.push_back(SHORT1FROMMP(mp1));
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(Dialog, EnterInADropDownComboPressesTheDefaultButtonUnlessItsListIsShown) {
    struct Case {
        ULONG kind;
        bool listShown;
        std::vector<USHORT> commands;
    };
    const Case cases[] = {
        {CBS_DROPDOWN, false, {kOk}},
        {CBS_DROPDOWNLIST, false, {kOk}},
        {CBS_DROPDOWN, true, {}},
        {CBS_DROPDOWNLIST, true, {}},
    };
    for (const Case &c : cases) {
        const os2res::Control controls[] = {
            {"#2", "", kCombo, 6, 40, 80, 50, static_cast<ULONG>(c.kind | WS_VISIBLE | WS_GROUP | WS_TABSTOP)},
            {"#3", "~OK", kOk, 6, 4, 50, 14, kPush | BS_DEFAULT | WS_GROUP | WS_TABSTOP},
        };
        const os2res::DialogTemplate t{310, "Combo", 20, 20, 120, 100, FS_DLGBORDER, FCF_TITLEBAR, controls};
        HWND d = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, commandRecorder, const_cast<os2res::DialogTemplate *>(&t), nullptr);
        ASSERT_NE(d, 0u);
        WinSetWindowPos(d, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
        HWND combo = WinWindowFromID(d, kCombo);
        for (const char *item : {"One", "Two", "Three"})
            WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(item));
        WinSetFocus(HWND_DESKTOP, combo);
        if (c.listShown) WinSendMsg(combo, CBM_SHOWLIST, MPFROMSHORT(TRUE), nullptr);
        PmtRunUntilIdle();
        // Drops anything recorded while the dialog was being set up, so that the comparison sees
        // only the effect of the keys below.
        commands.clear();
        // Moves the highlight to the first item, "One". Enter must then put that text into the
        // combo box, close the list and send no command.
        if (c.listShown) press(VK_DOWN);
        press(VK_ENTER);
        PmtRunUntilIdle();
        const std::string what = std::string(c.kind == CBS_DROPDOWN ? "drop-down" : "drop-down list") +
                                 (c.listShown ? ", list shown" : ", list hidden");
        EXPECT_EQ(commands, c.commands) << what;
        EXPECT_FALSE(WinSendMsg(combo, CBM_ISLISTSHOWING, nullptr, nullptr)) << what;
        if (c.listShown) {
            char text[16] = "";
            WinQueryWindowText(combo, sizeof text, text);
            EXPECT_STREQ(text, "One") << what;
        }
        WinDestroyWindow(d);
    }
}

TEST_F(Dialog, EscapeAndCloseAnswerCancel) {
    // The first round presses Escape and the second posts WM_CLOSE; both must end the loop with
    // DID_CANCEL, as the Cancel button does.
    for (int how = 0; how < 2; ++how) {
        HWND d = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, dialogProc, 0, 300, nullptr);
        Script script({[&] {
            if (how == 0)
                press(VK_ESC);
            else
                WinPostMsg(d, WM_CLOSE, nullptr, nullptr);
        }});
        EXPECT_EQ(WinProcessDlg(d), static_cast<ULONG>(DID_CANCEL));
        WinDestroyWindow(d);
    }
}

TEST_F(Dialog, MnemonicsReachButtonsAndLabels) {
    HWND d = load();
    PmtKey(VK_ALT, TRUE);
    PmtType("a");  // Alt+A clicks Apply, which keeps the dialog open
    PmtKey(VK_ALT, FALSE);
    PmtRunUntilIdle();
    EXPECT_EQ(focusId(), kApply);
    EXPECT_TRUE(WinIsWindowVisible(d));

    // A label's mnemonic moves the focus to the tab stop after it.
    WinSetWindowText(WinWindowFromID(d, kNested), "Ne~sted");
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, kOk));
    PmtType("n");
    PmtRunUntilIdle();
    EXPECT_EQ(focusId(), kApply);

    // On a button the letter alone is enough: "c" clicks Cancel.
    PmtType("c");
    PmtRunUntilIdle();
    // No modal loop is running that could return a result, so the dismissal is read from the
    // frame: the flag says that it happened, and the result word holds the id.
    EXPECT_TRUE(WinQueryWindowUShort(d, QWS_FLAGS) & FF_DLGDISMISSED);
    EXPECT_EQ(WinQueryWindowUShort(d, QWS_RESULT), DID_CANCEL);
}

TEST_F(Dialog, ModalLoopsNestDisableTheOwnerAndReturnResults) {
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND client = 0;
    WinRegisterClass(hab, "DlgOwner", WinDefWindowProc, 0, 0);
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "DlgOwner", "Owner", 0, 0, 1, &client);
    // Must be set before the dialog runs, because dialogProc checks this window when the Nested
    // command arrives.
    owner = frame;
    HWND dialog = 0;
    Script script({
        [&] {
            // WinDlgBox does not hand out the dialog's handle while it runs, so the first step
            // takes the active window and keeps it for the later steps.
            dialog = WinQueryActiveWindow(HWND_DESKTOP);
            EXPECT_FALSE(WinIsWindowEnabled(client));
            EXPECT_FALSE(WinIsWindowEnabled(frame));
            // Posted, not sent, so that this step can finish before the message box opens and the
            // next step runs inside the box's loop.
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(kNested), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        },
        [&] {
            // Inside the message box's loop: the dialog is disabled too.
            seen.dialogDisabledInsideBox = !WinIsWindowEnabled(dialog);
            PmtPressMessageBoxButton(MBID_YES);
        },
        [&] {
            // Closing the box must enable only the dialog again. The frame stays disabled until
            // the dialog itself is dismissed.
            EXPECT_TRUE(WinIsWindowEnabled(dialog));
            EXPECT_FALSE(WinIsWindowEnabled(frame));
            WinDismissDlg(dialog, 42);
        },
    });
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client, dialogProc, 0, 300, nullptr), 42u);
    // The expectations inside the steps count only if the steps ran, so all three must have been
    // reached.
    EXPECT_EQ(script.done(), 3u);
    EXPECT_TRUE(seen.ownerDisabledInside);
    EXPECT_TRUE(seen.dialogDisabledInsideBox);
    EXPECT_EQ(seen.nestedAnswer, static_cast<ULONG>(MBID_YES));
    EXPECT_TRUE(WinIsWindowEnabled(client));
    EXPECT_TRUE(WinIsWindowEnabled(frame));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
}

TEST_F(Dialog, ItemHelpers) {
    HWND d = load();
    // The cast turns -12 into 65524; the TRUE has it written as a signed number, "-12". Reading it
    // back as unsigned fails on the minus sign.
    EXPECT_TRUE(WinSetDlgItemShort(d, kLabel, static_cast<USHORT>(-12), TRUE));
    SHORT v = 0;
    EXPECT_TRUE(WinQueryDlgItemShort(d, kLabel, &v, TRUE));
    EXPECT_EQ(v, -12);
    EXPECT_FALSE(WinQueryDlgItemShort(d, kLabel, &v, FALSE));
    WinSetDlgItemText(d, kLabel, "x12");
    EXPECT_FALSE(WinQueryDlgItemShort(d, kLabel, &v, TRUE));
    char buf[8];
    // The returned length leaves out the terminating zero: 3 for "x12".
    EXPECT_EQ(WinQueryDlgItemText(d, kLabel, sizeof buf, buf), 3u);
    EXPECT_STREQ(buf, "x12");
    WinEnableControl(d, kApply, FALSE);
    EXPECT_FALSE(WinIsControlEnabled(d, kApply));
    WinCheckButton(d, kRadio1, 1);
    EXPECT_EQ(WinQueryButtonCheckstate(d, kRadio1), 1);
}

TEST_F(Dialog, ADialogDismissedByItsInitialisationDoesNotRun) {
    seen.refuse = true;
    // WinDlgBox returns the 7 set during WM_INITDLG without waiting for input; no script is there
    // to close the dialog, so a loop that did start would not end.
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, dialogProc, 0, 300, &seen), 7u);
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, dialogProc, 0, 999, &seen), static_cast<ULONG>(DID_ERROR));
}

TEST_F(Dialog, TemplatePositionsAreRelativeToTheOwnerUnlessScreenAligned) {
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "Owner", 0, 0, 0, nullptr);
    WinSetWindowPos(frame, HWND_TOP, 200, 150, 400, 300, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    // Both templates are at (20, 10) in dialog units. The dialog without FS_SCREENALIGN must open
    // that far from the owner's corner at (200, 150), the other that far from the corner of the
    // screen.
    POINTL at = dialogUnits(20, 10);
    HWND relative = WinLoadDlg(HWND_DESKTOP, frame, nullptr, 0, 301, nullptr);
    HWND screen = WinLoadDlg(HWND_DESKTOP, frame, nullptr, 0, 302, nullptr);
    EXPECT_EQ(rectOf(relative).xLeft, 200 + at.x);
    EXPECT_EQ(rectOf(relative).yBottom, 150 + at.y);
    EXPECT_EQ(rectOf(screen).xLeft, at.x);
    EXPECT_EQ(rectOf(screen).yBottom, at.y);
}

}  // namespace
