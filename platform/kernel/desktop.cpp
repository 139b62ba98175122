#include "kernel/desktop.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpi/presentation_space.h"
#include "kernel/clock.h"
#include "kernel/focus.h"
#include "kernel/input.h"
#include "kernel/message_queue.h"
#include "kernel/paint.h"
#include "kernel/session_end.h"
#include "kernel/system_colors.h"
#include "kernel/system_values.h"
#include "kernel/timers.h"
#include "kernel/window_class.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {

constexpr int32_t kDefaultWidth = 1024, kDefaultHeight = 768;
constexpr int32_t kMaxSide = 16384;

std::unique_ptr<backends::Backend> current;
// Stays set once requested, so later starts in the process are headless too, at the size last
// asked for.
bool headlessRequested = false;
int32_t requestedWidth = 0, requestedHeight = 0;
std::vector<unsigned long> alarms;

// How many owners stand above `hwnd` among the top-level windows.
int ownerDepth(HWND hwnd) {
    int depth = 0;
    for (HWND o = WinQueryWindow(hwnd, QW_OWNER); o && depth < 64; o = WinQueryWindow(o, QW_OWNER)) ++depth;
    return depth;
}

// Where a top-level window goes when the desktop changes size by (dx, dy):
// it keeps its top-left corner where it was on the host's screen, and is
// moved back onto the desktop when that corner falls off it; a maximized
// window takes the new size; an icon stays in the row along the bottom.
SWP placeAfterResize(const SWP &was, int32_t dx, int32_t dy, int32_t width, int32_t height) {
    SWP s = was;
    s.fl = SWP_MOVE | SWP_SIZE | SWP_NOADJUST;
    if (was.fl & SWP_MAXIMIZE) {
        s.cx += dx, s.cy += dy;
        return s;
    }
    if (!(was.fl & SWP_MINIMIZE)) s.y += dy;
    if (s.y + s.cy <= 0) s.y = std::min(s.cy, height) - s.cy;
    if (s.x >= width) s.x = std::max<LONG>(0, width - s.cx);
    return s;
}

void keepTopLevelWindowsInView(int32_t dx, int32_t dy, int32_t width, int32_t height) {
    std::vector<std::pair<int, SWP>> moves;
    for (HWND h : handlesOf(desktopWindow().children)) {
        SWP was;
        if (!WinQueryWindowPos(h, &was)) continue;
        moves.push_back({ownerDepth(h), placeAfterResize(was, dx, dy, width, height)});
    }
    // Owners first: a frame that moves takes its owned frames along, which
    // then go to their own places.
    std::stable_sort(moves.begin(), moves.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[depth, s] : moves)
        if (findWindow(s.hwnd)) WinSetWindowPos(s.hwnd, 0, s.x, s.y, s.cx, s.cy, s.fl);
}

MRESULT EXPENTRY desktopProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        RECTL area;
        HPS hps = WinBeginPaint(hwnd, 0, &area);
        WinFillRect(hps, &area, SYSCLR_BACKGROUND);
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The host's screen is the desktop, each top-level window a host window of
// its own, unless OS2_DESKTOP=WxH asks for the desktop in one window.
bool wantsHostScreen() {
    const char *spec = std::getenv("OS2_DESKTOP");
    return !spec || !*spec || std::strcmp(spec, "host") == 0;
}

// OS2_DESKTOP=WxH; anything else gives the default size, with a warning.
void desktopSize(int32_t &width, int32_t &height) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    const char *spec = std::getenv("OS2_DESKTOP");
    if (!spec || !*spec || wantsHostScreen()) return;
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(spec, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide) {
        width = w;
        height = h;
        return;
    }
    std::fprintf(stderr, "os2platform: OS2_DESKTOP=\"%s\" is not WxH; using %dx%d\n", spec, width, height);
}

// An explicit headless or sdl decides at once. An unknown value is reported and then treated like
// an unset one, so the display variables decide; an empty value does the same without a warning.
bool wantsHostDisplay() {
    const char *choice = std::getenv("OS2_BACKEND");
    if (choice && std::strcmp(choice, "headless") == 0) return false;
    if (choice && std::strcmp(choice, "sdl") == 0) return true;
    if (choice && *choice)
        std::fprintf(stderr, "os2platform: unknown OS2_BACKEND \"%s\"; expected sdl or headless\n", choice);
    auto set = [](const char *name) {
        const char *v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

const char *programName() {
    return program_invocation_short_name ? program_invocation_short_name : "os2platform";
}

void setUpRootWindows(int32_t width, int32_t height) {
    Window &desktop = desktopWindow();
    desktop.className = "#32766";
    desktop.procedure = desktopProc;
    desktop.style = WS_VISIBLE | WS_CLIPCHILDREN | WS_SYNCPAINT;
    desktop.cx = width;
    desktop.cy = height;
    // Drops any update region left over, since startDesktop invalidates the whole desktop afresh.
    desktop.update.clear();
    Window &object = objectWindow();
    object.className = "#32767";
    object.procedure = WinDefWindowProc;
    object.update.clear();
}

}  // namespace

Surface &desktopSurface() {
    // With no backend, callers get a valid reference to an empty 0 by 0 surface.
    static Surface none(0, 0);
    return current ? current->surface() : none;
}

void requestHeadless(int32_t width, int32_t height) {
    headlessRequested = true;
    requestedWidth = width;
    requestedHeight = height;
}

void startDesktop() {
    if (current) return;
    int32_t width, height;
    if (headlessRequested) {
        width = requestedWidth;
        height = requestedHeight;
    } else {
        desktopSize(width, height);
        if (wantsHostDisplay()) {
            current = backends::createSdlBackend(width, height, programName(), wantsHostScreen());
            if (!current) std::fprintf(stderr, "os2platform: no host display; running headless\n");
            if (current) {
                width = current->surface().width();
                height = current->surface().height();
            }
        }
    }
    if (!current) current = backends::createHeadlessBackend(width, height);
    catchTerminationSignals();
    // The headless desktop keeps its own time, so runs are repeatable.
    clock::useTestClock(current->isHeadless());
    alarms.clear();
    setUpRootWindows(width, height);
    Window &desktop = desktopWindow();
    invalidate(desktop, Region(desktop.rect()), true);
    flushSyncPaints();
}

bool desktopRunning() { return current != nullptr; }

void stopDesktop() {
    if (!current) return;
    for (MessageQueue *q : allQueues()) destroyQueue(*q);
    clearWindows();
    forgetWindowSpaces();
    gpi::resetPresentationSpaces();
    clearTimers();
    resetFocus();
    resetInput();
    resetPointers();
    clearClasses();
    resetSystemColors();
    resetSystemValues();
    releaseTerminationSignals();
    // The backend goes last so that desktopSurface() and backend() stay usable while the steps
    // above run.
    current.reset();
}

// Call this only while desktopRunning() is true; it dereferences the backend without a check.
backends::Backend &backend() { return *current; }

// Also true when no desktop is running.
bool isHeadless() { return !current || current->isHeadless(); }

void resizeDesktop(int32_t width, int32_t height) {
    Window &desktop = desktopWindow();
    if (!current || width <= 0 || height <= 0 || (width == desktop.cx && height == desktop.cy)) return;
    int32_t oldWidth = desktop.cx, oldHeight = desktop.cy;
    current->surface().resize(width, height);
    desktop.cx = width;
    desktop.cy = height;
    invalidate(desktop, Region(desktop.rect()), true);
    keepTopLevelWindowsInView(width - oldWidth, height - oldHeight, width, height);
    WinSendMsg(HWND_DESKTOP, WM_SIZE, MPFROM2SHORT(oldWidth, oldHeight), MPFROM2SHORT(width, height));
    for (HWND h : handlesOf(desktop.children))
        if (findWindow(h)) WinSendMsg(h, WM_SYSVALUECHANGED, MPFROMLONG(SV_CXSCREEN), MPFROMLONG(SV_CYSCREEN));
    flushSyncPaints();
}

void ringBell() {
    if (current && !current->isHeadless()) current->ringBell();
}

const std::vector<unsigned long> &recordedAlarms() { return alarms; }

void recordAlarm(unsigned long type) { alarms.push_back(type); }

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" BOOL APIENTRY WinAlarm(HWND, ULONG rgfType) {
    if (rgfType >= WA_CWINALARMS) return FALSE;
    if (!desktopRunning() || isHeadless()) {
        recordAlarm(rgfType);
        return TRUE;
    }
    // The kinds' frequencies and durations stay system values; the display's
    // bell has the one sound the user chose for it.
    if (systemValue(SV_ALARM)) ringBell();
    return TRUE;
}

// The bell keeps the length the user gave it, and the call does not wait.
extern "C" APIRET APIENTRY DosBeep(ULONG frequency, ULONG) {
    constexpr ULONG kLowest = 0x25, kHighest = 0x7FFF;
    if (frequency < kLowest || frequency > kHighest) return ERROR_INVALID_FREQUENCY;
    ringBell();
    return NO_ERROR;
}
