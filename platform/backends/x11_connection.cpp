#include "backends/x11_connection.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <signal.h>

namespace os2::backends {

namespace {

using IOErrorHandler = int (*)(Display *);
using IOErrorExitHandler = void (*)(Display *, void *);

Display *watched = nullptr;
void (*lostCallback)() = nullptr;
IOErrorHandler previousHandler = nullptr;
thread_local int displayCalls = 0;

int onIOError(Display *display) {
    if (display != watched) return previousHandler ? previousHandler(display) : 0;
    lostCallback();
    // Xlib has released the display's lock before calling here, and the C
    // frames of Xlib and SDL in between carry unwind tables.
    if (displayCalls > 0) throw X11ConnectionBroken{};
    return 0;
}

// Outside callDisplay the Xlib call that met the break returns, and SDL
// goes on with what it answered.
void keepRunning(Display *, void *) {}

Display *x11DisplayOf(SDL_Window *window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// Only the libX11 that SDL has loaded is used, so the platform links no X
// library; the handle stays open for the functions taken from it.
void *loadedX11() {
    static void *x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return x11;
}

}  // namespace

DisplayCallScope::DisplayCallScope() { ++displayCalls; }
DisplayCallScope::~DisplayCallScope() { --displayCalls; }

int watchX11Connection(SDL_Window *window, void (*onLost)()) {
    Display *display = x11DisplayOf(window);
    if (!display) return -1;
    // A write to a connection the server has closed must fail and reach the
    // handler below, not end the process with SIGPIPE. Started programs get
    // every signal's default back (programs/start_app.cpp).
    struct sigaction pipe {};
    if (sigaction(SIGPIPE, nullptr, &pipe) == 0 && !(pipe.sa_flags & SA_SIGINFO) && pipe.sa_handler == SIG_DFL) {
        pipe.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &pipe, nullptr);
    }
    if (void *x11 = loadedX11()) {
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

bool ringX11Bell(SDL_Window *window) {
    Display *display = x11DisplayOf(window);
    void *x11 = display ? loadedX11() : nullptr;
    if (!x11) return false;
    auto bell = reinterpret_cast<int (*)(Display *, int)>(dlsym(x11, "XBell"));
    auto flush = reinterpret_cast<int (*)(Display *)>(dlsym(x11, "XFlush"));
    if (!bell || !flush) return false;
    bell(display, 0);  // the volume the user set
    flush(display);
    return true;
}

}  // namespace os2::backends
