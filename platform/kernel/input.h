// Pointer and keyboard input. Host events (or the test interface) queue raw
// events here; reading a queue turns them into PM input messages: hit
// testing with WM_HITTEST, capture, clicks, double clicks, motion start,
// context menus and WM_CHAR flags.
#pragma once

#include <cstdint>
#include <string_view>

#include "kernel/message_loop.h"

namespace os2::kernel {

void queuePointerMove(int32_t x, int32_t y);
void queueButton(ULONG button, bool down);
// A key: its OS/2 virtual key (0 for a character key), PM scan code (0 when
// unknown), and whether the host repeats it. `character` is the key's
// character as packed UTF-8 (first byte lowest), 0 when none or when the
// host reports the text separately.
void queueKey(ULONG vk, UCHAR scan, bool down, bool repeat, uint32_t character);
// Characters typed (UTF-8), each a press and a release.
void queueText(std::string_view utf8);
// The keyboard's menu key: WM_CONTEXTMENU to the focus window.
void queueContextMenuKey();
// Steps of the mouse wheel at the pointer: right and up positive.
void queueWheel(int32_t right, int32_t up);

bool takeInput(MessageQueue &queue, const MessageFilter &filter, bool remove, QMSG &out);

POINTL pointerPosition();
// KC_SHIFT, KC_CTRL and KC_ALT of the modifier keys held now.
USHORT modifierFlags();
void resetInput();

// PM scan code and character of a virtual key (0 when it has none).
UCHAR scanCodeOfVirtualKey(ULONG vk);
uint32_t characterOfVirtualKey(ULONG vk);

}  // namespace os2::kernel
