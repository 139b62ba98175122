// The standard font dialog driven headless: the families it offers, its
// starting values, a hook that hides controls, and its answers.
#include <cstring>
#include <string>
#include <vector>

#include "platform/frames/desktop_fixture.h"
#include "platform/stddlg/list_items.h"

using namespace pmtest;

namespace {

constexpr USHORT kHidden[] = {DID_DISPLAY_FILTER, DID_PRINTER_FILTER, DID_OUTLINE,
                              DID_UNDERSCORE, DID_STRIKEOUT, DID_EMPHASIS_GROUPBOX};
constexpr USHORT kShown[] = {DID_NAME, DID_STYLE, DID_SIZE, DID_SAMPLE, DID_OK, DID_CANCEL, DID_RESET_BUTTON};

HWND dialog = 0;

MRESULT EXPENTRY hidingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        dialog = hwnd;
        for (USHORT id : kHidden) WinShowWindow(WinWindowFromID(hwnd, id), FALSE);
    }
    return WinDefFontDlgProc(hwnd, msg, mp1, mp2);
}

std::vector<std::string> items(USHORT id) { return listItems(WinWindowFromID(dialog, id)); }

std::string selectedText(USHORT id) {
    LONG i = LONGFROMMR(WinSendMsg(WinWindowFromID(dialog, id), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
    return i < 0 ? "" : items(id)[static_cast<size_t>(i)];
}

std::string windowText(USHORT id) {
    char buf[256] = "";
    WinQueryWindowText(WinWindowFromID(dialog, id), sizeof buf, buf);
    return buf;
}

void choose(USHORT list, const std::string &text) {
    std::vector<std::string> all = items(list);
    auto it = std::find(all.begin(), all.end(), text);
    ASSERT_NE(it, all.end()) << text << " not in " << ::testing::PrintToString(all);
    WinSendMsg(WinWindowFromID(dialog, list), LM_SELECTITEM, MPFROMSHORT(it - all.begin()), MPFROMSHORT(TRUE));
}

void command(USHORT id) { WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE)); }

class FontDialog : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        dialog = 0;
        std::strcpy(family, "DejaVu Sans Mono");
        std::memset(&fd, 0, sizeof fd);
        fd.cbSize = sizeof fd;
        fd.pszTitle = const_cast<PSZ>("Lorquin Font");
        fd.pszPreview = const_cast<PSZ>("Lorquin");
        fd.pfnDlgProc = hidingProc;
        fd.pszFamilyname = family;
        fd.usFamilyBufLen = sizeof family;
        fd.fxPointSize = 12 << 16;
        fd.fl = FNTS_CENTER | FNTS_RESETBUTTON | FNTS_FIXEDWIDTHONLY | FNTS_NOSYNTHESIZEDFONTS;
        fd.flStyle = FATTR_SEL_BOLD;
        fd.clrFore = CLR_BLACK;
        fd.clrBack = CLR_WHITE;
    }
    void run(std::vector<std::function<void()>> steps) {
        Script script(std::move(steps));
        ASSERT_NE(WinFontDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), 0u);
    }
    char family[32];
    FONTDLG fd;
};

TEST_F(FontDialog, RecordHasTheToolkitSizeFieldsInOrder) {
    EXPECT_EQ(FNTS_CENTER | FNTS_RESETBUTTON | FNTS_FIXEDWIDTHONLY | FNTS_NOSYNTHESIZEDFONTS, 0x1421);
    EXPECT_EQ(sizeof(FATTRS), 56u);
    if (sizeof(void *) == 4) {
        EXPECT_EQ(sizeof(FONTDLG), 168u);
    }
}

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
    for (const char *proportional : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans"})
        EXPECT_EQ(std::find(names.begin(), names.end(), proportional), names.end()) << proportional;
}

TEST_F(FontDialog, OffersProportionalFamiliesWithoutTheFlag) {
    fd.fl &= ~FNTS_FIXEDWIDTHONLY;
    std::vector<std::string> names;
    run({[&] { names = items(DID_NAME); }, [&] { command(DID_CANCEL); }});
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans Mono"), names.end());
}

TEST_F(FontDialog, OkAnswersFaceEmphasisAndTypedSize) {
    run({[&] {
             choose(DID_NAME, "Liberation Mono");
             choose(DID_STYLE, "Bold Italic");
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
    FONTDLG before = fd;
    run({[&] {
             EXPECT_EQ(items(320), (std::vector<std::string>{"8", "9", "10", "11", "12", "14", "18", "24"}));
             EXPECT_EQ(selectedText(320), "12");
             choose(DID_NAME, "Liberation Mono");
             choose(320, "18");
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
    fd.cbSize = 100;
    EXPECT_EQ(WinFontDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), 0u);
    EXPECT_EQ(fd.lSRC, FNTS_ERR_INVALID_PARM);
}

}  // namespace
