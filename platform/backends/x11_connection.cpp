#include "backends/x11_connection.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace os2::backends {

namespace {

using IOErrorHandler = int (*)(Display *);
using IOErrorExitHandler = void (*)(Display *, void *);

Display *watched = nullptr;
void (*lostCallback)() = nullptr;
IOErrorHandler previousHandler = nullptr;

int onIOError(Display *display) {
    if (display != watched) return previousHandler ? previousHandler(display) : 0;
    lostCallback();
    return 0;
}

// Returning from here lets the Xlib call that met the break return too.
void keepRunning(Display *, void *) {}

}  // namespace

int watchX11Connection(SDL_Window *window, void (*onLost)()) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    Display *display = info.info.x11.display;
    // Only the libX11 that SDL has loaded is used; the platform links no X
    // library, and the handle stays open as long as SDL's does.
    if (void *x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
        auto setHandler = reinterpret_cast<IOErrorHandler (*)(IOErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
        auto setExitHandler =
            reinterpret_cast<void (*)(Display *, IOErrorExitHandler, void *)>(dlsym(x11, "XSetIOErrorExitHandler"));
        if (setHandler) {
            watched = display;
            lostCallback = onLost;
            previousHandler = setHandler(onIOError);
            if (setExitHandler) setExitHandler(display, keepRunning, nullptr);
        }
    }
    return ConnectionNumber(display);
}

}  // namespace os2::backends
