// The clipboard API: text handed over in giveable shared memory, round trip,
// format information, and refusal of memory the clipboard cannot own.
#include <cstring>

#include "controls_fixture.h"

namespace os2test {
namespace {

class Clipboard : public ControlsTest {};

TEST_F(Clipboard, TextRoundTripThroughGiveableSharedMemory) {
    const char text[] = "first line\r\nsecond line";
    PVOID mem = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&mem, nullptr, sizeof text, PAG_COMMIT | PAG_READ | PAG_WRITE | OBJ_GIVEABLE), NO_ERROR);
    ASSERT_LE(reinterpret_cast<uintptr_t>(mem), 0xFFFFFFFFu);  // it travels as a ULONG
    std::memcpy(mem, text, sizeof text);
    ASSERT_TRUE(WinOpenClipbrd(hab));
    EXPECT_FALSE(WinOpenClipbrd(hab));  // already open
    EXPECT_TRUE(WinEmptyClipbrd(hab));
    EXPECT_TRUE(WinSetClipbrdData(hab, static_cast<ULONG>(reinterpret_cast<uintptr_t>(mem)), CF_TEXT, CFI_POINTER));
    EXPECT_TRUE(WinCloseClipbrd(hab));
    ULONG info = 0;
    EXPECT_TRUE(WinQueryClipbrdFmtInfo(hab, CF_TEXT, &info));
    EXPECT_EQ(info, ULONG(CFI_POINTER));
    ASSERT_TRUE(WinOpenClipbrd(hab));
    ULONG data = WinQueryClipbrdData(hab, CF_TEXT);
    ASSERT_NE(data, 0u);
    EXPECT_STREQ(reinterpret_cast<const char *>(static_cast<uintptr_t>(data)), text);
    EXPECT_TRUE(WinEmptyClipbrd(hab));
    EXPECT_EQ(WinQueryClipbrdData(hab, CF_TEXT), 0u);
    WinCloseClipbrd(hab);
}

TEST_F(Clipboard, RefusesTextThatIsNotGiveableSharedMemoryAndNeedsAnOpenClipboard) {
    static char onStack[] = "not shared";
    EXPECT_FALSE(WinSetClipbrdData(hab, 0x1000, CF_TEXT, CFI_POINTER));  // not open
    ASSERT_TRUE(WinOpenClipbrd(hab));
    EXPECT_FALSE(WinSetClipbrdData(hab, static_cast<ULONG>(reinterpret_cast<uintptr_t>(onStack)), CF_TEXT, CFI_POINTER));
    EXPECT_FALSE(WinSetClipbrdData(hab, 0, CF_TEXT, CFI_POINTER));
    EXPECT_TRUE(WinSetClipbrdData(hab, 1234, CF_BITMAP, CFI_HANDLE));  // other formats are kept as given
    EXPECT_EQ(WinQueryClipbrdData(hab, CF_BITMAP), 1234u);
    WinCloseClipbrd(hab);
}

}  // namespace
}  // namespace os2test
