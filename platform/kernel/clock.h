// Milliseconds for timers, message times and double clicks: the host's
// monotonic clock, or on a headless test desktop a clock that only moves
// when told to.
#pragma once

#include <cstdint>

namespace os2::kernel::clock {

uint32_t now();
void useTestClock(bool on);
// Moves the test clock forward; no effect on the host clock.
void advance(uint32_t ms);

}  // namespace os2::kernel::clock
