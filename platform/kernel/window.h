// The window record the window manager keeps per HWND, and its class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gpi/region.h"
#include "os2.h"

namespace os2::kernel {

struct MessageQueue;

struct WindowClass {
    std::string name;  // integer atoms as "#<n>"
    PFNWP procedure = nullptr;
    ULONG style = 0;
    ULONG windowDataBytes = 0;
};

struct PresParam {
    ULONG id = 0;
    std::vector<BYTE> value;
};

struct Window {
    HWND handle = 0;
    std::string className;
    PFNWP procedure = nullptr;
    ULONG classStyle = 0;
    ULONG style = 0;
    USHORT id = 0;
    HWND parent = 0;
    HWND owner = 0;
    MessageQueue *queue = nullptr;
    // Children in z-order, the topmost first.
    std::vector<Window *> children;
    // Position relative to the parent's lower left corner.
    int32_t x = 0, y = 0, cx = 0, cy = 0;
    // Window words: one slot per 4 bytes of class window data, wide enough
    // for a host pointer stored with WinSetWindowPtr.
    std::vector<uint64_t> words;
    ULONG windowDataBytes = 0;
    std::string text;
    std::vector<PresParam> presParams;
    // A top-level window without a frame's QWL_HWNDFOCUSSAVE word keeps here
    // the window inside it that last had the focus.
    HWND focusSave = 0;
    // Invalid area in window coordinates; WM_PAINT is due while non-empty.
    Region update;
    bool destroying = false;
    bool created = false;  // WM_CREATE answered and accepted

    Rect rect() const { return {0, 0, cx, cy}; }
    bool visibleFlag() const { return (style & WS_VISIBLE) != 0; }
};

}  // namespace os2::kernel
