// Presentation parameters: inheritance through the owner chain,
// QPF_NOINHERIT, colour-index conversion and WM_PRESPARAMCHANGED.
#include "kernel_fixture.h"

#include <cstring>

namespace os2test {
namespace {

// Sets presentation parameters on small window trees and checks which window a query takes its
// value from, how a colour is converted on the way out, and who is told of a change. The trees
// keep the same parent but vary the owner given to make(), because inheritance follows the owner.
// The last test stands apart: it reads and sets system values of the desktop.
class PresParams : public KernelTest {};

TEST_F(PresParams, InheritedFromTheOwnerChainUnlessNoInherit) {
    HWND dialog = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND control = make(dialog, 0, 0, 10, 10, WS_VISIBLE, dialog);
    const char font[] = "9.WarpSans";
    // sizeof counts the terminating zero, so 11 bytes are stored, and the query below must return
    // the same 11.
    ASSERT_TRUE(WinSetPresParam(dialog, PP_FONTNAMESIZE, sizeof font, const_cast<char *>(font)));
    char buf[32] = {};
    ULONG found = 0;
    EXPECT_EQ(WinQueryPresParam(control, PP_FONTNAMESIZE, 0, &found, sizeof buf, buf, 0), sizeof font);
    EXPECT_STREQ(buf, font);
    EXPECT_EQ(found, static_cast<ULONG>(PP_FONTNAMESIZE));
    EXPECT_EQ(WinQueryPresParam(control, PP_FONTNAMESIZE, 0, &found, sizeof buf, buf, QPF_NOINHERIT), 0u);
    // A child that the dialog does not own inherits nothing from it.
    HWND stranger = make(dialog, 0, 0, 10, 10);
    EXPECT_EQ(WinQueryPresParam(stranger, PP_FONTNAMESIZE, 0, nullptr, sizeof buf, buf, 0), 0u);
}

TEST_F(PresParams, ColourIndexIsConvertedToRgbOnRequest) {
    HWND w = make(HWND_DESKTOP, 0, 0, 10, 10);
    LONG index = 2;  // CLR_RED
    WinSetPresParam(w, PP_BACKGROUNDCOLORINDEX, sizeof index, &index);
    LONG rgb = 0;
    ULONG found = 0;
    // Asks for two ids at once. Just the index is set so far, so found names it, and index 2 comes
    // back as 0xFF0000; the result 4 is the number of bytes written.
    EXPECT_EQ(WinQueryPresParam(w, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, &found, sizeof rgb, &rgb,
                                QPF_NOINHERIT | QPF_ID2COLORINDEX | QPF_PURERGBCOLOR),
              4u);
    EXPECT_EQ(found, static_cast<ULONG>(PP_BACKGROUNDCOLORINDEX));
    EXPECT_EQ(rgb, 0xFF0000);
    // The RGB value wins when both are set on the same window.
    LONG own = 0x123456;
    WinSetPresParam(w, PP_BACKGROUNDCOLOR, sizeof own, &own);
    WinQueryPresParam(w, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, &found, sizeof rgb, &rgb, QPF_ID2COLORINDEX);
    EXPECT_EQ(rgb, 0x123456);
}

TEST_F(PresParams, ChangeNotifiesTheWindowAndTheChildrenThatInherit) {
    HWND dialog = make(HWND_DESKTOP, 0, 0, 100, 100);
    HWND owned = make(dialog, 0, 0, 10, 10, WS_VISIBLE, dialog);
    HWND ownValue = make(dialog, 0, 0, 10, 10, WS_VISIBLE, dialog);
    HWND notOwned = make(dialog, 0, 0, 10, 10);
    LONG mine = 1;
    // Set before the log is cleared, so that the notification for this value is not counted below.
    WinSetPresParam(ownValue, PP_FOREGROUNDCOLOR, sizeof mine, &mine);
    log().clear();
    LONG color = 0x00FF00;
    WinSetPresParam(dialog, PP_FOREGROUNDCOLOR, sizeof color, &color);
    // ownValue is absent because its own colour hides the dialog's, and notOwned because it has no
    // owner to inherit from.
    std::vector<Message> expected = {{dialog, WM_PRESPARAMCHANGED, PP_FOREGROUNDCOLOR, 0},
                                     {owned, WM_PRESPARAMCHANGED, PP_FOREGROUNDCOLOR, 0}};
    EXPECT_EQ(filtered({WM_PRESPARAMCHANGED}), expected);
    log().clear();
    ASSERT_TRUE(WinRemovePresParam(dialog, PP_FOREGROUNDCOLOR));
    // Removal changes the inherited value just as setting it did, so the same two windows are
    // told.
    EXPECT_EQ(filtered({WM_PRESPARAMCHANGED}), expected);
    EXPECT_FALSE(WinRemovePresParam(dialog, PP_FOREGROUNDCOLOR));
    (void)notOwned;
}

TEST_F(PresParams, CreationBlockIsTakenWithoutNotification) {
    // One parameter in the layout of a PRESPARAMS block: cb counts the bytes that follow it, 4 + 4
    // + 12 = 20.
    struct {
        ULONG cb;
        ULONG id;
        ULONG size;
        char value[12];
    } block = {sizeof(ULONG) * 2 + 12, PP_FONTNAMESIZE, 12, "8.Helv"};
    HWND w = WinCreateWindow(HWND_DESKTOP, "Recorder", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 0, nullptr, &block);
    char buf[12] = {};
    // The stored size comes back, 12 with the padding, not the 7 bytes that the string and its
    // zero take.
    EXPECT_EQ(WinQueryPresParam(w, PP_FONTNAMESIZE, 0, nullptr, sizeof buf, buf, QPF_NOINHERIT), 12u);
    EXPECT_STREQ(buf, "8.Helv");
    EXPECT_TRUE(filtered({WM_PRESPARAMCHANGED}).empty());
}

TEST_F(PresParams, SystemValuesOfTheDesktop) {
    struct {
        LONG id;
        LONG value;
    } cases[] = {{SV_CXSCREEN, 640}, {SV_CYSCREEN, 480}, {SV_CXICON, 32}, {SV_CYPOINTER, 32}, {SV_DBLCLKTIME, 500}};
    for (auto c : cases) EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, c.id), c.value) << c.id;
    EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR), 0);
    EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, SV_CXMOTIONSTART), 0);
    ASSERT_TRUE(WinSetSysValue(HWND_DESKTOP, SV_CXMOTIONSTART, 9));
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXMOTIONSTART), 9);
    // The screen width is refused, unlike the motion threshold changed above.
    EXPECT_FALSE(WinSetSysValue(HWND_DESKTOP, SV_CXSCREEN, 9));
}

}  // namespace
}  // namespace os2test
