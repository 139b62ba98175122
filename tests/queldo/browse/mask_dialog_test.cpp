// The mask selection dialog in whole runs: the buttons following the typed
// mask, storing and deleting masks and what reaches the profile, and the
// selection a mask makes in the file list.
#include "browse/mask_dialog.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "queldo/browse/main_lists.h"
#include "shell/heap.h"

using namespace queldotest;

namespace {

// Runs the program through a list of User steps that act on the dialog and copy what they see into
// local variables, which are checked once the run has ended. Results of clicks and typing are read
// in a later step than the one that makes them, while a sent message has been handled when the
// call returns. What the program wrote at its end is then read back from the profile. In a mask
// list each mask ends in a null and an empty string ends the whole: three masks of five characters
// take 3 * 6 + 1 = 19 bytes.
const std::string kDefaultMasks("*.ARJ\0*.RAR\0*.ZIP\0", 19);

HWND maskDialog() { return topLevelWindow(DLG_MASK); }

HWND maskCombo() { return WinWindowFromID(maskDialog(), ID_MASK_COMBO); }

// Posted rather than sent, so that the step returns at once instead of waiting for the command's
// handler, and the following steps can work in the open dialog.
void openMaskDialog() { WinPostMsg(mainWindow(), WM_COMMAND, MPFROMSHORT(CMD_MASK), 0); }

// Empties the entry field and types text into it.
void typeMask(const char *text) {
    // Without this the keys would add to the text an earlier step left. The focus goes to the
    // combo box's edit child because typed keys reach the window that has the focus.
    WinSetDlgItemText(maskDialog(), ID_MASK_COMBO, "");
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(maskCombo(), CBID_EDIT));
    PmtType(text);
}

void clickButton(USHORT id) { click(centreOf(WinWindowFromID(maskDialog(), id))); }

void closeProgram() { press(VK_F4, true); }

std::vector<std::string> storedMasks() { return itemsOfList(maskCombo()); }

// The index of the first selected item in the combo box's list, or LIT_NONE. It can differ from
// the mask in the entry field.
SHORT pickedMask() { return SHORT1FROMMR(WinSendMsg(maskCombo(), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0)); }

std::string typedMask() {
    char text[64] = "";
    WinQueryDlgItemText(maskDialog(), ID_MASK_COMBO, sizeof text, text);
    return text;
}

struct Buttons {
    bool store, remove, ok;
    bool operator==(const Buttons &) const = default;
};

Buttons buttons() {
    auto on = [](USHORT id) { return WinIsWindowEnabled(WinWindowFromID(maskDialog(), id)) != FALSE; };
    return {on(ID_MASK_STORE), on(ID_MASK_DELETE), on(ID_MASK_OK)};
}

std::string titleFont() {
    char font[64] = "";
    ULONG found = 0;
    // QPF_NOINHERIT leaves out the owners' fonts, so the result is empty unless the title bar has
    // a font of its own.
    WinQueryPresParam(WinWindowFromID(maskDialog(), FID_TITLEBAR), PP_FONTNAMESIZE, 0, &found, sizeof font, font,
                      QPF_NOINHERIT);
    return font;
}

class MaskDialog : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        writeProfile({{"gen", "nologo", "1"}});
    }
    void TearDown() override {
        // Allocation failures stay switched on until told otherwise, so they are lifted here even
        // when a test ends early, and before the base class cleans up.
        queldoFailAllocationsFrom(0);
        ProgramRun::TearDown();
    }
    // A binary value of the profile after the run.
    std::string storedData(const char *app, const char *key) {
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kProfile);
        char data[256];
        // Holds the buffer's size on the way in and the value's length on the way out. Building
        // the string from that length keeps the nulls inside a mask list or a POINTL, which a
        // plain C string would cut off.
        ULONG cb = sizeof data;
        std::string value = PrfQueryProfileData(hini, app, key, data, &cb) ? std::string(data, cb) : "(missing)";
        PrfCloseProfile(hini);
        WinTerminate(hab);
        return value;
    }
};

struct TypedCase {
    const char *typed;
    Buttons enabled;
};

// Case does not count when the typed mask is compared: "*.zip" finds the stored "*.ZIP", so it can
// be deleted but not stored again. An empty field disables all three buttons.
TEST_F(MaskDialog, TheButtonsFollowTheTypedMask) {
    const TypedCase cases[] = {
        {"*.zip", {false, true, true}},  // stored as "*.ZIP"
        {"*.txt", {true, false, true}},
        {"", {false, false, false}},
    };
    std::vector<Buttons> seen;
    std::string font;
    std::vector<std::string> afterForcedStore;
    std::vector<User::Step> steps{openMaskDialog, [&] { font = titleFont(); }};
    for (const TypedCase &c : cases) {
        // The step runs long after this turn of the loop, but c refers to an element of cases,
        // which lives until the test ends.
        steps.push_back([&] { typeMask(c.typed); });
        steps.push_back([&] { seen.push_back(buttons()); });
    }
    steps.push_back([] { typeMask("*.Rar"); });
    // The command is sent straight to the dialog, past the disabled button, to show that the
    // handler itself refuses a duplicate: "*.Rar" does not join "*.RAR".
    steps.push_back([&] {
        WinSendMsg(maskDialog(), WM_COMMAND, MPFROMSHORT(ID_MASK_STORE), 0);
        afterForcedStore = storedMasks();
    });
    steps.push_back([] { press(VK_ESC); });
    steps.push_back(closeProgram);
    User user(steps);
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\"}), 0);
    EXPECT_EQ(font, "9.WarpSans");
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].typed);
        EXPECT_EQ(seen[i], cases[i].enabled);
    }
    EXPECT_EQ(afterForcedStore, (std::vector<std::string>{"*.ARJ", "*.RAR", "*.ZIP"}));
    // SetUp wrote no mask list, so this also shows that the run writes the default list out when
    // nothing was changed.
    EXPECT_EQ(storedData("mask", "ext"), kDefaultMasks);
}

struct Ending {
    const char *name;
    std::function<void()> end;
};

// Storing takes effect at once, so Cancel, Esc and the close button all keep the new mask. "*.Log"
// lands at index 1, between "*.ARJ" and "*.RAR", is picked there, and can from then on only be
// deleted or used.
TEST_F(MaskDialog, AStoredMaskTakesItsSortedPlaceAndStaysHoweverTheDialogEnds) {
    const Ending endings[] = {
        {"Cancel", [] { clickButton(ID_MASK_CANCEL); }},
        {"Esc", [] { press(VK_ESC); }},
        {"close button", [] { clickCloseButton(maskDialog()); }},
    };
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        // The round before left "*.Log" and a dialog position in the profile; with them the next
        // round would not start from the default list.
        DosDelete(kProfile);
        writeProfile({{"gen", "nologo", "1"}});
        std::vector<std::string> masks;
        SHORT picked = LIT_NONE;
        Buttons after{};
        User user({openMaskDialog, [] { typeMask("*.Log"); }, [] { clickButton(ID_MASK_STORE); },
                   [&] {
                       masks = storedMasks();
                       picked = pickedMask();
                       after = buttons();
                       // SWP_MOVE alone makes the call ignore the zero size and the HWND_TOP. The
                       // new place must turn up in the profile as the raw bytes of a POINTL.
                       WinSetWindowPos(maskDialog(), HWND_TOP, 40, 50, 0, 0, SWP_MOVE);
                   },
                   ending.end, closeProgram});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\"}), 0);
        EXPECT_EQ(masks, (std::vector<std::string>{"*.ARJ", "*.Log", "*.RAR", "*.ZIP"}));
        EXPECT_EQ(picked, 1);
        EXPECT_EQ(after, (Buttons{false, true, true}));
        // Four masks of five characters: 4 * 6 + 1 = 25 bytes, the same number that is stored
        // under "len".
        EXPECT_EQ(storedData("mask", "ext"), std::string("*.ARJ\0*.Log\0*.RAR\0*.ZIP\0", 25));
        EXPECT_EQ(stored("mask", "len"), "25");
        const POINTL moved{40, 50};
        EXPECT_EQ(storedData("pos", "mask"), std::string(reinterpret_cast<const char *>(&moved), sizeof moved));
    }
}

TEST_F(MaskDialog, DeleteRemovesTheTypedMaskNotThePickedOne) {
    // The starting values differ from the expected ones, so a step that never ran cannot pass for
    // a right result.
    SHORT pickedBefore = LIT_NONE;
    std::vector<std::string> masks;
    std::string typed = "(unread)";
    Buttons after{true, true, true};
    User user({openMaskDialog, [] { WinSendMsg(maskCombo(), LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE)); },
               [] { typeMask("*.zip"); },
               [&] {
                   // Read before the click to prove that typing "*.zip" left "*.RAR" picked. Only
                   // then does the loss of "*.ZIP" show that the typed text decides what is
                   // deleted.
                   pickedBefore = pickedMask();
                   clickButton(ID_MASK_DELETE);
               },
               [&] {
                   masks = storedMasks();
                   typed = typedMask();
                   after = buttons();
                   clickButton(ID_MASK_CANCEL);
               },
               closeProgram});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\"}), 0);
    EXPECT_EQ(pickedBefore, 1);  // "*.RAR"
    EXPECT_EQ(masks, (std::vector<std::string>{"*.ARJ", "*.RAR"}));
    EXPECT_EQ(typed, "");
    EXPECT_EQ(after, (Buttons{false, false, false}));
    EXPECT_EQ(storedData("mask", "ext"), std::string("*.ARJ\0*.RAR\0", 13));
}

struct ChosenMask {
    const char *start, *mask;
    std::vector<SHORT> selected;
    const char *title, *name;
};

// The new selection replaces the one the run starts with: "*.txt" drops b.log and takes items 1
// and 3, whatever their case. The item "." is not matched even by "*", but it becomes the
// selection when no file matches, and the title then shows the mask in place of a file name.
TEST_F(MaskDialog, OkSelectsTheFilesTheMaskMatches) {
    writeFile("sub/a.txt");
    writeFile("sub/b.log");
    writeFile("sub/c.TXT");
    writeFile("a.log");
    writeFile("b.log");
    // sub: ".", "a.txt", "b.log", "c.TXT"; the root: "a.log", "b.log", "my.ini", without ".".
    const ChosenMask cases[] = {
        {"D:\\sub\\b.log", "*.txt", {1, 3}, "D:\\sub\\a.txt & *.txt", "a.txt"},
        {"D:\\sub\\b.log", "*", {1, 2, 3}, "D:\\sub\\a.txt & *", "a.txt"},
        {"D:\\sub\\b.log", "*.xyz", {0}, "D:\\sub\\*.xyz", "."},
        {"D:\\b.log", "*.log", {0, 1}, "D:\\a.log & *.log", "a.log"},
    };
    for (const ChosenMask &c : cases) {
        SCOPED_TRACE(c.mask);
        std::vector<SHORT> selected, array;
        std::string title, name;
        User user({openMaskDialog, [&] { typeMask(c.mask); }, [] { clickButton(ID_MASK_OK); },
                   [&] {
                       // The list box and the program's own array each hold the selection, so both
                       // are read and must agree.
                       selected = selectedOf(ID_FILE_LIST);
                       array = selectionArray();
                       title = titleOf(mainWindow());
                       name = appDataOf(mainWindow())->shown.curPath.name;
                   },
                   closeProgram});
        EXPECT_EQ(run({"-pD:\\my.ini", c.start}), 0);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(array, c.selected);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(name, c.name);
    }
}

struct UnendedList {
    // In bytes. The block holds "*.B", "*.A" and "*.C" at four bytes each, so 8 ends after "*.A"
    // and 6 ends within it; the part of a mask is dropped. The dialog lists the rest sorted.
    ULONG maskListLen;
    std::vector<std::string> masks;
};

TEST_F(MaskDialog, AListWithoutItsEmptyStringIsReadOnlyToItsLength) {
    // Three masks and no empty string; the length covers two of them, then
    // one and a part.
    const char block[] = {'*', '.', 'B', '\0', '*', '.', 'A', '\0', '*', '.', 'C', '\0'};
    const UnendedList cases[] = {{8, {"*.A", "*.B"}}, {6, {"*.B"}}};
    for (const UnendedList &c : cases) {
        SCOPED_TRACE(c.maskListLen);
        std::vector<std::string> masks;
        User user({[&] {
                       MaskSettings &settings = appDataOf(mainWindow())->settings.masks;
                       // Taken from the program's own heap, because the block replaces one that is
                       // released with queldoFree and belongs to the settings from here on.
                       PCHAR unended = static_cast<PCHAR>(queldoAlloc(sizeof block));
                       std::memcpy(unended, block, sizeof block);
                       queldoFree(settings.maskList);
                       settings.maskList = unended;
                       settings.maskListLen = c.maskListLen;
                       openMaskDialog();
                   },
                   [&] { masks = storedMasks(); }, [] { typeMask("*.D"); }, [] { clickButton(ID_MASK_STORE); },
                   [] { clickButton(ID_MASK_CANCEL); }, closeProgram});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\"}), 0);
        EXPECT_EQ(masks, c.masks);
        std::string rebuilt;
        for (const std::string &mask : c.masks) rebuilt += mask + '\0';
        // Five bytes: the three characters, the null written out and the literal's own null, which
        // is the empty string that ends the list. With length 6 the whole is 4 + 5 = 9 bytes.
        rebuilt += std::string("*.D\0", 5);
        EXPECT_EQ(storedData("mask", "ext"), rebuilt);
    }
}

// Storing a mask changes only the dialog's list; the settings get a new block when the dialog
// closes. If that allocation fails, "*.new" is lost and the old list goes on to the profile.
TEST_F(MaskDialog, AFailedAllocationKeepsTheOldList) {
    PCHAR before = nullptr, after = nullptr;
    std::string kept;
    User user({openMaskDialog, [] { typeMask("*.new"); }, [] { clickButton(ID_MASK_STORE); },
               [&] {
                   before = appDataOf(mainWindow())->settings.masks.maskList;
                   // Switched on only now, so that opening the dialog and storing the mask still
                   // get their memory, and lifted in the next step, after the click has been
                   // handled.
                   queldoFailAllocationsFrom(1);
                   clickButton(ID_MASK_CANCEL);
               },
               [&] {
                   queldoFailAllocationsFrom(0);
                   const MaskSettings &masks = appDataOf(mainWindow())->settings.masks;
                   after = masks.maskList;
                   kept = std::string(masks.maskList, masks.maskListLen);
               },
               closeProgram});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\"}), 0);
    EXPECT_EQ(user.messages(),
              std::vector<std::string>{
                  "Allocation for mask selection data failed! The mask selection list has not been updated."});
    // The same pointer shows that the block was not replaced, and the next check that it was not
    // changed in place.
    EXPECT_EQ(after, before);
    EXPECT_EQ(kept, kDefaultMasks);
    EXPECT_EQ(storedData("mask", "ext"), kDefaultMasks);
}

// Built on ProgramRun itself, since the picture needs a profile of its own with one more entry.
class MaskDialogPicture : public ProgramRun {};

TEST_F(MaskDialogPicture, ATypedMaskReadyToStore) {
    writeFile("sub/a.txt");
    writeFile("sub/b.zip");
    writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
    User user({[] {
                   WinSetWindowPos(mainWindow(), 0, 10, 30, 620, 440, SWP_MOVE | SWP_SIZE);
                   // Set before the dialog opens, which takes its place from here; with the
                   // window's fixed place and size this keeps the picture the same from run to
                   // run.
                   appDataOf(mainWindow())->settings.masks.ptlMask = POINTL{360, 10};
               },
               openMaskDialog, [] { typeMask("*.txt"); }, [] { queldotest::keepScreenshot("mask-dialog.png"); },
               [] { WinSendMsg(maskDialog(), WM_CLOSE, 0, 0); }, closeProgram});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub"}), 0);
}

}  // namespace
