// Bubble help in whole runs: the pointer moves over the tool bar and the date
// lines on the test clock, and every text the status bar is given is kept.
#include <string>
#include <vector>

#include "queldo/program_run.h"
#include "res/resource_ids.h"

using namespace queldotest;

namespace {

constexpr USHORT kNowhere = 0;  // a place of the dialog outside all its controls
constexpr ULONG kTick = 300;    // the bubble timer's period

// The texts the status bar is given, in order.
std::vector<std::string> shownTexts;
PFNWP statusBarProc = nullptr;

MRESULT EXPENTRY recordTexts(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_SETWINDOWPARAMS) {
        const auto *params = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
        if (params->fsStatus & WPM_TEXT) shownTexts.push_back(params->pszText ? params->pszText : "");
    }
    return statusBarProc(hwnd, msg, mp1, mp2);
}

void watchStatusBar() {
    shownTexts.clear();
    statusBarProc = WinSubclassWindow(WinWindowFromID(mainWindow(), ID_STATUS_BAR), recordTexts);
}

// The pointer comes to rest on the control. It is brought to the top of
// its siblings first, since the tool bar's buttons may share one place
// until the window is laid out.
void hover(USHORT id) {
    POINTL at;
    if (id == kNowhere) {
        at = freePlaceIn(mainWindow());
    } else {
        HWND control = WinWindowFromID(mainWindow(), id);
        WinSetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
        at = centreOf(control);
    }
    PmtPointerMove(at.x - 1, at.y);
    PmtPointerMove(at.x, at.y);
}

struct BubbleCase {
    const char *name;
    const char *bubbleHelp;
    std::vector<USHORT> path;  // after each place the clock moves on by one tick
    std::vector<std::string> texts;
};

const BubbleCase kBubbleCases[] = {
    {"onto the save button and off", "1", {ID_SAVE_ATTRIBUTES, kNowhere}, {"Save attributes", ""}},
    {"straight from save to import", "1", {ID_SAVE_ATTRIBUTES, ID_IMPORT, kNowhere}, {"Save attributes", "Import", ""}},
    {"a date line", "1", {ID_LAST_WRITE, kNowhere}, {"Click to edit date/time", ""}},
    {"the log window button", "1", {ID_LOG_WINDOW, kNowhere}, {"Open log window", ""}},
    {"bubble help off", "0", {ID_SAVE_ATTRIBUTES, ID_LAST_WRITE, kNowhere}, {}},
};

class ToolBar : public ProgramRun {
protected:
    std::vector<std::string> texts(const char *bubbleHelp, std::vector<User::Step> steps) {
        writeProfile({{"gen", "nologo", "1"}, {"gen", "bubble", bubbleHelp}});
        steps.insert(steps.begin(), [] { watchStatusBar(); });
        steps.push_back([] { press(VK_F4, true); });
        User user(steps);
        EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
        EXPECT_TRUE(user.messages().empty());
        return shownTexts;
    }
};

TEST_F(ToolBar, TheStatusBarShowsTheTextOfTheControlUnderThePointerUntilItLeaves) {
    for (const BubbleCase &c : kBubbleCases) {
        SCOPED_TRACE(c.name);
        std::vector<User::Step> steps;
        for (USHORT place : c.path) {
            steps.push_back([place] { hover(place); });
            steps.push_back([] { PmtAdvanceClock(kTick); });
        }
        EXPECT_EQ(texts(c.bubbleHelp, steps), c.texts);
    }
}

TEST_F(ToolBar, TheTextComesAtOnceAndGoesWithinOneTickOfLeaving) {
    std::vector<std::string> onArrival, beforeTheTick;
    texts("1", {[] { hover(ID_SAVE_ATTRIBUTES); },
                [&] { onArrival = shownTexts; },
                [] { PmtAdvanceClock(kTick); },  // still over the button: the text stays
                [] { hover(kNowhere); },
                [&] { beforeTheTick = shownTexts; },
                [] { PmtAdvanceClock(kTick); }});
    EXPECT_EQ(onArrival, std::vector<std::string>{"Save attributes"});
    EXPECT_EQ(beforeTheTick, std::vector<std::string>{"Save attributes"});
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"Save attributes", ""}));
}

TEST_F(ToolBar, NothingIsShownWhileAnotherWindowIsActive) {
    HWND other = NULLHANDLE;
    const std::vector<std::string> shown =
        texts("1", {[&] {
                        ULONG flags = FCF_TITLEBAR;
                        other = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "Other", 0, NULLHANDLE,
                                                   0, nullptr);
                        WinSetWindowPos(other, HWND_TOP, 600, 440, 40, 40, SWP_MOVE | SWP_SIZE | SWP_ACTIVATE);
                    },
                    [] { hover(ID_SAVE_ATTRIBUTES); },
                    [] { PmtAdvanceClock(kTick); },
                    [&] { WinDestroyWindow(other); }});
    EXPECT_TRUE(shown.empty());
}

}  // namespace
