// Fonts and text: face mapping, metrics, positions agreeing with drawn
// glyphs, clipping, mnemonics, word breaks, UTF-8 with code page 850.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "gpi/font.h"
#include "gpi/text.h"

using gpitest::Canvas;

namespace {

// kPaper equals the default background of Canvas, and inked() counts whatever differs from it, so
// a canvas whose ink is counted has to start out in this colour.
constexpr uint32_t kPaper = 0xFFFFFF, kInk = 0x000000;

// Sets the font by name, as "points.face", straight on the presentation space behind hps. The font
// object the space already holds is dropped too, because it belongs to the earlier name. The
// handle must be live, since the looked-up space is used at once.
void useFont(HPS hps, const char *nameSize) {
    os2::gpi::PresentationSpace *ps = os2::gpi::lookupPS(hps);
    ps->windowFontName = nameSize;
    ps->font.reset();
}

// Nothing is drawn here, so a 1 x 1 canvas is enough to carry the font. The check is an EXPECT
// because an ASSERT cannot return from a function with a result; if the query fails, the test is
// marked failed and the caller goes on with whatever fm holds.
FONTMETRICS metricsOf(const char *nameSize) {
    Canvas c(1, 1);
    useFont(c.hps(), nameSize);
    FONTMETRICS fm{};
    EXPECT_TRUE(GpiQueryFontMetrics(c.hps(), sizeof fm, &fm));
    return fm;
}

// Returns one point more than s has bytes: entry i is where byte i starts and the last entry is
// where the string ends. The points count from the current position of the space, so move there
// first if they are to match text drawn elsewhere.
std::vector<POINTL> positions(HPS hps, const std::string &s) {
    std::vector<POINTL> out(s.size() + 1);
    EXPECT_TRUE(GpiQueryCharStringPos(hps, 0, static_cast<LONG>(s.size()), const_cast<PCH>(s.data()), nullptr, out.data()));
    return out;
}

// The loops take their limits from a, so both canvases must have the same size.
bool sameImage(Canvas &a, Canvas &b) {
    for (int32_t y = 0; y < a.surface().height(); ++y)
        for (int32_t x = 0; x < a.surface().width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// Counts pixels of any colour but paper, so a pale edge pixel weighs as much as a black one. The
// rectangle excludes its right column and top row: {0, 0, 5, 20} covers x 0 to 4 and y 0 to 19.
int inked(Canvas &c, const os2::Rect &r) {
    int n = 0;
    for (int32_t y = r.bottom; y < r.top; ++y)
        for (int32_t x = r.left; x < r.right; ++x) n += c.pixel(x, y) != kPaper;
    return n;
}

}  // namespace

TEST(Fonts, EveryMappedFaceResolvesToAnInstalledFamily) {
    struct Case { const char *face; const char *host; bool fixed; };
    const Case cases[] = {
        {"System Proportional", "DejaVu Sans", false}, {"WarpSans", "DejaVu Sans", false},
        {"Helv", "Liberation Sans", false},            {"Tms Rmn", "Liberation Serif", false},
        {"Courier", "Liberation Mono", true},          {"System Monospaced", "DejaVu Sans Mono", true},
        {"System VIO", "DejaVu Sans Mono", true},
    };
    for (const Case &c : cases) {
        auto face = os2::gpi::resolveFace(c.face, 0);
        // The result is dereferenced below, so a face that does not resolve ends the test here.
        ASSERT_TRUE(face) << c.face;
        EXPECT_TRUE(face->exact) << c.face;
        EXPECT_EQ(face->hostFamily, c.host) << c.face;
        EXPECT_EQ(face->fixedPitch, c.fixed) << c.face;
        // The resolved face keeps the OS/2 name that was asked for, while hostFamily names the
        // installed family that stands in for it.
        EXPECT_EQ(face->family, c.face);
    }
}

TEST(Fonts, MetricsAreSelfConsistent) {
    // Both extent limits are inclusive, so a 9 point WarpSans line may be 13 to 17 high.
    struct Case { const char *font; LONG minExtent, maxExtent; bool fixed; };
    const Case cases[] = {
        {"9.WarpSans", 13, 17, false},
        {"10.System Proportional", 14, 19, false},
        {"5.System VIO", 12, 14, true},
        {"8.Helv", 11, 15, false},
    };
    for (const Case &c : cases) {
        FONTMETRICS fm = metricsOf(c.font);
        EXPECT_EQ(fm.lMaxAscender + fm.lMaxDescender, fm.lMaxBaselineExt) << c.font;
        EXPECT_GE(fm.lMaxBaselineExt, c.minExtent) << c.font;
        EXPECT_LE(fm.lMaxBaselineExt, c.maxExtent) << c.font;
        EXPECT_EQ(fm.lInternalLeading, fm.lMaxBaselineExt - fm.lEmHeight) << c.font;
        EXPECT_GT(fm.lAveCharWidth, 0) << c.font;
        EXPECT_GE(fm.lMaxCharInc, fm.lAveCharWidth) << c.font;
        EXPECT_GT(fm.lXHeight, 0) << c.font;
        EXPECT_LT(fm.lXHeight, fm.lMaxAscender) << c.font;
        EXPECT_EQ((fm.fsType & FM_TYPE_FIXED) != 0, c.fixed) << c.font;
        // The nominal size is in tenths of a point. atoi stops at the dot, so "9.WarpSans" gives 9
        // and the expected value is 90.
        EXPECT_EQ(fm.sNominalPointSize, 10 * std::atoi(c.font)) << c.font;
        EXPECT_STREQ(fm.szFacename, std::strchr(c.font, '.') + 1) << c.font;
    }
}

TEST(Fonts, FixedPitchFontAdvancesEveryCharacterEqually) {
    Canvas c(1, 1);
    useFont(c.hps(), "5.System VIO");
    FONTMETRICS fm;
    GpiQueryFontMetrics(c.hps(), sizeof fm, &fm);
    std::vector<POINTL> p = positions(c.hps(), "iWm.");
    // Four characters give five positions, and the last pair compared covers the advance of the
    // final dot.
    for (size_t i = 0; i + 1 < p.size(); ++i) EXPECT_EQ(p[i + 1].x - p[i].x, fm.lAveCharWidth);
}

TEST(Fonts, BoldOfAFamilyWithoutABoldFaceIsEmboldened) {
    // DejaVu Math TeX Gyre has one regular face; fontconfig offers it for a
    // bold request and leaves the emboldening to the drawing.
    auto inkOf = [](USHORT selection) {
        // Both calls draw the same word at the same size and place, so the selection flags are the
        // one thing that can change the ink.
        Canvas c(120, 24, kPaper);
        FATTRS fat{};
        fat.usRecordLength = sizeof fat;
        fat.fsSelection = selection;
        fat.lMaxBaselineExt = 16;
        std::strcpy(fat.szFacename, "DejaVu Math TeX Gyre");
        // A match is required: with a substitute family the two counts would say nothing about
        // this one.
        EXPECT_EQ(GpiCreateLogFont(c.hps(), nullptr, 1, &fat), FONT_MATCH);
        // Without selecting the new font, both calls would draw in the default font and give equal
        // ink.
        GpiSetCharSet(c.hps(), 1);
        POINTL at{2, 6};
        GpiCharStringAt(c.hps(), &at, 6, const_cast<PCH>("Lorqin"));
        return inked(c, {0, 0, 120, 24});
    };
    // Bold must have over a tenth more ink, in whole numbers: if the regular word inks 200 pixels,
    // bold needs at least 221.
    EXPECT_GT(inkOf(FATTR_SEL_BOLD), inkOf(0) * 11 / 10);
}

TEST(Fonts, MissingFaceFallsBackAndStillDraws) {
    Canvas c(80, 20, kPaper);
    FATTRS fat{};
    fat.usRecordLength = sizeof fat;
    std::strcpy(fat.szFacename, "No Such Face Anywhere");
    // FONT_DEFAULT reports that the face was not found, yet the id is still created and can be
    // selected below.
    EXPECT_EQ(GpiCreateLogFont(c.hps(), nullptr, 1, &fat), FONT_DEFAULT);
    std::strcpy(fat.szFacename, "Courier");
    EXPECT_EQ(GpiCreateLogFont(c.hps(), nullptr, 2, &fat), FONT_MATCH);
    // Id 1 is selected after id 2 was made, so the WarpSans family expected below also shows that
    // Courier did not take its place.
    EXPECT_TRUE(GpiSetCharSet(c.hps(), 1));
    FONTMETRICS fm;
    GpiQueryFontMetrics(c.hps(), sizeof fm, &fm);
    EXPECT_STREQ(fm.szFamilyname, "WarpSans");
    POINTL at{2, 5};
    GpiCharStringAt(c.hps(), &at, 3, const_cast<PCH>("Abc"));
    EXPECT_GT(inked(c, {0, 0, 80, 20}), 10);
    EXPECT_FALSE(GpiSetCharSet(c.hps(), 7));  // never created
}

TEST(Fonts, PresentationParameterStringsParse) {
    auto r = os2::gpi::parseFontNameSize("12.Courier Bold Italic");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->points, 12);
    EXPECT_EQ(r->face, "Courier");
    // The style words are taken off the end of the face name and turned into flags. In "System
    // VIO" the second word is no style, so it stays in the name.
    EXPECT_EQ(r->selection, FATTR_SEL_BOLD | FATTR_SEL_ITALIC);
    EXPECT_EQ(os2::gpi::parseFontNameSize("5.System VIO")->face, "System VIO");
    // These lack a size, a face or both, have a size that is no number, or carry an unknown word
    // after a style.
    for (const char *bad : {"", "Helv", ".Helv", "10.", "x.Helv", "10.Helv Bold Extra"})
        EXPECT_FALSE(os2::gpi::parseFontNameSize(bad)) << bad;
}

TEST(Text, QueriedPositionsAgreeWithDrawnGlyphs) {
    // The text is plain ASCII, so a byte is a whole character and can be drawn alone below. The
    // tilde is an ordinary glyph here, not a mnemonic mark.
    const std::string text = "Wi~ll: 7%";
    Canvas whole(120, 24, kPaper), pieces(120, 24, kPaper);
    for (Canvas *c : {&whole, &pieces}) {
        useFont(c->hps(), "9.WarpSans");
        GpiSetColor(c->hps(), kInk);
    }
    POINTL start{3, 7};
    GpiCharStringAt(whole.hps(), &start, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()));
    // The query counts from the current position, so pieces has to stand at the same start as the
    // whole string.
    GpiMove(pieces.hps(), &start);
    std::vector<POINTL> p = positions(pieces.hps(), text);
    EXPECT_EQ(p[0].x, 3);
    for (size_t i = 0; i < text.size(); ++i)
        GpiCharStringAt(pieces.hps(), &p[i], 1, const_cast<PCH>(text.data() + i));
    EXPECT_TRUE(sameImage(whole, pieces));
    POINTL end;
    GpiQueryCurrentPosition(whole.hps(), &end);
    EXPECT_EQ(end.x, p.back().x);  // the current position ends after the string
    EXPECT_EQ(end.y, 7);
}

TEST(Text, ClipRectangleKeepsEveryPixelInside) {
    Canvas c(100, 20, kPaper);
    useFont(c.hps(), "10.Helv");
    GpiSetColor(c.hps(), kInk);
    RECTL clip{10, 2, 30, 18};
    // The text starts at x 2, eight pixels left of the clip edge, so the left side has something
    // to cut.
    POINTL at{2, 6};
    GpiCharStringPosAt(c.hps(), &at, &clip, CHS_CLIP, 12, const_cast<PCH>("MMMMMMMMMMMM"), nullptr);
    // This keeps the next check from passing on an empty canvas, where both counts would be 0.
    EXPECT_GT(inked(c, os2::Rect::fromRectl(clip)), 20);
    EXPECT_EQ(inked(c, {0, 0, 100, 20}), inked(c, os2::Rect::fromRectl(clip)));
}

TEST(Text, OpaqueFillsTheRectangleWithTheBackColour) {
    Canvas c(40, 20, kPaper);
    GpiSetBackColor(c.hps(), 0x00FF00);
    RECTL r{0, 0, 40, 20};
    POINTL at{2, 6};
    GpiCharStringPosAt(c.hps(), &at, &r, CHS_OPAQUE, 1, const_cast<PCH>("."), nullptr);
    // The top right pixel of the rectangle is far from the dot drawn near x 2, so its green can
    // come only from the opaque fill.
    EXPECT_EQ(c.pixel(39, 19), 0x00FF00u);
}

TEST(Text, MnemonicUnderlineSitsUnderTheMarkedGlyph) {
    Canvas c(100, 30, kPaper);
    useFont(c.hps(), "9.WarpSans");
    RECTL r{0, 0, 100, 30};
    LONG used = WinDrawText(c.hps(), -1, const_cast<PCH>("Fi~le:"), &r, kInk, kPaper, DT_MNEMONIC | DT_VCENTER);
    // The result counts bytes used, including the tilde that is not drawn.
    EXPECT_EQ(used, 6);
    FONTMETRICS fm;
    GpiQueryFontMetrics(c.hps(), sizeof fm, &fm);
    // Centring puts the bottom of the line at half the spare height, and the baseline lies one
    // descent above it. With an extent of 15 and a descent of 3 that is 7 + 3 = 10.
    LONG baseline = (30 - fm.lMaxBaselineExt) / 2 + fm.lMaxDescender;
    // Measured without the tilde, so the marked l has index 2 and spans p[2].x up to, but not
    // including, p[3].x. The rectangle starts at x 0, so these values serve directly as columns.
    std::vector<POINTL> p = positions(c.hps(), "File:");
    int32_t row = baseline - fm.lUnderscorePosition;
    std::string under;
    for (int32_t x = 0; x < 40; ++x) under += c.pixel(x, row) == kInk ? '_' : '.';
    std::string expected(40, '.');
    for (LONG x = p[2].x; x < p[3].x; ++x) expected[static_cast<size_t>(x)] = '_';
    EXPECT_EQ(under, expected);
}

TEST(Text, WordBreakReturnsTheBytesOfEachLine) {
    Canvas c(200, 200, kPaper);
    useFont(c.hps(), "5.System VIO");
    FONTMETRICS fm;
    GpiQueryFontMetrics(c.hps(), sizeof fm, &fm);
    // In a fixed pitch font a width of 8 * w holds exactly eight characters, which lets the cases
    // be counted by hand.
    const LONG w = fm.lAveCharWidth;
    struct Case { const char *text; LONG width; std::vector<LONG> lines; };
    const Case cases[] = {
        {"aaa bbb ccc", 8 * w, {8, 3}},           // the break blank goes with the first line
        {"ab\r\ncd", 10 * w, {4, 2}},             // CR LF ends a line
        {"ab\n\ncd", 10 * w, {3, 1, 2}},          // an empty line between
        {"abcdefgh", 3 * w, {3, 3, 2}},           // no blank: cut where it stops fitting
        {"x", 0, {1}},                            // never zero, so loops end
    };
    for (const Case &t : cases) {
        std::vector<LONG> got;
        const char *s = t.text;
        LONG left = static_cast<LONG>(std::strlen(s));
        while (left > 0) {
            // The rectangle is passed by pointer and may be written to, so it is built anew for
            // each line.
            RECTL r{0, 0, t.width, 200};
            LONG n = WinDrawText(c.hps(), left, const_cast<PCH>(s), &r, kInk, kPaper, DT_WORDBREAK);
            got.push_back(n);
            s += n;
            left -= n;
        }
        EXPECT_EQ(got, t.lines) << t.text;
    }
}

TEST(Text, QueryExtentMeasuresWithoutDrawing) {
    Canvas c(100, 40, kPaper);
    useFont(c.hps(), "9.WarpSans");
    RECTL r{10, 0, 90, 40};
    // With DT_QUERYEXTENT the call shrinks r to the box of the text. DT_TOP keeps the upper edge
    // at 40, so the height comes off the bottom.
    WinDrawText(c.hps(), 4, const_cast<PCH>("Test"), &r, kInk, kPaper, DT_QUERYEXTENT | DT_CENTER | DT_TOP);
    POINTL box[TXTBOX_COUNT];
    GpiQueryTextBox(c.hps(), 4, const_cast<PCH>("Test"), TXTBOX_COUNT, box);
    EXPECT_EQ(r.xRight - r.xLeft, box[TXTBOX_CONCAT].x);
    EXPECT_EQ(r.yTop, 40);
    EXPECT_EQ(r.yTop - r.yBottom, box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y);
    EXPECT_EQ(inked(c, {0, 0, 100, 40}), 0);
}

TEST(Text, InvalidUtf8IsDrawnThroughCodePage850) {
    Canvas utf8(80, 20, kPaper), cp850(80, 20, kPaper);
    POINTL at{2, 5};
    // The same word takes seven bytes in UTF-8 and six in code page 850. A lone 0x81 cannot start
    // a UTF-8 character, which makes the second string invalid and sends it through the code page.
    GpiCharStringAt(utf8.hps(), &at, 7, const_cast<PCH>("M\xC3\xBCller"));
    GpiCharStringAt(cp850.hps(), &at, 6, const_cast<PCH>("M\x81ller"));
    EXPECT_TRUE(sameImage(utf8, cp850));
    // Positions count bytes; the second byte of ü shares its right edge.
    std::vector<POINTL> p = positions(utf8.hps(), "M\xC3\xBC");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_LT(p[1].x, p[2].x);
    EXPECT_EQ(p[2].x, p[3].x);
}

// The private-use characters of host file names are drawn as what they
// stand for: a\b, 10:30 and a tab's control picture read as they are.
TEST(Text, PrivateUseCharactersOfFileNamesShowWhatTheyStandFor) {
    // Some literals are split because a hex escape takes in every hex digit that follows: joined
    // up, the b or the 30 would become part of the escape.
    const struct {
        const char *mapped, *shown;
    } cases[] = {{"a\xEF\x80\xA6" "b", "a\\b"},
                 {"10\xEF\x80\xA2" "30", "10:30"},
                 {"\xEF\x80\xA0\xEF\x80\xA1\xEF\x80\xA3\xEF\x80\xA4\xEF\x80\xA5\xEF\x80\xA7", "\"*<>?|"},
                 {"t\xEF\x80\x89", "t\xE2\x90\x89"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        Canvas mapped(120, 20, kPaper), shown(120, 20, kPaper);
        POINTL at{2, 5};
        GpiCharStringAt(mapped.hps(), &at, static_cast<LONG>(std::strlen(c.mapped)), const_cast<PCH>(c.mapped));
        GpiCharStringAt(shown.hps(), &at, static_cast<LONG>(std::strlen(c.shown)), const_cast<PCH>(c.shown));
        EXPECT_TRUE(sameImage(mapped, shown));
        // Two blank canvases would also compare equal, so some ink is required.
        EXPECT_GT(inked(mapped, {0, 0, 120, 20}), 0);
    }
}

// Characters the face lacks come from an installed face that has them (the
// install script installs one with Japanese), at the same size: "日" and
// "本" draw two different glyphs, not the same box, within the line.
TEST(Text, CharactersTheFaceLacksAreDrawnFromAFallbackFace) {
    FONTMETRICS fm = metricsOf("9.WarpSans");
    std::vector<int> ink;
    std::vector<Canvas> drawn;
    // The room is reserved so that the second emplace_back does not move the first Canvas. Its
    // destructor destroys the presentation space, and a copy would be left with a dead handle.
    drawn.reserve(2);
    for (const char *character : {"\xE6\x97\xA5", "\xE6\x9C\xAC"}) {
        drawn.emplace_back(40, 30, kPaper);
        Canvas &c = drawn.back();
        useFont(c.hps(), "9.WarpSans");
        POINTL at{2, 8};
        GpiCharStringAt(c.hps(), &at, 3, const_cast<PCH>(character));
        ink.push_back(inked(c, {0, 0, 40, 30}));
        // Nothing above the ascent or below the descent of the line.
        EXPECT_EQ(inked(c, {0, 8 + static_cast<int32_t>(fm.lMaxAscender) + 1, 40, 30}), 0);
        // The baseline is at y 8 and one row of tolerance is allowed. With a descent of 3 the
        // glyph may use rows 5 to 7, row 4 is the margin and rows 0 to 3 must be blank.
        EXPECT_EQ(inked(c, {0, 0, 40, 8 - static_cast<int32_t>(fm.lMaxDescender) - 1}), 0);
        std::vector<POINTL> p = positions(c.hps(), character);
        // The character is three bytes long, so p[3] is its right edge.
        EXPECT_GE(p[3].x - p[0].x, fm.lEmHeight - 2);  // a full-width character
    }
    EXPECT_GT(ink[0], 10);
    EXPECT_GT(ink[1], 10);
    EXPECT_FALSE(sameImage(drawn[0], drawn[1]));
}

// Centred or right-aligned text that does not fit starts at the left and is
// cut at the right, as a long path in a title bar.
TEST(Text, TextWiderThanItsRectangleStartsAtTheLeft) {
    char text[] = "D:\\a rather long folder\\and a file name.txt";
    for (ULONG alignment : {ULONG{DT_CENTER}, ULONG{DT_RIGHT}}) {
        SCOPED_TRACE(alignment);
        Canvas aligned(60, 20, kPaper), left(60, 20, kPaper);
        // The box begins at x 5, which leaves five columns of paper where text spilling out to the
        // left would show.
        RECTL box{5, 0, 55, 20};
        WinDrawText(aligned.hps(), -1, text, &box, CLR_BLACK, CLR_WHITE, alignment | DT_VCENTER);
        WinDrawText(left.hps(), -1, text, &box, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_VCENTER);
        EXPECT_TRUE(sameImage(aligned, left));
        EXPECT_EQ(inked(aligned, {0, 0, 5, 20}), 0);  // nothing left of the rectangle
    }
}
