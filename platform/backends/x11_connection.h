// The X11 connection under SDL. When it breaks, Xlib's default handler
// ends the process at once (and SDL's teardown in the exit handlers then
// waits for replies that never come). Here a broken connection is only
// reported, so the backend can stop using the display and the program can
// end its session itself.
#pragma once

#include <SDL.h>

namespace os2::backends {

// When SDL shows `window` through X11, answers the connection's descriptor
// (SIGPIPE ignored, where the program left it at its default, so a write
// to a closed connection fails instead of ending the process) and arranges
// that `onLost` runs once the connection breaks, inside the
// Xlib call that met the break: it may only record the loss. A break met
// outside callDisplay lets that call return (with a libX11 older than 1.7
// the process ends there instead). Answers -1 on other video drivers.
int watchX11Connection(SDL_Window *window, void (*onLost)());

// Rings the X server's bell for the display `window` is on, which the
// desktop maps to its own sound; answers false on other video drivers.
// The server's bell has one pitch and length, set by the user.
bool ringX11Bell(SDL_Window *window);

// Thrown out of the Xlib call that meets the break inside callDisplay.
struct X11ConnectionBroken {};

// Marks the calling thread as inside callDisplay while it lives.
class DisplayCallScope {
public:
    DisplayCallScope();
    ~DisplayCallScope();
    DisplayCallScope(const DisplayCallScope &) = delete;
    DisplayCallScope &operator=(const DisplayCallScope &) = delete;
};

// Runs `call`, which may talk to the display through SDL. When the X
// connection breaks inside it, the call is left at once, so SDL never goes
// on with what a dead connection answered, and this answers false.
template <typename Call>
bool callDisplay(Call &&call) {
    try {
        DisplayCallScope scope;
        call();
        return true;
    } catch (const X11ConnectionBroken &) {
        return false;
    }
}

}  // namespace os2::backends
