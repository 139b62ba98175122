// Static controls: a group box draws its frame and caption only, so the
// controls inside it stay visible whatever their order.
#include "controls_fixture.h"

namespace os2test {
namespace {

class Static : public ControlsTest {};

TEST_F(Static, GroupBoxLeavesTheControlsInsideVisible) {
    HWND field = control(WC_ENTRYFIELD, "", WS_VISIBLE, 40, 40, 100, 30, 10);
    control(WC_STATIC, "Group", WS_VISIBLE | SS_GROUPBOX, 20, 20, 200, 120, 11);
    EXPECT_NE(pixel(field, 50, 15), 0xCCCCCCu);  // the pale-yellow field, not the dialog background
}

}  // namespace
}  // namespace os2test
