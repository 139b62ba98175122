// The headless backend: the framebuffer stays in memory; input comes from
// the test interface; waiting is waiting for registered file descriptors.
#include "backends/backend.h"
#include "kernel/wait_set_internal.h"

namespace os2::backends {

namespace {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(int32_t width, int32_t height) : Backend(width, height) {}

    bool isHeadless() const override { return true; }
    void present() override {}
    void pollEvents() override {}
    void wait(int timeoutMs) override { kernel::pollWaitFds(timeoutMs); }
    void showPointer(const kernel::PointerImage *) override {}
    void warpPointer(int32_t, int32_t) override {}
    void ringBell() override {}
    bool hasHostClipboard() const override { return false; }
    void setHostClipboardText(const std::string &) override {}
    std::optional<std::string> hostClipboardText() override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<Backend> createHeadlessBackend(int32_t width, int32_t height) {
    return std::make_unique<HeadlessBackend>(width, height);
}

}  // namespace os2::backends
