/*
 * Mirrors the shown top-level PM windows as SDL windows and carries changes both ways. Each
 * present first reconciles the set, places, titles, owners, order and activation of the host
 * windows with PM's, then copies the framebuffer parts they cover. Events from the host go through
 * windowEvent, which turns them into PM calls. Both directions compare with the state remembered
 * in each Host and in lastActive_, and update it, so a change made on one side is not sent back
 * when its echo arrives. Desktop rows count upwards from the bottom and a rect's top is exclusive;
 * SDL's rows count downwards, hence the repeated "- 1" terms.
 */
#include "backends/host_windows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/focus.h"
#include "kernel/pointer.h"
#include "kernel/window_tree.h"

namespace os2::backends {

namespace {

using kernel::Window;

// Frames are the windows the user moves and activates; every other
// top-level window (a menu, a drop-down list, the bubble) is a popup.
bool isFrame(const Window &window) { return window.className == "#1"; }

// The shown top-level windows, topmost first.
std::vector<HWND> shownTopLevels() {
    // Windows without an area are left out along with hidden ones; reconcile then drops their host
    // windows until they have a size again.
    std::vector<HWND> shown;
    for (Window *child : kernel::desktopWindow().children)
        if (child->visibleFlag() && child->cx > 0 && child->cy > 0)
            shown.push_back(child->handle);
    return shown;
}

// The host icon of a frame's icon, rows flipped to the host's order.
SDL_Surface *iconOf(const Window &frame) {
    // The icon is asked of the frame itself, so its window procedure runs here. A null result
    // means the host window keeps its default icon; otherwise the caller frees the surface.
    const HPOINTER icon = LONGFROMMR(WinSendMsg(frame.handle, WM_QUERYICON, nullptr, nullptr));
    const kernel::PointerImage *image = icon ? kernel::lookupPointer(icon) : nullptr;
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Copied row by row because the source starts with the bottom row and because SDL's pitch may
    // be larger than the width in bytes.
    for (int32_t y = 0; y < image->height; ++y)
        std::memcpy(static_cast<uint8_t *>(s->pixels) + y * s->pitch, &image->argb[(image->height - 1 - y) * image->width],
                    image->width * sizeof(uint32_t));
    return s;
}

}  // namespace

HostWindows::~HostWindows() {
    for (auto &[hwnd, host] : hosts_) SDL_DestroyWindow(host.window);
}

POINTL HostWindows::desktopOfScreen(int x, int y) const {
    // With a screen area at y 30 and 700 high, screen row 30 gives 699, the desktop's top row, and
    // row 729 gives 0.
    return POINTL{x - screen_.x, screen_.h - 1 - (y - screen_.y)};
}

SDL_Point HostWindows::screenOfDesktop(int32_t x, int32_t y) const {
    return SDL_Point{screen_.x + x, screen_.y + screen_.h - 1 - y};
}

bool HostWindows::toDesktop(Uint32 windowId, int x, int y, POINTL &at) const {
    const auto found = hosts_.find(windowOf(windowId));
    // windowOf gives 0 for an unknown id, which finds no entry; `at` is then left as the caller
    // set it.
    if (found == hosts_.end()) return false;
    // Uses the remembered place rather than asking the host: in a window whose top is 500, row 0
    // is desktop row 499.
    at = POINTL{found->second.place.left + x, found->second.place.top - 1 - y};
    return true;
}

HWND HostWindows::windowOf(Uint32 windowId) const {
    for (const auto &[hwnd, host] : hosts_)
        if (SDL_GetWindowID(host.window) == windowId) return hwnd;
    return 0;
}

// Expects a window that still exists. The host window stays hidden so that reconcile can place it
// before it is seen; on failure host.window remains null and reconcile drops the entry.
void HostWindows::create(HWND hwnd, Host &host) {
    const Window *w = kernel::findWindow(hwnd);
    host.popup = !isFrame(*w);
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (host.popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    host.title = w->text;
    host.window = SDL_CreateWindow(host.title.c_str(), 0, 0, std::max(1, w->cx), std::max(1, w->cy), flags);
    if (!host.window) return;
    if (!host.popup)
        if (SDL_Surface *icon = iconOf(*w)) {
            SDL_SetWindowIcon(host.window, icon);
            SDL_FreeSurface(icon);
        }
}

void HostWindows::place(Host &host, const Rect &rect) {
    // The top edge is exclusive, so the highest row the window covers is top - 1.
    const SDL_Point topLeft = screenOfDesktop(rect.left, rect.top - 1);
    if (host.place.width() != rect.width() || host.place.height() != rect.height()) {
        // A new size brings a new window surface with undefined contents, so damage alone would
        // not fill it. A pure move keeps the contents.
        SDL_SetWindowSize(host.window, rect.width(), rect.height());
        host.uploadWhole = true;
    }
    SDL_SetWindowPosition(host.window, topLeft.x, topLeft.y);
    host.place = rect;
}

void HostWindows::reconcile() {
    const std::vector<HWND> shown = shownTopLevels();
    // Windows gone or hidden lose their host window.
    for (auto it = hosts_.begin(); it != hosts_.end();) {
        if (std::find(shown.begin(), shown.end(), it->first) == shown.end()) {
            SDL_DestroyWindow(it->second.window);
            it = hosts_.erase(it);
        } else {
            ++it;
        }
    }
    // Taken before the loop, which also sets it for each new host window, since the host chooses
    // where a newly shown window is stacked.
    bool orderChanged = shown != lastOrder_;
    for (HWND hwnd : shown) {
        const Window *w = kernel::findWindow(hwnd);
        Host &host = hosts_[hwnd];
        if (!host.window) {
            create(hwnd, host);
            // Without the erase an entry with a null window would reach upload; with it, the next
            // present tries again.
            if (!host.window) {
                hosts_.erase(hwnd);
                continue;
            }
            // An empty place differs in size from any shown window, so place sets the size as well
            // as the position.
            host.place = Rect{};
            host.shownAs = ++shownCount_;
            place(host, kernel::desktopRect(*w));
            SDL_ShowWindow(host.window);
            orderChanged = true;
        }
        // A minimized frame is the host's minimized window; PM's icon of it
        // is not shown.
        const bool minimized = (w->style & WS_MINIMIZED) != 0;
        if (minimized != host.minimized) {
            if (minimized)
                SDL_MinimizeWindow(host.window);
            else
                SDL_RestoreWindow(host.window);
            host.minimized = minimized;
        }
        // Place and title stay as last sent while minimized; the first pass after the restore
        // compares them again and catches up.
        if (minimized) continue;
        const Rect rect = kernel::desktopRect(*w);
        if (rect.left != host.place.left || rect.bottom != host.place.bottom || rect.right != host.place.right ||
            rect.top != host.place.top)
            place(host, rect);
        if (w->text != host.title) {
            host.title = w->text;
            SDL_SetWindowTitle(host.window, host.title.c_str());
        }
        // An owned frame stays above its owner, and a dialog that disabled
        // its owner keeps it so in the host too.
        const Window *owner = w->owner ? kernel::findWindow(w->owner) : nullptr;
        // The owner may be a control inside a frame, so the search climbs to the top-level window
        // before comparing.
        const Window *ownerTop = owner ? kernel::topLevelOf(const_cast<Window &>(*owner)) : nullptr;
        const HWND ownerFrame = ownerTop && ownerTop != w && isFrame(*w) ? ownerTop->handle : 0;
        // The list runs topmost first, so a dialog can be reached before its owner has a host
        // window. ownerFrame is then left unchanged and the next present tries again.
        if (ownerFrame != host.ownerFrame && (!ownerFrame || hosts_.count(ownerFrame))) {
            if (ownerFrame) SDL_SetWindowModalFor(host.window, hosts_[ownerFrame].window);
            host.ownerFrame = ownerFrame;
        }
    }
    // The host stacks them as PM does: raised from the bottom up.
    if (orderChanged) {
        // Frames are raised first and popups after them, so a menu ends above all frames whatever
        // its place in PM's order.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (auto found = hosts_.find(*it); found != hosts_.end() && !found->second.popup)
                SDL_RaiseWindow(found->second.window);
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (auto found = hosts_.find(*it); found != hosts_.end() && found->second.popup)
                SDL_RaiseWindow(found->second.window);
        lastOrder_ = shown;
    }
    const HWND active = kernel::activeWindow();
    if (active != lastActive_) {
        if (auto found = hosts_.find(active); found != hosts_.end() && !found->second.popup)
            SDL_RaiseWindow(found->second.window);
        lastActive_ = active;
    }
}

void HostWindows::upload(Host &host, const Surface &surface, const Region &damage) {
    const Rect area = host.place;
    std::vector<Rect> parts;
    if (host.uploadWhole) {
        parts.push_back(area);
    } else {
        for (const Rect &r : damage.rects())
            if (Rect part = r.intersected(area); !part.empty()) parts.push_back(part);
    }
    if (parts.empty()) return;
    SDL_Surface *target = SDL_GetWindowSurface(host.window);
    if (!target) return;
    // Cleared only once a surface was had; after a failure the whole window is still due at the
    // next present.
    host.uploadWhole = false;
    std::vector<SDL_Rect> updated;
    SDL_LockSurface(target);
    for (Rect r : parts) {
        // The window may reach beyond the desktop's edges, where the framebuffer has no rows or
        // columns to read.
        r = r.intersected(Rect{0, 0, surface.width(), surface.height()});
        // The host may give a surface of another size than the place asks for. Desktop row top - 1
        // is surface row 0, so a surface of h rows reaches down to top - h.
        r = r.intersected(Rect{area.left, area.top - target->h, area.left + target->w, area.top});
        if (r.empty()) continue;
        // Both formats have the framebuffer's 32-bit layout, so whole rows can be copied; others
        // are converted pixel by pixel.
        const bool direct = target->format->format == SDL_PIXELFORMAT_RGB888 ||
                            target->format->format == SDL_PIXELFORMAT_ARGB8888;
        for (int32_t y = r.bottom; y < r.top; ++y) {
            const uint32_t *from = surface.row(y) + r.left;
            auto *to = static_cast<uint8_t *>(target->pixels) + (area.top - 1 - y) * target->pitch;
            if (direct) {
                std::memcpy(reinterpret_cast<uint32_t *>(to) + (r.left - area.left), from, r.width() * sizeof(uint32_t));
                continue;
            }
            for (int32_t x = 0; x < r.width(); ++x) {
                const Uint32 p = SDL_MapRGB(target->format, from[x] >> 16, (from[x] >> 8) & 0xFF, from[x] & 0xFF);
                std::memcpy(to + (r.left - area.left + x) * target->format->BytesPerPixel, &p,
                            target->format->BytesPerPixel);
            }
        }
        // For an area with left 100 and top 500, a part from (120, 480) to (150, 490) becomes x
        // 20, y 10, 30 wide and 10 high.
        updated.push_back(SDL_Rect{r.left - area.left, area.top - r.top, r.width(), r.height()});
    }
    SDL_UnlockSurface(target);
    if (!updated.empty()) SDL_UpdateWindowSurfaceRects(host.window, updated.data(), static_cast<int>(updated.size()));
}

void HostWindows::present(const Surface &surface, const Region &damage) {
    reconcile();
    for (auto &[hwnd, host] : hosts_) upload(host, surface, damage);
}

void HostWindows::windowEvent(const SDL_WindowEvent &event) {
    const auto found = hosts_.find(windowOf(event.windowID));
    if (found == hosts_.end()) return;
    const HWND hwnd = found->first;
    Host *host = &found->second;
    switch (event.event) {
        case SDL_WINDOWEVENT_MOVED: {
            // A move of the host's own (its window manager, a key) moves
            // the PM window; the echo of PM's own move changes nothing.
            const POINTL topLeft = desktopOfScreen(event.data1, event.data2);
            // SDL reports the top left pixel while PM positions by the bottom left: top row 499
            // with height 200 gives bottom 300.
            const LONG x = topLeft.x, y = topLeft.y + 1 - host->place.height();
            if (x != host->place.left || y != host->place.bottom) {
                // Recorded before PM is told, so the next reconcile finds the place already
                // matching and does not move the host window again.
                host->place = Rect{x, y, x + host->place.width(), y + host->place.height()};
                WinSetWindowPos(hwnd, 0, x, y, 0, 0, SWP_MOVE);
            }
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!host->popup && kernel::activeWindow() != hwnd) {
                // A frame a modal dialog disabled hands the activation on
                // to the enabled frame it owns that was shown last: the
                // dialog, which came after any modeless one.
                HWND target = hwnd;
                // shownAs starts at 1, so any enabled owned frame beats 0. If there is none, the
                // target stays the frame that got the focus.
                unsigned latest = 0;
                if (const Window *w = kernel::findWindow(hwnd); w && (w->style & WS_DISABLED))
                    for (auto &[h, other] : hosts_) {
                        const Window *owned = kernel::findWindow(h);
                        if (other.ownerFrame == hwnd && owned && !(owned->style & WS_DISABLED) &&
                            other.shownAs > latest) {
                            target = h;
                            latest = other.shownAs;
                        }
                    }
                WinSetActiveWindow(HWND_DESKTOP, target);
                // Reads back what PM settled on, which may not be the target, so that reconcile
                // does not raise a window for this change.
                lastActive_ = kernel::activeWindow();
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // Only a request: the program may refuse or ask the user first. The host window goes
            // when reconcile no longer finds the PM window shown.
            WinPostMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            break;
        case SDL_WINDOWEVENT_EXPOSED: host->uploadWhole = true; break;
        // The task bar's minimize and restore.
        case SDL_WINDOWEVENT_MINIMIZED:
            // When reconcile minimized the window itself, the flag is already set and this event
            // is just the echo.
            if (!host->minimized) {
                host->minimized = true;
                WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_MINIMIZE);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (host->minimized) {
                host->minimized = false;
                // Set because damage that fell in the window while it was minimized may not have
                // reached its surface.
                host->uploadWhole = true;
                WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_RESTORE);
            }
            break;
        default: break;
    }
}

}  // namespace os2::backends
