// The desktop as the host's screen (OS2_DESKTOP=host) under a real X
// server: each top-level PM window is a host window of its own at PM's
// place, and what the host does with them reaches PM. Checked through Xlib
// as any other X client sees them; the pointer is moved by xdotool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "x_display.h"

// After the test headers: Xlib's macros clash with their names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace xdisplay;

struct HostWindow {
    ::Window id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool overrideRedirect = false;
    std::string wmClass;
};

// The X server's view of the program's windows.
class Screen {
public:
    explicit Screen(const std::string &display) : display_(XOpenDisplay(display.c_str())) {}
    ~Screen() {
        if (display_) XCloseDisplay(display_);
    }
    bool open() const { return display_ != nullptr; }

    // The mapped top-level window of that title (or, for "", the first
    // mapped one without a title that is override-redirect).
    std::optional<HostWindow> find(const std::string &title) {
        XSync(display_, False);
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
        std::optional<HostWindow> found;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
            char *name = nullptr;
            XFetchName(display_, children[i], &name);
            const std::string text = name ? name : "";
            if (name) XFree(name);
            if (text != title || (title.empty() && !a.override_redirect)) continue;
            HostWindow w{children[i], a.x, a.y, a.width, a.height, a.override_redirect != 0, ""};
            XClassHint hint{};
            if (XGetClassHint(display_, children[i], &hint)) {
                w.wmClass = hint.res_class ? hint.res_class : "";
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            found = w;
        }
        if (children) XFree(children);
        return found;
    }

    // How many mapped top-level windows have that title.
    int count(const std::string &title) {
        XSync(display_, False);
        ::Window root, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n);
        int found = 0;
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            char *name = nullptr;
            if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
            XFetchName(display_, children[i], &name);
            if (name && title == name) ++found;
            if (name) XFree(name);
        }
        if (children) XFree(children);
        return found;
    }

    // What a window manager sends when the user closes a window.
    void askToClose(::Window window) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &e);
        XFlush(display_);
    }

    void focus(::Window window) {
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XFlush(display_);
    }

private:
    Display *display_;
};

// Runs xdotool on the display: pointer moves and clicks.
bool xdotool(const std::string &display, const std::string &arguments) {
    return std::system(("DISPLAY=" + display + " xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

class HostWindows : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << kXvfb << " is not installed";
        ASSERT_TRUE(server.start());
        program.child = HOST_CHILD;
        program.desktop = "host";
        program.ready = "place Second";
        ASSERT_TRUE(program.start(server.display)) << program.errors();
        ASSERT_TRUE(program.waitFor("\n", program.said.rfind("place Second"))) << program.said;
        screen.emplace(server.display);
        ASSERT_TRUE(screen->open());
    }
    // The place PM gave a frame, as the host sees it: top left corner from
    // the top of the screen.
    void expectAtPmPlace(const std::string &name, const HostWindow &w) {
        const size_t at = program.said.rfind("place " + name + " ");
        ASSERT_NE(at, std::string::npos) << program.said;
        long x, y, cx, cy;
        ASSERT_EQ(std::sscanf(program.said.c_str() + at, ("place " + name + " %ld %ld %ld %ld").c_str(), &x, &y, &cx,
                              &cy), 4);
        long height = 0;
        std::sscanf(program.said.c_str() + program.said.find("ready "), "ready %*ld %ld", &height);
        EXPECT_EQ(w.x, x) << name;
        EXPECT_EQ(w.y, height - (y + cy)) << name;
        EXPECT_EQ(w.width, cx) << name;
        EXPECT_EQ(w.height, cy) << name;
    }
    // The window of that title once the program has shown it.
    HostWindow waitForWindow(const std::string &title) {
        for (int tries = 0; tries < 200; ++tries) {
            if (auto w = screen->find(title)) return *w;
            usleep(10000);
        }
        ADD_FAILURE() << "no window \"" << title << "\"";
        return {};
    }
    // The window once it stands still: the program may still be placing it.
    HostWindow settled(const std::string &title) {
        HostWindow w = waitForWindow(title);
        for (int tries = 0; tries < 100; ++tries) {
            usleep(20000);
            const HostWindow now = waitForWindow(title);
            if (now.x == w.x && now.y == w.y && now.width == w.width && now.height == w.height) break;
            w = now;
        }
        return w;
    }
    XServer server;
    Program program;
    std::optional<Screen> screen;
};

TEST_F(HostWindows, EachFrameIsAHostWindowOfItsOwnAtItsPlaceWithNoDesktopBehind) {
    const HostWindow first = settled("First"), second = settled("Second");
    expectAtPmPlace("First", first);
    expectAtPmPlace("Second", second);
    EXPECT_FALSE(first.overrideRedirect);
    EXPECT_EQ(first.wmClass, "host_child");
    // The desktop is the screen: 640x480, and no window of that size shows it.
    EXPECT_NE(program.said.find("ready 640 480"), std::string::npos) << program.said;
    EXPECT_FALSE(screen->find("host_child"));
}

TEST_F(HostWindows, TwoProgramsShowTheirWindowsSideBySide) {
    waitForWindow("First");
    Program other;
    other.child = HOST_CHILD;
    other.desktop = "host";
    other.ready = "place Second";
    ASSERT_TRUE(other.start(server.display)) << other.errors();
    for (int tries = 0; tries < 200 && screen->count("First") < 2; ++tries) usleep(10000);
    EXPECT_EQ(screen->count("First"), 2);
    EXPECT_EQ(screen->count("Second"), 2);
}

TEST_F(HostWindows, DraggingTheTitleBarMovesTheHostWindow) {
    const HostWindow before = settled("First");
    ASSERT_TRUE(xdotool(server.display, "mousemove " + std::to_string(before.x + 150) + " " +
                                            std::to_string(before.y + 8) + " sleep 0.1 mousedown 1 sleep 0.1 "
                                            "mousemove_relative 40 30 sleep 0.1 mousemove_relative 40 30 sleep 0.1 "
                                            "mouseup 1"));
    ASSERT_TRUE(program.waitFor("moved First")) << program.said;
    ASSERT_TRUE(program.ask("where", "place First"));
    const HostWindow after = settled("First");
    EXPECT_EQ(after.x - before.x, 80);
    EXPECT_EQ(after.y - before.y, 60);
}

TEST_F(HostWindows, TheHostsActivationAndCloseReachPm) {
    const HostWindow second = waitForWindow("Second"), first = waitForWindow("First");
    screen->focus(second.id);
    EXPECT_TRUE(program.waitFor("activate Second")) << program.said;
    screen->focus(first.id);
    EXPECT_TRUE(program.waitFor("activate First")) << program.said;
    screen->askToClose(second.id);
    EXPECT_TRUE(program.waitFor("close Second")) << program.said;
}

TEST_F(HostWindows, APopupMenuIsAPopupWindowWhoseItemAClickSelects) {
    ASSERT_TRUE(program.ask("menu", "menu open"));
    const HostWindow menu = settled("");
    EXPECT_TRUE(menu.overrideRedirect);
    const std::string centre = std::to_string(menu.x + menu.width / 2) + " " + std::to_string(menu.y + menu.height / 2);
    ASSERT_TRUE(xdotool(server.display, "mousemove " + centre));
    usleep(50000);
    ASSERT_TRUE(xdotool(server.display, "click 1"));
    EXPECT_TRUE(program.waitFor("command 42")) << program.said << "menu at " << menu.x << "," << menu.y << " "
                                               << menu.width << "x" << menu.height;
}

TEST_F(HostWindows, ADialogThatDisabledItsOwnerTakesTheOwnersActivation) {
    ASSERT_TRUE(program.ask("dialog", "dialog open"));
    const HostWindow dialog = waitForWindow("Dialog"), first = waitForWindow("First"),
                     second = waitForWindow("Second");
    EXPECT_GT(dialog.width, 0);
    screen->focus(second.id);
    ASSERT_TRUE(program.waitFor("activate Second", program.said.find("dialog open")));
    const size_t before = program.said.size();
    screen->focus(first.id);
    EXPECT_TRUE(program.waitFor("activate Dialog", before)) << program.said;
    EXPECT_EQ(program.said.find("activate First", before), std::string::npos) << program.said;
}

}  // namespace
