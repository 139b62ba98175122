// The desktop: its framebuffer, the backend that shows it, its size, the
// two root windows' classes, and its tones and alarms.
#pragma once

#include <cstdint>
#include <vector>

#include "backends/backend.h"
#include "gpi/surface.h"

namespace os2::kernel {

// The framebuffer every window draws into (GPI draws window presentation
// spaces here).
Surface &desktopSurface();

// Chooses a headless desktop of that size with the test clock, for the next
// desktop start.
void requestHeadless(int32_t width, int32_t height);
// Starts the desktop when it is not running: the backend (OS2_BACKEND, else
// SDL2 when DISPLAY or WAYLAND_DISPLAY is set, else headless), its size
// (OS2_DESKTOP=WxH, default 1024x768), the root windows, and the catching
// of termination signals.
void startDesktop();
bool desktopRunning();
// Closes the host window and drops every window; the next start begins anew.
void stopDesktop();

backends::Backend &backend();
bool isHeadless();

// The host resized the desktop.
void resizeDesktop(int32_t width, int32_t height);

// The host display's bell; silent headless and before the desktop starts.
void ringBell();

// Alarms given while headless, oldest first (WA_ values).
const std::vector<unsigned long> &recordedAlarms();
void recordAlarm(unsigned long type);

}  // namespace os2::kernel
