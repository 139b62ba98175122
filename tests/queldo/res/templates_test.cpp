// The program's dialog and menu templates as registered: every one found,
// ids unique, and the frames, styles and orders that are easiest to mistype.
#define INCL_WIN
#include <gtest/gtest.h>

#include <os2.h>
#include <os2res.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "res/dialog_resources.h"
#include "res/resource_ids.h"

namespace {

// The tests of registration and of control ids walk this list, so a dialog left out of it escapes
// both. Frames and Styles keep tables of their own, and a new dialog needs a row there as well.
constexpr USHORT kDialogIds[] = {DLG_MAIN,          DLG_SAVE_QUESTION,    DLG_DATE_TIME,        DLG_MULTIPLE_SAVE,
                                 DLG_SAVE_PROGRESS, DLG_PRODUCT_INFO,     DLG_MASK,             DLG_PREFERENCES,
                                 DLG_PAGE_GENERAL,  DLG_PAGE_SELECTION,   DLG_PAGE_IMPORT,      DLG_PAGE_UNARCHIVER,
                                 DLG_PAGE_REPORT,   DLG_PAGE_REPORT_FORMAT, DLG_PAGE_FIND};
constexpr USHORT kMenuIds[] = {MENU_TEXT_FIELDS, MENU_WINDOW};

// The fixture holds no state of its own. The tests read the registered templates as data through
// its static helpers, and no window is created.
class Templates : public ::testing::Test {
protected:
    // Runs once, ahead of the first test. The lookups below go through PmrFindResource and find
    // only what has been registered by then.
    static void SetUpTestSuite() { ASSERT_TRUE(registerDialogResources()); }

    // The result refers to the registered template itself, not to a copy, so callers may keep
    // references and spans into it for the length of a test.
    static const os2res::DialogTemplate &dialog(ULONG id) {
        const RESOURCEDEF *r = PmrFindResource(NULLHANDLE, RT_DIALOG, id);
        EXPECT_NE(r, nullptr) << "dialog " << id;
        return *static_cast<const os2res::DialogTemplate *>(r->pData);
    }
    // Takes the first control with that id in template order. ControlIdsAreUniqueWithinEachDialog
    // is what makes the answer unambiguous, since a second control with the same id would never be
    // reached.
    static const os2res::Control &control(ULONG dialogId, ULONG id) {
        for (const os2res::Control &c : dialog(dialogId).controls)
            if (c.id == id) return c;
        // The failure is recorded without ending the test, because a function that returns a value
        // cannot use the ASSERT macros. The caller goes on with an empty control.
        ADD_FAILURE() << "no control " << id << " in dialog " << dialogId;
        // Static because the function returns a reference, and a plain local would be gone by the
        // time the caller reads it.
        static const os2res::Control none{};
        return none;
    }
};

TEST_F(Templates, EveryDialogAndMenuIsRegisteredUnderItsId) {
    for (USHORT id : kDialogIds) {
        const RESOURCEDEF *r = PmrFindResource(NULLHANDLE, RT_DIALOG, id);
        // An ASSERT, since the next line reads through the pointer.
        ASSERT_NE(r, nullptr) << "dialog " << id;
        // A template carries an id besides the one it is registered under, and the two are written
        // separately. This catches a template filed under another's number.
        EXPECT_EQ(static_cast<const os2res::DialogTemplate *>(r->pData)->id, id);
    }
    for (USHORT id : kMenuIds) {
        const RESOURCEDEF *r = PmrFindResource(NULLHANDLE, RT_MENU, id);
        ASSERT_NE(r, nullptr) << "menu " << id;
        EXPECT_EQ(static_cast<const os2res::MenuTemplate *>(r->pData)->id, id);
    }
}

TEST_F(Templates, ControlIdsAreUniqueWithinEachDialog) {
    for (USHORT id : kDialogIds) {
        // A fresh set for each dialog: ids may repeat between dialogs, as 100 does on several of
        // the pages and 2313 on the report format and find pages. Only a repeat within one dialog
        // makes control() ambiguous.
        std::set<ULONG> seen;
        for (const os2res::Control &c : dialog(id).controls)
            EXPECT_TRUE(seen.insert(c.id).second) << "control " << c.id << " twice in dialog " << id;
    }
}

// Walks the menu depth first, adding to what the caller passes in. The flag can only go from true
// to false, so the caller must start it as true, and a single enabled separator anywhere in the
// tree leaves it false.
void collectMenuIds(std::span<const os2res::MenuItem> items, std::vector<SHORT> &ids, bool &separatorsDisabled) {
    for (const os2res::MenuItem &item : items) {
        // Separators give no id to the list, so several of them may share one without counting as
        // duplicates.
        if (item.style & MIS_SEPARATOR)
            separatorsDisabled = separatorsDisabled && (item.attribute & MIA_DISABLED);
        else
            ids.push_back(item.id);
        // An item without a submenu has an empty span here, which ends the recursion.
        collectMenuIds(item.submenu, ids, separatorsDisabled);
    }
}

TEST_F(Templates, MenuIdsAreUniqueAndSeparatorsDisabled) {
    for (USHORT id : kMenuIds) {
        const auto *menu = static_cast<const os2res::MenuTemplate *>(PmrFindResource(NULLHANDLE, RT_MENU, id)->pData);
        std::vector<SHORT> ids;
        bool separatorsDisabled = true;
        collectMenuIds(menu->items, ids, separatorsDisabled);
        // The set drops repeats, so ids 1, 2, 2 give a set of 2 against a list of 3 and fail.
        // Submenus count together with their parent menu, while the two menus may share ids.
        EXPECT_EQ(std::set<SHORT>(ids.begin(), ids.end()).size(), ids.size()) << "menu " << id;
        EXPECT_TRUE(separatorsDisabled) << "menu " << id;
    }
}

TEST_F(Templates, Frames) {
    // The expected values are complete: position, size, style and frame flags are compared for
    // equality, so an extra bit fails just as a missing one does. Styles, by contrast, compares
    // under a mask.
    struct Case {
        USHORT id;
        const char *title;
        LONG x, y, cx, cy;
        ULONG style, frameFlags;
    } const cases[] = {
        {DLG_MAIN, "", 0, 0, 379, 197, WS_CLIPSIBLINGS | WS_SAVEBITS,
         FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_TASKLIST},
        {DLG_SAVE_QUESTION, "Save...", 100, 100, 180, 56, FS_DLGBORDER | WS_VISIBLE,
         FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON},
        {DLG_DATE_TIME, "", 384, 135, 179, 62, FS_DLGBORDER, FCF_TITLEBAR},
        {DLG_MULTIPLE_SAVE, "Multiple file save", 100, 50, 263, 166, FS_DLGBORDER | WS_VISIBLE,
         FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON},
        {DLG_SAVE_PROGRESS, "Saving attribute:", 10, 40, 310, 30, WS_VISIBLE, FCF_TITLEBAR | FCF_SIZEBORDER},
        {DLG_PRODUCT_INFO, "Product Information", 0, 0, 0, 0,
         FS_DLGBORDER | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_SAVEBITS, FCF_TITLEBAR | FCF_CLOSEBUTTON},
        {DLG_MASK, "Mask selection", 100, 100, 121, 142, FS_DLGBORDER | FS_NOMOVEWITHOWNER,
         FCF_TITLEBAR | FCF_SYSMENU | FCF_CLOSEBUTTON},
        {DLG_PREFERENCES, "Lorquin: preferences", 0, 0, 274, 216, FS_DLGBORDER | FS_NOMOVEWITHOWNER,
         FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON},
        {DLG_PAGE_GENERAL, "", 0, 0, 243, 176, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS, 0},
        {DLG_PAGE_SELECTION, "", 0, 0, 208, 176, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS, 0},
        {DLG_PAGE_IMPORT, "", 0, 0, 243, 176, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS, 0},
        {DLG_PAGE_UNARCHIVER, "", 0, 0, 243, 176, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS, 0},
        {DLG_PAGE_REPORT, "", 0, 0, 244, 176, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS, 0},
        {DLG_PAGE_REPORT_FORMAT, "", 0, 0, 244, 176, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS, 0},
        {DLG_PAGE_FIND, "", 0, 0, 244, 176, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS, 0},
    };
    for (const Case &c : cases) {
        const os2res::DialogTemplate &d = dialog(c.id);
        // Adds the dialog id to the failures below, which would otherwise not tell which row they
        // come from.
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(d.title, c.title);
        // Comparing the four numbers as one vector shows them all in a single failure. The outer
        // parentheses are needed, as the preprocessor would otherwise split the macro's arguments
        // at the commas inside the braces.
        EXPECT_EQ((std::vector<LONG>{d.x, d.y, d.cx, d.cy}), (std::vector<LONG>{c.x, c.y, c.cx, c.cy}));
        EXPECT_EQ(d.style, c.style);
        EXPECT_EQ(d.frameFlags, c.frameFlags);
        EXPECT_EQ(d.codePage, 850);
    }
}

TEST_F(Templates, MainDialogOrderIsTheTabOrder) {
    // Not simply ascending: 109 comes after 111 and before 112. The whole list is compared, so
    // adding, removing or moving a control of the main dialog means changing it here too.
    const std::vector<ULONG> expected{101, 102, 103, 104, 105, 106, 107, 108, 110, 111, 109, 112, 113, 114, 115, 116,
                                      117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132};
    std::vector<ULONG> order;
    for (const os2res::Control &c : dialog(DLG_MAIN).controls) order.push_back(c.id);
    EXPECT_EQ(order, expected);
}

TEST_F(Templates, ClassesOfTheMainDialog) {
    // A "#" with a number names a window class by number instead of by a registered name. Control
    // 106, for one, is "#7" and has list box styles in the Styles test.
    const std::pair<ULONG, const char *> cases[] = {
        {101, "ZELmenuStatic"}, {102, "ZELmenuLbox"},   {106, "#7"},          {107, "3DGroupBox"},
        {108, "#3"},            {114, "ZELHelpStatusBar"}, {118, "#6"},       {120, "ZELmenuMLE"},
        {121, "ZELHelpButton"}, {131, "ZELHelpButton"}, {132, "StatusBar"},
    };
    for (auto [id, cls] : cases) EXPECT_STREQ(control(DLG_MAIN, id).className, cls) << id;
}

TEST_F(Templates, Styles) {
    // The low 16 bits hold the styles particular to the control's class, while the WS_ bits lie
    // above them. A mask with kLow therefore checks the class styles in full.
    constexpr ULONG kLow = 0xFFFF;
    struct Case {
        USHORT dialog, control;
        // A bit in the mask but not in `expected` must be clear, and a bit outside the mask is not
        // checked. Control 116 of the main dialog expects 0x2480 under WS_VISIBLE | kLow, so it
        // must be hidden, while 114 has the same low bits and must be visible. A bit in `expected`
        // has to be in the mask too, or the row can never pass.
        ULONG mask, expected;
    } const cases[] = {
        {DLG_MAIN, 101, WS_VISIBLE | WS_GROUP | kLow, SS_TEXT | DT_VCENTER | DT_MNEMONIC},
        {DLG_MAIN, 102, WS_VISIBLE | WS_GROUP | WS_TABSTOP | kLow, WS_GROUP | LS_NOADJUSTPOS},
        {DLG_MAIN, 106, WS_VISIBLE | WS_GROUP | WS_TABSTOP | kLow, WS_TABSTOP | LS_EXTENDEDSEL | LS_NOADJUSTPOS},
        {DLG_MAIN, 107, WS_VISIBLE | kLow, WS_VISIBLE | 0x0400},
        {DLG_MAIN, 108, WS_GROUP | WS_TABSTOP | kLow, WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX},
        {DLG_MAIN, 109, WS_GROUP | WS_TABSTOP | kLow, BS_AUTOCHECKBOX},
        {DLG_MAIN, 114, WS_VISIBLE | kLow, WS_VISIBLE | 0x2480},
        {DLG_MAIN, 116, WS_VISIBLE | kLow, 0x2480},
        {DLG_MAIN, 117, WS_VISIBLE | kLow, WS_VISIBLE | SS_TEXT | DT_RIGHT | DT_VCENTER | DT_MNEMONIC},
        {DLG_MAIN, 118, WS_GROUP | WS_TABSTOP | kLow, WS_GROUP | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL},
        {DLG_MAIN, 130, WS_TABSTOP | kLow, MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL | MLS_IGNORETAB},
        {DLG_MAIN, 121, WS_VISIBLE | kLow, WS_VISIBLE | BS_BITMAP | BS_AUTOSIZE | BS_NOPOINTERFOCUS},
        {DLG_MAIN, 122, WS_VISIBLE, 0},
        {DLG_MAIN, 132, WS_VISIBLE | kLow, WS_VISIBLE | 0x0401},
        {DLG_SAVE_QUESTION, 202, kLow, SS_SYSICON},
        {DLG_SAVE_QUESTION, 204, WS_GROUP | WS_TABSTOP | kLow, WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT},
        {DLG_DATE_TIME, 301, WS_GROUP | kLow, WS_GROUP | SS_TEXT | DT_VCENTER | DT_MNEMONIC},
        {DLG_DATE_TIME, 302, WS_TABSTOP | kLow,
         WS_TABSTOP | SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTRIGHT | SPBS_PADWITHZEROS},
        {DLG_DATE_TIME, 304, WS_TABSTOP, 0},
        {DLG_DATE_TIME, 307, WS_GROUP, WS_GROUP},
        {DLG_DATE_TIME, 308, WS_TABSTOP, WS_TABSTOP},
        {DLG_DATE_TIME, 313, BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_DISABLED,
         BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_DISABLED},
        {DLG_MULTIPLE_SAVE, 409, WS_GROUP | WS_TABSTOP, 0},
        {DLG_MULTIPLE_SAVE, 414, WS_VISIBLE | WS_GROUP, WS_GROUP},
        {DLG_MULTIPLE_SAVE, 420, BS_DEFAULT | WS_GROUP | WS_TABSTOP, BS_DEFAULT | WS_GROUP | WS_TABSTOP},
        {DLG_MULTIPLE_SAVE, 422, BS_HELP | WS_TABSTOP, 0},
        {DLG_SAVE_PROGRESS, 501, kLow, SS_TEXT | DT_LEFT | DT_TOP},
        {DLG_PRODUCT_INFO, 601, kLow, SS_BITMAP},
        {DLG_MASK, 611, kLow, CBS_SIMPLE},
        {DLG_MASK, 612, WS_DISABLED | BS_DEFAULT, WS_DISABLED},
        {DLG_MASK, 614, WS_DISABLED | BS_DEFAULT, WS_DISABLED | BS_DEFAULT},
        {DLG_PREFERENCES, 2001, 0xFFFFFFFF, 0x80008D44},
        {DLG_PAGE_GENERAL, 100, WS_GROUP | WS_TABSTOP, WS_TABSTOP},
        {DLG_PAGE_GENERAL, 2016, WS_TABSTOP | kLow, SPBS_READONLY | SPBS_JUSTLEFT | SPBS_MASTER},
        {DLG_PAGE_IMPORT, 100, WS_GROUP | WS_TABSTOP, WS_GROUP | WS_TABSTOP},
        {DLG_PAGE_IMPORT, 2204, WS_GROUP | WS_TABSTOP | kLow, WS_GROUP | BS_AUTORADIOBUTTON},
        {DLG_PAGE_IMPORT, 2208, WS_GROUP | WS_TABSTOP, WS_GROUP | WS_TABSTOP},
        {DLG_PAGE_IMPORT, 2213, kLow, SS_TEXT | DT_RIGHT | DT_BOTTOM},
        {DLG_PAGE_UNARCHIVER, 100, WS_GROUP, WS_GROUP},
        {DLG_PAGE_UNARCHIVER, 2303, WS_GROUP | WS_TABSTOP | kLow, WS_GROUP | WS_TABSTOP | LS_NOADJUSTPOS},
        {DLG_PAGE_UNARCHIVER, 2304, WS_DISABLED, WS_DISABLED},
        {DLG_PAGE_REPORT, 100, WS_GROUP, WS_GROUP},
        {DLG_PAGE_REPORT, 2504, WS_GROUP | WS_TABSTOP, 0},
        {DLG_PAGE_REPORT_FORMAT, 2313, WS_GROUP | WS_TABSTOP, WS_GROUP | WS_TABSTOP},
        {DLG_PAGE_FIND, 2314, WS_GROUP | WS_TABSTOP, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(control(c.dialog, c.control).style & c.mask, c.expected) << c.dialog << "/" << c.control;
}

TEST_F(Templates, EntryFieldLimits) {
    // The limit is not part of the style. It sits in the control data, the block of bytes handed
    // to the entry field when it is created.
    struct Case {
        USHORT dialog, control, limit;
    } const cases[] = {{DLG_PAGE_IMPORT, 2214, 255},     {DLG_PAGE_IMPORT, 2314, 255},
                       {DLG_PAGE_UNARCHIVER, 2311, 31},  {DLG_PAGE_UNARCHIVER, 2312, 255},
                       {DLG_PAGE_REPORT_FORMAT, 2606, 255}, {DLG_PAGE_FIND, 2313, 255}};
    for (const Case &c : cases) {
        std::span<const uint8_t> data = control(c.dialog, c.control).ctlData;
        // The size must match exactly before the copy below, which reads sizeof ef bytes whatever
        // the span holds. A mismatch ends the whole test, so later rows go unchecked.
        ASSERT_EQ(data.size(), sizeof(ENTRYFDATA)) << c.control;
        ENTRYFDATA ef;
        // Copied rather than cast, since a span of bytes promises no alignment for the structure.
        std::memcpy(&ef, data.data(), sizeof ef);
        // The structure states its own size in its first field, which has to agree with the block
        // that carries it.
        EXPECT_EQ(ef.cb, sizeof ef);
        EXPECT_EQ(ef.cchEditLimit, c.limit) << c.dialog << "/" << c.control;
    }
}

TEST_F(Templates, FontsAndTexts) {
    // Index 0 makes the order count: the font has to be the first presentation parameter. Its text
    // is the point size, a dot and the face name.
    EXPECT_STREQ(dialog(DLG_DATE_TIME).presParams[0].text, "9.WarpSans");
    EXPECT_STREQ(dialog(DLG_PAGE_FIND).presParams[0].text, "9.WarpSans");
    EXPECT_STREQ(control(DLG_PREFERENCES, ID_NOTEBOOK).presParams[0].text, "9.WarpSans");
    const os2res::Control &version = control(DLG_PRODUCT_INFO, ID_VERSION);
    // Makes sure that the font is the only parameter, and that there is one to read at index 0 in
    // the lines below.
    ASSERT_EQ(version.presParams.size(), 1u);
    EXPECT_EQ(version.presParams[0].id, static_cast<ULONG>(PP_FONTNAMESIZE));
    EXPECT_STREQ(version.presParams[0].text, "18.Tms Rmn");
    // For a static control that shows an icon or a bitmap, the text is "#" and a number instead of
    // words to display. Styles checks that 202 is SS_SYSICON and 601 SS_BITMAP, so text and style
    // have to change together.
    EXPECT_STREQ(control(DLG_SAVE_QUESTION, 202).text, "#14");
    EXPECT_STREQ(control(DLG_PRODUCT_INFO, 601).text, "#600");
    EXPECT_STREQ(control(DLG_MAIN, 128).text, "#107");
    // The tilde is part of the stored text and marks the letter after it, here the p, as the
    // mnemonic.
    EXPECT_STREQ(control(DLG_PAGE_UNARCHIVER, 2304).text, "<< U~pdate");
    EXPECT_STREQ(control(DLG_PAGE_IMPORT, 2214).text, "DESCRIPT.ION");
}

}  // namespace
