// A display backend: shows the desktop framebuffer on the host and turns host
// events into platform input. SDL2 shows a host window; headless shows
// nothing and is driven by the test interface.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gpi/surface.h"
#include "kernel/pointer.h"

namespace os2::backends {

class Backend {
public:
    virtual ~Backend() = default;

    Surface &surface() { return surface_; }
    const Surface &surface() const { return surface_; }
    virtual bool isHeadless() const = 0;

    // Uploads the surface's damaged rectangles.
    virtual void present() = 0;
    // Turns the host events that arrived into platform input; never blocks.
    virtual void pollEvents() = 0;
    // Sleeps until a host event arrives, a watched file descriptor is ready
    // or `timeoutMs` passes (-1: no limit).
    virtual void wait(int timeoutMs) = 0;

    // The pointer shape over the desktop; null hides the pointer.
    virtual void showPointer(const kernel::PointerImage *image) = 0;
    // Moves the host pointer (desktop coordinates).
    virtual void warpPointer(int32_t x, int32_t y) = 0;
    // The display's bell, with the pitch and length the user gave it.
    virtual void ringBell() = 0;

    // The host's clipboard, where the backend reaches one; its text has LF
    // lines, and nullopt is a clipboard without text.
    virtual bool hasHostClipboard() const = 0;
    virtual void setHostClipboardText(const std::string &text) = 0;
    virtual std::optional<std::string> hostClipboardText() = 0;

protected:
    Backend(int32_t width, int32_t height) : surface_(width, height) {}

private:
    Surface surface_;
};

std::unique_ptr<Backend> createHeadlessBackend(int32_t width, int32_t height);
// Null when no host window can be opened. With `hostScreen` the desktop is
// the host's screen (its size then replaces width and height), each
// top-level window a host window; where the host cannot place windows it
// falls back to the desktop in one window.
std::unique_ptr<Backend> createSdlBackend(int32_t width, int32_t height, const std::string &title, bool hostScreen);

}  // namespace os2::backends
