// Notebook: the preferences layout of tabs and pages, minor tabs, page
// turning by program, mouse and keys, status lines, text queries, the
// notifications of a turn.
#include <algorithm>
#include <cstring>
#include <span>

#include "controls_fixture.h"

namespace os2test {
namespace {

constexpr USHORT kId = 2001;
constexpr ULONG kBookStyle = 0x00008D44;
constexpr USHORT kTabPage = 0x8140, kFirstOfTwo = 0x8141, kSecondOfTwo = 0x0101;
constexpr USHORT kMajor = BKA_MAJOR | BKA_AUTOPAGESIZE, kMinor = BKA_MINOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE;
constexpr LONG kMinorCx = 60, kMinorCy = 20;

// Pages fill themselves yellow, so the page area is told from the notebook.
MRESULT EXPENTRY pageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    RECTL r;
    HPS hps = WinBeginPaint(hwnd, 0, &r);
    WinFillRect(hps, &r, CLR_YELLOW);
    WinEndPaint(hps);
    return nullptr;
}

class Notebook : public ControlsTest {
protected:
    struct Spec {
        USHORT style;
        const char *tab;
        const char *status;
    };
    // The preferences notebook's seven pages.
    void build() {
        const Spec specs[] = {{kTabPage, "~General", nullptr},     {kTabPage, "~Selection", nullptr},
                              {kFirstOfTwo, "~Import", "Page 1 of 2"}, {kSecondOfTwo, nullptr, "Page 2 of 2"},
                              {kFirstOfTwo, "~Report", "Page 1 of 2"}, {kSecondOfTwo, nullptr, "Page 2 of 2"},
                              {kTabPage, "~Find", nullptr}};
        build(specs);
    }
    // A "View" tab with two minor tabs, the first of them two pages long;
    // no page sets a status text.
    void buildWithMinorTabs() {
        const Spec specs[] = {{kMajor, "~General", nullptr},
                              {kMajor | BKA_STATUSTEXTON, "~View", nullptr},
                              {kMinor, "~Icons", nullptr},
                              {BKA_STATUSTEXTON | BKA_AUTOPAGESIZE, nullptr, nullptr},
                              {kMinor, "~Details", nullptr},
                              {kMajor, "~Find", nullptr}};
        build(specs);
        WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(kMinorCx, kMinorCy), MPFROMSHORT(BKA_MINORTAB));
        PmtRunUntilIdle();
    }
    void build(std::span<const Spec> specs) {
        WinRegisterClass(hab, "NotebookTestPage", pageProc, 0, 0);
        book = control(WC_NOTEBOOK, "", kBookStyle, 0, 0, 400, 300, kId);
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
    // Index of the top page in `ids`.
    int topIndex() {
        const auto it = std::find(ids.begin(), ids.end(), top());
        return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    }
    void turn(size_t i) { WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(ids[i]), nullptr); }
    // The middle of the n-th major tab (84 pixels wide from x 4, on top).
    void clickTab(int n) { click(book, 4 + 84 * n + 42, 300 - 16); }
    // The page arrows at the bottom right.
    void clickArrow(bool next) { click(book, 400 - 2 - 4 - 8 - (next ? 0 : 18), 2 + 2 + 11); }
    RECTL pageRect() {
        RECTL r{0, 0, 400, 300};
        WinSendMsg(book, BKM_CALCPAGERECT, MPFROMP(&r), MPFROMSHORT(TRUE));
        return r;
    }
    // The middle of the n-th minor tab: they stand on the page, from 2 pixels
    // right of its left edge.
    void clickMinorTab(int n) {
        const RECTL page = pageRect();
        click(book, page.xLeft + 2 + kMinorCx * n + kMinorCx / 2, page.yTop + 2 + kMinorCy / 2);
    }
    // Pixels of the notebook: 'P' page, 'L' light edge, 'D' dark edge, '.' anything else.
    char kind(LONG x, LONG y) {
        const ULONG c = pixel(book, x, y);
        const RECTL page = pageRect();
        if (c == pixel(book, (page.xLeft + page.xRight) / 2, (page.yBottom + page.yTop) / 2)) return 'P';
        if (c == static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0))) return 'L';
        if (c == static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0))) return 'D';
        return '.';
    }
    // The bottom line left of the page arrows, as pixels.
    std::vector<ULONG> statusPixels() {
        std::vector<ULONG> px;
        for (LONG y = 4; y < 24; ++y)
            for (LONG x = 6; x < 200; ++x) px.push_back(pixel(book, x, y));
        return px;
    }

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
    const RECTL want = pageRect();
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
    clickArrow(true);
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

TEST_F(Notebook, InsertingKeepsTheAskedOrder) {
    struct Insert {
        USHORT order;
        int ref;  // index of an earlier insertion, -1 for none, 99 for an unknown page
    };
    struct Case {
        std::vector<Insert> inserts;
        std::vector<int> order;  // the insertions that exist, in notebook order
    };
    const Case cases[] = {
        {{{BKA_LAST, -1}, {BKA_LAST, -1}, {BKA_LAST, -1}}, {0, 1, 2}},
        {{{BKA_FIRST, -1}, {BKA_FIRST, -1}, {BKA_FIRST, -1}}, {2, 1, 0}},
        {{{BKA_LAST, -1}, {BKA_LAST, -1}, {BKA_NEXT, 0}}, {0, 2, 1}},
        {{{BKA_LAST, -1}, {BKA_LAST, -1}, {BKA_PREV, 0}}, {2, 0, 1}},
        {{{BKA_LAST, -1}, {BKA_NEXT, 99}, {BKA_PREV, 99}}, {0}},
        {{{BKA_LAST, -1}, {0, -1}, {BKA_TOP, -1}}, {0}},
    };
    for (const Case &c : cases) {
        HWND nb = control(WC_NOTEBOOK, "", kBookStyle, 0, 0, 400, 300, kId);
        std::vector<ULONG> made;
        for (const Insert &in : c.inserts) {
            const ULONG ref = in.ref < 0 ? 0 : in.ref == 99 ? 12345 : made[static_cast<size_t>(in.ref)];
            made.push_back(LONGFROMMR(WinSendMsg(nb, BKM_INSERTPAGE, MPFROMLONG(ref), MPFROM2SHORT(BKA_MAJOR, in.order))));
        }
        std::vector<int> order;
        for (ULONG id = LONGFROMMR(WinSendMsg(nb, BKM_QUERYPAGEID, nullptr, MPFROM2SHORT(BKA_FIRST, 0))); id;
             id = LONGFROMMR(WinSendMsg(nb, BKM_QUERYPAGEID, MPFROMLONG(id), MPFROM2SHORT(BKA_NEXT, 0))))
            order.push_back(static_cast<int>(std::find(made.begin(), made.end(), id) - made.begin()));
        EXPECT_EQ(order, c.order) << "case " << (&c - cases);
        // The first page inserted is shown, wherever later pages went.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(nb, BKM_QUERYPAGEID, nullptr, MPFROM2SHORT(BKA_TOP, 0))), made[0]);
        WinDestroyWindow(nb);
    }
}

TEST_F(Notebook, MinorPagesBelongToTheirMajorTab) {
    buildWithMinorTabs();
    struct Query {
        ULONG msg;
        int page;  // index, -1 for none
        ULONG mp2;
        LONG want;  // a count, or an index for BKM_QUERYPAGEID
    };
    const Query queries[] = {
        {BKM_QUERYPAGECOUNT, -1, BKA_END, 6},
        {BKM_QUERYPAGECOUNT, 1, BKA_MAJOR, 4},  // View and its minor pages
        {BKM_QUERYPAGECOUNT, 2, BKA_MINOR, 2},  // Icons and the page after it
        {BKM_QUERYPAGECOUNT, 4, BKA_MINOR, 1},
        {BKM_QUERYPAGEID, 1, LONGFROMMP(MPFROM2SHORT(BKA_NEXT, BKA_MAJOR)), 5},
        {BKM_QUERYPAGEID, 0, LONGFROMMP(MPFROM2SHORT(BKA_NEXT, BKA_MINOR)), 2},
        {BKM_QUERYPAGEID, 2, LONGFROMMP(MPFROM2SHORT(BKA_NEXT, BKA_MINOR)), 4},
        {BKM_QUERYPAGEID, -1, LONGFROMMP(MPFROM2SHORT(BKA_LAST, BKA_MINOR)), 4},
    };
    for (const Query &q : queries) {
        const ULONG mp1 = q.page < 0 ? 0 : ids[static_cast<size_t>(q.page)];
        const ULONG got = LONGFROMMR(WinSendMsg(book, q.msg, MPFROMLONG(mp1), MPFROMLONG(q.mp2)));
        if (q.msg == BKM_QUERYPAGEID) EXPECT_EQ(got, ids[static_cast<size_t>(q.want)]) << (&q - queries);
        else EXPECT_EQ(got, static_cast<ULONG>(q.want)) << (&q - queries);
    }
    // The BKA_TAB deletion of a minor page takes its minor group only.
    EXPECT_TRUE(WinSendMsg(book, BKM_DELETEPAGE, MPFROMLONG(ids[3]), MPFROMSHORT(BKA_TAB)));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, MPFROMLONG(ids[1]), MPFROMLONG(BKA_MAJOR))), 2u);
}

TEST_F(Notebook, MouseAndKeysTurnAcrossMajorAndMinorPages) {
    buildWithMinorTabs();
    enum class Act { AltPageDown, AltPageUp, MinorTab, NextArrow, PrevArrow, AltLetter, Tab };
    struct Step {
        Act act;
        int arg;
        int top;  // expected top page afterwards
    };
    const Step steps[] = {
        {Act::AltPageDown, 0, 1}, {Act::AltPageDown, 0, 2}, {Act::AltPageDown, 0, 3},
        {Act::AltPageDown, 0, 4}, {Act::AltPageDown, 0, 5}, {Act::AltPageDown, 0, 5},
        {Act::AltPageUp, 0, 4},   {Act::MinorTab, 0, 2},    {Act::NextArrow, 0, 3},
        {Act::NextArrow, 0, 4},   {Act::NextArrow, 0, 4},   {Act::PrevArrow, 0, 3},
        {Act::MinorTab, 1, 4},    {Act::AltLetter, 'i', 2}, {Act::AltLetter, 'g', 0},
        // Minor tabs of a section that is not shown have no mnemonic.
        {Act::AltLetter, 'd', 0}, {Act::Tab, 1, 1},         {Act::AltLetter, 'd', 4},
    };
    WinSetFocus(HWND_DESKTOP, book);
    for (const Step &s : steps) {
        switch (s.act) {
            case Act::AltPageDown: pressWith(VK_ALT, VK_PAGEDOWN); break;
            case Act::AltPageUp: pressWith(VK_ALT, VK_PAGEUP); break;
            case Act::MinorTab: clickMinorTab(s.arg); break;
            case Act::NextArrow: clickArrow(true); break;
            case Act::PrevArrow: clickArrow(false); break;
            case Act::Tab: clickTab(s.arg); break;
            case Act::AltLetter: {
                const char text[2] = {static_cast<char>(s.arg), 0};
                PmtKey(VK_ALT, TRUE);
                PmtType(text);
                PmtKey(VK_ALT, FALSE);
                PmtRunUntilIdle();
                break;
            }
        }
        EXPECT_EQ(topIndex(), s.top) << "step " << (&s - steps);
    }
}

TEST_F(Notebook, MinorRowShowsOnlyForSectionsWithMinorPages) {
    buildWithMinorTabs();
    const RECTL plain = pageRect();
    turn(1);
    const RECTL withRow = pageRect();
    EXPECT_EQ(withRow.yTop, plain.yTop - kMinorCy - 2);
    // A column right of the minor tabs, from the plain page top down: the
    // row, its light base line, a gap, then the page.
    auto column = [&] {
        std::string c;
        for (LONG y = plain.yTop - 1; y >= plain.yTop - 24; --y) c += kind(300, y);
        return c;
    };
    EXPECT_EQ(column(), "....................L.PP");
    // Across the row: the edges of the two minor tabs, 60 pixels wide from x 8.
    auto row = [&] {
        std::string r;
        for (LONG x : {7, 8, 9, 66, 67, 68, 69, 126, 127, 128}) r += kind(x, withRow.yTop + 2 + 5);
        return r;
    };
    EXPECT_EQ(row(), ".L..DL..D.");
    turn(0);
    EXPECT_EQ(column(), std::string(24, 'P'));
    turn(5);
    EXPECT_EQ(column(), std::string(24, 'P'));
}

TEST_F(Notebook, StatusLineCountsThePagesOfTheSection) {
    buildWithMinorTabs();
    turn(3);
    const std::vector<ULONG> own = statusPixels();
    WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(ids[3]), MPFROMP("Page 3 of 4"));
    EXPECT_EQ(statusPixels(), own);
    WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(ids[3]), MPFROMP("Page 2 of 4"));
    EXPECT_NE(statusPixels(), own);
}

// Only the first "~" of a tab text marks the mnemonic, and a tab is as wide
// as its text as drawn: every tab gets the same room around its text.
TEST_F(Notebook, TabsAreMeasuredAsTheirTextIsDrawn) {
    const Spec specs[] = {{kTabPage, "Plain", nullptr}, {kTabPage, "~Tab~s", nullptr}, {kTabPage, "End", nullptr}};
    build(specs);
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(0, 32), MPFROMSHORT(BKA_MAJORTAB));
    turn(2);  // the shown tab overlaps its neighbours: the last one, right of those measured
    // The light left edges of the tabs along the middle of the tab row; the
    // shown tab's stands 2 pixels left of its place.
    std::vector<LONG> edges;
    for (LONG x = 0; x < 400; ++x)
        if (kind(x, 300 - 16) == 'L') edges.push_back(x);
    ASSERT_EQ(edges.size(), 3u);
    auto drawnWidth = [&](const char *text) {
        HPS hps = WinGetPS(book);
        RECTL r{0, 0, 1000, 100};
        WinDrawText(hps, -1, const_cast<PCH>(text), &r, 0, 0, DT_LEFT | DT_BOTTOM | DT_MNEMONIC | DT_QUERYEXTENT);
        WinReleasePS(hps);
        return r.xRight - r.xLeft;
    };
    const LONG plainRoom = edges[1] - edges[0] - drawnWidth("Plain");
    EXPECT_EQ(edges[2] + 2 - edges[1] - drawnWidth("~Tab~s"), plainRoom);
}

TEST_F(Notebook, QueriedTextsFitTheBuffer) {
    buildWithMinorTabs();
    WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(ids[4]), MPFROMP("Gr\xC3\xB6\xC3\x9F" "e"));
    WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(ids[2]), MPFROMP("Page 1 of 2"));
    struct Case {
        ULONG msg;
        int page;        // index, 99 for an unknown page
        bool buffer;     // false: a null pString
        ULONG size;
        LONG answer;
        const char *text;  // the buffer's start afterwards
    };
    const Case cases[] = {
        {BKM_QUERYTABTEXT, 1, true, 32, 5, "~View"},
        {BKM_QUERYTABTEXT, 1, true, 6, 5, "~View"},
        {BKM_QUERYTABTEXT, 1, true, 5, 4, "~Vie"},
        {BKM_QUERYTABTEXT, 1, true, 1, 0, ""},
        {BKM_QUERYTABTEXT, 1, false, 0, 5, nullptr},
        {BKM_QUERYTABTEXT, 4, true, 4, 2, "Gr"},  // no half character
        {BKM_QUERYTABTEXT, 4, true, 5, 4, "Gr\xC3\xB6"},
        {BKM_QUERYTABTEXT, 3, true, 8, 0, ""},
        {BKM_QUERYSTATUSLINETEXT, 2, true, 5, 4, "Page"},
        {BKM_QUERYSTATUSLINETEXT, 2, true, 64, 11, "Page 1 of 2"},
        {BKM_QUERYSTATUSLINETEXT, 3, true, 8, 0, ""},  // shown, but not the program's
        {BKM_QUERYTABTEXT, 99, true, 8, BOOKERR_INVALID_PARAMETERS, "xxxxxxxx"},
    };
    for (const Case &c : cases) {
        char buf[64];
        std::memset(buf, 'x', sizeof buf);
        BOOKTEXT bt{c.buffer ? buf : nullptr, c.size};
        const ULONG page = c.page == 99 ? 12345 : ids[static_cast<size_t>(c.page)];
        EXPECT_EQ(LONGFROMMR(WinSendMsg(book, c.msg, MPFROMLONG(page), MPFROMP(&bt))), static_cast<ULONG>(c.answer))
            << "case " << (&c - cases);
        if (!c.text) continue;
        EXPECT_EQ(std::string(buf, std::strlen(c.text)), c.text) << "case " << (&c - cases);
        // Nothing written past the terminating NUL, nor past the buffer.
        for (size_t i = c.answer >= 0 ? static_cast<size_t>(c.answer) + 1 : 0; i < sizeof buf; ++i)
            ASSERT_EQ(buf[i], 'x') << "case " << (&c - cases) << " byte " << i;
    }
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGESTYLE, MPFROMLONG(ids[2]), nullptr)), ULONG{kMinor});
}

TEST_F(Notebook, TabGoesIntoThePageAndTurningBringsTheFocusBack) {
    buildWithMinorTabs();
    // A label, then a radio group whose second button is checked.
    WinCreateWindow(pages[0], WC_STATIC, "Look:", WS_VISIBLE | SS_TEXT, 4, 60, 60, 16, pages[0], HWND_TOP, 10, nullptr,
                    nullptr);
    HWND a = WinCreateWindow(pages[0], WC_BUTTON, "A", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 4, 40,
                             60, 16, pages[0], HWND_BOTTOM, 11, nullptr, nullptr);
    HWND b = WinCreateWindow(pages[0], WC_BUTTON, "B", WS_VISIBLE | BS_AUTORADIOBUTTON, 4, 20, 60, 16, pages[0],
                             HWND_BOTTOM, 12, nullptr, nullptr);
    ASSERT_NE(a, 0u);
    WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    WinSetFocus(HWND_DESKTOP, book);
    press(VK_TAB);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
    // The page goes away: the focus does not stay in a hidden window.
    pressWith(VK_ALT, VK_PAGEDOWN);
    EXPECT_EQ(topIndex(), 1);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), book);
    // A page without tab stops keeps the focus on the notebook.
    press(VK_TAB);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), book);
}

}  // namespace
}  // namespace os2test
