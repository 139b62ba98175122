/*
 * Both clocks give a 32-bit millisecond count: the host's runs from program start, the test one
 * from the latest useTestClock call.
 */
#include "kernel/clock.h"

#include <chrono>

namespace os2::kernel::clock {

namespace {
bool testClock = false;
uint32_t testNow = 0;
const auto hostStart = std::chrono::steady_clock::now();
}  // namespace

uint32_t now() {
    if (testClock) return testNow;
    auto elapsed = std::chrono::steady_clock::now() - hostStart;
    // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void useTestClock(bool on) {
    testClock = on;
    testNow = 0;
}

void advance(uint32_t ms) {
    if (testClock) testNow += ms;
}

}  // namespace os2::kernel::clock
