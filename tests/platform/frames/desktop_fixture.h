// A headless desktop with an anchor block and a queue for one test, and
// small helpers the frame, menu and dialog tests share.
#pragma once

#define INCL_WIN
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "os2.h"
#include "os2test.h"

namespace pmtest {

constexpr LONG kScreenCx = 1024, kScreenCy = 768;

class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PmtStartHeadless(kScreenCx, kScreenCy));
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_NE(hmq, 0u);
    }
    void TearDown() override {
        PmtSetIdleHook(nullptr, nullptr);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }
    HAB hab = 0;
    HMQ hmq = 0;
};

// Runs `steps` one after the other whenever a loop goes idle; each step
// returns nothing and the hook reports TRUE while steps remain.
class Script {
public:
    explicit Script(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
        PmtSetIdleHook(&Script::run, this);
    }
    ~Script() { PmtSetIdleHook(nullptr, nullptr); }
    size_t done() const { return next_; }

private:
    static BOOL run(void *self) {
        auto *s = static_cast<Script *>(self);
        if (s->next_ >= s->steps_.size()) return FALSE;
        s->steps_[s->next_++]();
        return TRUE;
    }
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
};

inline RECTL rectOf(HWND hwnd) {
    SWP s;
    WinQueryWindowPos(hwnd, &s);
    return RECTL{s.x, s.y, s.x + s.cx, s.y + s.cy};
}

inline void press(ULONG vk, bool shift = false, bool alt = false) {
    if (shift) PmtKey(VK_SHIFT, TRUE);
    if (alt) PmtKey(VK_ALT, TRUE);
    PmtKey(vk, TRUE);
    PmtKey(vk, FALSE);
    if (alt) PmtKey(VK_ALT, FALSE);
    if (shift) PmtKey(VK_SHIFT, FALSE);
}

inline void click(LONG x, LONG y, ULONG button = 1) {
    PmtPointerMove(x, y);
    PmtPointerButton(button, TRUE);
    PmtPointerButton(button, FALSE);
}

inline void drag(POINTL from, POINTL to) {
    PmtPointerMove(from.x, from.y);
    PmtPointerButton(1, TRUE);
    PmtPointerMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    PmtPointerMove(to.x, to.y);
    PmtPointerButton(1, FALSE);
}

}  // namespace pmtest

inline bool operator==(const RECTL &a, const RECTL &b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}
inline std::ostream &operator<<(std::ostream &o, const RECTL &r) {
    return o << "{" << r.xLeft << "," << r.yBottom << "," << r.xRight << "," << r.yTop << "}";
}
