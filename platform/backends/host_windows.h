// The desktop as the host's own screen: each shown top-level PM window (a
// child of the desktop) is a borderless host window at its place, showing
// its part of the desktop framebuffer. PM's moves, sizes, order, titles and
// activation reach the host windows; the host's moves, activations and
// closes come back as PM's. Menus, drop-down lists and the bubble are popups
// that never take the activation.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "gpi/region.h"
#include "gpi/surface.h"
#include "os2.h"

namespace os2::backends {

class HostWindows {
public:
    // `screen` is the host's usable area, which is the desktop.
    explicit HostWindows(SDL_Rect screen) : screen_(screen) {}
    ~HostWindows();
    HostWindows(const HostWindows &) = delete;
    HostWindows &operator=(const HostWindows &) = delete;

    // Brings the host windows in line with the top-level PM windows and
    // uploads the damaged parts of the framebuffer each one shows.
    void present(const Surface &surface, const Region &damage);

    // A point of a host window (SDL's coordinates) on the desktop; false for
    // a window that is none of these.
    bool toDesktop(Uint32 windowId, int x, int y, POINTL &at) const;
    // A point of the host screen on the desktop, and back.
    POINTL desktopOfScreen(int x, int y) const;
    SDL_Point screenOfDesktop(int32_t x, int32_t y) const;

    // The host's moves, shows, activations and closes of its windows.
    void windowEvent(const SDL_WindowEvent &event);

private:
    struct Host {
        SDL_Window *window = nullptr;
        Rect place;  // where PM has it, desktop coordinates
        std::string title;
        bool popup = false;
        bool uploadWhole = true;
        bool minimized = false;
        HWND ownerFrame = 0;  // the frame that owns it, which it stays above
        unsigned shownAs = 0;  // the order in which host windows were shown
    };

    void reconcile();
    HWND windowOf(Uint32 windowId) const;  // the PM window a host window shows; 0 for none
    void create(HWND hwnd, Host &host);
    void place(Host &host, const Rect &rect);
    void upload(Host &host, const Surface &surface, const Region &damage);

    SDL_Rect screen_;
    std::map<HWND, Host> hosts_;
    HWND lastActive_ = 0;
    unsigned shownCount_ = 0;
    std::vector<HWND> lastOrder_;  // the shown top-level windows, topmost first
};

}  // namespace os2::backends
