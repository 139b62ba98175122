// A headless desktop with a temporary host folder mapped as drive D: (the
// current drive), a drive E: that is never ready, and a recorder of the
// message boxes the program shows, each answered with a chosen button.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/dos/drive_fixture.h"
#include "shell/app_data.h"
#include "os2test.h"

namespace queldotest {

// Answers every message box that opens with the next of `answers` (OK when
// they run out) and keeps its text.
class MessageBoxes {
public:
    explicit MessageBoxes(std::vector<ULONG> answers = {}) : answers_(std::move(answers)) {
        PmtSetIdleHook(&MessageBoxes::answer, this);
    }
    ~MessageBoxes() { PmtSetIdleHook(nullptr, nullptr); }
    const std::vector<std::string> &texts() const { return texts_; }

private:
    static BOOL answer(void *self) {
        auto *boxes = static_cast<MessageBoxes *>(self);
        if (!PmtFindMessageBox()) return FALSE;
        char text[512];
        PmtQueryMessageBoxText(text, sizeof text);
        boxes->texts_.push_back(text);
        size_t n = boxes->texts_.size() - 1;
        PmtPressMessageBoxButton(n < boxes->answers_.size() ? boxes->answers_[n] : MBID_OK);
        return TRUE;
    }
    std::vector<ULONG> answers_;
    std::vector<std::string> texts_;
};

// The drives without the anchor block, for tests of the entry function,
// which sets up Presentation Manager itself.
class Drives : public os2test::DriveD {
protected:
    std::string extraDrives() override { return ";E=" + root + "/no-medium"; }
    virtual SIZEL desktopSize() const { return {640, 480}; }
    void SetUp() override {
        ASSERT_TRUE(PmtStartHeadless(desktopSize().cx, desktopSize().cy));
        unsetenv("TMP");  // before the host's temporary folder is asked for
        unsetenv("TEMP");
        os2test::DriveD::SetUp();
    }
};

class Shell : public Drives {
protected:
    void SetUp() override {
        Drives::SetUp();
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        prepareAppData(&app);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        Drives::TearDown();
    }
    HAB hab = 0;
    HMQ hmq = 0;
    AppData app;
};

}  // namespace queldotest
