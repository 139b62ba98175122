// One 3-D bevel for every control: buttons, frames, lists and edit fields
// agree on the corners where the light and dark edges meet.
#include "controls_fixture.h"

namespace os2test {
namespace {

class Bevel : public ControlsTest {
protected:
    // The outer ring's corners as 'L' (light) and 'D' (dark): top left, top
    // right, bottom left, bottom right.
    std::string corners(HWND hwnd) {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        std::string s;
        for (POINTL p : {POINTL{0, swp.cy - 1}, POINTL{swp.cx - 1, swp.cy - 1}, POINTL{0, 0}, POINTL{swp.cx - 1, 0}}) {
            const ULONG c = pixel(hwnd, p.x, p.y);
            s += c == static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0))  ? 'L'
                 : c == static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0)) ? 'D'
                                                                                                   : '?';
        }
        return s;
    }
};

// The top and left edges own the corners they share with the bottom and
// right edges: raised "LLLD", sunken "DDDL".
TEST_F(Bevel, EveryControlGivesTheSharedCornersToTheTopAndLeftEdges) {
    constexpr char kRaised[] = "LLLD", kSunken[] = "DDDL";
    HWND pressed = control(WC_BUTTON, "Pressed", BS_PUSHBUTTON, 80, 10, 60, 24, 2);
    WinSendMsg(pressed, BM_SETHILITE, MPFROMSHORT(TRUE), nullptr);
    const struct {
        const char *what;
        HWND hwnd;
        const char *want;
    } cases[] = {
        {"push button", control(WC_BUTTON, "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 1), kRaised},
        {"pressed push button", pressed, kSunken},
        {"frame", control(WC_FRAME, "", FS_DLGBORDER, 150, 10, 80, 60, 3), kRaised},
        {"entry field", control(WC_ENTRYFIELD, "", ES_MARGIN, 10, 100, 100, 24, 4), kSunken},
        {"list box", control(WC_LISTBOX, "", 0, 120, 100, 100, 80, 5), kSunken},
        {"multi-line edit", control(WC_MLE, "", MLS_BORDER, 230, 100, 100, 80, 6), kSunken},
    };
    for (const auto &c : cases) EXPECT_EQ(corners(c.hwnd), c.want) << c.what;
}

}  // namespace
}  // namespace os2test
