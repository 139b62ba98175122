// Files and folders dropped on the main window: from a host file manager
// (PmtDropFiles) and from a PM window that offers its items itself.
#include "browse/drop_files.h"

#include <string>
#include <vector>

#include "queldo/browse/main_lists.h"

using namespace queldotest;

namespace {

// The runs start in the folder start while the dropped items come from one and two, so a change of
// the current folder shows that a drop was applied. The four files in one leave some unselected:
// after d.txt, a.txt and c.txt are dropped, b.txt must not be among the selected names.
class Drops : public ProgramRun {
protected:
    // The whole title bar of the window at its template place is on screen.
    SIZEL desktopSize() const override { return {1024, 768}; }
    void SetUp() override {
        ProgramRun::SetUp();
        for (const char *file : {"start/s.txt", "one/a.txt", "one/b.txt", "one/c.txt", "one/d.txt", "two/e.txt",
                                 "two/inner/f.txt"})
            writeFile(file);
        writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
    }
};

// Needs the main window, so it is called from a User step while the program runs, not before
// run().
POINTL titleBar() { return centreOf(WinWindowFromID(mainWindow(), FID_TITLEBAR)); }

// Holds either what was read from the running program or what a case expects. The selected names
// stand in file list order, not in drag order.
struct Seen {
    std::string dir, name, title;
    std::vector<std::string> selected;
};

// Copies everything into strings, so the tests can compare after run() has returned. The selection
// comes as indices and is turned into names through the file list; at() throws if an index lies
// outside it.
Seen seen() {
    Seen now;
    AppData *app = appDataOf(mainWindow());
    now.dir = app->shown.curPath.dir;
    now.name = app->shown.curPath.name;
    now.title = titleOf(mainWindow());
    const std::vector<std::string> files = itemsOf(ID_FILE_LIST);
    for (SHORT index : selectionArray()) now.selected.push_back(files.at(index));
    return now;
}

struct HostDropCase {
    const char *what;
    std::vector<const char *> paths;  // in drag order
    Seen expected;
};

TEST_F(Drops, HostDropsChooseTheLastItemsFolderAndSelectItsFiles) {
    const HostDropCase cases[] = {
        {"one file", {"one/b.txt"}, {"D:\\one", "b.txt", "D:\\one\\b.txt", {"b.txt"}}},
        {"three files", {"one/d.txt", "one/a.txt", "one/c.txt"},
         {"D:\\one", "a.txt", "D:\\one\\a.txt & ...", {"a.txt", "c.txt", "d.txt"}}},
        {"two folders", {"two/e.txt", "one/a.txt", "one/b.txt"},
         {"D:\\one", "a.txt", "D:\\one\\a.txt & ...", {"a.txt", "b.txt"}}},
        {"a folder", {"one/a.txt", "two"}, {"D:\\two", ".", "D:\\two\\.", {"."}}},
    };
    for (const HostDropCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> hostPaths;
        for (const char *path : c.paths) hostPaths.push_back(host(path));
        // Pointers are taken after hostPaths is complete: a later push_back could move the strings
        // and leave earlier c_str() pointers dangling.
        std::vector<const char *> pointers;
        for (const std::string &path : hostPaths) pointers.push_back(path.c_str());
        BOOL reply = FALSE;
        Seen after;
        // The steps run inside run(), so all they capture by reference must outlive that call. The
        // last key press ends the program and lets run() return.
        User user({[&] {
                       const POINTL at = titleBar();
                       reply = PmtDropFiles(at.x, at.y, pointers.data(), static_cast<ULONG>(pointers.size()));
                   },
                   [&] { after = seen(); }, [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\start\\s.txt"}), 0);
        EXPECT_TRUE(user.messages().empty());
        // The reply packs two values: the low half says whether a drop is accepted, the high half
        // which operation it would be.
        EXPECT_EQ(SHORT1FROMMR(reply), DOR_DROP);
        EXPECT_EQ(SHORT2FROMMR(reply), DO_COPY);
        EXPECT_EQ(after.dir, c.expected.dir);
        EXPECT_EQ(after.name, c.expected.name);
        EXPECT_EQ(after.title, c.expected.title);
        EXPECT_EQ(after.selected, c.expected.selected);
    }
}

TEST_F(Drops, OnlyTheTitleBarTakesThem) {
    const std::string path = host("one/a.txt");
    const char *paths[] = {path.c_str()};
    // The same file is offered at each of these controls, so the place alone can explain a
    // refusal.
    const USHORT refusing[] = {ID_FILE_LIST, ID_FOLDER_LIST, ID_DRIVE_LIST, ID_SUBJECT, ID_COMMENT};
    std::vector<SHORT> replies;
    Seen after;
    User user({[&] {
                   for (USHORT id : refusing) {
                       const POINTL at = centreOf(listOf(id));
                       replies.push_back(SHORT1FROMMR(PmtDropFiles(at.x, at.y, paths, 1)));
                   }
               },
               [&] { after = seen(); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\start\\s.txt"}), 0);
    for (SHORT reply : replies) EXPECT_NE(reply, DOR_DROP);
    // Without this count the loop above would pass on an empty vector if the step had never run.
    EXPECT_EQ(replies.size(), std::size(refusing));
    EXPECT_EQ(after.dir, "D:\\start");
    EXPECT_EQ(after.name, "s.txt");
}

// A PM window dragging its own items: it offers them in a drag information
// block and hears when the target has ended the conversation.
struct OfferedItem {
    // The container ends in a backslash, so container and name joined give the full path.
    std::string container, name;
    USHORT control = 0;
    const char *rmf = "<DRM_OS2FILE,DRF_UNKNOWN>";
};

// A window procedure cannot capture a test's locals, so its findings go into these two globals.
// They keep their values between tests, and a test that reads them must reset them first.
std::vector<ULONG> endedItems;
bool listsChangedBeforeTheEnd = false;

MRESULT EXPENTRY sourceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != DM_ENDCONVERSATION) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    endedItems.push_back(LONGFROMMP(mp1));
    // Checks the current folder at the moment the message arrives; looking after the drop could
    // not tell which came first.
    if (std::string(appDataOf(mainWindow())->shown.curPath.dir) != "D:\\start") listsChangedBeforeTheEnd = true;
    return 0;
}

// Owns one drag: the source window, the information block and its string handles. It asks for the
// main window, so it has to be created in a User step.
class PmDrag {
public:
    explicit PmDrag(const std::vector<OfferedItem> &items, USHORT operation = DO_DEFAULT) {
        WinRegisterClass(WinQueryAnchorBlock(mainWindow()), "DropSource", sourceProc, 0, 0);
        source_ = WinCreateWindow(HWND_OBJECT, "DropSource", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 1, nullptr,
                                  nullptr);
        info_ = DrgAllocDraginfo(static_cast<ULONG>(items.size()));
        info_->usOperation = operation;
        info_->hwndSource = source_;
        for (ULONG i = 0; i < items.size(); ++i) {
            DRAGITEM &item = *DrgQueryDragitemPtr(info_, i);
            item.hwndItem = source_;
            // Numbered from 1, so three items must come back to sourceProc as 1, 2, 3.
            item.ulItemID = i + 1;
            item.hstrType = DrgAddStrHandle(DRT_UNKNOWN);
            item.hstrRMF = DrgAddStrHandle(items[i].rmf);
            item.hstrContainerName = DrgAddStrHandle(items[i].container.c_str());
            item.hstrSourceName = DrgAddStrHandle(items[i].name.c_str());
            item.hstrTargetName = DrgAddStrHandle(items[i].name.c_str());
            item.fsControl = items[i].control;
            // Both copy and move are offered, so a refusal with Ctrl or Shift held stems from the
            // operation in the block, not from the item.
            item.fsSupportedOps = DO_COPYABLE | DO_MOVEABLE;
        }
    }
    ~PmDrag() {
        // The string handles are found through the block, so they go before it is freed.
        DrgDeleteDraginfoStrHandles(info_);
        DrgFreeDraginfo(info_);
        WinDestroyWindow(source_);
    }
    MRESULT dragOver() { return WinSendMsg(target(), DM_DRAGOVER, MPFROMP(info_), 0); }
    // WinSendMsg returns once the target has handled the message, so the state right after the
    // drop can be examined in the same step.
    void drop() { WinSendMsg(target(), DM_DROP, MPFROMP(info_), 0); }

private:
    static HWND target() { return WinWindowFromID(mainWindow(), FID_TITLEBAR); }
    HWND source_ = NULLHANDLE;
    PDRAGINFO info_ = nullptr;
};

struct OverCase {
    const char *what;
    std::vector<OfferedItem> items;
    USHORT operation;
    USHORT reply;
};

// One real file among references is enough for acceptance; a reference alone is refused, and so is
// an item whose mechanism is not DRM_OS2FILE.
TEST_F(Drops, TheTitleBarAcceptsFilesOfferedWithoutAKeyAndNoReferences) {
    const OfferedItem file{"D:\\one\\", "a.txt"};
    const OfferedItem shadow{"D:\\one\\", "b.txt", DC_REF};
    const OfferedItem text{"D:\\one\\", "c.txt", 0, "<DRM_PRINT,DRF_TEXT>"};
    const OverCase cases[] = {
        {"a file", {file}, DO_DEFAULT, DOR_DROP},
        {"a reference and a file", {file, shadow}, DO_DEFAULT, DOR_DROP},
        {"Ctrl held", {file}, DO_COPY, DOR_NEVERDROP},
        {"Shift held", {file}, DO_MOVE, DOR_NEVERDROP},
        {"a reference", {shadow}, DO_DEFAULT, DOR_NEVERDROP},
        {"no file mechanism", {text}, DO_DEFAULT, DOR_NEVERDROP},
    };
    std::vector<MRESULT> replies;
    User user({[&] {
                   // The temporary PmDrag lives to the end of the statement: its block is valid
                   // during dragOver() and gone before the next case.
                   for (const OverCase &c : cases) replies.push_back(PmDrag(c.items, c.operation).dragOver());
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\start\\s.txt"}), 0);
    ASSERT_EQ(replies.size(), std::size(cases));
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(SHORT1FROMMR(replies[i]), cases[i].reply);
        if (cases[i].reply == DOR_DROP) {
            EXPECT_EQ(SHORT2FROMMR(replies[i]), DO_COPY);
        }
    }
}

TEST_F(Drops, ThePmSourceIsReleasedBeforeTheDropIsWorkedOn) {
    endedItems.clear();
    listsChangedBeforeTheEnd = false;
    Seen during, after;
    User user({[&] {
                   // The drag is destroyed when this step ends, while the lists still show
                   // D:\start. What the program needs of the items must therefore be taken before
                   // DM_DROP returns.
                   PmDrag drag({{"D:\\one\\", "c.txt"}, {"D:\\one\\", "b.txt", DC_REF}, {"D:\\one\\", "a.txt"}});
                   drag.drop();
                   during = seen();
               },
               [&] { after = seen(); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\start\\s.txt"}), 0);
    // The reference is also ended, although it is not selected afterwards.
    EXPECT_EQ(endedItems, (std::vector<ULONG>{1, 2, 3}));
    EXPECT_FALSE(listsChangedBeforeTheEnd);
    EXPECT_EQ(during.dir, "D:\\start");
    EXPECT_EQ(after.dir, "D:\\one");
    EXPECT_EQ(after.selected, (std::vector<std::string>{"a.txt", "c.txt"}));  // the reference is left out
}

struct FailedDropCase {
    const char *what;
    OfferedItem item;
    std::vector<std::string> messages;
    const char *dir, *name;
};

TEST_F(Drops, ADropThatCannotBeAppliedSaysSoAndListsWhatIsCurrent) {
    // 3 + 240 + 1 = 244 characters; the 20 of the name make 264, past the limit of 255.
    const std::string longFolder = "D:\\" + std::string(240, 'x') + "\\";
    // The drive and length failures leave s.txt current. The vanished file is noticed later:
    // D:\start is listed again and its "." becomes current.
    const FailedDropCase cases[] = {
        {"a drive that is not ready", {"E:\\", "x.txt"}, {"The selected drive is not ready!"}, "D:\\start", "s.txt"},
        {"a vanished file",
         {"D:\\one\\", "gone.txt"},
         {"Unable to open the dropped object D:\\one\\gone.txt!"},
         "D:\\start",
         "."},
        {"a path too long",
         {longFolder, std::string(20, 'n')},
         {"A dropped object whose path is longer than 255 characters has been left out!"},
         "D:\\start",
         "s.txt"},
    };
    for (const FailedDropCase &c : cases) {
        SCOPED_TRACE(c.what);
        Seen after;
        std::string firstFolder;
        User user({[&] { PmDrag({c.item}).drop(); },
                   [&] {
                       after = seen();
                       firstFolder = itemsOf(ID_FOLDER_LIST).at(0);
                   },
                   [] { press(VK_F4, true); }});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\start\\s.txt"}), 0);
        EXPECT_EQ(user.messages(), c.messages);
        EXPECT_EQ(after.dir, c.dir);
        EXPECT_EQ(after.name, c.name);
        EXPECT_EQ(firstFolder, "D:\\");
    }
}

}  // namespace
