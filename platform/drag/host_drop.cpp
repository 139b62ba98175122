/*
 * Turns host paths into a PM drag and plays the source's part in it. Paths are first translated to
 * drive paths, then the window under the point is found, and both must succeed before a block is
 * allocated. The block is filled, sent with DM_DRAGOVER, followed by a drop or leave message, and
 * released.
 */
#include "drag/host_drop.h"

#include <filesystem>
#include <vector>

#include "dos/drive_paths.h"
#include "drag/drag_info.h"
#include "os2test.h"

namespace os2::drag {

namespace {

struct OfferedPath {
    std::string container;  // "C:\\DIR\\"
    std::string name;
    bool folder = false;
};

// Nothing for a path that is missing or on no mapped drive.
bool offer(const std::string &hostPath, OfferedPath &out) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(hostPath, ec).lexically_normal();
    if (ec) return false;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return false;
    // Trailing slashes are cut so that a folder's last component is its name and not empty.
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    std::string drivePath = dos::drivePathFor(text);
    if (drivePath.empty()) return false;
    // "C:\DIR\A.TXT" splits into container "C:\DIR\" and name "A.TXT"; the container keeps its
    // backslash.
    size_t slash = drivePath.find_last_of('\\');
    out.container = drivePath.substr(0, slash + 1);
    out.name = drivePath.substr(slash + 1);
    out.folder = std::filesystem::is_directory(status);
    return true;
}

// Each field gets a handle of its own, even where source and target names are equal, because the
// handles are deleted one by one with the block.
void fill(DRAGITEM &item, const OfferedPath &p) {
    item.hwndItem = NULLHANDLE;
    item.hstrType = DrgAddStrHandle(DRT_UNKNOWN);
    item.hstrRMF = DrgAddStrHandle("<" DRM_OS2FILE "," DRF_UNKNOWN ">");
    item.hstrContainerName = DrgAddStrHandle(p.container.c_str());
    item.hstrSourceName = DrgAddStrHandle(p.name.c_str());
    item.hstrTargetName = DrgAddStrHandle(p.name.c_str());
    item.fsControl = p.folder ? DC_CONTAINER : 0;
    item.fsSupportedOps = DO_COPYABLE | DO_MOVEABLE | DO_LINKABLE;
}

// The window a drop at `at` reaches; disabled windows take no drops.
HWND targetAt(POINTL at) {
    HWND target = WinWindowFromPoint(HWND_DESKTOP, &at, TRUE);
    if (!target || target == HWND_DESKTOP) return NULLHANDLE;
    // Climbs through the parents, since a disabled ancestor rules out the drop as well.
    for (HWND w = target; w && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT))
        if (!WinIsWindowEnabled(w)) return NULLHANDLE;
    return target;
}

}  // namespace

MRESULT dropHostPaths(POINTL at, std::span<const std::string> hostPaths) {
    std::vector<OfferedPath> offered;
    for (const std::string &p : hostPaths)
        if (OfferedPath o; offer(p, o)) offered.push_back(std::move(o));
    HWND target = targetAt(at);
    if (offered.empty() || !target) return MRFROM2SHORT(DOR_NEVERDROP, 0);

    PDRAGINFO info = DrgAllocDraginfo(static_cast<ULONG>(offered.size()));
    if (!info) return MRFROM2SHORT(DOR_NEVERDROP, 0);
    // Hands the item strings to the block, so the DrgFreeDraginfo below needs no separate cleanup.
    deleteItemStringsWithBlock(info);
    info->usOperation = DO_DEFAULT;
    info->hwndSource = NULLHANDLE;
    info->xDrop = static_cast<SHORT>(at.x);
    info->yDrop = static_cast<SHORT>(at.y);
    for (size_t i = 0; i < offered.size(); ++i) fill(*DrgQueryDragitemPtr(info, static_cast<ULONG>(i)), offered[i]);

    MRESULT reply = WinSendMsg(target, DM_DRAGOVER, MPFROMP(info), MPFROM2SHORT(at.x, at.y));
    bool drops = SHORT1FROMMR(reply) == DOR_DROP;
    // The target may have been destroyed while handling DM_DRAGOVER.
    if (WinIsWindow(0, target)) WinSendMsg(target, drops ? DM_DROP : DM_DRAGLEAVE, MPFROMP(info), nullptr);
    // Gives up this function's share; a target that called DrgAccessDraginfo keeps the block
    // alive.
    DrgFreeDraginfo(info);
    return reply;
}

}  // namespace os2::drag

// Null entries are skipped and a null array counts as empty. The result is the raw DM_DRAGOVER
// reply, not a plain TRUE or FALSE.
extern "C" BOOL PmtDropFiles(LONG x, LONG y, const char *const *hostPaths, ULONG count) {
    std::vector<std::string> paths;
    for (ULONG i = 0; hostPaths && i < count; ++i)
        if (hostPaths[i]) paths.emplace_back(hostPaths[i]);
    return static_cast<BOOL>(LONGFROMMR(os2::drag::dropHostPaths(POINTL{x, y}, paths)));
}
