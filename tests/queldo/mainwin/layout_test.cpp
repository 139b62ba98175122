// The main window's layout, run whole: where each of its 32 controls
// stands for two fonts through sizing, browse mode, font changes, maximize
// and minimize; the splitters driven by the pointer; the outside font
// change; the stored window place.
#include <algorithm>
#include <cstring>
#include <map>

#include "mainwin/layout.h"
#include "mainwin/main_dialog.h"
#include "platform/dos/ea_lists.h"
#include "queldo/program_run.h"
#include "res/resource_ids.h"

using namespace queldotest;

namespace {

struct Font {
    const char *name;
    LONG w, h;    // average character width, maximum baseline extent
    LONG narrow;  // a window width a little above the minimum
};
const Font kSystemVio{"5.System VIO", 6, 13, 600};
const Font kCourier{"10.Courier", 8, 16, 700};

// Expected positions, written from the layout's rules. A tool button keeps
// its size (cx -1).
struct Box {
    // Places are relative to the main window, whose origin is its bottom left corner, so a greater
    // y stands higher.
    LONG x, y, cx, cy;
};

// Rounds to the nearest pixel, with an exact half going down: 5 scaled from 2 to 3 is 7.5, plus
// 0.49999 is 7.99999, which is cut to 7. It suits values that are not negative, since the cast
// cuts towards zero.
LONG rounded(LONG value, LONG to, LONG from) {
    return static_cast<LONG>(static_cast<double>(value) * to / from + 0.49999);
}

// The file list has no width here because it takes whatever the other two leave.
struct Lists {
    LONG drive, folder;
};

std::map<USHORT, Box> expectedLayout(const Font &f, LONG cx, LONG cy, Lists lists) {
    const LONG W = f.w, H = f.h;
    // The rows stack upwards from the bottom: t is the height of a check box, r the step between
    // rows, L the bottom of the lists, S and K the rows of the subject and of the lower labels.
    // For Courier, H = 16 gives t = 21, r = 21, L = 96 + 21 + 71 = 188, S = 163 and K = 140.
    const LONG t = std::max<LONG>(H + 5, 21), r = H + 5, L = 6 * H + t + 71, S = L - H - 9, K = S - H - 7;
    // The labels above the lists hang from the top edge, below the title bar, so T follows the
    // window's height. Everything lower down is independent of cy.
    const LONG T = cy - (WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) + 6) - (H + 4);
    // The drive list starts at 5 and 2 pixels part neighbouring lists. With Courier's starting
    // widths 46 and 262, the folder list begins at 53 and the file list at 53 + 262 + 2 = 317.
    const LONG folderX = lists.drive + 7, fileX = folderX + lists.folder + 2;
    // The window's width reaches three entries, the comment, the subject and the file list, which
    // stretch to the right edge. Its height reaches only the lists and their labels, through T.
    return {
        {ID_LAST_ACCESS, {9, 38, 32 * W, H + 4}},
        {ID_CREATION, {9, 38 + r, 32 * W, H + 4}},
        {ID_LAST_WRITE, {9, 38 + 2 * r, 32 * W, H + 4}},
        {ID_EA_SIZE, {12, 38 + 3 * r, 31 * W, H + 4}},
        {ID_FILE_SIZE, {12, 38 + 4 * r, 31 * W, H + 4}},
        {ID_ARCHIVED, {9, 38 + 5 * r, 7 * W, t}},
        {ID_HIDDEN, {8 * W + 9, 38 + 5 * r, 7 * W, t}},
        {ID_READ_ONLY, {16 * W + 9, 38 + 5 * r, 7 * W, t}},
        {ID_SYSTEM, {24 * W + 9, 38 + 5 * r, 7 * W, t}},
        {ID_ATTRIBUTE_GROUP, {5, 36, 32 * W + 8, 6 * H + t + 30}},
        {ID_OPEN_BROWSE, {32 * W + 16, 36, -1, -1}},
        {ID_CLOSE_BROWSE, {32 * W + 16, 36, -1, -1}},
        {ID_SAVE_ATTRIBUTES, {32 * W + 45, 36, -1, -1}},
        {ID_IMPORT, {32 * W + 74, 36, -1, -1}},
        {ID_REPORT, {32 * W + 103, 36, -1, -1}},
        {ID_FIND, {32 * W + 132, 36, -1, -1}},
        {ID_NEXT_FILE, {32 * W + 161, 36, -1, -1}},
        {ID_PREVIOUS_FILE, {32 * W + 161, 50, -1, -1}},
        {ID_LOG_WINDOW, {5, 5, -1, -1}},
        {ID_STATUS_BAR, {36, 5, 32 * W + 143, 28}},
        {ID_KEYPHRASES, {32 * W + 16, 67, 163, K - 70}},
        {ID_KEYPHRASES_LABEL, {32 * W + 16, K, 13 * W, H + 4}},
        {ID_COMMENT, {32 * W + 181, 5, cx - (32 * W + 181) - 5, K - 8}},
        {ID_COMMENT_LABEL, {32 * W + 181, K, 13 * W, H + 4}},
        {ID_SUBJECT_LABEL, {32 * W + 16, S, 8 * W, H + 4}},
        {ID_SUBJECT, {40 * W + 19, S + 2, cx - (40 * W + 19) - 8, H + 1}},
        {ID_DRIVE_LIST, {5, L, lists.drive, T - L - 1}},
        {ID_DRIVE_LABEL, {5, T, 6 * W + 4, H + 4}},
        {ID_FOLDER_LIST, {folderX, L, lists.folder, T - L - 1}},
        {ID_FOLDER_LABEL, {folderX, T, 7 * W + 4, H + 4}},
        {ID_FILE_LIST, {fileX, L, cx - fileX - 5, T - L - 1}},
        {ID_FILE_LABEL, {fileX, T, 5 * W + 4, H + 4}},
    };
}

// This relies on the ids of the three lists and their labels lying together in this range. Another
// control given an id inside it would no longer have its row checked outside browse mode.
bool isBrowseRow(USHORT id) { return id >= ID_DRIVE_LABEL && id <= ID_FILE_LIST; }

HWND mainWindow() { return topLevelWindow(DLG_MAIN); }

SWP windowPos(HWND hwnd) {
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

// The height outside browse mode depends on the font and the title bar alone. Above the title
// bar's share it is 77 + 78 + 21 = 176 for System VIO, where the minimum of 21 applies, and 77 +
// 96 + 23 = 196 for Courier.
LONG fixedHeight(const Font &f) {
    return WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) + 77 + 6 * f.h + std::max<LONG>(f.h + 7, 21);
}

// Every control where the rules put it for the window's present size;
// outside browse mode the hidden lists' rows are those of the last browse
// size, so only their columns are compared.
void expectLayout(const Font &f, Lists lists, bool browse) {
    HWND main = mainWindow();
    // The expectation is built from the size the window really has, so a wrong window size does
    // not show here. The tests check the size separately where it matters.
    const SWP window = windowPos(main);
    SCOPED_TRACE(testing::Message() << f.name << " at " << window.cx << " x " << window.cy);
    for (const auto &[id, box] : expectedLayout(f, window.cx, window.cy, lists)) {
        const SWP at = windowPos(WinWindowFromID(main, id));
        EXPECT_EQ(at.x, box.x) << id;
        if (!browse && isBrowseRow(id)) {
            EXPECT_EQ(at.cx, box.cx) << id;
            continue;
        }
        EXPECT_EQ(at.y, box.y) << id;
        // A negative width marks a tool button, of which just the place is compared.
        if (box.cx < 0) continue;
        EXPECT_EQ(at.cx, box.cx) << id;
        EXPECT_EQ(at.cy, box.cy) << id;
    }
}

// The title bar buttons form a menu control of the frame, so the button exists exactly when that
// menu has the item. The item's data is fetched because the message needs a buffer, and is then
// dropped.
bool hasMaximizeButton(HWND main) {
    MENUITEM item;
    return WinSendMsg(WinWindowFromID(main, FID_MINMAX), MM_QUERYITEM, MPFROM2SHORT(SC_MAXIMIZE, FALSE), &item);
}

// This calls the program's own function directly, so the layout is tested without the menus.
void setBrowseMode(bool on) { applyBrowseMode(mainWindow(), appDataOf(mainWindow()), on); }
// With SWP_SIZE alone the zero position is ignored and the window stays where it is.
void setSize(LONG cx, LONG cy) { WinSetWindowPos(mainWindow(), 0, 0, 0, cx, cy, SWP_SIZE); }
void setFrameState(ULONG fl) { WinSetWindowPos(mainWindow(), 0, 0, 0, 0, 0, fl); }
void setFontFromOutside(const char *font) {
    // The length counts the terminator. Setting the parameter on the window notifies it of the
    // change, as a font dropped on it would.
    WinSetPresParam(mainWindow(), PP_FONTNAMESIZE, std::strlen(font) + 1, const_cast<char *>(font));
}
// Zero means the window is in its restored state.
ULONG frameState() { return WinQueryWindowULong(mainWindow(), QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED); }

class MainLayout : public ProgramRun {
protected:
    // The widest size the tests expect from a restored window is 1140 pixels, after a change to
    // Courier, and it has to fit here.
    SIZEL desktopSize() const override { return {1280, 1024}; }
    // A new profile without a logo, with this font, browse mode and window
    // place.
    void writeStart(const Font &f, bool browse, SWP place) {
        // Without this, keys stored by an earlier run in the same test, such as list widths, would
        // carry over into the new start.
        std::filesystem::remove(host("my.ini"));
        writeProfile({{"gen", "nologo", "1"}, {"gen", "font", f.name}, {"sel", "browse", browse ? "1" : "0"}});
        // The profile calls need an anchor block. It is ended again below, before the program
        // starts and makes its own.
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kProfile);
        PrfWriteProfileData(hini, "pos", "main", &place, sizeof place);
        PrfCloseProfile(hini);
        WinTerminate(hab);
    }
    SWP storedPlace() {
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kProfile);
        // Zeroed first, so a missing entry gives a place of zeros that no test expects.
        SWP place{};
        // On entry this is the size of the buffer, on return the number of bytes read.
        ULONG cb = sizeof place;
        PrfQueryProfileData(hini, "pos", "main", &place, &cb);
        PrfCloseProfile(hini);
        WinTerminate(hab);
        return place;
    }
    void runWith(std::vector<User::Step> steps) {
        // The closing key is added here, so a test's own steps need not end the program.
        steps.push_back([] { press(VK_F4, true); });
        User user(steps);
        ASSERT_EQ(run({"-pD:\\my.ini"}), 0);
        // The program has to end by that key press; one still running after the last step fails
        // the test.
        EXPECT_FALSE(user.outlivedTheSteps());
        EXPECT_EQ(user.messages(), std::vector<std::string>{});
    }
};

SWP place(LONG x, LONG y, LONG cx, LONG cy) {
    SWP swp{};
    swp.x = x, swp.y = y, swp.cx = cx, swp.cy = cy;
    return swp;
}

// The other tests compute positions from the widths and heights in the two constants, so a font
// that measured differently would make them fail for a reason outside the layout. The item height
// has a floor of 15: 13 becomes 15, 16 stays.
TEST_F(MainLayout, TheFontsMeasureAsTheTablesAssume) {
    for (const Font &f : {kSystemVio, kCourier}) {
        writeStart(f, true, place(10, 10, 800, 600));
        runWith({[&f] {
            const GeneralSettings &general = appDataOf(mainWindow())->settings.general;
            EXPECT_EQ(general.fontCharWidth, f.w) << f.name;
            EXPECT_EQ(general.fontHeight, f.h) << f.name;
            EXPECT_EQ(general.itemHeight, std::max<LONG>(f.h, 15)) << f.name;
        }});
    }
}

// Both shapes, sizing, maximize, restore and minimize, for two fonts. A new
// profile starts the drive list at its minimum and the folder list at 30
// characters; widening scales both and gives the rest to the file list.
TEST_F(MainLayout, EveryControlStandsWhereTheRulesPutItThroughEveryChange) {
    for (const Font &f : {kSystemVio, kCourier}) {
        const LONG narrow = f.narrow, wide = narrow * 3 / 2, cy = 500;
        Lists lists{3 * f.w + 22, 30 * f.w + 22};
        // For System VIO the start is 40 and 202 at a width of 600; at 900 they become 60 and 303.
        // For Courier, 46 and 262 at 700 become 69 and 393 at 1050.
        const Lists widened{rounded(lists.drive, wide, narrow), rounded(lists.folder, wide, narrow)};
        // Filled in by a later step, once the maximized width is known, and shared by the steps
        // after it through the reference captures.
        Lists maximized{}, restored{};
        writeStart(f, true, place(20, 30, narrow, cy));
        // Each step ends with a change and the next one checks it, so the program can handle its
        // messages in between. Joining two steps would check the layout too early.
        runWith({
            [&] { expectLayout(f, lists, true); },
            [&] { setSize(wide, cy); },
            [&] {
                EXPECT_EQ(windowPos(mainWindow()).cx, wide);
                expectLayout(f, widened, true);
                setBrowseMode(false);
            },
            [&] {
                EXPECT_EQ(windowPos(mainWindow()).cy, fixedHeight(f));
                EXPECT_FALSE(hasMaximizeButton(mainWindow()));
                expectLayout(f, widened, false);
                setSize(wide, cy);  // the height stays
                // Maximizing is asked for as the system menu would ask, and must be refused while
                // the height is fixed. The next step sees neither the state nor the height
                // changed.
                WinSendMsg(mainWindow(), WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), 0);
            },
            [&] {
                EXPECT_EQ(frameState(), 0u);
                EXPECT_EQ(windowPos(mainWindow()).cy, fixedHeight(f));
                setBrowseMode(true);
            },
            [&] {
                EXPECT_EQ(windowPos(mainWindow()).cx, wide);
                // The height from before leaving browse mode comes back, although the window had
                // the fixed height in the meantime.
                EXPECT_EQ(windowPos(mainWindow()).cy, cy);
                EXPECT_TRUE(hasMaximizeButton(mainWindow()));
                expectLayout(f, widened, true);
                setFrameState(SWP_MAXIMIZE);
            },
            [&] {
                const LONG maxCx = windowPos(mainWindow()).cx;
                maximized = {rounded(widened.drive, maxCx, wide), rounded(widened.folder, maxCx, wide)};
                // Each change of width scales the present list widths and rounds them, so the way
                // back is computed from the maximized widths. It need not give exactly the widths
                // from before.
                restored = {rounded(maximized.drive, wide, maxCx), rounded(maximized.folder, wide, maxCx)};
                expectLayout(f, maximized, true);
                setFrameState(SWP_RESTORE);
            },
            [&] {
                EXPECT_EQ(windowPos(mainWindow()).cx, wide);
                expectLayout(f, restored, true);
                setFrameState(SWP_MINIMIZE);
            },
            [&] {
                EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(mainWindow(), ID_LAST_WRITE)));
                setFrameState(SWP_RESTORE);
            },
            [&] {
                HWND main = mainWindow();
                // Restoring has to show the controls again without showing too much: the creation
                // and last access fields belong to HPFS drives and must stay hidden elsewhere. The
                // last write field is expected in either case.
                const BOOL hpfs = appDataOf(main)->isHPFS;
                EXPECT_TRUE(WinIsWindowVisible(WinWindowFromID(main, ID_LAST_WRITE)));
                EXPECT_EQ(WinIsWindowVisible(WinWindowFromID(main, ID_CREATION)), hpfs);
                EXPECT_EQ(WinIsWindowVisible(WinWindowFromID(main, ID_LAST_ACCESS)), hpfs);
                expectLayout(f, restored, true);
                // Maximized once more, so that the next step leaves browse mode from this state.
                setFrameState(SWP_MAXIMIZE);
            },
            [&] { setBrowseMode(false); },  // restores first
            [&] {
                EXPECT_EQ(frameState(), 0u);
                EXPECT_EQ(windowPos(mainWindow()).cx, wide);
                EXPECT_EQ(windowPos(mainWindow()).cy, fixedHeight(f));
                setBrowseMode(true);
            },
            [&] {
                EXPECT_EQ(windowPos(mainWindow()).cy, cy);
                expectLayout(f, restored, true);
            },
        });
    }
}

// Started outside browse mode the window has the fixed height and no
// maximize button; the stored browse size comes back with browse mode.
TEST_F(MainLayout, AStartOutsideBrowseModeHasTheFixedHeight) {
    const Lists lists{3 * kCourier.w + 22, 30 * kCourier.w + 22};
    // The stored height of 560 is not used at the start, but must be remembered until browse mode
    // is entered.
    writeStart(kCourier, false, place(0, 0, 800, 560));
    runWith({
        [&] {
            EXPECT_EQ(windowPos(mainWindow()).cx, 800);
            EXPECT_EQ(windowPos(mainWindow()).cy, fixedHeight(kCourier));
            EXPECT_FALSE(hasMaximizeButton(mainWindow()));
            expectLayout(kCourier, lists, false);
            setBrowseMode(true);
        },
        [&] {
            EXPECT_EQ(windowPos(mainWindow()).cy, 560);
            EXPECT_TRUE(hasMaximizeButton(mainWindow()));
            expectLayout(kCourier, lists, true);
        },
    });
}

TEST_F(MainLayout, ANewProfileWithEightPixelCharactersStartsWithTheListMinimums) {
    writeStart(kCourier, true, place(0, 0, 900, 500));
    runWith({[] {
        HWND main = mainWindow();
        // Written as plain numbers to check the formulas used elsewhere: 30 * 8 + 22 = 262 for the
        // folders and 3 * 8 + 22 = 46 for the drives.
        EXPECT_EQ(windowPos(WinWindowFromID(main, ID_FOLDER_LIST)).cx, 262);
        EXPECT_EQ(windowPos(WinWindowFromID(main, ID_DRIVE_LIST)).cx, 46);
    }});
}

// A font change outside browse mode rescales the window's width and fixes
// its new height; entering browse mode then lays the lists out for the new
// font instead of reusing the rows of the old one.
TEST_F(MainLayout, AFontChangedOutsideBrowseModeGivesAFullLayoutWhenBrowsingAgain) {
    const LONG cx = 900, cy = 600;
    // 180 pixels of the width and 120 of the height do not grow with the font. The rest does: 720
    // * 8 / 6 = 960 gives a width of 1140, and 480 * 16 / 13, rounded to 591, gives a height of
    // 711.
    const LONG newCx = rounded(cx - 180, kCourier.w, kSystemVio.w) + 180;
    const LONG newCy = rounded(cy - 120, kCourier.h, kSystemVio.h) + 120;
    const Lists before{3 * kSystemVio.w + 22, 30 * kSystemVio.w + 22};
    // The lists follow the window's width but may not fall below the new font's minimums. Here 40
    // becomes 51 against a minimum of 46, and 202 becomes 256 against 150, so the scaled widths
    // win.
    const Lists after{std::max(rounded(before.drive, newCx, cx), 3 * kCourier.w + 22),
                      std::max(rounded(before.folder, newCx, cx), 16 * kCourier.w + 22)};
    writeStart(kSystemVio, true, place(0, 0, cx, cy));
    runWith({
        [] { setBrowseMode(false); },
        [] { setFontFromOutside(kCourier.name); },
        [&] {
            // The width changes at once, while the rescaled browse height waits, hidden behind the
            // fixed one, until browse mode returns.
            EXPECT_EQ(windowPos(mainWindow()).cx, newCx);
            EXPECT_EQ(windowPos(mainWindow()).cy, fixedHeight(kCourier));
            expectLayout(kCourier, after, false);
            setBrowseMode(true);
        },
        [&] {
            EXPECT_EQ(windowPos(mainWindow()).cx, newCx);
            EXPECT_EQ(windowPos(mainWindow()).cy, newCy);
            expectLayout(kCourier, after, true);
        },
    });
}

// A maximized window keeps its size through a font change and is laid out
// for the new font at once; it is restored to its rescaled size.
TEST_F(MainLayout, AFontChangeWhileMaximizedRescalesTheRestoredSize) {
    const LONG cx = 900, cy = 600;
    const LONG newCx = rounded(cx - 180, kCourier.w, kSystemVio.w) + 180;
    const LONG newCy = rounded(cy - 120, kCourier.h, kSystemVio.h) + 120;
    Lists lists{3 * kSystemVio.w + 22, 30 * kSystemVio.w + 22};
    SWP maximized{};
    writeStart(kSystemVio, true, place(0, 0, cx, cy));
    runWith({
        [] { setFrameState(SWP_MAXIMIZE); },
        [&] {
            maximized = windowPos(mainWindow());
            // The lists are replaced by their maximized widths, and the steps below start from
            // these.
            lists = {rounded(lists.drive, maximized.cx, cx), rounded(lists.folder, maximized.cx, cx)};
            setFontFromOutside(kCourier.name);
        },
        [&] {
            EXPECT_EQ(frameState(), ULONG(WS_MAXIMIZED));
            EXPECT_EQ(windowPos(mainWindow()).cx, maximized.cx);
            // List widths scale with the window's width, which has not changed, so the new font
            // moves the rows and leaves these widths as they were.
            expectLayout(kCourier, lists, true);
            setFrameState(SWP_RESTORE);
        },
        [&] {
            EXPECT_EQ(windowPos(mainWindow()).cx, newCx);
            EXPECT_EQ(windowPos(mainWindow()).cy, newCy);
            // The restored widths are scaled from the maximized ones, since those are what the
            // window had last.
            expectLayout(kCourier,
                         {rounded(lists.drive, newCx, maximized.cx), rounded(lists.folder, newCx, maximized.cx)}, true);
        },
    });
}

// A font dropped on the window, or set by the program itself, is taken
// once: the window scales once, the same font again changes nothing, and
// the name is kept whole.
void setFontFromProgram(const char *font) {
    AppData *app = appDataOf(mainWindow());
    // applyFont is given the settings, so the new name has to stand in them before the call. The
    // copy is unchecked: the name must fit the field.
    std::strcpy(app->settings.general.fontName, font);
    applyFont(mainWindow(), app, &app->settings.general, TRUE);
}

TEST_F(MainLayout, ANewFontIsTakenOnceAndStored) {
    const char kLongName[] = "7.A Face Name Much Longer Than Thirty-Two Characters";
    const struct {
        const char *font;
        void (*set)(const char *);
    } cases[] = {
        {kCourier.name, setFontFromOutside}, {kLongName, setFontFromOutside}, {kCourier.name, setFontFromProgram}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.font);
        const LONG cx = 900;
        // Set by the second step and compared again in the third, so it has to outlive them both.
        LONG scaledCx = 0;
        writeStart(kSystemVio, true, place(0, 0, cx, 600));
        runWith({
            [&] { c.set(c.font); },
            [&] {
                const GeneralSettings &general = appDataOf(mainWindow())->settings.general;
                EXPECT_STREQ(general.fontName, c.font);
                // Taken from the measured character width, because the long name belongs to no
                // font in the tables. For Courier this gives 960 + 180 = 1140.
                scaledCx = rounded(cx - 180, general.fontCharWidth, kSystemVio.w) + 180;
                EXPECT_EQ(windowPos(mainWindow()).cx, scaledCx);
                // Setting the same font again must not scale a second time; another step from 6 to
                // 8 would widen 1140 to 1460.
                c.set(c.font);
            },
            [&] { EXPECT_EQ(windowPos(mainWindow()).cx, scaledCx); },
        });
        EXPECT_EQ(stored("gen", "font"), c.font);
    }
}

// The window's place is kept as the restored one, whatever state it was
// closed in.
TEST_F(MainLayout, TheStoredPlaceIsTheRestoredOne) {
    // In both states the window's own position differs from the restored one, so storing the
    // current position would fail here.
    for (ULONG state : {SWP_MAXIMIZE, SWP_MINIMIZE}) {
        SCOPED_TRACE(state);
        writeStart(kSystemVio, true, place(37, 42, 800, 500));
        runWith({[state] { setFrameState(state); }});
        const SWP stored = storedPlace();
        EXPECT_EQ((std::array<LONG, 4>{stored.x, stored.y, stored.cx, stored.cy}),
                  (std::array<LONG, 4>{37, 42, 800, 500}));
    }
}

// The splitters, dragged with the pointer in desktop coordinates.
class Splitters : public MainLayout {
protected:
    // The window is placed at kX, kY, and gapRightOf adds these to turn window coordinates into
    // desktop ones. A test that moves the window would have to account for that.
    static constexpr LONG kCx = 900, kCy = 500, kX = 40, kY = 50;
    static LONG widthOf(USHORT id) { return windowPos(WinWindowFromID(mainWindow(), id)).cx; }
    // A point of the gap right of list `id`, halfway up the lists, on the desktop.
    static POINTL gapRightOf(USHORT id) {
        const SWP list = windowPos(WinWindowFromID(mainWindow(), id));
        // The gap is 2 pixels wide. For a drive list at 5 with a width of 46 it covers 51 and 52,
        // and the point is 52, or 92 on the desktop.
        return {kX + list.x + list.cx + 1, kY + list.y + list.cy / 2};
    }
};

TEST_F(Splitters, SmallStepsAreIgnoredAndTheListsKeepTheirMinimums) {
    const LONG W = kCourier.w;
    writeStart(kCourier, true, place(kX, kY, kCx, kCy));
    LONG drive = 0, folder = 0, file = 0;
    POINTL at{};
    // Measured again before each drag, so the expectations follow from the widths that drag
    // started with.
    const auto widths = [&] {
        drive = widthOf(ID_DRIVE_LIST), folder = widthOf(ID_FOLDER_LIST), file = widthOf(ID_FILE_LIST);
    };
    runWith({
        [&] {
            widths();
            at = gapRightOf(ID_DRIVE_LIST);
            // The pointer first moves without a button, so that the sizing shape over the gap can
            // be checked before the drag.
            PmtPointerMove(at.x, at.y);
        },
        [&] {
            EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_SIZEWE, FALSE));
            PmtPointerButton(1, TRUE);
        },
        [&] {
            EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), mainWindow());
            // The offsets in this drag are all taken from its starting point, not from the last
            // move. After the ignored 3 pixels, the move to 5 must therefore shift the splitter by
            // the whole 5.
            PmtPointerMove(at.x + 3, at.y);
        },
        [&] {
            EXPECT_EQ(widthOf(ID_DRIVE_LIST), drive);  // 3 pixels: nothing
            PmtPointerMove(at.x + 5, at.y);
        },
        [&] {
            EXPECT_EQ(widthOf(ID_DRIVE_LIST), drive + 5);
            // What one neighbour gains the other loses, 262 to 257 here, and the third list is
            // untouched.
            EXPECT_EQ(widthOf(ID_FOLDER_LIST), folder - 5);
            EXPECT_EQ(widthOf(ID_FILE_LIST), file);
            PmtPointerMove(at.x + 600, at.y + 200);  // the drag goes on off the lists
        },
        [&] {
            // The drag stops where the folder list reaches 16 * 8 + 22 = 150; the drive list then
            // has the remaining 46 + 262 - 150 = 158.
            EXPECT_EQ(widthOf(ID_FOLDER_LIST), 16 * W + 22);
            EXPECT_EQ(widthOf(ID_DRIVE_LIST) + widthOf(ID_FOLDER_LIST), drive + folder);
            PmtPointerMove(0, at.y);
        },
        [&] {
            EXPECT_EQ(widthOf(ID_DRIVE_LIST), 3 * W + 22);
            PmtPointerButton(1, FALSE);
        },
        [&] {
            // Releasing the button must give back the capture and clear the drag state, or later
            // pointer moves would go on sizing the lists.
            EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
            EXPECT_EQ(appDataOf(mainWindow())->splitDrag, 0);
            widths();
            at = gapRightOf(ID_FOLDER_LIST);
            PmtPointerMove(at.x, at.y);
            PmtPointerButton(1, TRUE);
        },
        [&] { PmtPointerMove(kX + kCx + 100, at.y); },
        [&] {
            // The pointer is beyond the window's right edge, and the capture keeps the drag alive
            // there. The file list stops at 13 * 8 + 22 = 126 and the folder list takes the rest.
            EXPECT_EQ(widthOf(ID_FILE_LIST), 13 * W + 22);
            EXPECT_EQ(widthOf(ID_FOLDER_LIST) + widthOf(ID_FILE_LIST), folder + file);
            EXPECT_EQ(widthOf(ID_DRIVE_LIST), drive);
            PmtPointerMove(0, at.y);
        },
        [&] {
            EXPECT_EQ(widthOf(ID_FOLDER_LIST), 16 * W + 22);
            PmtPointerButton(1, FALSE);
        },
        [&] { EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE); },
    });
}

// The pictures of the documentation, with OS2_SCREENSHOTS set.
class MainWindowPictures : public ProgramRun {};

TEST_F(MainWindowPictures, BothShapes) {
    writeFile("photos/beach.jpg", std::string(123456, 'x'));
    writeFile("photos/harbour.jpg");
    std::vector<uint8_t> comments{0xDF, 0xFF, 0, 0, 2, 0};  // two text entries
    for (const std::string line : {"Low tide at noon.", "The boats came in at six."}) {
        // The length is written into a single byte with a zero after it, so a line may have at
        // most 255 characters.
        comments.insert(comments.end(), {0xFD, 0xFF, static_cast<uint8_t>(line.size()), 0});
        comments.insert(comments.end(), line.begin(), line.end());
    }
    // The attributes have to be on the file before the program starts, since it is given this file
    // on its command line.
    ASSERT_EQ(os2test::setEas("D:\\photos\\beach.jpg",
                              os2test::feaList({{".SUBJECT", os2test::asciiValue("Summer at the sea")},
                                                {".COMMENTS", comments}})),
              NO_ERROR);
    writeProfile({{"gen", "nologo", "1"}});
    // Sizing, taking a picture and changing the shape are separate steps, so each picture shows a
    // window that has had time to lay itself out and paint.
    User user({[] { WinSetWindowPos(mainWindow(), 0, 10, 10, 620, 440, SWP_MOVE | SWP_SIZE); },
               [] { keepScreenshot("main-window.png"); },
               [] { setBrowseMode(true); },
               [] { keepScreenshot("main-window-browse.png"); },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\photos\\beach.jpg"}), 0);
}

}  // namespace
