// A headless desktop with an anchor block and a queue for each test, and a
// recorder of the messages test windows receive.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os2.h"
#include "os2test.h"

namespace os2test {

struct Message {
    HWND hwnd;
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
    bool operator==(const Message &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const Message &m) {
    return os << "{hwnd " << std::hex << m.hwnd << ", msg 0x" << m.msg << ", mp1 0x" << m.mp1 << ", mp2 0x" << m.mp2
              << std::dec << "}";
}

// Messages seen by windows of the "Recorder" class, in order.
std::vector<Message> &log();
// Messages that the recorder does not log (noise for most tests).
inline bool quiet(ULONG msg) {
    return msg == WM_CONTROLPOINTER || msg == WM_QUERYWINDOWPARAMS || msg == WM_SETWINDOWPARAMS;
}
// Only the messages in `wanted`, in order.
std::vector<Message> filtered(std::initializer_list<ULONG> wanted);

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A window of the recorder class.
    HWND make(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style = WS_VISIBLE, HWND owner = 0, ULONG id = 0);

    HAB hab = 0;
    HMQ hmq = 0;
};

}  // namespace os2test
