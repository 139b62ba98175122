// The standard font dialog driven headless: the families and styles it
// offers, its starting values, a hook that hides controls and hears about
// changes, the size combo box, the sample, its buttons and its answers.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/frames/desktop_fixture.h"
#include "platform/stddlg/list_items.h"

using namespace pmtest;

namespace {

// hidingProc hides these at WM_INITDLG. The start test then checks that they are invisible and
// that the controls in kShown are still visible.
constexpr USHORT kHidden[] = {DID_DISPLAY_FILTER, DID_PRINTER_FILTER, DID_OUTLINE,
                              DID_UNDERSCORE, DID_STRIKEOUT, DID_EMPHASIS_GROUPBOX};
constexpr USHORT kShown[] = {DID_NAME, DID_STYLE, DID_SIZE, DID_SAMPLE, DID_OK, DID_CANCEL, DID_RESET_BUTTON};

// Set by hidingProc at WM_INITDLG, or by the sample test's own search where no hook is installed,
// and cleared in SetUp. The helpers that take a control id find the control through this handle,
// so they mean something only while the dialog is open.
HWND dialog = 0;
// One string per notification, in the order of arrival. Tests compare the whole vector, so a
// missing, extra or reordered message fails them. SetUp empties it, but a second run() inside one
// test would append to it.
std::vector<std::string> told;  // the FNTM_ messages the hook heard

// The # flag adds 0x to nonzero values, while zero prints as a plain 0. Eight hex digits with
// prefix and terminator take 11 of the 16 bytes.
std::string hex(ULONG v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%#lx", static_cast<unsigned long>(v));
    return buf;
}

// Passed to the dialog through pfnDlgProc. It notes what it needs and then hands the message on,
// the noted ones too, so the default font dialog behaviour still runs after the recording.
MRESULT EXPENTRY hidingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            dialog = hwnd;
            for (USHORT id : kHidden) WinShowWindow(WinWindowFromID(hwnd, id), FALSE);
            break;
        case FNTM_FACENAMECHANGED: told.push_back(std::string("face ") + static_cast<PCSZ>(PVOIDFROMMP(mp1))); break;
        // The new size arrives twice: as text in mp1 and as a 16.16 fixed-point number in mp2.
        // Nine points is recorded as "size 9 0x90000", because 9 << 16 is 0x90000.
        case FNTM_POINTSIZECHANGED:
            told.push_back(std::string("size ") + static_cast<PCSZ>(PVOIDFROMMP(mp1)) + " " +
                           hex(static_cast<ULONG>(LONGFROMMP(mp2))));
            break;
        // Both the old and the new flags are recorded, so a test can see which style the change
        // started from: going from Bold to Italic gives "style 0x20 0x1 weight 5".
        case FNTM_STYLECHANGED: {
            auto *c = static_cast<PSTYLECHANGE>(PVOIDFROMMP(mp1));
            told.push_back("style " + hex(c->flStyleOld) + " " + hex(c->flStyle) + " weight " + std::to_string(c->usWeight));
            break;
        }
        default: break;
    }
    return WinDefFontDlgProc(hwnd, msg, mp1, mp2);
}

std::vector<std::string> items(USHORT id) { return listItems(WinWindowFromID(dialog, id)); }

// The list answers with an index, which is then looked up in a fresh copy of its items. A negative
// index means that nothing is selected and gives an empty string.
std::string selectedText(USHORT id) {
    LONG i = LONGFROMMR(WinSendMsg(WinWindowFromID(dialog, id), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
    return i < 0 ? "" : items(id)[static_cast<size_t>(i)];
}

std::string windowText(USHORT id) {
    char buf[256] = "";
    WinQueryWindowText(WinWindowFromID(dialog, id), sizeof buf, buf);
    return buf;
}

// Matches the whole text exactly. A failed ASSERT_NE leaves choose but not the step that called
// it, so the rest of that step still runs after the failure is reported.
void choose(USHORT list, const std::string &text) {
    std::vector<std::string> all = items(list);
    auto it = std::find(all.begin(), all.end(), text);
    ASSERT_NE(it, all.end()) << text << " not in " << ::testing::PrintToString(all);
    WinSendMsg(WinWindowFromID(dialog, list), LM_SELECTITEM, MPFROMSHORT(it - all.begin()), MPFROMSHORT(TRUE));
}

// The message is sent, not posted, so the dialog has handled the command when this returns. The
// reset test relies on that when it reads the controls back in the same step.
void command(USHORT id) { WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE)); }

// QPF_NOINHERIT limits the query to a font set on the control itself, so one inherited from an
// owner cannot pass for the sample's own. The result is empty if there is none.
std::string presFont(USHORT id) {
    char buf[256] = "";
    WinQueryPresParam(WinWindowFromID(dialog, id), PP_FONTNAMESIZE, 0, nullptr, sizeof buf, buf, QPF_NOINHERIT);
    return buf;
}

// A RECTL is laid out as two points, lower left and then upper right, which lets one call map both
// corners to desktop coordinates.
RECTL desktopRect(HWND hwnd) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    WinMapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<PPOINTL>(&r), 2);
    return r;
}

// The colours in a window's pixels, and the rows that differ from its
// bottom-left corner's colour.
struct Ink {
    std::set<ULONG> colours;
    LONG rows = 0;
};
// The corner pixel serves as the background, so it must not be covered by text. The right and top
// edges are exclusive, as in other PM rectangles, and a row counts once however many of its pixels
// differ.
Ink inkOf(HWND hwnd) {
    RECTL r = desktopRect(hwnd);
    Ink ink;
    const ULONG back = PmtReadPixel(r.xLeft, r.yBottom);
    for (LONG y = r.yBottom; y < r.yTop; ++y) {
        bool inked = false;
        for (LONG x = r.xLeft; x < r.xRight; ++x) {
            ULONG p = PmtReadPixel(x, y);
            ink.colours.insert(p);
            inked = inked || p != back;
        }
        ink.rows += inked;
    }
    return ink;
}

// The shown drop-down list of a combo box: a desktop window it owns.
HWND droppedList(HWND combo) {
    // Stays 0 when the combo box has no visible list, which the caller has to check before
    // clicking into it.
    HWND found = 0;
    HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
    while (HWND h = WinGetNextWindow(e))
        if (WinQueryWindow(h, QW_OWNER) == combo && WinIsWindowVisible(h)) found = h;
    WinEndEnumWindows(e);
    return found;
}

// Unlike choose, it reports a missing text as -1 instead of failing the test.
LONG indexOf(USHORT id, const std::string &text) {
    std::vector<std::string> all = items(id);
    auto it = std::find(all.begin(), all.end(), text);
    return it == all.end() ? -1 : static_cast<LONG>(it - all.begin());
}

// A test adjusts fd and family, calls run() with steps that act on the open dialog, and reads the
// answers from fd afterwards. WinFontDlg returns when the dialog ends, so one of the steps has to
// close it with a command or a key.
class FontDialog : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        dialog = 0;
        told.clear();
        // This buffer is both input and output: it names the family the dialog starts on, and OK
        // writes the chosen family back into it. A name put here must fit 32 bytes with its
        // terminator.
        std::strcpy(family, "DejaVu Sans Mono");
        // Has to come before the assignments below. It gives the fields that are not set here a
        // known zero, which also keeps answers from looking filled in by chance.
        std::memset(&fd, 0, sizeof fd);
        fd.cbSize = sizeof fd;
        fd.pszTitle = const_cast<PSZ>("Lorquin Font");
        fd.pszPreview = const_cast<PSZ>("Lorquin");
        fd.pfnDlgProc = hidingProc;
        fd.pszFamilyname = family;
        fd.usFamilyBufLen = sizeof family;
        // Sizes are 16.16 fixed point, so 12 points is 0xC0000 and a half point adds 0x8000.
        fd.fxPointSize = 12 << 16;
        fd.fl = FNTS_CENTER | FNTS_RESETBUTTON | FNTS_FIXEDWIDTHONLY | FNTS_NOSYNTHESIZEDFONTS;
        fd.flStyle = FATTR_SEL_BOLD;
        fd.clrFore = CLR_BLACK;
        fd.clrBack = CLR_WHITE;
    }
    // The script must live until WinFontDlg returns, since its steps play while that call is
    // running. A nonzero result is expected after Cancel as well as OK; lReturn tells the two
    // apart.
    void run(std::vector<std::function<void()>> steps) {
        Script script(std::move(steps));
        ASSERT_NE(WinFontDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), 0u);
    }
    char family[32];
    FONTDLG fd;
};

// The record holds pointers, so its total of 168 bytes is checked only where a pointer takes four
// bytes. FATTRS has the same size on either width.
TEST_F(FontDialog, RecordHasTheToolkitSizeFieldsInOrder) {
    EXPECT_EQ(FNTS_CENTER | FNTS_RESETBUTTON | FNTS_FIXEDWIDTHONLY | FNTS_NOSYNTHESIZEDFONTS, 0x1421);
    EXPECT_EQ(sizeof(FATTRS), 56u);
    if (sizeof(void *) == 4) {
        EXPECT_EQ(sizeof(FONTDLG), 168u);
    }
}

// The names are copied out while the dialog is open, because the list box is gone once run()
// returns. The later search needs just the copy.
TEST_F(FontDialog, StartsOnTheRecordAndHidesThroughTheHook) {
    std::vector<std::string> names;
    run({[&] {
             ASSERT_NE(dialog, 0u);
             names = items(DID_NAME);
             EXPECT_EQ(selectedText(DID_NAME), "DejaVu Sans Mono");
             EXPECT_EQ(selectedText(DID_STYLE), "Bold");
             EXPECT_EQ(windowText(DID_SIZE), "12");
             EXPECT_EQ(windowText(DID_SAMPLE), "Lorquin");
             EXPECT_EQ(windowText(FID_TITLEBAR), "Lorquin Font");
             for (USHORT id : kHidden) EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(dialog, id))) << id;
             for (USHORT id : kShown) EXPECT_TRUE(WinIsWindowVisible(WinWindowFromID(dialog, id))) << id;
         },
         [&] { command(DID_CANCEL); }});
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans Mono"), names.end());
    // The fixture's flags include FNTS_FIXEDWIDTHONLY, so these proportional families must be
    // absent from the list.
    for (const char *proportional : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans"})
        EXPECT_EQ(std::find(names.begin(), names.end(), proportional), names.end()) << proportional;
}

TEST_F(FontDialog, FiltersFamiliesByPitch) {
    struct Case {
        ULONG fl;
        std::vector<std::string> offered, missing;
    } cases[] = {
        {0, {"DejaVu Sans", "DejaVu Sans Mono", "Courier"}, {}},
        {FNTS_PROPORTIONALONLY, {"DejaVu Sans", "Liberation Serif", "Helv"}, {"DejaVu Sans Mono", "Liberation Mono", "Courier"}},
    };
    for (const Case &c : cases) {
        // Replaces the fixture's flags altogether, including its fixed-width filter. With 0 both
        // pitches are offered; with FNTS_PROPORTIONALONLY the monospaced families drop out.
        fd.fl = c.fl;
        std::vector<std::string> names;
        run({[&] { names = items(DID_NAME); }, [&] { command(DID_CANCEL); }});
        for (const std::string &n : c.offered) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << c.fl << " " << n;
        for (const std::string &n : c.missing) EXPECT_EQ(std::find(names.begin(), names.end(), n), names.end()) << c.fl << " " << n;
    }
}

// The record asks for Bold in each case. Without synthesized fonts the family with one regular
// face offers Normal alone and starts there; with flags of 0 the same family offers four styles
// and starts on Bold. DejaVu Serif keeps its four styles under the strict flag because those faces
// exist.
TEST_F(FontDialog, OffersOnlyRealStylesWithoutSynthesizedFonts) {
    // A family with a regular face only, as the test machine has it.
    const std::string plain = "DejaVu Math TeX Gyre";
    const std::vector<std::string> all = {"Normal", "Italic", "Bold", "Bold Italic"};
    struct Case {
        ULONG fl;
        std::string family;
        std::vector<std::string> styles;
        std::string startStyle;
    } cases[] = {
        {FNTS_NOSYNTHESIZEDFONTS, plain, {"Normal"}, "Normal"},
        {0, plain, all, "Bold"},
        {FNTS_NOSYNTHESIZEDFONTS, "DejaVu Serif", all, "Bold"},
    };
    for (const Case &c : cases) {
        fd.fl = c.fl;
        // The previous case ended with OK, which writes its answers into the record and the family
        // buffer, so the starting style and family are set again for each case.
        fd.flStyle = FATTR_SEL_BOLD;
        std::strcpy(family, c.family.c_str());
        bool present = true;
        std::vector<std::string> styles;
        std::string start;
        run({[&] {
                 // If the family is not installed, another entry is selected. Noting that here
                 // lets the test report a missing font instead of a puzzling difference in the
                 // style list.
                 present = selectedText(DID_NAME) == c.family;
                 styles = items(DID_STYLE);
                 start = selectedText(DID_STYLE);
             },
             [&] { command(DID_OK); }});
        ASSERT_TRUE(present) << c.family << " is not installed (scripts/install-deps.sh installs it)";
        EXPECT_EQ(styles, c.styles) << c.family << " " << c.fl;
        EXPECT_EQ(start, c.startStyle) << c.family << " " << c.fl;
        EXPECT_EQ(fd.fAttrs.fsSelection, c.startStyle == "Bold" ? FATTR_SEL_BOLD : 0);
    }
}

TEST_F(FontDialog, PicksASizeFromTheDroppedListAndTakesATypedOne) {
    bool dropped = false, hidden = false;
    std::string picked;
    // Looks the control up at each call, because the dialog handle is still 0 when the lambda is
    // created and is set by the hook later.
    auto combo = [] { return WinWindowFromID(dialog, DID_SIZE); };
    run({[&] {
             RECTL r = desktopRect(combo());
             // Four pixels inside the right edge, at half height, lies on the drop-down button of
             // the combo box.
             click(r.xRight - 4, (r.yBottom + r.yTop) / 2);
         },
         [&] {
             dropped = WinSendMsg(combo(), CBM_ISLISTSHOWING, nullptr, nullptr) != nullptr;
             HWND list = droppedList(combo());
             ASSERT_NE(list, 0u);
             // Scrolls "9" to the top row of the list, so the click four pixels below the list's
             // upper edge hits it. Coordinates grow upwards, hence the subtraction from yTop.
             WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(indexOf(DID_SIZE, "9")), nullptr);
             RECTL l = desktopRect(list);
             click(l.xLeft + 10, l.yTop - 4);
         },
         [&] {
             hidden = !WinSendMsg(combo(), CBM_ISLISTSHOWING, nullptr, nullptr);
             picked = windowText(DID_SIZE);
             // The range 0 to 100 runs past the end of the text and so selects the whole of it;
             // the typed digits then replace the 9 instead of being added to it.
             WinSendMsg(combo(), EM_SETSEL, MPFROM2SHORT(0, 100), nullptr);
             PmtType("13");
         },
         [&] { press(VK_NEWLINE); }});
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(picked, "9");
    // Typing is heard key by key: after the 9 from the list, the first digit alone counts as size
    // 1, and the second makes it 13, or 0xd0000.
    EXPECT_EQ(told, (std::vector<std::string>{"size 9 0x90000", "size 1 0x10000", "size 13 0xd0000"}));
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_EQ(fd.fxPointSize, 13 << 16);
    // The nominal size is in tenths of a point, so 13 points is 130.
    EXPECT_EQ(fd.sNominalPointSize, 130);
}

TEST_F(FontDialog, OwnSizeListAndChangesTheProcedureHears) {
    // The double blank must not produce an empty entry, and the x, which is not a number, must be
    // left out. Three sizes remain.
    fd.pszPtSizeList = const_cast<PSZ>("6 13  30 x");
    std::vector<std::string> sizes;
    run({[&] {
             sizes = items(DID_SIZE);
             choose(DID_NAME, "Liberation Mono");
             choose(DID_STYLE, "Italic");
             choose(DID_SIZE, "30");
         },
         [&] { command(DID_CANCEL); }});
    EXPECT_EQ(sizes, (std::vector<std::string>{"6", "13", "30"}));
    // Each of the three choices is heard once. The style message starts from 0x20, so Bold was
    // still in force after the change of family.
    EXPECT_EQ(told, (std::vector<std::string>{"face Liberation Mono", "style 0x20 0x1 weight 5", "size 30 0x1e0000"}));
}

TEST_F(FontDialog, SampleShowsThePreviewInTheChosenFontAndColours) {
    // Without the hook, nothing records the dialog handle and nothing hides the emphasis controls.
    // The first step therefore searches the desktop for a window with a sample control, and the
    // underscore box stays there to be clicked.
    fd.pfnDlgProc = nullptr;
    fd.clrFore = CLR_BLUE;
    fd.clrBack = CLR_YELLOW;
    std::string startFont, chosenFont;
    Ink small, large;
    Script script({[&] {
                       HWND h = 0;
                       HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
                       while (HWND w = WinGetNextWindow(e))
                           if (WinWindowFromID(w, DID_SAMPLE)) h = w;
                       WinEndEnumWindows(e);
                       dialog = h;
                       startFont = presFont(DID_SAMPLE);
                       small = inkOf(WinWindowFromID(dialog, DID_SAMPLE));
                       choose(DID_NAME, "Liberation Mono");
                       choose(DID_STYLE, "Bold Italic");
                       choose(DID_SIZE, "24");
                       RECTL box = desktopRect(WinWindowFromID(dialog, DID_UNDERSCORE));
                       click(box.xLeft + 4, (box.yBottom + box.yTop) / 2);
                   },
                   [&] {
                       // Read in the step after the click, so the dialog can handle the click and
                       // repaint the sample in between.
                       chosenFont = presFont(DID_SAMPLE);
                       large = inkOf(WinWindowFromID(dialog, DID_SAMPLE));
                   },
                   [&] { command(DID_CANCEL); }});
    ASSERT_NE(WinFontDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), 0u);
    EXPECT_EQ(startFont, "12.DejaVu Sans Mono Bold");
    EXPECT_EQ(chosenFont, "24.Liberation Mono Bold Italic Underscore");
    const std::set<ULONG> blueOnYellow = {0x0000FF, 0xFFFF00};
    // Set equality demands exactly these two colours, so a blended shade at the edge of a letter
    // would fail as surely as a wrong colour.
    EXPECT_EQ(small.colours, blueOnYellow);
    EXPECT_EQ(large.colours, blueOnYellow);
    EXPECT_GT(small.rows, 5);
    // Going from 12 to 24 points must raise the inked rows by more than half: with 12 rows at
    // first, the large sample needs at least 19.
    EXPECT_GT(large.rows, small.rows * 3 / 2);
}

TEST_F(FontDialog, ButtonsFollowTheFlags) {
    struct Case {
        ULONG fl;
        std::vector<USHORT> buttons;  // left to right
    } cases[] = {
        {0, {DID_OK_BUTTON, DID_CANCEL_BUTTON}},
        {FNTS_RESETBUTTON, {DID_OK_BUTTON, DID_RESET_BUTTON, DID_CANCEL_BUTTON}},
        {FNTS_HELPBUTTON | FNTS_APPLYBUTTON, {DID_OK_BUTTON, DID_APPLY_BUTTON, DID_CANCEL_BUTTON, DID_HELP_BUTTON}},
        {FNTS_HELPBUTTON | FNTS_RESETBUTTON | FNTS_APPLYBUTTON,
         {DID_OK_BUTTON, DID_APPLY_BUTTON, DID_RESET_BUTTON, DID_CANCEL_BUTTON, DID_HELP_BUTTON}},
    };
    for (const Case &c : cases) {
        fd.fl = c.fl;
        std::vector<std::pair<LONG, USHORT>> found;
        run({[&] {
                 // A button that the flags did not ask for has no window and is skipped. The
                 // others are stored with their left edge first in the pair, so sorting the pairs
                 // gives the order from left to right.
                 for (USHORT id : {DID_OK_BUTTON, DID_APPLY_BUTTON, DID_RESET_BUTTON, DID_CANCEL_BUTTON, DID_HELP_BUTTON})
                     if (HWND b = WinWindowFromID(dialog, id)) found.emplace_back(rectOf(b).xLeft, id);
             },
             [&] { command(DID_CANCEL); }});
        std::sort(found.begin(), found.end());
        std::vector<USHORT> ids;
        for (auto &f : found) ids.push_back(f.second);
        EXPECT_EQ(ids, c.buttons) << hex(c.fl);
    }
}

TEST_F(FontDialog, ApplyFillsTheRecordAndKeepsTheDialogOpen) {
    fd.fl |= FNTS_APPLYBUTTON;
    std::string applied;
    bool stillOpen = false;
    run({[&] {
             choose(DID_NAME, "Liberation Mono");
             command(DID_APPLY_BUTTON);
         },
         [&] {
             // The record is read before Cancel is sent, which shows that Apply itself filled it.
             // The handle must still be a window at that point.
             applied = fd.fAttrs.szFacename;
             stillOpen = WinIsWindow(hab, dialog);
             command(DID_CANCEL);
         }});
    EXPECT_EQ(applied, "Liberation Mono");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
}

TEST_F(FontDialog, OkFillsAttributesThatMakeTheSameFont) {
    // A code page of 0 in the record comes back as 850, while 437 is kept. The second pass starts
    // from the record that the first one filled.
    for (USHORT codePage : {USHORT(0), USHORT(437)}) {
        fd.fAttrs.usCodePage = codePage;
        run({[&] {
                 choose(DID_NAME, "Liberation Mono");
                 choose(DID_SIZE, "14");
             },
             [&] { command(DID_OK); }});
        ASSERT_EQ(fd.lReturn, DID_OK);
        EXPECT_EQ(fd.fAttrs.usCodePage, codePage ? codePage : 850);
        EXPECT_EQ(fd.fAttrs.usRecordLength, sizeof(FATTRS));
        EXPECT_EQ(fd.fxPointSize, 14 << 16);
        EXPECT_EQ(fd.sNominalPointSize, 140);
        EXPECT_EQ(fd.usWeight, FWEIGHT_BOLD);
        EXPECT_EQ(fd.usWidth, FWIDTH_NORMAL);
        EXPECT_EQ(fd.flStyle, static_cast<ULONG>(FATTR_SEL_BOLD));
        // The font made from the answer is the one the sample showed.
        HPS hps = WinGetPS(HWND_DESKTOP);
        // Builds a logical font with id 1 from the returned attributes alone. FONT_MATCH is
        // required, because the metrics compared below would otherwise belong to some substitute.
        ASSERT_EQ(GpiCreateLogFont(hps, nullptr, 1, &fd.fAttrs), FONT_MATCH);
        GpiSetCharSet(hps, 1);
        FONTMETRICS m{};
        GpiQueryFontMetrics(hps, sizeof m, &m);
        // The default font goes back first, since a set id cannot be deleted while it is selected
        // in the presentation space.
        GpiSetCharSet(hps, LCID_DEFAULT);
        GpiDeleteSetId(hps, 1);
        WinReleasePS(hps);
        EXPECT_STREQ(m.szFamilyname, "Liberation Mono");
        // Rules out a field left at zero or filled for a much smaller size, which the comparisons
        // between the two sets of metrics would not show by themselves.
        EXPECT_GT(fd.fAttrs.lMaxBaselineExt, 12);
        EXPECT_EQ(m.lMaxBaselineExt, fd.fAttrs.lMaxBaselineExt);
        EXPECT_EQ(m.lAveCharWidth, fd.fAttrs.lAveCharWidth);
        EXPECT_EQ(m.lEmHeight, fd.lEmHeight);
        EXPECT_EQ(m.fsSelection & FATTR_SEL_BOLD, FATTR_SEL_BOLD);
    }
}

TEST_F(FontDialog, OkAnswersFaceEmphasisAndTypedSize) {
    run({[&] {
             choose(DID_NAME, "Liberation Mono");
             choose(DID_STYLE, "Bold Italic");
             // Puts the size straight into the entry field without a choice from the list, so OK
             // has to take it from the text.
             WinSetWindowText(WinWindowFromID(dialog, DID_SIZE), "14");
         },
         [&] { command(DID_OK); }});
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.fAttrs.szFacename, "Liberation Mono");
    EXPECT_EQ(fd.fAttrs.fsSelection, FATTR_SEL_BOLD | FATTR_SEL_ITALIC);
    EXPECT_EQ(fd.fxPointSize, 14 << 16);
    EXPECT_STREQ(family, "Liberation Mono");
}

TEST_F(FontDialog, SizeListAndResetAndCancel) {
    // The copy shares its pointers with fd, so the memcmp at the end covers the family pointer but
    // not the text behind it. That text is checked separately, and lReturn is the one field
    // expected to change.
    FONTDLG before = fd;
    run({[&] {
             EXPECT_EQ(items(DID_SIZE), (std::vector<std::string>{"8", "9", "10", "11", "12", "14", "16", "18", "20",
                                                                  "24", "28", "36", "48", "72"}));
             EXPECT_EQ(selectedText(DID_SIZE), "12");
             choose(DID_NAME, "Liberation Mono");
             choose(DID_SIZE, "18");
             EXPECT_EQ(windowText(DID_SIZE), "18");
             command(DID_RESET_BUTTON);
             EXPECT_EQ(selectedText(DID_NAME), "DejaVu Sans Mono");
             EXPECT_EQ(windowText(DID_SIZE), "12");
             EXPECT_EQ(selectedText(DID_STYLE), "Bold");
         },
         [&] { command(DID_CANCEL); }});
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
    before.lReturn = DID_CANCEL;
    EXPECT_EQ(std::memcmp(&before, &fd, sizeof fd), 0);
    EXPECT_STREQ(family, "DejaVu Sans Mono");
}

TEST_F(FontDialog, AWrongTypedSizeKeepsTheDialogOpen) {
    bool stillOpen = false;
    run({[&] {
             // OK with a text that is not a number must leave the dialog open, which the next step
             // observes. That step then enters 9.5, which is accepted as 9 << 16 plus 0x8000, or
             // 0x98000.
             WinSetWindowText(WinWindowFromID(dialog, DID_SIZE), "big");
             command(DID_OK);
         },
         [&] {
             stillOpen = WinIsWindow(hab, dialog);
             WinSetWindowText(WinWindowFromID(dialog, DID_SIZE), "9.5");
             command(DID_OK);
         }});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_EQ(fd.fxPointSize, (9 << 16) + 0x8000);
}

TEST_F(FontDialog, RefusesAShortRecord) {
    // Calls WinFontDlg directly, because run() insists on a nonzero result. No script is needed,
    // as the refusal comes back as 0 with the reason in lSRC.
    fd.cbSize = 100;
    EXPECT_EQ(WinFontDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), 0u);
    EXPECT_EQ(fd.lSRC, FNTS_ERR_INVALID_PARM);
}

}  // namespace
