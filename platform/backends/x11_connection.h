// The X11 connection under SDL. When it breaks, Xlib's default handler
// ends the process at once (and SDL's teardown in the exit handlers then
// waits for replies that never come). Here a broken connection is only
// reported, so the backend can stop using the display and the program can
// end its session itself.
#pragma once

#include <SDL.h>

namespace os2::backends {

// When SDL shows `window` through X11, answers the connection's descriptor
// and arranges that `onLost` runs once the connection breaks, inside the
// Xlib call that met the break: it may only record the loss. With a libX11
// older than 1.7 the process still ends right after it. Answers -1 on other
// video drivers.
int watchX11Connection(SDL_Window *window, void (*onLost)());

}  // namespace os2::backends
