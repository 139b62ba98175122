// Buttons: an auto radio button checked by a click or by the program is the
// only checked one of its group; other groups keep theirs.
#include "controls_fixture.h"

namespace os2test {
namespace {

class Button : public ControlsTest {};

TEST_F(Button, AutoRadioGroupKeepsOneChecked) {
    const ULONG radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    HWND a = control(WC_BUTTON, "A", radio | WS_GROUP | WS_TABSTOP, 10, 10, 80, 20, 1);
    HWND b = control(WC_BUTTON, "B", radio, 10, 40, 80, 20, 2);
    HWND c = control(WC_BUTTON, "C", radio, 10, 70, 80, 20, 3);
    HWND other = control(WC_BUTTON, "D", radio | WS_GROUP | WS_TABSTOP, 10, 100, 80, 20, 4);
    for (HWND h : {a, b, c, other})  // dialog order: the first item on top
        WinSetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER);
    auto checks = [&] {
        std::vector<ULONG> out;
        for (HWND h : {a, b, c, other}) out.push_back(LONGFROMMR(WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)));
        return out;
    };
    WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    WinSendMsg(a, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    EXPECT_EQ(checks(), (std::vector<ULONG>{1, 0, 0, 1}));
    WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(1), nullptr);  // by the program
    EXPECT_EQ(checks(), (std::vector<ULONG>{0, 1, 0, 1}));
    click(c, 10, 10);  // by the pointer
    EXPECT_EQ(checks(), (std::vector<ULONG>{0, 0, 1, 1}));
    EXPECT_EQ(takeNotes().back(), (Note{3, BN_CLICKED}));
}

}  // namespace
}  // namespace os2test
