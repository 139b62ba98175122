// A window's presentation space takes its font from PP_FONTNAMESIZE, with
// inheritance along the owner chain, and the default face without one.
#include <gtest/gtest.h>

#include <cstring>

#include "os2.h"
#include "os2test.h"

namespace {

// Each test starts a headless screen and gets a message queue and two windows, a parent on the
// desktop and a child inside it. Neither has a font of its own, so a test sets just the
// presentation parameters it is about.
class WindowFont : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PmtStartHeadless(200, 100));
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_TRUE(WinRegisterClass(hab, "Plain", WinDefWindowProc, 0, 0));
        parent = WinCreateWindow(HWND_DESKTOP, "Plain", "", WS_VISIBLE, 0, 0, 100, 50, 0, HWND_TOP, 1, nullptr, nullptr);
        // The parent is passed as the owner too, since fonts are inherited from the owner.
        child = WinCreateWindow(parent, "Plain", "", WS_VISIBLE, 0, 0, 50, 20, parent, HWND_TOP, 2, nullptr, nullptr);
    }
    void TearDown() override {
        // Destroying the parent takes the child along. Windows go before their queue, and the
        // queue before the anchor block.
        WinDestroyWindow(parent);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }
    // Takes a new PS on each call, so it sees a font set since the last one.
    FONTMETRICS metricsOf(HWND hwnd) {
        HPS hps = WinGetPS(hwnd);
        FONTMETRICS fm{};
        EXPECT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
        WinReleasePS(hps);
        return fm;
    }
    HAB hab = 0;
    HMQ hmq = 0;
    HWND parent = 0, child = 0;
};

TEST_F(WindowFont, DefaultFaceWithoutAPresentationParameter) {
    FONTMETRICS fm = metricsOf(child);
    EXPECT_STREQ(fm.szFacename, "WarpSans");
    EXPECT_EQ(fm.sNominalPointSize, 90);
}

TEST_F(WindowFont, ChildInheritsTheParentsFont) {
    const char font[] = "5.System VIO";
    // The size includes the closing zero byte.
    ASSERT_TRUE(WinSetPresParam(parent, PP_FONTNAMESIZE, sizeof font, const_cast<char *>(font)));
    FONTMETRICS fm = metricsOf(child);
    EXPECT_STREQ(fm.szFacename, "System VIO");
    EXPECT_TRUE(fm.fsType & FM_TYPE_FIXED);
    // The child's own parameter wins over the inherited one. "Bold" must end up in the selection
    // flags and not in the face name.
    const char own[] = "10.Helv Bold";
    ASSERT_TRUE(WinSetPresParam(child, PP_FONTNAMESIZE, sizeof own, const_cast<char *>(own)));
    fm = metricsOf(child);
    EXPECT_STREQ(fm.szFacename, "Helv");
    EXPECT_EQ(fm.fsSelection & FATTR_SEL_BOLD, FATTR_SEL_BOLD);
}

}  // namespace
