// Host files and folders dropped on a window: the items its DM_DRAGOVER and
// DM_DROP see, the refusals, and the string and RMF calls targets use.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/drive_fixture.h"
#include "platform/frames/desktop_fixture.h"

namespace {

// Simulates files dropped from the host and records what a PM window gets to see. The fixture maps
// D: to a folder inside a larger temporary one and puts a target window on a headless desktop. A
// drop runs the target's procedure, which reads the drag information, stores it in the global
// `seen` and answers with the reply the test has placed there. The tests then compare the recorded
// messages and items with the value the drop returned. The last tests call the Drg functions
// directly, without a window.
struct SeenItem {
    std::string container, source, target;
    USHORT fsControl = 0;
    bool os2file = false;
    bool operator==(const SeenItem &) const = default;
};
std::ostream &operator<<(std::ostream &o, const SeenItem &i) {
    return o << "{" << i.container << "|" << i.source << "|" << i.target << "|" << i.fsControl << "|" << i.os2file << "}";
}

// Shared between the tests and the window procedure, which has no other way to reach them. `reply`
// is input that a test sets before dropping; the other members are output. Messages accumulate, so
// a new Seen has to be assigned before each drop that is checked on its own.
struct Seen {
    std::vector<ULONG> messages;
    std::vector<SeenItem> items;  // as DM_DROP read them
    USHORT operation = 0;
    POINTL dropAt{0, 0};
    MRESULT reply = MRFROM2SHORT(DOR_DROP, DO_MOVE);
} seen;

std::string text(HSTR h) {
    char buf[256];
    // A longer name would be cut to 255 characters and still end in a zero.
    DrgQueryStrName(h, sizeof buf, buf);
    return buf;
}

// Reads the drag as a drop target does: access, read, free.
std::vector<SeenItem> read(PDRAGINFO info) {
    std::vector<SeenItem> items;
    EXPECT_TRUE(DrgAccessDraginfo(info));
    seen.operation = info->usOperation;
    for (ULONG i = 0; i < DrgQueryDragitemCount(info); ++i) {
        PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        // The handles are turned into strings while the drag is held, so the items can be compared
        // after it is over. A null format asks whether the mechanism is offered with any format at
        // all.
        items.push_back({text(item->hstrContainerName), text(item->hstrSourceName), text(item->hstrTargetName),
                         item->fsControl, DrgVerifyRMF(item, DRM_OS2FILE, nullptr) != FALSE});
    }
    EXPECT_TRUE(DrgFreeDraginfo(info));
    return items;
}

MRESULT EXPENTRY targetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case DM_DRAGOVER:
            seen.messages.push_back(msg);
            // The position comes from DM_DRAGOVER, where the second parameter packs x and y as two
            // shorts.
            seen.dropAt = POINTL{SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)};
            // The items are thrown away here, but the access and free calls are checked and the
            // operation is noted. Only DM_DROP keeps the items, so a refused drop leaves them
            // empty.
            read(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
            return seen.reply;
        case DM_DROP:
            seen.messages.push_back(msg);
            seen.items = read(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
            return nullptr;
        case DM_DRAGLEAVE: seen.messages.push_back(msg); return nullptr;
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Only drive D: is mapped, so temporary folders elsewhere lie outside.
class HostDrop : public os2test::DriveD {
protected:
    void SetUp() override {
        root = os2test::makeTempFolder();
        // Mapping a subfolder leaves room beside it for files that exist but have no drive letter.
        mapped = root + "/mapped";
        std::filesystem::create_directories(mapped);
        setenv("OS2_DRIVES", ("D=" + mapped).c_str(), 1);
        // From here on host() and writeFile() work inside the mapped drive. The outer folder is
        // then known only as the parent of `mapped`, which TearDown relies on.
        root = mapped;
        ASSERT_TRUE(PmtStartHeadless(pmtest::kScreenCx, pmtest::kScreenCy));
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        // Clears what an earlier test recorded, since the variable outlives each fixture.
        seen = Seen{};
        WinRegisterClass(hab, "DropTarget", targetProc, 0, 0);
        // The window covers 100 to 300 in both directions, so the default drop point (150, 160)
        // lies inside it.
        target = WinCreateWindow(HWND_DESKTOP, "DropTarget", "", WS_VISIBLE, 100, 100, 200, 200, 0, HWND_TOP, 1, nullptr,
                                 nullptr);
        ASSERT_NE(target, 0u);
        writeFile("docs/a.txt", "a");
        writeFile("docs/b.txt", "b");
        writeFile("docs/c.txt", "c");
        std::filesystem::create_directories(host("docs/sub folder"));
    }
    void TearDown() override {
        WinDestroyWindow(target);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        // Removes the outer folder, and with it the mapped drive and anything a test put beside
        // it.
        os2test::removeTree(std::filesystem::path(mapped).parent_path());
    }
    ULONG drop(const std::vector<std::string> &hostPaths, LONG x = 150, LONG y = 160) {
        // These pointers borrow from the caller's strings, which must live until the drop returns.
        // The result packs the target's answer: the drop indicator in the low word and the
        // operation in the high word.
        std::vector<const char *> p;
        for (const std::string &s : hostPaths) p.push_back(s.c_str());
        return PmtDropFiles(x, y, p.data(), static_cast<ULONG>(p.size()));
    }
    std::string mapped;
    HAB hab = 0;
    HMQ hmq = 0;
    HWND target = 0;
};

TEST_F(HostDrop, ItemsOfFilesAndFolders) {
    struct Case {
        std::vector<std::string> paths;
        std::vector<SeenItem> items;
    };
    // The container keeps its trailing backslash and the name has none. For the folder the host
    // path ends in a slash, which must not leave the name empty: "docs/sub folder/" still splits
    // into "D:\\docs\\" and "sub folder".
    const std::vector<Case> cases = {
        {{"docs/a.txt"}, {{"D:\\docs\\", "a.txt", "a.txt", 0, true}}},
        {{"docs/a.txt", "docs/b.txt", "docs/c.txt"},
         {{"D:\\docs\\", "a.txt", "a.txt", 0, true},
          {"D:\\docs\\", "b.txt", "b.txt", 0, true},
          {"D:\\docs\\", "c.txt", "c.txt", 0, true}}},
        {{"docs/sub folder/"}, {{"D:\\docs\\", "sub folder", "sub folder", DC_CONTAINER, true}}},
    };
    for (const Case &c : cases) {
        seen = Seen{};
        std::vector<std::string> hostPaths;
        for (const std::string &p : c.paths) hostPaths.push_back(host(p));
        EXPECT_EQ(drop(hostPaths), MAKEULONG(DOR_DROP, DO_MOVE));
        EXPECT_EQ(seen.messages, (std::vector<ULONG>{DM_DRAGOVER, DM_DROP}));
        EXPECT_EQ(seen.items, c.items);
        // The host prescribes no operation; it is the target's reply that turns the default into a
        // move.
        EXPECT_EQ(seen.operation, DO_DEFAULT);
        EXPECT_EQ(seen.dropAt.x, 150);
        EXPECT_EQ(seen.dropAt.y, 160);
    }
}

TEST_F(HostDrop, RefusedDropLeavesWithoutDropping) {
    // With operation 0 in the high word, the packed result equals the bare indicator. The target
    // hears DM_DRAGLEAVE in place of DM_DROP.
    seen.reply = MRFROM2SHORT(DOR_NEVERDROP, 0);
    EXPECT_EQ(drop({host("docs/a.txt")}), ULONG{DOR_NEVERDROP});
    EXPECT_EQ(seen.messages, (std::vector<ULONG>{DM_DRAGOVER, DM_DRAGLEAVE}));
}

TEST_F(HostDrop, PathsOutsideMappedDrivesAreNotOffered) {
    std::string outside = std::filesystem::path(mapped).parent_path() / "outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside + "/x.txt") << "x";
    // One file has no drive letter and the other does not exist. With no item left the drop is
    // refused before the target gets a single message.
    EXPECT_EQ(drop({outside + "/x.txt", host("docs/missing.txt")}), ULONG{DOR_NEVERDROP});
    EXPECT_TRUE(seen.messages.empty());
    // Mixed with a mapped one, only that one is offered.
    EXPECT_EQ(drop({outside + "/x.txt", host("docs/b.txt")}), MAKEULONG(DOR_DROP, DO_MOVE));
    EXPECT_EQ(seen.items, (std::vector<SeenItem>{{"D:\\docs\\", "b.txt", "b.txt", 0, true}}));
}

// The title bar keeps its own procedure for everything but the drag.
PFNWP titleBarProc = nullptr;
MRESULT EXPENTRY titleTargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The recording procedure must not see other messages, because it would pass them to the
    // default window procedure and the control would stop working as a title bar.
    if (msg == DM_DRAGOVER || msg == DM_DROP || msg == DM_DRAGLEAVE) return targetProc(hwnd, msg, mp1, mp2);
    return titleBarProc(hwnd, msg, mp1, mp2);
}

TEST_F(HostDrop, ReachesTheFramesTitleBar) {
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "Frame", 0, 0, 2, nullptr);
    WinSetWindowPos(frame, HWND_TOP, 400, 300, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
    HWND title = WinWindowFromID(frame, FID_TITLEBAR);
    ASSERT_NE(title, 0u);
    titleBarProc = WinSubclassWindow(title, titleTargetProc);
    // The rectangle is relative to the frame, while a drop takes desktop coordinates, so the
    // centre is mapped before use.
    RECTL r = pmtest::rectOf(title);
    POINTL at{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
    WinMapWindowPoints(frame, HWND_DESKTOP, &at, 1);
    EXPECT_EQ(drop({host("docs/a.txt")}, at.x, at.y), MAKEULONG(DOR_DROP, DO_MOVE));
    EXPECT_EQ(seen.messages, (std::vector<ULONG>{DM_DRAGOVER, DM_DROP}));
    WinDestroyWindow(frame);
}

TEST_F(HostDrop, NoWindowTakesNoDrop) {
    // The point is on the 1024 x 768 screen but over no window. Afterwards a disabled window
    // counts as no target either, although the point is inside it.
    EXPECT_EQ(drop({host("docs/a.txt")}, 900, 700), ULONG{DOR_NEVERDROP});
    WinEnableWindow(target, FALSE);
    EXPECT_EQ(drop({host("docs/a.txt")}), ULONG{DOR_NEVERDROP});
    EXPECT_TRUE(seen.messages.empty());
}

TEST(DragStrings, NamesAndStaleHandles) {
    HSTR h = DrgAddStrHandle("C:\\FOLDER\\");
    char buf[6];
    EXPECT_EQ(DrgQueryStrNameLen(h), 10u);
    // A buffer of six takes five characters and the terminating zero, and the result counts the
    // characters copied, not the full length of 10.
    EXPECT_EQ(DrgQueryStrName(h, sizeof buf, buf), 5u);
    EXPECT_STREQ(buf, "C:\\FO");
    EXPECT_TRUE(DrgDeleteStrHandle(h));
    // A deleted handle is recognised: deleting it again fails, and its name has length 0.
    EXPECT_FALSE(DrgDeleteStrHandle(h));
    EXPECT_EQ(DrgQueryStrNameLen(h), 0u);
}

TEST(DragInfo, HoldersAndStaleBlocks) {
    PDRAGINFO info = DrgAllocDraginfo(2);
    ASSERT_NE(info, nullptr);
    // Header and items form one block, so the size grows by one DRAGITEM per item.
    EXPECT_EQ(info->cbDraginfo, sizeof(DRAGINFO) + 2 * sizeof(DRAGITEM));
    EXPECT_EQ(DrgQueryDragitemCount(info), 2u);
    // Items count from 0, so index 2 is already past the end of two.
    EXPECT_EQ(DrgQueryDragitemPtr(info, 2), nullptr);
    // Allocation counts as the first holder and this access as the second. The first free leaves
    // the block usable, the second releases it, and later calls on the stale pointer return FALSE.
    EXPECT_TRUE(DrgAccessDraginfo(info));
    EXPECT_TRUE(DrgFreeDraginfo(info));
    EXPECT_EQ(DrgQueryDragitemCount(info), 2u);
    EXPECT_TRUE(DrgFreeDraginfo(info));
    EXPECT_FALSE(DrgFreeDraginfo(info));
    EXPECT_FALSE(DrgAccessDraginfo(info));
}

TEST(DragInfo, VerifyRmf) {
    struct Case {
        const char *rmf, *mech, *fmt;
        bool offered;
    };
    // A pair in angle brackets offers exactly one mechanism with one format. The form (a,b)x(c,d)
    // offers every combination, so DRM_PRINT with DRF_UNKNOWN is found although the two are not
    // adjacent. Blanks around names are ignored, a comma may join several groups, and a group
    // without its closing bracket offers nothing.
    const Case cases[] = {
        {"<DRM_OS2FILE,DRF_UNKNOWN>", "DRM_OS2FILE", nullptr, true},
        {"<DRM_OS2FILE,DRF_UNKNOWN>", "DRM_OS2FILE", "DRF_UNKNOWN", true},
        {"<DRM_OS2FILE,DRF_UNKNOWN>", "DRM_OS2FILE", "DRF_TEXT", false},
        {"<DRM_PRINT,DRF_UNKNOWN>", "DRM_OS2FILE", nullptr, false},
        {"<DRM_PRINT, DRF_TEXT>, < DRM_OS2FILE ,DRF_TEXT>", "DRM_OS2FILE", "DRF_TEXT", true},
        {"(DRM_OS2FILE,DRM_PRINT)x(DRF_TEXT,DRF_UNKNOWN)", "DRM_PRINT", "DRF_UNKNOWN", true},
        {"(DRM_OS2FILE,DRM_PRINT) x (DRF_TEXT),<DRM_DISCARD,DRF_UNKNOWN>", "DRM_DISCARD", nullptr, true},
        {"(DRM_OS2FILE)x(DRF_TEXT)", "DRM_OS2FILE", "DRF_UNKNOWN", false},
        {"<DRM_OS2FILE", "DRM_OS2FILE", nullptr, false},
        {"", nullptr, nullptr, false},
    };
    DRAGITEM item{};
    for (const Case &c : cases) {
        item.hstrRMF = DrgAddStrHandle(c.rmf);
        EXPECT_EQ(DrgVerifyRMF(&item, c.mech, c.fmt) != FALSE, c.offered) << c.rmf << " " << (c.mech ? c.mech : "*")
                                                                           << " " << (c.fmt ? c.fmt : "*");
        // Each case has its own string, so the handle is deleted before the item gets the next
        // one.
        DrgDeleteStrHandle(item.hstrRMF);
    }
}

TEST(DragInfo, Types) {
    DRAGITEM item{};
    item.hstrType = DrgAddStrHandle("Plain Text, UNKNOWN");
    // The true type is the first in the list, so UNKNOWN in second place does not count.
    EXPECT_TRUE(DrgVerifyTrueType(&item, "Plain Text"));
    EXPECT_FALSE(DrgVerifyTrueType(&item, "UNKNOWN"));
    // Here one type in common is enough: Bitmap is absent from the item, but UNKNOWN is in both
    // lists.
    EXPECT_TRUE(DrgVerifyType(&item, "Bitmap,UNKNOWN"));
    EXPECT_FALSE(DrgVerifyType(&item, "Bitmap"));
    DrgDeleteStrHandle(item.hstrType);
}

}  // namespace
