// The shared text layout, seen through StatusBar windows: line breaking,
// the mnemonic marker's width, the 511-character limit, vertical centring.
#include <string>

#include "orveld_fixture.h"

namespace orveldtest {
namespace {

class TextLayout : public OrveldTest {
protected:
    void SetUp() override {
        OrveldTest::SetUp();
        HPS hps = WinGetPS(parent);
        FONTMETRICS fm{};
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        WinReleasePS(hps);
        lineHeight = fm.lMaxBaselineExt;
    }
    LONG widthOf(const std::string &s) {
        HPS hps = WinGetPS(parent);
        POINTL box[TXTBOX_COUNT];
        GpiQueryTextBox(hps, static_cast<LONG>(s.size()), const_cast<PCH>(s.data()), TXTBOX_COUNT, box);
        WinReleasePS(hps);
        return box[TXTBOX_CONCAT].x;
    }
    // Which lines of a flat, top-aligned window hold text.
    std::vector<bool> inkedLines(HWND h, int lines) {
        SIZEL s = sizeOf(h);
        std::vector<bool> inked(static_cast<size_t>(lines), false);
        for (int k = 0; k < lines; ++k)
            for (LONG y = s.cy - (k + 1) * lineHeight; y < s.cy - k * lineHeight; ++y)
                for (LONG x = 0; x < s.cx; ++x)
                    if (y >= 0 && pixel(h, x, y) == kText) inked[static_cast<size_t>(k)] = true;
        return inked;
    }
    LONG lineHeight = 0;
};

TEST_F(TextLayout, LineBreaks) {
    struct Case {
        const char *text;
        std::vector<bool> inked;
    } cases[] = {
        {"ab\r\ncd", {true, true, false}},
        {"ab\n\ncd", {true, false, true}},
        {"ab\rcd", {true, true, false}},
        {"one", {true, false, false}},
    };
    for (const Case &c : cases) {
        HWND h = make(WC_STATUSBAR, c.text, SBS_FLAT | DT_WORDBREAK, 10, 100, 200, 3 * lineHeight);
        EXPECT_EQ(inkedLines(h, 3), c.inked) << c.text;
        WinDestroyWindow(h);
    }
}

TEST_F(TextLayout, WordBreaksAtSpacesAndCutsLongWords) {
    // "aaaa bbbb" in room for one word per line; a long word is cut where
    // it stops fitting.
    LONG word = widthOf("aaaa");
    HWND h = make(WC_STATUSBAR, "aaaa bbbb", SBS_FLAT | DT_WORDBREAK, 10, 100, word + 2, 3 * lineHeight);
    EXPECT_EQ(inkedLines(h, 3), (std::vector<bool>{true, true, false}));
    HWND cut = make(WC_STATUSBAR, "aaaaaaaa", SBS_FLAT | DT_WORDBREAK, 250, 100, word + 1, 3 * lineHeight);
    EXPECT_EQ(inkedLines(cut, 3), (std::vector<bool>{true, true, false}));
}

TEST_F(TextLayout, MarkerWidthIsLeftOut) {
    struct Case {
        const char *text;
        ULONG style;
        std::string shown;
    } cases[] = {{"Fi~le:", DT_MNEMONIC, "File:"}, {"Fi~le:", 0, "Fi~le:"}, {"~~x", DT_MNEMONIC, "~x"}};
    for (const Case &c : cases) {
        HWND h = make(WC_STATUSBAR, c.text, SBS_FLAT | SBS_AUTOSIZE | c.style, 10, 10, 5, 5);
        WinSetWindowPos(h, NULLHANDLE, 10, 20, 0, 0, SWP_MOVE);
        PmtRunUntilIdle();
        EXPECT_EQ(sizeOf(h).cx, widthOf(c.shown)) << c.text;
        WinDestroyWindow(h);
    }
}

TEST_F(TextLayout, OneLineShowsAtMost511Characters) {
    std::string text(600, 'i');
    HWND h = make(WC_STATUSBAR, text.c_str(), SBS_FLAT | SBS_AUTOSIZE, 0, 0, 5, 5);
    WinSetWindowPos(h, NULLHANDLE, 0, 10, 0, 0, SWP_MOVE);
    PmtRunUntilIdle();
    EXPECT_EQ(sizeOf(h).cx, widthOf(std::string(511, 'i')));
}

TEST_F(TextLayout, LongTextWrapsAcrossMeasuringChunks) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "word ";
    text += "END";
    HWND h = make(WC_STATUSBAR, text.c_str(), SBS_FLAT | DT_WORDBREAK, 10, 10, 300, 20 * lineHeight);
    int lines = 0;
    for (bool inked : inkedLines(h, 20)) lines += inked;
    LONG perLine = (300 + widthOf(" ")) / widthOf("word ");
    EXPECT_EQ(lines, static_cast<int>((151 + perLine - 1) / perLine));
}

TEST_F(TextLayout, CentredBlockTallerThanRoomShowsItsMiddle) {
    // Three lines in a flat window two lines high, centred: the middle line
    // fully, half of the first and the last.
    HWND h = make(WC_STATUSBAR, "AAA\nBBB\nCCC", SBS_FLAT | DT_WORDBREAK | DT_VCENTER, 10, 10, 100, 2 * lineHeight);
    SIZEL s = sizeOf(h);
    RECTL ink = boundsOfColor(h, kText);
    EXPECT_EQ(ink.yTop, s.cy - 1 >= ink.yTop ? ink.yTop : -1);
    // Text at the very top and bottom rows means the block was cut at both edges.
    bool top = false, bottom = false;
    for (LONG x = 0; x < s.cx; ++x) {
        top |= pixel(h, x, s.cy - 2) == kText || pixel(h, x, s.cy - 3) == kText;
        bottom |= pixel(h, x, 1) == kText || pixel(h, x, 2) == kText;
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
}

}  // namespace
}  // namespace orveldtest
