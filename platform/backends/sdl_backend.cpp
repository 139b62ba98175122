// The SDL2 backend: one resizable host window shows the desktop. Host
// events become platform input. On X11 the loop sleeps in poll on the
// display connection and the wait set together; elsewhere it sleeps in
// SDL_WaitEvent, and a small watcher thread only polls the registered file
// descriptors and wakes the PM thread, which runs their callbacks itself.
// When the display connection breaks, the backend stops using the display,
// the program gets the system shut-down, and the loop sleeps on the wait set
// alone.
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "backends/backend.h"
#include "backends/host_windows.h"
#include "backends/x11_connection.h"
#include "drag/host_drop.h"
#include "kernel/desktop.h"
#include "kernel/input.h"
#include "kernel/message_loop.h"
#include "kernel/session_end.h"
#include "kernel/wait_set_internal.h"
#include "os2.h"

namespace os2::backends {

namespace {

using kernel::PointerImage;

// Wakes the PM thread out of SDL_WaitEvent when a registered fd is ready.
class FdWatcher {
public:
    // The thread is started in the body, when the descriptor, the flag and the mutex it uses have
    // all been constructed.
    explicit FdWatcher(Uint32 wakeEvent) : wakeEvent_(wakeEvent), control_(eventfd(0, EFD_CLOEXEC)) {
        thread_ = std::thread([this] { run(); });
    }
    ~FdWatcher() {
        // The flag is set before the poke, so the woken thread sees it when it tests its loop
        // condition. The descriptor is closed after the join because the thread polls it until
        // then.
        stop_ = true;
        poke();
        thread_.join();
        close(control_);
    }
    void setFds(std::vector<int> fds) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            fds_ = std::move(fds);
        }
        // The thread may be asleep in poll with the old list; the poke makes it build its set
        // again. It also ends a wait for rearm, just as rearm itself does.
        poke();
    }
    // The PM thread has run the ready callbacks: watch again.
    void rearm() { poke(); }

private:
    // Adds one to the eventfd's counter. Several pokes before the thread runs add up and are
    // consumed by a single read.
    void poke() {
        uint64_t one = 1;
        if (write(control_, &one, sizeof one) < 0) perror("os2platform: eventfd");
    }
    void run() {
        // poll reports a descriptor for as long as it stays readable. Without this pause the
        // thread would spin and flood SDL's queue until the PM thread had run the callbacks.
        bool waitingForRearm = false;
        while (!stop_) {
            std::vector<pollfd> set{{control_, POLLIN, 0}};
            if (!waitingForRearm) {
                std::lock_guard<std::mutex> lock(mutex_);
                // The list is copied under the lock, which is released before poll, so setFds does
                // not have to wait for a sleeping thread.
                for (int fd : fds_) set.push_back(pollfd{fd, POLLIN, 0});
            }
            // An interrupted poll is simply started again with a freshly built set.
            if (poll(set.data(), set.size(), -1) < 0) continue;
            if (set[0].revents & POLLIN) {
                uint64_t n;
                if (read(control_, &n, sizeof n) < 0) continue;
                // A poke takes precedence over descriptors that became ready in the same round;
                // the next poll reports them again at once if they still are.
                waitingForRearm = false;
                continue;
            }
            // The event carries no descriptor: it only gets the PM thread out of its wait.
            SDL_Event ev{};
            ev.type = wakeEvent_;
            SDL_PushEvent(&ev);
            waitingForRearm = true;  // until the PM thread has looked at them
        }
    }

    Uint32 wakeEvent_;
    int control_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<int> fds_;
    std::thread thread_;
};

// Returns 0 for a key without a virtual key, which makes key() take the scan code from scanCodeOf
// and leave the character to the text event or the chord case. Left and right Shift share one
// value, as do the two Ctrl keys.
ULONG virtualKeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_BACKSPACE: return VK_BACKSPACE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_RETURN: return VK_NEWLINE;
        case SDLK_KP_ENTER: return VK_ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CTRL;
        case SDLK_LALT: return VK_ALT;
        case SDLK_RALT: return VK_ALTGRAF;
        case SDLK_PAUSE: return VK_PAUSE;
        case SDLK_CAPSLOCK: return VK_CAPSLOCK;
        case SDLK_ESCAPE: return VK_ESC;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_PAGEUP: return VK_PAGEUP;
        case SDLK_PAGEDOWN: return VK_PAGEDOWN;
        case SDLK_END: return VK_END;
        case SDLK_HOME: return VK_HOME;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_UP: return VK_UP;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_PRINTSCREEN: return VK_PRINTSCRN;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_SCROLLLOCK: return VK_SCRLLOCK;
        case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
        case SDLK_SYSREQ: return VK_SYSRQ;
        default: break;
    }
    // The two function key groups are tested apart because SDL's codes for F12 and F13 are not
    // adjacent. F5 gives VK_F1 + 4.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return VK_F1 + (sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return VK_F13 + (sym - SDLK_F13);
    return 0;
}

// PM scan codes of the keys that have no virtual key (the PC keyboard's
// codes); the others come from kernel::scanCodeOfVirtualKey.
UCHAR scanCodeOf(SDL_Scancode sc) {
    // Built once, on the first call. The keys are SDL scan codes, which name a position on the
    // keyboard, so the host's layout does not change the result.
    static const std::map<SDL_Scancode, UCHAR> table = [] {
        std::map<SDL_Scancode, UCHAR> t;
        const UCHAR letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                   0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
        // Entry i belongs to the i-th letter, as SDL numbers its letter scan codes from A to Z
        // without gaps.
        for (int i = 0; i < 26; ++i) t[static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)] = letters[i];
        // The digits 1 to 9 run upwards from 0x02, so 5 gives 0x06. Zero follows 9 in SDL's order
        // too, but is set on its own below.
        for (int i = 0; i < 9; ++i) t[static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i)] = static_cast<UCHAR>(0x02 + i);
        t[SDL_SCANCODE_0] = 0x0B;
        t[SDL_SCANCODE_MINUS] = 0x0C;
        t[SDL_SCANCODE_EQUALS] = 0x0D;
        t[SDL_SCANCODE_LEFTBRACKET] = 0x1A;
        t[SDL_SCANCODE_RIGHTBRACKET] = 0x1B;
        t[SDL_SCANCODE_SEMICOLON] = 0x27;
        t[SDL_SCANCODE_APOSTROPHE] = 0x28;
        t[SDL_SCANCODE_GRAVE] = 0x29;
        t[SDL_SCANCODE_BACKSLASH] = 0x2B;
        t[SDL_SCANCODE_COMMA] = 0x33;
        t[SDL_SCANCODE_PERIOD] = 0x34;
        t[SDL_SCANCODE_SLASH] = 0x35;
        t[SDL_SCANCODE_NONUSBACKSLASH] = 0x56;
        t[SDL_SCANCODE_KP_MULTIPLY] = 0x37;
        t[SDL_SCANCODE_KP_MINUS] = 0x4A;
        t[SDL_SCANCODE_KP_PLUS] = 0x4E;
        t[SDL_SCANCODE_KP_DIVIDE] = 0x5C;
        t[SDL_SCANCODE_KP_7] = 0x47;
        t[SDL_SCANCODE_KP_8] = 0x48;
        t[SDL_SCANCODE_KP_9] = 0x49;
        t[SDL_SCANCODE_KP_4] = 0x4B;
        t[SDL_SCANCODE_KP_5] = 0x4C;
        t[SDL_SCANCODE_KP_6] = 0x4D;
        t[SDL_SCANCODE_KP_1] = 0x4F;
        t[SDL_SCANCODE_KP_2] = 0x50;
        t[SDL_SCANCODE_KP_3] = 0x51;
        t[SDL_SCANCODE_KP_0] = 0x52;
        t[SDL_SCANCODE_KP_PERIOD] = 0x53;
        // These two do have a virtual key, but share it with the left-hand key; key() looks them
        // up here to tell the sides apart.
        t[SDL_SCANCODE_RSHIFT] = 0x36;
        t[SDL_SCANCODE_RCTRL] = 0x5B;
        return t;
    }();
    auto it = table.find(sc);
    // 0 stands for a key that is not in the table.
    return it == table.end() ? 0 : it->second;
}

// Pointers without a host counterpart get the arrow. SPTR_SIZE and SPTR_MOVE give the same cursor,
// so they also share one entry in systemCursors_.
SDL_SystemCursor hostCursorOf(LONG sptr) {
    switch (sptr) {
        case SPTR_TEXT: return SDL_SYSTEM_CURSOR_IBEAM;
        case SPTR_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
        case SPTR_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case SPTR_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
        case SPTR_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
        case SPTR_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
        case SPTR_SIZE:
        case SPTR_MOVE: return SDL_SYSTEM_CURSOR_SIZEALL;
        case SPTR_ILLEGAL: return SDL_SYSTEM_CURSOR_NO;
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

class SdlBackend;
// The one SDL backend, for the report of a broken display connection.
SdlBackend *running = nullptr;

class SdlBackend final : public Backend {
public:
    // `screen`: the desktop is the host's screen, each top-level window a
    // host window of its own; `window` is then a hidden one that only
    // holds the display connection. Otherwise `window` shows the desktop.
    SdlBackend(int32_t width, int32_t height, SDL_Window *window, Uint32 wakeEvent,
               std::optional<SDL_Rect> screen)
        : Backend(width, height), window_(window), wakeEvent_(wakeEvent) {
        if (screen) hosts_.emplace(*screen);
        SDL_StartTextInput();
        running = this;
        displayFd_ = watchX11Connection(window, [] {
            if (running) running->connectionBroken_ = true;
        });
        if (displayFd_ < 0) {
            watcher_.emplace(wakeEvent);
            kernel::observeWaitSet([this] { watcher_->setFds(kernel::waitFds()); });
            watcher_->setFds(kernel::waitFds());
        }
    }

    ~SdlBackend() override {
        kernel::clearWaitSetObservers();
        watcher_.reset();
        // On a broken connection SDL's teardown would wait for replies
        // forever; the window goes with the process.
        if (!connectionBroken_)
            callDisplay([&] {
                for (auto &[id, cursor] : systemCursors_) SDL_FreeCursor(cursor);
                if (customCursor_) SDL_FreeCursor(customCursor_);
                hosts_.reset();
                SDL_DestroyWindow(window_);
                SDL_Quit();
            });
        running = nullptr;
    }

    bool isHeadless() const override { return false; }

    void present() override {
        Region damage = surface().takeDamage();
        if (connectionBroken_) return;
        if (hosts_) {
            // The windows follow PM's even when nothing was drawn.
            callDisplay([&] { hosts_->present(surface(), damage); });
            return;
        }
        if (damage.empty()) return;
        callDisplay([&] { upload(damage); });
    }

    void pollEvents() override {
        SDL_Event ev;
        int got = 0;
        while (!connectionBroken_ && callDisplay([&] { got = SDL_PollEvent(&ev); }) && got) handle(ev);
        // Checked after the loop because the connection can break during any of its calls. letGo_
        // keeps the session from being ended a second time.
        if (connectionBroken_ && !letGo_) letDisplayGo();
    }

    void wait(int timeoutMs) override {
        if (connectionBroken_) {
            // Without a display the loop sleeps on the wait set alone, once
            // pollEvents has delivered the shut-down.
            if (letGo_) kernel::pollWaitFds(timeoutMs);
            return;
        }
        if (displayFd_ >= 0) {
            // Not SDL_WaitEvent: after a break it spins, and its wake-up goes
            // through a second connection whose break would end the process.
            // The pump flushes Xlib's requests and takes in what it has read.
            bool pending = false;
            // Events already in SDL's queue no longer make the connection readable, so sleeping on
            // it would leave them lying there. They are only detected here; pollEvents takes them
            // out.
            if (callDisplay([&] {
                    SDL_PumpEvents();
                    pending = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
                }) &&
                !pending)
                kernel::pollWaitFds(timeoutMs, displayFd_);
            return;
        }
        // The callbacks have had their turn by now, so the watcher may look again. A descriptor
        // that is still ready brings a new wake event and ends the wait below.
        watcher_->rearm();
        SDL_Event ev;
        int got = timeoutMs < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, timeoutMs);
        // SDL_WaitEvent removes the event it returns from the queue, so it must be handled here or
        // be lost.
        if (got) handle(ev);
    }

    void showPointer(const PointerImage *image) override {
        if (!connectionBroken_) callDisplay([&] { setCursor(image); });
    }

    void warpPointer(int32_t x, int32_t y) override {
        if (connectionBroken_) return;
        callDisplay([&] {
            if (hosts_) {
                const SDL_Point at = hosts_->screenOfDesktop(x, y);
                SDL_WarpMouseGlobal(at.x, at.y);
            } else {
                SDL_WarpMouseInWindow(window_, x, surface().height() - 1 - y);
            }
        });
    }

    // The display's bell: an audio device is never opened, so a machine
    // without sound stays quiet and no sound server is started.
    void ringBell() override {
        if (!connectionBroken_) callDisplay([&] { ringX11Bell(window_); });
    }

    bool hasHostClipboard() const override { return !connectionBroken_; }

    void setHostClipboardText(const std::string &text) override {
        callDisplay([&] { SDL_SetClipboardText(text.c_str()); });
    }

    std::optional<std::string> hostClipboardText() override {
        std::optional<std::string> text;
        callDisplay([&] {
            if (!SDL_HasClipboardText()) return;
            // SDL allocates this text, and it has to be returned through SDL_free once it is
            // copied.
            char *host = SDL_GetClipboardText();
            if (!host) return;
            text = host;
            SDL_free(host);
        });
        return text;
    }

private:
    // The display connection has broken: the backend stops using it and the
    // session ends as on a hang-up, the program getting the system shut-down.
    void letDisplayGo() {
        // Set first, so that a call to pollEvents or wait from within endSession finds the matter
        // already dealt with.
        letGo_ = true;
        std::fprintf(stderr, "os2platform: the connection to the display is lost\n");
        kernel::endSession(SIGHUP);
    }

    // Copies the damaged rectangles to the window.
    void upload(const Region &damage) {
        // Fetched for each upload and not kept, because SDL invalidates the window surface when
        // the window changes size.
        SDL_Surface *target = SDL_GetWindowSurface(window_);
        if (!target) return;
        const Surface &src = surface();
        std::vector<SDL_Rect> rects;
        SDL_LockSurface(target);
        // Both formats hold red, green and blue in the same places of a 32-bit pixel as the
        // desktop's rows, so whole rows can be copied. Any other format is converted pixel by
        // pixel.
        const bool direct = target->format->format == SDL_PIXELFORMAT_RGB888 ||
                            target->format->format == SDL_PIXELFORMAT_ARGB8888;
        for (const Rect &r0 : damage.rects()) {
            // Window and desktop can differ in size for a while after a resize; clipping to the
            // smaller of the two keeps both buffers within bounds.
            Rect r = r0.intersected(Rect{0, 0, std::min(src.width(), target->w), std::min(src.height(), target->h)});
            if (r.empty()) continue;
            for (int32_t y = r.bottom; y < r.top; ++y) {
                const uint32_t *from = src.row(y) + r.left;
                // Rows are stored bottom-up in the desktop and top-down in the window, so row 0
                // goes to the window's last row.
                auto *to = static_cast<uint8_t *>(target->pixels) + (target->h - 1 - y) * target->pitch;
                if (direct) {
                    std::memcpy(reinterpret_cast<uint32_t *>(to) + r.left, from, r.width() * sizeof(uint32_t));
                } else {
                    for (int32_t x = 0; x < r.width(); ++x) {
                        Uint32 p = SDL_MapRGB(target->format, from[x] >> 16, (from[x] >> 8) & 0xFF, from[x] & 0xFF);
                        std::memcpy(to + (r.left + x) * target->format->BytesPerPixel, &p,
                                    target->format->BytesPerPixel);
                    }
                }
            }
            // The same flip for the rectangle: in a window 600 high, rows 100 up to 150 become y
            // 450 with height 50.
            rects.push_back(SDL_Rect{r.left, target->h - r.top, r.width(), r.height()});
        }
        SDL_UnlockSurface(target);
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

    // The host cursor of a pointer; null hides it.
    void setCursor(const PointerImage *image) {
        if (!image) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_ShowCursor(SDL_ENABLE);
        if (image->systemId > 0) {
            SDL_SystemCursor id = hostCursorOf(image->systemId);
            // A reference into the map, so a cursor created below is kept for the next time. A
            // failed creation leaves null there and is tried again on the next call.
            SDL_Cursor *&cursor = systemCursors_[id];
            if (!cursor) cursor = SDL_CreateSystemCursor(id);
            if (cursor) SDL_SetCursor(cursor);
            return;
        }
        // A pointer of the program's own: made from its image, rows flipped.
        std::vector<uint32_t> pixels(image->argb.size());
        for (int32_t y = 0; y < image->height; ++y)
            std::memcpy(&pixels[y * image->width], &image->argb[(image->height - 1 - y) * image->width],
                        image->width * sizeof(uint32_t));
        // The surface uses the memory of pixels without copying it, so the vector must live until
        // the surface is freed.
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image->width, image->height, 32,
                                                            image->width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        SDL_Cursor *cursor =
            SDL_CreateColorCursor(s, image->hotspot.x, image->height - 1 - image->hotspot.y);
        SDL_FreeSurface(s);
        if (!cursor) return;
        // The new cursor is made current before the old one is freed, so the one in use is not
        // taken away. If the creation failed, the previous pointer has stayed in place.
        SDL_SetCursor(cursor);
        if (customCursor_) SDL_FreeCursor(customCursor_);
        customCursor_ = cursor;
    }

    // Converts between the window's y and the desktop's; applying it twice gives the first value
    // back.
    int32_t flipY(int32_t y) const { return surface().height() - 1 - y; }

    // Where a pointer event of a host window is on the desktop.
    POINTL pointOf(Uint32 windowId, int x, int y) const {
        POINTL at{x, flipY(y)};
        if (hosts_ && !hosts_->toDesktop(windowId, x, y, at)) {
            int gx = 0, gy = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            at = hosts_->desktopOfScreen(gx, gy);
        }
        return at;
    }

    void handle(const SDL_Event &ev) {
        if (ev.type == wakeEvent_) return;  // the loop runs the fd callbacks next
        switch (ev.type) {
            case SDL_QUIT: kernel::deliverShutdown(); break;
            case SDL_WINDOWEVENT:
                if (hosts_) {
                    hosts_->windowEvent(ev.window);
                    break;
                }
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE) kernel::deliverShutdown();
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) kernel::resizeDesktop(ev.window.data1, ev.window.data2);
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    surface().damage(surface().bounds());
                break;
            case SDL_MOUSEMOTION: {
                const POINTL at = pointOf(ev.motion.windowID, ev.motion.x, ev.motion.y);
                kernel::queuePointerMove(at.x, at.y);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                ULONG button = ev.button.button == SDL_BUTTON_LEFT    ? 1
                               : ev.button.button == SDL_BUTTON_RIGHT ? 2
                               : ev.button.button == SDL_BUTTON_MIDDLE ? 3
                                                                       : 0;
                if (!button) break;
                const POINTL was = kernel::pointerPosition();
                const POINTL at = pointOf(ev.button.windowID, ev.button.x, ev.button.y);
                if (was.x != at.x || was.y != at.y) kernel::queuePointerMove(at.x, at.y);
                kernel::queueButton(button, ev.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                const int sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                kernel::queueWheel(sign * ev.wheel.x, sign * ev.wheel.y);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: key(ev.key); break;
            case SDL_TEXTINPUT: text(ev.text.text); break;
            case SDL_DROPBEGIN: droppedPaths_.clear(); break;
            case SDL_DROPFILE:
                if (ev.drop.file) droppedPaths_.emplace_back(ev.drop.file);
                SDL_free(ev.drop.file);
                break;
            case SDL_DROPCOMPLETE: dropPaths(); break;
            default: break;
        }
    }

    // SDL reports no position with a drop: the pointer's place is the point.
    void dropPaths() {
        int px = 0, py = 0, wx = 0, wy = 0;
        const bool asked = callDisplay([&] {
            SDL_GetGlobalMouseState(&px, &py);
            SDL_GetWindowPosition(window_, &wx, &wy);
        });
        if (!asked) return;
        std::vector<std::string> paths = std::move(droppedPaths_);
        droppedPaths_.clear();
        const POINTL at = hosts_ ? hosts_->desktopOfScreen(px, py) : POINTL{px - wx, flipY(py - wy)};
        if (!paths.empty()) drag::dropHostPaths(at, paths);
    }

    // A press is queued here at once if the key has a virtual key or is part of a chord. Otherwise
    // only its scan code and repeat state are noted, and text() queues the press when the
    // character arrives.
    void key(const SDL_KeyboardEvent &k) {
        const bool down = k.type == SDL_KEYDOWN;
        if (k.keysym.sym == SDLK_APPLICATION || k.keysym.sym == SDLK_MENU) {
            if (down) kernel::queueContextMenuKey();
            return;
        }
        ULONG vk = virtualKeyOf(k.keysym.sym);
        UCHAR scan = vk ? kernel::scanCodeOfVirtualKey(vk) : scanCodeOf(k.keysym.scancode);
        // The virtual key's scan code cannot tell right from left, so these two keys get their
        // own.
        if (k.keysym.scancode == SDL_SCANCODE_RSHIFT || k.keysym.scancode == SDL_SCANCODE_RCTRL)
            scan = scanCodeOf(k.keysym.scancode);
        if (!down) {
            kernel::queueKey(vk, scan, false, false, 0);
            return;
        }
        // Whatever an earlier press left behind must not be applied to the text of this one.
        pendingTextScan_ = 0;
        suppressedText_ = 0;
        if (vk) {
            uint32_t ch = kernel::characterOfVirtualKey(vk);
            // For Space, where the character is " ", the text event that follows is swallowed by
            // text(). A key without a character gives 0, which suppresses nothing.
            suppressedText_ = ch;  // SDL reports the same character as text too
            kernel::queueKey(vk, scan, true, k.repeat != 0, ch);
            return;
        }
        // With Ctrl or Alt no text arrives: the key's own character is sent.
        bool chord = (k.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
        // The character is the unmodified key's, so Ctrl+C sends "c". Keys outside ASCII go on to
        // wait for text.
        if (chord && k.keysym.sym > 0 && k.keysym.sym < 0x80) {
            kernel::queueKey(0, scan, true, k.repeat != 0, static_cast<uint32_t>(k.keysym.sym));
            return;
        }
        pendingTextScan_ = scan;
        pendingRepeat_ = k.repeat != 0;
    }

    void text(const char *utf8) {
        std::string_view s(utf8);
        // Only a single byte equal to the noted character is dropped, and only once, so other text
        // still gets through.
        if (suppressedText_ && s.size() == 1 && static_cast<unsigned char>(s[0]) == suppressedText_) {
            suppressedText_ = 0;
            return;
        }
        for (size_t i = 0; i < s.size();) {
            auto lead = static_cast<unsigned char>(s[i]);
            // The lead byte tells the length: 110xxxxx starts two bytes, 1110xxxx three. The next
            // line caps it at what is left of the string.
            size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
            len = std::min(len, s.size() - i);
            uint32_t packed = 0;
            // The bytes are packed with the first one lowest: "é", the bytes C3 A9, becomes
            // 0xA9C3.
            for (size_t k = 0; k < len; ++k) packed |= static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])) << (8 * k);
            i += len;
            kernel::queueKey(0, pendingTextScan_, true, pendingRepeat_, packed);
            // One key press can deliver several characters; the scan code goes with the first and
            // the others get 0.
            pendingTextScan_ = 0;
        }
    }

    SDL_Window *window_;
    std::optional<HostWindows> hosts_;
    Uint32 wakeEvent_;
    int displayFd_ = -1;  // the X11 connection; -1 on other video drivers
    std::optional<FdWatcher> watcher_;
    std::atomic<bool> connectionBroken_{false};  // set inside Xlib
    bool letGo_ = false;
    std::map<SDL_SystemCursor, SDL_Cursor *> systemCursors_;
    SDL_Cursor *customCursor_ = nullptr;
    // The press that is waiting for its text: key() sets the scan code and repeat state, and
    // text() uses them.
    UCHAR pendingTextScan_ = 0;
    bool pendingRepeat_ = false;
    // The character already sent with a virtual key, or 0 when no text is to be dropped.
    uint32_t suppressedText_ = 0;
    // Collected from one SDL_DROPFILE per path between SDL_DROPBEGIN and SDL_DROPCOMPLETE, so that
    // they reach the program as one drop.
    std::vector<std::string> droppedPaths_;
};

}  // namespace

std::unique_ptr<Backend> createSdlBackend(int32_t width, int32_t height, const std::string &title, bool hostScreen) {
    // Closing the host window reports SDL_WINDOWEVENT_CLOSE alone, so one
    // close is one shut-down; termination signals are the kernel's
    // (kernel/session_end.h), not turned into SDL_QUIT.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The desktop is drawn in software: its frames go to the window as they
    // are, through the video driver, not through a GL renderer (whose
    // library crashes when the display connection breaks under it).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The host's window list and the program's .desktop entry know its
    // windows by the program's name.
    setenv("SDL_VIDEO_X11_WMCLASS", title.c_str(), 1);  // its own, not a parent's inherited one
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "os2platform: SDL: %s\n", SDL_GetError());
        return nullptr;
    }
    std::optional<SDL_Rect> screen;
    if (hostScreen) {
        // Only where the host lets a program place its windows: a Wayland
        // session without X gets the desktop in a window.
        SDL_Rect usable{};
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0 ||
            usable.w <= 0 || usable.h <= 0)
            std::fprintf(stderr, "os2platform: the host cannot place windows; the desktop is shown in a window\n");
        else
            screen = usable;
    }
    if (screen) {
        width = screen->w;
        height = screen->h;
    }
    SDL_Window *window =
        screen ? SDL_CreateWindow(title.c_str(), 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS)
               : SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    Uint32 wake = SDL_RegisterEvents(1);
    if (!window || wake == static_cast<Uint32>(-1)) {
        std::fprintf(stderr, "os2platform: SDL: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlBackend>(width, height, window, wake, screen);
}

}  // namespace os2::backends
