// Notebook: the preferences layout of tabs and pages, page turning by
// program, mouse and keys, status lines, the notifications of a turn.
#include "controls_fixture.h"

namespace os2test {
namespace {

constexpr USHORT kId = 2001;
constexpr ULONG kBookStyle = 0x00008D44;
constexpr USHORT kTabPage = 0x8140, kFirstOfTwo = 0x8141, kSecondOfTwo = 0x0101;

class Notebook : public ControlsTest {
protected:
    struct Spec {
        USHORT style;
        const char *tab;
        const char *status;
    };
    // The preferences notebook's seven pages, each a plain window.
    void build() {
        WinRegisterClass(hab, "NotebookTestPage", WinDefWindowProc, 0, 0);
        book = control(WC_NOTEBOOK, "", kBookStyle, 0, 0, 400, 300, kId);
        const Spec specs[] = {{kTabPage, "~General", nullptr},     {kTabPage, "~Selection", nullptr},
                              {kFirstOfTwo, "~Import", "Page 1 of 2"}, {kSecondOfTwo, nullptr, "Page 2 of 2"},
                              {kFirstOfTwo, "~Report", "Page 1 of 2"}, {kSecondOfTwo, nullptr, "Page 2 of 2"},
                              {kTabPage, "~Find", nullptr}};
        ULONG prev = 0;
        for (const Spec &s : specs) {
            ULONG id = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(prev),
                                             MPFROM2SHORT(s.style, prev ? BKA_NEXT : BKA_FIRST)));
            ASSERT_NE(id, 0u);
            HWND page = WinCreateWindow(owner, "NotebookTestPage", "", 0, 0, 0, 50, 50, owner, HWND_TOP, 0, nullptr,
                                        nullptr);
            WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(id), MPFROMHWND(page));
            if (s.tab) WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(s.tab));
            if (s.status) WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(id), MPFROMP(s.status));
            ids.push_back(id);
            pages.push_back(page);
            prev = id;
        }
        WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(84, 32), MPFROMSHORT(BKA_MAJORTAB));
        PmtRunUntilIdle();
        takeNotes();
    }
    ULONG top() { return LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, nullptr, MPFROM2SHORT(BKA_TOP, 0))); }
    // The middle of the n-th major tab (84 pixels wide from x 4, on top).
    void clickTab(int n) { click(book, 4 + 84 * n + 42, 300 - 16); }

    HWND book = 0;
    std::vector<ULONG> ids;
    std::vector<HWND> pages;
};

TEST_F(Notebook, PagesKeepTheirOrderAndWindows) {
    build();
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, nullptr, MPFROMSHORT(BKA_END))), 7u);
    EXPECT_EQ(top(), ids[0]);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(ids[2]), MPFROM2SHORT(BKA_NEXT, 0))), ids[3]);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(ids[2]), MPFROM2SHORT(BKA_NEXT, BKA_MAJOR))),
              ids[4]);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, nullptr, MPFROM2SHORT(BKA_LAST, 0))), ids[6]);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(static_cast<HWND>(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(ids[i]), nullptr))), pages[i]);
        EXPECT_EQ(WinQueryWindow(pages[i], QW_PARENT), book);
        EXPECT_EQ(WinIsWindowVisible(pages[i]) != 0, i == 0) << i;
    }
}

TEST_F(Notebook, AutoSizedPagesFillThePageArea) {
    build();
    RECTL want{0, 0, 400, 300};
    WinSendMsg(book, BKM_CALCPAGERECT, MPFROMP(&want), MPFROMSHORT(TRUE));
    SWP swp;
    WinQueryWindowPos(pages[0], &swp);
    EXPECT_EQ(swp.x, want.xLeft);
    EXPECT_EQ(swp.y, want.yBottom);
    EXPECT_EQ(swp.cx, want.xRight - want.xLeft);
    EXPECT_EQ(swp.cy, want.yTop - want.yBottom);
    EXPECT_GT(swp.cy, 200);
    EXPECT_LT(want.yTop, 300 - 32);  // below the tab row
}

TEST_F(Notebook, TurningNotifiesPendingThenSelected) {
    build();
    EXPECT_TRUE(WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(ids[4]), nullptr));
    EXPECT_EQ(top(), ids[4]);
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, BKN_PAGESELECTEDPENDING}, {kId, BKN_PAGESELECTED}}));
    EXPECT_TRUE(WinIsWindowVisible(pages[4]));
    EXPECT_FALSE(WinIsWindowVisible(pages[0]));
}

TEST_F(Notebook, TabsArrowsAndKeysTurnPages) {
    build();
    clickTab(2);
    EXPECT_EQ(top(), ids[2]);
    // The Import tab owns two pages: its page arrows sit at the bottom right.
    click(book, 400 - 2 - 4 - 8, 2 + 2 + 11);
    EXPECT_EQ(top(), ids[3]);
    clickTab(1);
    EXPECT_EQ(top(), ids[1]);

    WinSetFocus(HWND_DESKTOP, book);
    pressWith(VK_ALT, VK_PAGEDOWN);
    EXPECT_EQ(top(), ids[2]);
    pressWith(VK_ALT, VK_PAGEUP);
    EXPECT_EQ(top(), ids[1]);
    PmtType("f");  // the mnemonic of "~Find"
    PmtRunUntilIdle();
    EXPECT_EQ(top(), ids[6]);
    press(VK_LEFT);
    EXPECT_EQ(top(), ids[4]);
}

TEST_F(Notebook, StatusLineShowsOnPagesThatAskForIt) {
    build();
    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(ids[3]), nullptr);
    PmtRunUntilIdle();
    // Some text ink in the status line, left of the arrows.
    const ULONG back = pixel(book, 200, 8);
    bool ink = false;
    for (LONG x = 8; x < 80 && !ink; ++x)
        for (LONG y = 5; y < 22 && !ink; ++y) ink = pixel(book, x, y) != back;
    EXPECT_TRUE(ink);
    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(ids[0]), nullptr);
    ink = false;
    for (LONG x = 8; x < 80 && !ink; ++x)
        for (LONG y = 5; y < 22 && !ink; ++y) ink = pixel(book, x, y) != back;
    EXPECT_FALSE(ink);
}

TEST_F(Notebook, DeletingTheTopPageTurnsToTheNextOne) {
    build();
    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(ids[2]), nullptr);
    takeNotes();
    EXPECT_TRUE(WinSendMsg(book, BKM_DELETEPAGE, MPFROMLONG(ids[2]), MPFROMSHORT(BKA_TAB)));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, nullptr, MPFROMSHORT(BKA_END))), 5u);
    EXPECT_EQ(top(), ids[4]);
    EXPECT_EQ(takeNotes(), (std::vector<Note>{{kId, BKN_PAGESELECTED}}));
}

TEST_F(Notebook, KeysLeftByAPageReachTheNotebook) {
    build();
    HWND field = WinCreateWindow(pages[0], WC_ENTRYFIELD, "", WS_VISIBLE, 2, 2, 40, 16, pages[0], HWND_TOP, 7,
                                 nullptr, nullptr);
    WinSetFocus(HWND_DESKTOP, field);
    pressWith(VK_ALT, VK_PAGEDOWN);
    EXPECT_EQ(top(), ids[1]);
    PmtKey(VK_ALT, TRUE);
    PmtType("r");
    PmtKey(VK_ALT, FALSE);
    PmtRunUntilIdle();
    EXPECT_EQ(top(), ids[4]);
}

}  // namespace
}  // namespace os2test
