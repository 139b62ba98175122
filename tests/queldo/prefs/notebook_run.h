// Whole runs with the preferences notebook open: opened by its command,
// the user's steps taken, then closed and the program exited.
#pragma once

#include <string>
#include <vector>

#include "queldo/browse/main_lists.h"

namespace queldotest {

class NotebookRun : public ProgramRun {
protected:
    SIZEL desktopSize() const override { return {1024, 768}; }
    // A run with the notebook open during `steps`; closed, when still
    // open, and the program exited after them. The messages it showed.
    std::vector<std::string> withNotebook(std::vector<User::Step> steps) {
        std::vector<User::Step> all{[] { command(CMD_GENERAL_PREFERENCES); }};
        all.insert(all.end(), steps.begin(), steps.end());
        all.push_back([] {
            if (HWND notebook = topLevelWindow(DLG_PREFERENCES)) WinSendMsg(notebook, WM_CLOSE, 0, 0);
        });
        all.push_back([] { press(VK_F4, true); });
        User user(all);
        EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
        return user.messages();
    }
};

}  // namespace queldotest
