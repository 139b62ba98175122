// The test interface of os2test.h.
#include "os2test.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "kernel/clock.h"
#include "kernel/desktop.h"
#include "kernel/input.h"
#include "kernel/message_loop.h"
#include "os2.h"

using namespace os2;
using namespace os2::kernel;

namespace {

bool writePng(const char *path, const Surface &surface) {
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path, "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(surface.width()) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, surface.width(), surface.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG rows run top down; the surface's row 0 is the bottom one.
    for (int32_t y = surface.height() - 1; y >= 0; --y) {
        const uint32_t *src = surface.row(y);
        for (int32_t x = 0; x < surface.width(); ++x) {
            row[x * 3] = static_cast<png_byte>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

}  // namespace

extern "C" {

BOOL PmtStartHeadless(LONG cx, LONG cy) {
    if (desktopRunning() || cx <= 0 || cy <= 0) return FALSE;
    requestHeadless(cx, cy);
    return TRUE;
}

ULONG PmtRunUntilIdle(void) {
    MessageQueue *q = currentQueue();
    if (!q) return 0;
    ULONG dispatched = 0;
    QMSG m;
    while (nextMessage(*q, m, MessageFilter{}, true, false)) {
        if (m.msg == WM_QUIT) {
            // Left for the program's own loop to read.
            q->posted.push_front(m);
            break;
        }
        WinDispatchMsg(q->hab, &m);
        ++dispatched;
    }
    return dispatched;
}

void PmtSetIdleHook(BOOL (*hook)(void *ctx), void *ctx) { setIdleHook(hook, ctx); }

void PmtAdvanceClock(ULONG ms) { clock::advance(ms); }

void PmtPointerMove(LONG x, LONG y) { queuePointerMove(x, y); }

void PmtPointerButton(ULONG button, BOOL down) { queueButton(button, down != FALSE); }

void PmtKey(ULONG vk, BOOL down) { queueKey(vk, scanCodeOfVirtualKey(vk), down != FALSE, false, characterOfVirtualKey(vk)); }

void PmtType(const char *utf8) {
    if (utf8) queueText(utf8);
}

ULONG PmtReadPixel(LONG x, LONG y) { return desktopSurface().pixel(x, y) & 0xFFFFFF; }

BOOL PmtSavePng(const char *hostPath) {
    if (!hostPath || !desktopRunning()) return FALSE;
    return writePng(hostPath, desktopSurface());
}

}  // extern "C"
