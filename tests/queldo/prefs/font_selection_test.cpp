// Font strings read into the font dialog's starting values and built back
// from its answer, and the dialog itself in a whole run: confirmed from the
// general page and cancelled from the main window's Font command.
#include "prefs/font_selection.h"

#include "queldo/browse/main_lists.h"

using namespace queldotest;

namespace {

// The number before the dot becomes the size. Style words found after it, in front of the family
// or behind it, become flags and drop out of the name, so "12.Boldface" keeps only "face". A
// family holds 31 characters, which is why the long name ends in "tha", and 70000 wraps to 4464.
TEST(FontString, IsReadIntoFamilyEmphasisAndSize) {
    const struct {
        const char *font, *family;
        ULONG style;
        USHORT points;
    } cases[] = {
        {"5.System VIO", "System VIO", 0, 5},
        {"12.Courier Bold", "Courier", FATTR_SEL_BOLD, 12},
        {"10.Helv", "Helv", 0, 10},
        {"14.Courier Bold Italic", "Courier", FATTR_SEL_BOLD | FATTR_SEL_ITALIC, 14},
        {"12.Boldface", "face", FATTR_SEL_BOLD, 12},  // words are prefixes, in their exact case
        {"12.bold", "bold", 0, 12},
        {"12", "", 0, 12},  // no dot: digits only
        {"8.Underscore Strikeout Outline Mono", "Mono",
         FATTR_SEL_UNDERSCORE | FATTR_SEL_STRIKEOUT | FATTR_SEL_OUTLINE, 8},
        {"9.An extremely long face name that goes on", "An extremely long face name tha", 0, 9},
        {"70000.Courier", "Courier", 0, 70000 & 0xFFFF},  // the size is 16 bits
        {".Courier", "Courier", 0, 0},
    };
    for (const auto &c : cases) {
        const FontChoice choice = parseFontString(c.font);
        EXPECT_STREQ(choice.family, c.family) << c.font;
        EXPECT_EQ(choice.style, c.style) << c.font;
        EXPECT_EQ(choice.points, c.points) << c.font;
    }
}

// The size comes in as fixed point with the points in the upper 16 bits, so 14 * 65536 is written
// as "14". Flags joined by OR carry no order; the words come out with Bold before Italic, and
// Outline before Underscore before Strikeout.
TEST(FontString, IsBuiltFromTheDialogsAnswer) {
    CHAR font[kTextSize];
    buildFontString(font, "Courier", FATTR_SEL_ITALIC | FATTR_SEL_BOLD, 14 * 65536);
    EXPECT_STREQ(font, "14.Courier Bold Italic");
    buildFontString(font, "System VIO", FATTR_SEL_STRIKEOUT | FATTR_SEL_UNDERSCORE | FATTR_SEL_OUTLINE, 5 * 65536);
    EXPECT_STREQ(font, "5.System VIO Outline Underscore Strikeout");
    // The prefix "10." and 300 letters make 303 characters; the text must stop one short of the
    // buffer to leave room for the terminating null.
    buildFontString(font, std::string(300, 'x').c_str(), 0, 10 * 65536);
    EXPECT_EQ(std::string(font).size(), kTextSize - 1);  // cut to a setting's room
}

class FontDialog : public ProgramRun {
protected:
    SIZEL desktopSize() const override { return {1024, 768}; }
};

// The font dialog that is open now: the family it shows, whether the
// hidden controls are hidden; then answered.
struct SeenDialog {
    std::string family;
    bool filtersHidden = false;
    HWND owner = NULLHANDLE;
};

// Must run as a user step while the dialog is up. Without a dialog the assertion leaves only this
// function, so `seen` keeps its initial values and the caller's checks on them fail too.
void answerFontDialog(SeenDialog &seen, USHORT answer) {
    HWND dialog = topLevelWindow(DID_FONT_DIALOG);
    ASSERT_NE(dialog, NULLHANDLE);
    char family[64] = "";
    WinQueryDlgItemText(dialog, DID_NAME, sizeof family, family);
    seen.family = family;
    // Starts as true and is cleared by the first control found visible. A control the dialog lacks
    // altogether counts as hidden.
    seen.filtersHidden = true;
    for (USHORT id : {DID_DISPLAY_FILTER, DID_PRINTER_FILTER, DID_OUTLINE, DID_UNDERSCORE, DID_STRIKEOUT,
                      DID_EMPHASIS_GROUPBOX})
        if (HWND control = WinWindowFromID(dialog, id); control && WinIsWindowVisible(control))
            seen.filtersHidden = false;
    seen.owner = WinQueryWindow(dialog, QW_OWNER);
    // The source and the TRUE flag make the command look like a push button clicked with the
    // mouse.
    WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(answer), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
}

TEST_F(FontDialog, ConfirmedOnTheGeneralPageItIsShownThereAndStoredAtTheClose) {
    writeProfile({{"gen", "nologo", "1"}, {"gen", "font", "10.Courier"}});
    SeenDialog seen;
    std::string shownOnPage;
    HWND page = NULLHANDLE;
    User user({[] { command(CMD_GENERAL_PREFERENCES); },
               [&] {
                   page = appDataOf(mainWindow())->prefs.pages[0];
                   // Posted, so this step ends before the command is handled and the next step
                   // finds the font dialog open to answer it.
                   WinPostMsg(page, WM_COMMAND, MPFROMSHORT(ID_CHOOSE_FONT), 0);
               },
               [&] { answerFontDialog(seen, DID_OK); },
               [&] {
                   char text[300] = "";
                   WinQueryDlgItemText(page, ID_FONT_NAME, sizeof text, text);
                   shownOnPage = text;
                   WinSendMsg(topLevelWindow(DLG_PREFERENCES), WM_CLOSE, 0, 0);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
    EXPECT_EQ(seen.family, "Courier");
    EXPECT_TRUE(seen.filtersHidden);
    EXPECT_EQ(seen.owner, page);
    // rfind with position 0 matches only at the start of the text, so this checks that the size is
    // still 10 points.
    EXPECT_EQ(shownOnPage.rfind("10.", 0), 0u) << shownOnPage;
    EXPECT_EQ(stored("gen", "font"), shownOnPage);
}

TEST_F(FontDialog, CancelledFromTheMainWindowItChangesNothing) {
    writeProfile({{"gen", "nologo", "1"}, {"gen", "font", "12.Courier Bold"}});
    SeenDialog seen;
    // Set in the first step and compared after the run, when only the handle's value still
    // matters.
    HWND main = NULLHANDLE;
    User user({[&] {
                   main = mainWindow();
                   WinPostMsg(main, WM_COMMAND, MPFROMSHORT(CMD_FONT), 0);
               },
               [&] { answerFontDialog(seen, DID_CANCEL); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini"}), 0);
    EXPECT_TRUE(user.messages().empty());
    EXPECT_EQ(seen.owner, main);
    EXPECT_EQ(stored("gen", "font"), "12.Courier Bold");
}

}  // namespace
