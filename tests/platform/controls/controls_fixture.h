// A headless desktop with the standard controls registered, and an owner
// window that records the notifications its controls send.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "os2.h"
#include "os2test.h"

namespace os2test {

// A WM_CONTROL seen by the owner: control id and notification code.
struct Note {
    USHORT id;
    USHORT code;
    bool operator==(const Note &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Note &n);

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A child control of the owner window (which is also its owner).
    HWND control(PCSZ cls, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy, USHORT id,
                 PVOID ctlData = nullptr);
    // Notifications received since the last call, and forgets them.
    std::vector<Note> takeNotes();
    // Clicks button 1 at window coordinates of `hwnd`.
    void click(HWND hwnd, LONG x, LONG y, bool doubleClick = false);
    // Presses button 1 at `from` and releases it at `to`, window coordinates of `hwnd`.
    void drag(HWND hwnd, POINTL from, POINTL to);
    void press(ULONG vk);                  // key down and up
    void pressWith(ULONG modifier, ULONG vk);
    std::string text(HWND hwnd);
    // A pixel at window coordinates of `hwnd` after painting everything.
    ULONG pixel(HWND hwnd, LONG x, LONG y);
    // The pixels of `area` (window coordinates of `hwnd`), top row first, as
    // the characters `legend` gives their colours; '?' for other colours.
    std::vector<std::string> pixelMap(HWND hwnd, RECTL area, const std::map<ULONG, char> &legend);

    HAB hab = 0;
    HMQ hmq = 0;
    HWND owner = 0;  // 400 x 300 at (10, 10)
};

// Owner hooks, reset for every test.
struct OwnerHooks {
    std::function<MRESULT(MPARAM, MPARAM)> drawItem;   // WM_DRAWITEM
    SHORT measureItem = 0;                              // WM_MEASUREITEM answer
    std::vector<std::pair<ULONG, ULONG>> scrolls;       // WM_VSCROLL/WM_HSCROLL: (msg, mp2)
    std::vector<Note> notes;
    std::vector<ULONG> notesMp2;                        // mp2 of each WM_CONTROL
    // (msg, mp1) of WM_CONTROL and of messages from WM_USER on, in arrival order.
    std::vector<std::pair<ULONG, ULONG>> arrivals;
};
OwnerHooks &hooks();

}  // namespace os2test
