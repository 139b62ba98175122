// The three text attributes: values to display text and back as pure
// functions over a work buffer, then loads and saves through the fields of
// a real dialog 100 on files of drive D:, compared byte for byte with the
// stored xattrs.
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

#include "attrs/extended_attrs.h"
#include "attrs/file_status.h"
#include "attrs/imported_text.h"
#include "attrs/multiple_save.h"
#include "browse/path_services.h"
#include "controls/enhanced_classes.h"
#include "queldo/shell/shell_fixture.h"
#include "res/dialog_resources.h"
#include "res/resource_ids.h"
#include "shell/heap.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Words go low byte first, as in the stored values: 0xFFFD is appended as FD FF. Bits above the
// sixteenth are dropped, so a size passed here has to stay below 65,536.
void appendWord(Bytes &out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Type word, length word, then the characters with no NUL after them: "abc" gives the 7 bytes FD
// FF 03 00 61 62 63. The same bytes serve as a whole value and as an item of multi().
Bytes ascii(const std::string &text) {
    Bytes out;
    appendWord(out, EAT_ASCII);
    appendWord(out, static_cast<unsigned>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Empty data is allowed and leaves a value of 4 bytes, the smallest item multi() can be given with
// a type and a length.
Bytes typed(unsigned type, const Bytes &data) {
    Bytes out;
    appendWord(out, type);
    appendWord(out, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// An EAT_MVMT value of the given items (each with its own type word);
// count overrides the number of entries the header claims.
Bytes multi(const std::vector<Bytes> &items, int count = -1) {
    // The header takes 6 bytes (type, a zero word, count), so the first item starts at index 6. A
    // count of 3 with one item lets a test claim entries that are not there; the default of -1
    // stands for the true number.
    Bytes out;
    appendWord(out, EAT_MVMT);
    appendWord(out, 0);
    appendWord(out, count < 0 ? static_cast<unsigned>(items.size()) : static_cast<unsigned>(count));
    for (const Bytes &item : items) out.insert(out.end(), item.begin(), item.end());
    return out;
}

// The type stands once in the header, which makes that 8 bytes long, and each entry has just a
// length and its data. {"a", "b"} takes 8 + 3 + 3 = 14 bytes.
Bytes multiSameType(unsigned type, const std::vector<std::string> &entries) {
    Bytes out;
    appendWord(out, EAT_MVST);
    appendWord(out, 0);
    appendWord(out, static_cast<unsigned>(entries.size()));
    appendWord(out, type);
    for (const std::string &e : entries) {
        appendWord(out, static_cast<unsigned>(e.size()));
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

// This is the shape the writers are expected to store for key phrases and comments, also when
// there is a single line. Its size is 6 bytes plus 4 and the length of each entry: {"a", ""} takes
// 6 + 5 + 4 = 15.
Bytes multiText(const std::vector<std::string> &entries) {
    std::vector<Bytes> items;
    for (const std::string &e : entries) items.push_back(ascii(e));
    return multi(items);
}

// Flattening reads a buffer of exactly the value's size and writes one of
// exactly the text's room, so that the address sanitizer sees any step past
// either.
struct Flattened {
    // Built from a pointer and a count, so a NUL inside the text is kept and can be compared.
    std::string text;
    BOOL plain;
};

Flattened flatten(const Bytes &value) {
    std::vector<BYTE> data(value);
    std::vector<CHAR> text(kEaWorkBufferSize);
    // 2 is neither TRUE nor FALSE, so the comparisons in the table fail if flattenEAValue leaves
    // the flag unset.
    BOOL plain = 2;
    ULONG n = flattenEAValue(data.data(), static_cast<ULONG>(data.size()), text.data(), &plain);
    EXPECT_LE(n, kEaWorkBufferSize);
    return {std::string(text.data(), n), plain};
}

TEST(FlattenEAValue, StoredValuesBecomeLines) {
    // Each entry ends with a line end, the last one too, so {"a", ""} differs from {"a"}. FALSE in
    // the last column means that the text does not stand for the stored bytes in full, even where
    // no placeholder shows: "ascii with bytes after it" yields a clean "a" but has lost the "b".
    // An entry after a nested value still has to appear, so the reader must find the end of the
    // nested one.
    const struct {
        const char *what;
        Bytes value;
        std::string text;
        BOOL plain;
    } cases[] = {
        {"nothing stored", {}, "", TRUE},
        {"ascii", ascii("abc"), "abc\r\n", TRUE},
        {"empty ascii", ascii(""), "\r\n", TRUE},
        {"one character", ascii("x"), "x\r\n", TRUE},
        {"two entries", multiText({"one", "two"}), "one\r\ntwo\r\n", TRUE},
        {"empty last entry", multiText({"a", ""}), "a\r\n\r\n", TRUE},
        {"no entries", multi({}), "", TRUE},
        {"binary entry", multi({ascii("a"), typed(EAT_BINARY, {1, 2, 3}), ascii("b")}), "a\r\n[...]\r\nb\r\n", FALSE},
        {"binary value", typed(EAT_BINARY, {1, 2}), "[...]\r\n", FALSE},
        {"empty icon value", typed(EAT_ICON, {}), "[...]\r\n", FALSE},
        {"same-type text", multiSameType(EAT_ASCII, {"a", "b"}), "a\r\nb\r\n", TRUE},
        {"same-type binary", multiSameType(EAT_BINARY, {"x", "y"}), "[...]\r\n[...]\r\n", FALSE},
        {"one byte", {0xFD}, "[...]\r\n", FALSE},
        {"two bytes", {0xFD, 0xFF}, "[...]\r\n", FALSE},
        {"three bytes", {0xFD, 0xFF, 0x05}, "[...]\r\n", FALSE},
        {"ascii longer than its data", {0xFD, 0xFF, 0x09, 0x00, 'a', 'b'}, "[...]\r\n", FALSE},
        {"ascii with bytes after it", {0xFD, 0xFF, 0x01, 0x00, 'a', 'b'}, "a\r\n", FALSE},
        {"header cut short", {0xDF, 0xFF, 0x00, 0x00}, "[...]\r\n", FALSE},
        {"count beyond the entries", multi({ascii("one")}, 3), "one\r\n", FALSE},
        {"entry longer than the data",
         [] {
             // Without its last byte the second entry claims 3 characters and has 2. The entry
             // before it is still shown.
             Bytes v = multi({ascii("one"), ascii("two")});
             v.resize(v.size() - 1);
             return v;
         }(),
         "one\r\n[...]\r\n", FALSE},
        {"entry header cut short",
         [] {
             // The header claims two entries, but of the second there is a single byte, too few
             // even for its type word.
             Bytes v = multi({ascii("one")}, 2);
             v.push_back(0xFD);
             return v;
         }(),
         "one\r\n[...]\r\n", FALSE},
        {"nested multi-value", multi({ascii("a"), multiText({"x", "y"}), ascii("b")}), "a\r\n[...]\r\nb\r\n", FALSE},
        {"nested same-type value", multi({multiSameType(EAT_ASCII, {"x"}), ascii("b")}), "[...]\r\nb\r\n", FALSE},
        {"nested value beyond the data", multi({ascii("a"), multi({ascii("x")}, 5)}), "a\r\n[...]\r\n", FALSE},
        // A field would split these at the line end or end them at the NUL.
        {"a line end inside an entry", multiText({"a\rb", "c"}), "a\rb\r\nc\r\n", FALSE},
        {"a new line inside a value", ascii("a\nb"), "a\nb\r\n", FALSE},
        {"a NUL inside an entry", multiText({std::string("a\0b", 3)}), std::string("a\0b\r\n", 5), FALSE},
    };
    for (const auto &c : cases) {
        Flattened f = flatten(c.value);
        EXPECT_EQ(f.text, c.text) << c.what;
        EXPECT_EQ(f.plain, c.plain) << c.what;
    }
}

TEST(FlattenEAValue, DeepNestingEndsAtAPlaceholder) {
    Bytes value = multiText({"end"});
    // Each round wraps the value in another 6-byte header, and a nested value has no length word
    // of its own to skip it by. However deep it goes, the whole nest is to come out as one
    // placeholder line.
    for (int depth = 0; depth < 40; ++depth) value = multi({value});
    value = multi({ascii("a"), value});
    EXPECT_EQ(flatten(value).text, "a\r\n[...]\r\n");
}

// Thousands of empty binary entries expand 4 bytes into a 7-byte line each:
// the text stops at a whole line, closed by a placeholder line, inside the
// buffer.
TEST(FlattenEAValue, ExpansionBeyondTheBufferIsCutAtALine) {
    // 16,000 entries of 4 bytes make about 64,000 bytes of value, which is a possible size, but
    // 112,000 bytes of text.
    std::vector<Bytes> items(16000, typed(EAT_BINARY, {}));
    items.insert(items.begin(), ascii("first"));
    Flattened f = flatten(multi(items));
    // Rules out a text that stops far too early, and makes sure that the substr() below has 14
    // characters to take.
    ASSERT_GT(f.text.size(), 60000u);
    EXPECT_EQ(f.text.rfind("first\r\n[...]\r\n", 0), 0u);
    // "first" and "[...]" are both 5 characters, so with the line end each line takes 7 bytes. A
    // length that is a multiple of 7 therefore means that no line was cut.
    EXPECT_EQ((f.text.size() - 7) % 7, 0u);
    EXPECT_EQ(f.text.substr(f.text.size() - 14), "[...]\r\n[...]\r\n");
    EXPECT_FALSE(f.plain);

    // A text entry that no longer fits is left out whole.
    std::vector<Bytes> mixed(9300, typed(EAT_BINARY, {}));
    mixed.push_back(ascii(std::string(2000, 't')));
    f = flatten(multi(mixed));
    // The 9,300 binary entries fill 65,100 bytes. The text entry would need 2,002 more; in its
    // place comes the one closing placeholder, which makes 9,301 lines. The sum depends on the
    // buffer size: with room for 67,102 bytes the entry would fit and this test would need more
    // entries.
    EXPECT_EQ(f.text.size(), 9301u * 7);
    EXPECT_EQ(f.text.find('t'), std::string::npos);
}

// The text is 2 bytes longer than the characters stored, for its line end, so the buffer must have
// room for 65,002 bytes here.
TEST(FlattenEAValue, LargestTextValueComesOutWhole) {
    const std::string text(65000, 'q');
    Flattened f = flatten(ascii(text));
    EXPECT_EQ(f.text, text + "\r\n");
    EXPECT_TRUE(f.plain);
}

// The value of entries as the writers build it from text.
struct Built {
    APIRET rc;
    Bytes value;
};

// Text and value share one buffer, as in the writers: the text lies at kEaTextOffset, the value is
// built at valueOffset. The length goes in as that of the text and comes back as that of the
// value, so after a failure it must not be used to read a value.
Built build(const std::string &text, ULONG valueOffset = feaValueOffset(9)) {
    std::vector<BYTE> buffer(kEaWorkBufferSize);
    std::memcpy(buffer.data() + kEaTextOffset, text.data(), text.size());
    ULONG length = static_cast<ULONG>(text.size());
    APIRET rc = buildMultiValue(buffer.data(), valueOffset, &length);
    if (rc != NO_ERROR || text.empty()) return {rc, {}};
    return {rc, Bytes(buffer.begin() + valueOffset, buffer.begin() + valueOffset + length)};
}

TEST(BuildMultiValue, LinesBecomeEntries) {
    // Line ends separate entries here, so n of them give n + 1 entries, and "a\r\n" ends in an
    // empty one. This matches the fields, which show a value without its last line end: {"a", ""}
    // is flattened to "a\r\n\r\n", shown as "a\r\n" and built back into the same two entries.
    const struct {
        const char *text;
        std::vector<std::string> entries;
    } cases[] = {
        {"one", {"one"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"one\r\ntwo", {"one", "two"}},
    };
    for (const auto &c : cases) {
        Built b = build(c.text);
        EXPECT_EQ(b.rc, NO_ERROR) << c.text;
        EXPECT_EQ(b.value, multiText(c.entries)) << c.text;
    }
    EXPECT_EQ(build("").value, Bytes{});
}

// Almost only line breaks: every two bytes of text become a 4-byte entry.
TEST(BuildMultiValue, ValueTooLargeForTheBufferIsRefused) {
    std::string text;
    while (text.size() + 2 <= kEaTextLimit) text += "\r\n";
    // The limit is 32,767 bytes, so the loop stops at 32,766, which is 16,383 line ends. With the
    // "x" there are 16,384 entries, and 6 + 16,384 × 4 + 1 = 65,543 bytes are more than the 65,535
    // a value may have.
    text += "x";
    EXPECT_EQ(build(text).rc, ERROR_EAS_DIDNT_FIT);
}

// A value that fits but is built over the text it comes from.
TEST(BuildMultiValue, ValueOvertakingItsTextStaysWhole) {
    std::string text;
    // The text takes 32,602 bytes and the value 6 + 16,301 × 4 + 2 = 65,212, just below the
    // largest size. As the value grows 4 bytes for every 2 bytes of text, it runs into text not
    // yet read unless the builder provides for that. The "ab" at the end shows whether the last of
    // the text survived.
    for (int i = 0; i < 16300; ++i) text += "\r\n";
    text += "ab";
    Built b = build(text);
    ASSERT_EQ(b.rc, NO_ERROR);
    std::vector<std::string> entries(16300);
    entries.push_back("ab");
    EXPECT_EQ(b.value, multiText(entries));
}

TEST(EaErrorText, WordsForTheUsualFailures) {
    EXPECT_EQ(eaErrorText(ERROR_EAS_DIDNT_FIT), "too large for this file system");
    EXPECT_EQ(eaErrorText(ERROR_EAS_NOT_SUPPORTED), "the file system keeps no extended attributes");
    EXPECT_EQ(eaErrorText(ERROR_ACCESS_DENIED), "access denied");
    EXPECT_EQ(eaErrorText(ERROR_WRITE_PROTECT), "the drive is write-protected");
    // A code without words of its own is shown by its number, so no failure ends in an empty
    // message.
    EXPECT_EQ(eaErrorText(4711), "error 4711");
}

// Dialog 100 with the program's classes; its procedure only keeps the
// record and tracks the subject field.
MRESULT EXPENTRY fieldsProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        // WM_INITDLG brings the last argument of WinLoadDlg, here the fixture's record. It is kept
        // in the window so that the EN_CHANGE branch below can find it.
        WinSetWindowPtr(hwnd, QWL_USER, PVOIDFROMMP(mp2));
        return 0;
    }
    // EN_CHANGE comes for text set by the program as well as for typed keys. That is why type()
    // can count as an edit of the subject, and why a load has to leave the count at 0 itself.
    if (msg == WM_CONTROL && SHORT1FROMMP(mp1) == ID_SUBJECT && SHORT2FROMMP(mp1) == EN_CHANGE) {
        trackSubjectChange(hwnd, static_cast<AppData *>(WinQueryWindowPtr(hwnd, QWL_USER)));
        return 0;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// A test stores raw xattrs with store(), loads them into the dialog with loadFileEAs, edits
// through type() or appendKeys(), saves with the writers and compares the bytes through stored().
// The dialog and the record stay the same for the whole test, so what one load leaves behind meets
// the next one.
class Fields : public queldotest::Shell {
protected:
    // The order matters: the shell has to run before anything can be registered with it, and the
    // dialog template and the control classes must be known before WinLoadDlg creates the
    // controls.
    void SetUp() override {
        queldotest::Shell::SetUp();
        ASSERT_TRUE(registerDialogResources());
        ASSERT_TRUE(registerEnhancedClasses(hab));
        dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, fieldsProc, NULLHANDLE, DLG_MAIN, &app);
        ASSERT_NE(dlg, 0u);
        app.isHPFS = isHpfsDrive('D');
        choose("file.txt");
    }
    void TearDown() override {
        // Comes first, so that closing the dialog and the shell does not run with the failing
        // allocations that a test has switched on. TearDown also runs after a failed assertion,
        // even one in SetUp, hence the check of dlg below.
        queldoFailAllocationsFrom(0);
        if (dlg) WinDestroyWindow(dlg);
        queldotest::Shell::TearDown();
    }

    // An existing file is left alone, so its attributes survive being chosen again. This sets the
    // name and loads nothing; the fields keep showing the file before until loadFileEAs is called.
    void choose(const std::string &name) {
        if (!std::filesystem::exists(host(name))) writeFile(name, "content");
        std::strcpy(app.shown.curPath.name, name.c_str());
    }
    void store(const std::string &name, const Bytes &value, const std::string &file = "file.txt") {
        // The attribute names start with a dot themselves, so ".COMMENTS" is stored as
        // "user..COMMENTS". Flags of 0 create the attribute or replace the one there, which lets a
        // loop store one value after another.
        ASSERT_EQ(setxattr(host(file).c_str(), ("user." + name).c_str(), value.data(), value.size(), 0), 0);
    }
    Bytes stored(const std::string &name, const std::string &file = "file.txt") { return xattr(file, "user." + name); }

    std::string subject() {
        std::vector<char> text(kSubjectRoom);
        WinQueryDlgItemText(dlg, ID_SUBJECT, static_cast<LONG>(text.size()), text.data());
        return text.data();
    }
    std::string mle(ULONG id) {
        std::string text(70000, '\0');
        // The length is asked for in the export format, where a line break counts as two bytes;
        // the plain text length could leave the export short. From 0 to -1 means the whole text.
        ULONG length = LONGFROMMR(WinSendDlgItemMsg(dlg, id, MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(-1)));
        WinSendDlgItemMsg(dlg, id, MLM_SETIMPORTEXPORT, MPFROMP(text.data()), MPFROMLONG(text.size()));
        IPT at = 0;
        ULONG room = length;
        // MLM_EXPORT moves the position and the room it is given, hence the two variables. The
        // string is then cut to the number of bytes exported.
        text.resize(LONGFROMMR(WinSendDlgItemMsg(dlg, id, MLM_EXPORT, MPFROMP(&at), MPFROMP(&room))));
        return text;
    }
    bool changed(ULONG id) { return LONGFROMMR(WinSendDlgItemMsg(dlg, id, MLM_QUERYCHANGED, 0, 0)) != 0; }
    std::string status() {
        char text[256] = "";
        WinQueryDlgItemText(dlg, ID_STATUS_BAR, sizeof text, text);
        return text;
    }
    // What the user types replaces the whole field.
    void type(ULONG id, const std::string &text) {
        if (id == ID_SUBJECT) {
            WinSetDlgItemText(dlg, ID_SUBJECT, text.c_str());
            return;
        }
        // setMleText leaves the field counting as unchanged, so the change flag has to be set
        // after it. Otherwise a placeholder replaced this way could not be told from a typed edit
        // by that flag.
        setMleText(dlg, id, text.c_str(), static_cast<ULONG>(text.size()));
        WinSendDlgItemMsg(dlg, id, MLM_SETCHANGED, MPFROMLONG(TRUE), 0);
    }
    // Keys typed at the end of the field, as the user types them.
    void appendKeys(ULONG id, const char *text) {
        HWND field = WinWindowFromID(dlg, id);
        // Keys go to the window with the focus, so the focus change is worked off before the first
        // key. Ctrl+End moves to the end of the text, and Ctrl is released before typing so that
        // the letters do not arrive as shortcuts.
        WinSetFocus(HWND_DESKTOP, field);
        PmtRunUntilIdle();
        PmtKey(VK_CTRL, TRUE);
        PmtKey(VK_END, TRUE);
        PmtKey(VK_END, FALSE);
        PmtKey(VK_CTRL, FALSE);
        PmtType(text);
        PmtRunUntilIdle();
    }
    APIRET writeAll() {
        // The three writers use the same work buffer in turn, so nothing in it may be needed once
        // a writer has returned. All three run even if one fails, and the result is the last
        // failure, or NO_ERROR if there was none.
        std::vector<BYTE> work(kEaWorkBufferSize);
        APIRET rc = writeKeyphrasesEA(dlg, app.shown.curPath.name, work.data());
        if (APIRET more = writeCommentsEA(dlg, app.shown.curPath.name, work.data())) rc = more;
        if (APIRET more = writeSubjectEA(dlg, app.shown.curPath.name, work.data())) rc = more;
        return rc;
    }

    HWND dlg = NULLHANDLE;
};

TEST_F(Fields, LoadShowsTheStoredValues) {
    store(".SUBJECT", ascii("abc"));
    store(".KEYPHRASES", multiText({"one", "two"}));
    store(".COMMENTS", multiText({"a", ""}));
    WinSetDlgItemText(dlg, ID_STATUS_BAR, "an old notice");

    // The result is the size of the stored values, not of the text: 7 bytes for the subject and 15
    // for the comments. The key phrases are left out of it.
    EXPECT_EQ(loadFileEAs(dlg, &app), LONG(7 + multiText({"a", ""}).size()));
    EXPECT_EQ(subject(), "abc");
    EXPECT_EQ(mle(ID_KEYPHRASES), "one\r\ntwo");
    // Flattening gives "a\r\n\r\n" and the field drops the last line end. What is left still tells
    // {"a", ""} from {"a"}.
    EXPECT_EQ(mle(ID_COMMENT), "a\r\n");
    EXPECT_FALSE(changed(ID_KEYPHRASES));
    EXPECT_FALSE(changed(ID_COMMENT));
    EXPECT_EQ(app.shown.subjectChanges, 0);
    EXPECT_STREQ(app.shown.subjectBefore, "");
    EXPECT_EQ(status(), "an old notice");  // not the reading's, so it stays
}

TEST_F(Fields, KeyPhrasesAloneAreNotCounted) {
    store(".KEYPHRASES", multiText({"k"}));
    // A result of 0 therefore does not mean that the file has no attributes, and a caller must not
    // take it for that.
    EXPECT_EQ(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(mle(ID_KEYPHRASES), "k");
    EXPECT_EQ(subject(), "");
}

// Saving what was loaded stores the same bytes; saving edits stores the
// edited entries, which load back as they were typed.
TEST_F(Fields, WritingKeepsTheEntries) {
    const Bytes subjectValue = ascii("abc"), keyphrases = multiText({"one", "two"}), comments = multiText({"a", ""});
    store(".SUBJECT", subjectValue);
    store(".KEYPHRASES", keyphrases);
    store(".COMMENTS", comments);
    ASSERT_GE(loadFileEAs(dlg, &app), 0);
    app.shown.subjectChanges = -1;  // as after a save
    ASSERT_EQ(writeAll(), NO_ERROR);
    EXPECT_EQ(stored(".SUBJECT"), subjectValue);
    EXPECT_EQ(stored(".KEYPHRASES"), keyphrases);
    EXPECT_EQ(stored(".COMMENTS"), comments);

    type(ID_SUBJECT, "new subject");
    // The empty line in the middle has to become an entry of its own; if it were skipped,
    // "x\r\n\r\ny" would load back as two lines.
    type(ID_KEYPHRASES, "x\r\n\r\ny");
    type(ID_COMMENT, "first line\r\nsecond line\r\n");
    ASSERT_EQ(writeAll(), NO_ERROR);
    EXPECT_EQ(stored(".SUBJECT"), ascii("new subject"));
    EXPECT_EQ(stored(".KEYPHRASES"), multiText({"x", "", "y"}));
    EXPECT_EQ(stored(".COMMENTS"), multiText({"first line", "second line", ""}));

    ASSERT_GE(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(subject(), "new subject");
    EXPECT_EQ(mle(ID_KEYPHRASES), "x\r\n\r\ny");
    EXPECT_EQ(mle(ID_COMMENT), "first line\r\nsecond line\r\n");
}

TEST_F(Fields, PlaceholdersAreWrittenOnlyOnceEdited) {
    // One value for each way to a placeholder: a binary value, a binary entry next to a text one,
    // and a nested value.
    const Bytes subjectValue = typed(EAT_BINARY, {1, 2, 3}), keyphrases = multi({ascii("k"), typed(EAT_ICON, {9})}),
                comments = multi({multiText({"nested"})});
    store(".SUBJECT", subjectValue);
    store(".KEYPHRASES", keyphrases);
    store(".COMMENTS", comments);
    ASSERT_GE(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(subject(), "[...]");
    EXPECT_EQ(mle(ID_KEYPHRASES), "k\r\n[...]");
    EXPECT_EQ(mle(ID_COMMENT), "[...]");

    app.shown.subjectChanges = -1;  // as after a save
    // Leaving an attribute alone counts as success. Writing the fields here would replace the
    // binary data with the text "[...]".
    EXPECT_EQ(writeAll(), NO_ERROR);
    EXPECT_EQ(stored(".SUBJECT"), subjectValue);
    EXPECT_EQ(stored(".KEYPHRASES"), keyphrases);
    EXPECT_EQ(stored(".COMMENTS"), comments);

    // The user's keys, not the program, change the comment and the subject.
    ASSERT_GE(loadFileEAs(dlg, &app), 0);
    appendKeys(ID_COMMENT, " edited");
    appendKeys(ID_SUBJECT, " edited");
    EXPECT_EQ(writeAll(), NO_ERROR);
    // After an edit the placeholder is ordinary text: it is stored with the rest, and the nested
    // value is gone. The key phrases, not edited, keep their icon entry.
    EXPECT_EQ(stored(".COMMENTS"), multiText({"[...] edited"}));
    EXPECT_EQ(stored(".SUBJECT"), ascii("[...] edited"));
    EXPECT_EQ(stored(".KEYPHRASES"), keyphrases);
}

// Text an import puts in through setMleText is stored although the field
// counts as unchanged.
TEST_F(Fields, ImportedTextReplacesAPlaceholder) {
    store(".COMMENTS", typed(EAT_BINARY, {7}));
    ASSERT_GE(loadFileEAs(dlg, &app), 0);
    setMleText(dlg, ID_COMMENT, "imported", 8);
    std::vector<BYTE> work(kEaWorkBufferSize);
    EXPECT_EQ(writeCommentsEA(dlg, app.shown.curPath.name, work.data()), NO_ERROR);
    EXPECT_EQ(stored(".COMMENTS"), multiText({"imported"}));
}

TEST_F(Fields, MalformedValuesLoadWithoutHarm) {
    // The second value claims 64 entries and has none, so its field is empty. The flag checked
    // below is what tells it from a file with no comments, whose empty field stands for nothing
    // stored.
    const struct {
        Bytes value;
        const char *shown;
    } cases[] = {
        {{0xDF}, "[...]"},
        {{0xDF, 0xFF, 0, 0, 0x40, 0x00}, ""},
        {multi({ascii("a"), ascii("b")}, 900), "a\r\nb"},
        {[] {
             Bytes v = multiText({"abc"});
             // Index 8 is the low byte of the entry's length, after the 6-byte header and the type
             // word. The length goes from 3 to 255 while 3 characters follow.
             v[8] = 0xFF;
             return v;
         }(),
         "[...]"},
        {multi({ascii("a"), multi({multi({ascii("deep")})})}), "a\r\n[...]"},
    };
    for (const auto &c : cases) {
        store(".COMMENTS", c.value);
        ASSERT_GE(loadFileEAs(dlg, &app), 0);
        EXPECT_EQ(mle(ID_COMMENT), c.shown);
        EXPECT_TRUE(app.shown.commentsNotPlain);
    }
}

TEST_F(Fields, EmptyFieldsDeleteTheAttributes) {
    store(".SUBJECT", ascii("s"));
    store(".KEYPHRASES", multiText({"k"}));
    store(".COMMENTS", multiText({"c"}));
    ASSERT_GE(loadFileEAs(dlg, &app), 0);
    type(ID_SUBJECT, "");
    type(ID_KEYPHRASES, "");
    type(ID_COMMENT, "");
    ASSERT_EQ(writeAll(), NO_ERROR);
    // An empty field removes the attribute instead of storing an entry without text.
    for (const char *name : {".SUBJECT", ".KEYPHRASES", ".COMMENTS"}) EXPECT_TRUE(stored(name).empty()) << name;
    EXPECT_EQ(loadFileEAs(dlg, &app), 0);
}

// A stored subject longer than the field's limit (40 here) shows whole and
// is written whole; a subject with a NUL in it shows cut and is not
// written back unedited.
TEST_F(Fields, StoredSubjectsAreNeverCut) {
    std::vector<BYTE> work(kEaWorkBufferSize);
    for (size_t length : {size_t{84}, size_t{300}}) {
        SCOPED_TRACE(length);
        const Bytes longSubject = ascii(std::string(length, 'l'));
        store(".SUBJECT", longSubject);
        ASSERT_GT(loadFileEAs(dlg, &app), 0);
        EXPECT_EQ(subject(), std::string(length, 'l'));
        EXPECT_FALSE(app.shown.subjectNotPlain);
        // The new text is as long as the loaded one and differs in its last character. If the
        // field still had its limit of 40, or lost the tail, the X would be missing from the
        // stored value.
        type(ID_SUBJECT, std::string(length - 1, 'l') + "X");
        EXPECT_EQ(writeSubjectEA(dlg, app.shown.curPath.name, work.data()), NO_ERROR);
        EXPECT_EQ(stored(".SUBJECT"), ascii(std::string(length - 1, 'l') + "X"));
    }
    // The explicit length is needed, as the literal alone would end at the NUL. The field shows
    // "ab", and writing that back would lose the "cd".
    const Bytes withNul = ascii(std::string("ab\0cd", 5));
    store(".SUBJECT", withNul);
    ASSERT_GT(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(subject(), "ab");
    EXPECT_EQ(writeSubjectEA(dlg, app.shown.curPath.name, work.data()), NO_ERROR);
    EXPECT_EQ(stored(".SUBJECT"), withNul);
}

// A typed subject stops at the limit of the settings again once a file
// with a short subject is shown.
TEST_F(Fields, TheLimitReturnsWithTheNextFile) {
    store(".SUBJECT", ascii(std::string(84, 'l')));
    ASSERT_GT(loadFileEAs(dlg, &app), 0);
    choose("short.txt");
    // The new file has no subject, so this load has to bring the limit back down from the one
    // raised for 84 characters.
    ASSERT_EQ(loadFileEAs(dlg, &app), 0);
    type(ID_SUBJECT, std::string(84, 't'));
    EXPECT_EQ(subject(), std::string(40, 't'));
}

TEST_F(Fields, SubjectChangesAreCounted) {
    ASSERT_EQ(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(app.shown.subjectChanges, 0);
    type(ID_SUBJECT, "one");
    type(ID_SUBJECT, "two");
    EXPECT_EQ(app.shown.subjectChanges, 2);
    // subjectBefore holds the text before the latest change, not the one loaded: after "one" and
    // "two" it is "one".
    EXPECT_STREQ(app.shown.subjectBefore, "one");
    EXPECT_STREQ(app.shown.subjectText, "two");
}

// A text almost made of line breaks cannot be stored; nothing is.
TEST_F(Fields, ValueThatCannotFitIsRefused) {
    store(".COMMENTS", multiText({"kept"}));
    ASSERT_GE(loadFileEAs(dlg, &app), 0);
    std::string text;
    while (text.size() + 2 <= kEaTextLimit) text += "\r\n";
    type(ID_COMMENT, text);
    std::vector<BYTE> work(kEaWorkBufferSize);
    // 16,383 line ends make 16,384 empty entries, and 6 + 16,384 × 4 = 65,542 bytes are over the
    // limit. The size has to be known before the file is touched, or the old comment would be
    // lost.
    EXPECT_EQ(writeCommentsEA(dlg, app.shown.curPath.name, work.data()), ERROR_EAS_DIDNT_FIT);
    EXPECT_EQ(stored(".COMMENTS"), multiText({"kept"}));
}

TEST_F(Fields, StatusThatCannotBeReadClearsTheFields) {
    store(".SUBJECT", ascii("abc"));
    store(".COMMENTS", multiText({"c"}));
    ASSERT_GT(loadFileEAs(dlg, &app), 0);
    // choose() would create the file, so the name is set directly.
    std::strcpy(app.shown.curPath.name, "gone.txt");
    EXPECT_EQ(loadFileEAs(dlg, &app), -1);
    EXPECT_EQ(subject(), "");
    EXPECT_EQ(mle(ID_COMMENT), "");
    EXPECT_EQ(status(), "The file cannot be read: file not found.");
    choose("file.txt");
    ASSERT_GT(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(status(), "");  // the notice goes with the next file that reads
}

TEST_F(Fields, FailedAllocationIsReported) {
    store(".COMMENTS", multiText({"c"}));
    ASSERT_GT(loadFileEAs(dlg, &app), 0);
    // Must exist before the load, since it collects the message boxes shown while it lives. The
    // first load put "c" in the field, so the empty field at the end proves that a failed load
    // clears it.
    queldotest::MessageBoxes boxes;
    queldoFailAllocationsFrom(1);
    EXPECT_EQ(loadFileEAs(dlg, &app), -1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Allocation for EAs reading failed!"});
    EXPECT_EQ(mle(ID_COMMENT), "");
}

TEST_F(Fields, UnreadableFileSaysWhy) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    store(".COMMENTS", multiText({"c"}));
    ASSERT_EQ(chmod(host("file.txt").c_str(), 0), 0);
    EXPECT_LE(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(mle(ID_COMMENT), "");
    EXPECT_NE(status().find("access denied"), std::string::npos) << status();
}

// A FIFO keeps no xattrs of its own: nothing to show, and writing is refused.
TEST_F(Fields, SpecialFileShowsNothing) {
    // Linux allows user attributes on regular files and folders. On a FIFO, reading finds none
    // while setting one is refused, so the load succeeds and the save does not.
    ASSERT_EQ(mkfifo(host("pipe").c_str(), 0644), 0);
    choose("pipe");
    EXPECT_EQ(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(mle(ID_COMMENT), "");
    type(ID_COMMENT, "text");
    std::vector<BYTE> work(kEaWorkBufferSize);
    APIRET rc = writeCommentsEA(dlg, app.shown.curPath.name, work.data());
    EXPECT_EQ(rc, ERROR_ACCESS_DENIED);
    EXPECT_EQ(eaErrorText(rc), "access denied");
}

bool rootIsOn(const std::string &folder, long type) {
    struct statfs fs;
    // A failed statfs counts as no match, so the test is skipped rather than failed.
    return statfs(folder.c_str(), &fs) == 0 && fs.f_type == type;
}

constexpr long kTmpfsMagic = 0x01021994;
// ext2 and ext3 report the same number, so a match does not prove ext4 itself.
constexpr long kExt4Magic = 0xEF53;

// Drive D: on tmpfs, which keeps values of up to 64 KB.
class FieldsOnTmpfs : public Fields {
protected:
    void SetUp() override {
        const char *previous = getenv("TMPDIR");
        // Copied because setenv may invalidate the pointer from getenv. Afterwards `previous` is
        // used just to tell an unset variable from an empty one.
        const std::string kept = previous ? previous : "";
        setenv("TMPDIR", "/dev/shm", 1);
        // TMPDIR has to point to /dev/shm while the base class sets up its folder, and is put back
        // right after, also when an assertion in there fails. The folder may still not be on
        // tmpfs, so each test checks that first.
        Fields::SetUp();
        if (previous)
            setenv("TMPDIR", kept.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
};

// 40,000 bytes of comments: the message, then the first 32767 bytes.
TEST_F(FieldsOnTmpfs, LongCommentsAreTruncatedTo32KB) {
    if (!rootIsOn(root, kTmpfsMagic)) GTEST_SKIP() << "/dev/shm is no tmpfs here";
    type(ID_COMMENT, std::string(40000, 'c'));
    queldotest::MessageBoxes boxes;
    std::vector<BYTE> work(kEaWorkBufferSize);
    EXPECT_EQ(writeCommentsEA(dlg, app.shown.curPath.name, work.data()), NO_ERROR);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Data will be truncated to 32 KB length!"});
    EXPECT_EQ(stored(".COMMENTS"), multiText({std::string(kEaTextLimit, 'c')}));
    // The cut applies to the stored value; the field keeps all it had. The message does not stop
    // the save, which returns NO_ERROR.
    EXPECT_EQ(mle(ID_COMMENT).size(), 40000u);
}

bool readOnly(HWND dlg, ULONG id) {
    // An entry field and an MLE each have their own message for this, so the id decides which one
    // is sent.
    return LONGFROMMR(WinSendDlgItemMsg(dlg, id, id == ID_SUBJECT ? EM_QUERYREADONLY : MLM_QUERYREADONLY, 0, 0)) != 0;
}

// Values up to 65,535 bytes load whatever their name; a larger one, which
// only another tool can set, leaves its field empty, read-only and unwritten,
// and says so.
TEST_F(FieldsOnTmpfs, EveryValueAnOs2ProgramCanStoreLoads) {
    if (!rootIsOn(root, kTmpfsMagic)) GTEST_SKIP() << "/dev/shm is no tmpfs here";
    // 16,381 empty entries take 6 + 16,381 × 4 = 65,530 bytes. Zeros then fill the value up to
    // exactly 65,535, too few after the last entry to form two more.
    std::vector<std::string> lines(65535 / 4 - 2, "");
    Bytes largest = multiText(lines);
    largest.resize(65535 - 2);
    // Bytes 4 and 5 hold the count, low byte first. For 65,533 bytes it is 65,527 / 4 = 16,381,
    // the entries that fit whole.
    largest[4] = static_cast<BYTE>((largest.size() - 6) / 4);
    largest[5] = static_cast<BYTE>((largest.size() - 6) / 4 >> 8);
    while (largest.size() < 65535) largest.push_back(0);
    ASSERT_EQ(largest.size(), 65535u);
    store(".KEYPHRASES", largest);
    store(".COMMENTS", largest);
    EXPECT_GE(loadFileEAs(dlg, &app), 0);
    EXPECT_FALSE(app.shown.keyphrasesUnreadable);
    EXPECT_FALSE(app.shown.commentsUnreadable);
    EXPECT_FALSE(mle(ID_COMMENT).empty());
    EXPECT_EQ(status(), "");

    // One byte more than a 16-bit length can express.
    const Bytes tooLarge(65536, 'x');
    ASSERT_EQ(setxattr(host("file.txt").c_str(), "user..COMMENTS", tooLarge.data(), tooLarge.size(), 0), 0);
    EXPECT_GE(loadFileEAs(dlg, &app), 0);
    EXPECT_TRUE(app.shown.commentsUnreadable);
    EXPECT_TRUE(readOnly(dlg, ID_COMMENT));
    EXPECT_FALSE(readOnly(dlg, ID_KEYPHRASES));
    EXPECT_EQ(mle(ID_COMMENT), "");
    EXPECT_NE(status().find("cannot be read"), std::string::npos) << status();
    std::vector<BYTE> work(kEaWorkBufferSize);
    // Success here means that nothing had to be written. The empty field must not be taken for a
    // deleted comment, as it would be for a file that was read.
    EXPECT_EQ(writeCommentsEA(dlg, app.shown.curPath.name, work.data()), NO_ERROR);
    EXPECT_EQ(xattr("file.txt", "user..COMMENTS"), tooLarge);
    // Nor can the multiple-file save give it to other files.
    HWND choice = WinLoadDlg(HWND_DESKTOP, dlg, multipleSaveDialogProc, NULLHANDLE, DLG_MULTIPLE_SAVE, &app);
    ASSERT_NE(choice, 0u);
    EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(choice, ID_MULTI_COMMENTS)));
    EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(choice, ID_MULTI_KEYPHRASES)));
    WinDestroyWindow(choice);

    choose("other.txt");
    // The read-only state belongs to the file shown, so the next load has to lift it.
    EXPECT_EQ(loadFileEAs(dlg, &app), 0);
    EXPECT_FALSE(readOnly(dlg, ID_COMMENT));
}

// An import meets a value another tool wrote too large to read (.COMMENTS)
// and one too long to edit (.SUBJECT): it says so and leaves both, on the
// disk and in the field; a field that was read takes the import.
TEST_F(FieldsOnTmpfs, AnImportLeavesAValueThatCouldNotBeRead) {
    if (!rootIsOn(root, kTmpfsMagic)) GTEST_SKIP() << "/dev/shm is no tmpfs here";
    const Bytes huge = ascii(std::string(40000, 'h')), tooLarge(65536, 'x');
    store(".SUBJECT", huge);
    ASSERT_EQ(setxattr(host("file.txt").c_str(), "user..COMMENTS", tooLarge.data(), tooLarge.size(), 0), 0);
    loadFileEAs(dlg, &app);
    // choose() fills in just the name, and an imported text carries the folder of its file too.
    std::strcpy(app.shown.curPath.dir, "D:\\");
    queldotest::MessageBoxes boxes;
    for (ImportTarget target : {ImportTarget::Subject, ImportTarget::Comment}) {
        const ImportedText imported{app.shown.curPath.dir, app.shown.curPath.name, "new", 3, target, TRUE};
        EXPECT_EQ(placeImportedText(dlg, &app, imported), 0u);
    }
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>(2, "The stored value could not be read: the import leaves it as it is!"));
    EXPECT_EQ(stored(".SUBJECT"), huge);
    EXPECT_EQ(stored(".COMMENTS"), tooLarge);
    // Still the cut subject and not the 3 characters of the import.
    EXPECT_EQ(WinQueryDlgItemTextLength(dlg, ID_SUBJECT), 32767);
    EXPECT_EQ(mle(ID_COMMENT), "");

    store(".SUBJECT", ascii("short"));
    // What blocked the import is noted at load time, so the shorter value on the disk has to be
    // loaded before the field takes one.
    loadFileEAs(dlg, &app);
    const ImportedText imported{app.shown.curPath.dir, app.shown.curPath.name, "new", 3, ImportTarget::Subject, TRUE};
    EXPECT_EQ(placeImportedText(dlg, &app, imported), 1u);
    // No writer is called in between: placing the text has stored it as well.
    EXPECT_EQ(stored(".SUBJECT"), ascii("new"));
    EXPECT_EQ(subject(), "new");
}

// A subject longer than the entry field can hold shows cut, read-only, and
// is kept as it is.
TEST_F(FieldsOnTmpfs, ASubjectBeyondTheFieldIsKept) {
    if (!rootIsOn(root, kTmpfsMagic)) GTEST_SKIP() << "/dev/shm is no tmpfs here";
    const Bytes huge = ascii(std::string(40000, 'h'));
    store(".SUBJECT", huge);
    EXPECT_GT(loadFileEAs(dlg, &app), 0);
    // The limit can be raised for a long subject, but not past 32,767, so 7,233 characters do not
    // show. Saving the field would cut them from the file, which is why it is read-only and the
    // writer leaves the value alone.
    EXPECT_EQ(WinQueryDlgItemTextLength(dlg, ID_SUBJECT), 32767);
    EXPECT_TRUE(readOnly(dlg, ID_SUBJECT));
    std::vector<BYTE> work(kEaWorkBufferSize);
    EXPECT_EQ(writeSubjectEA(dlg, app.shown.curPath.name, work.data()), NO_ERROR);
    EXPECT_EQ(stored(".SUBJECT"), huge);
}

// ext4 keeps a value only within one block: a larger one is refused whole.
TEST_F(Fields, ValueTooLargeForExt4IsRefused) {
    if (!rootIsOn(root, kExt4Magic)) GTEST_SKIP() << "the temporary folder is not on ext4";
    store(".COMMENTS", multiText({"kept"}));
    // The value comes to 8,010 bytes, about twice a block of 4 KB. A refused replacement must
    // leave the old value in place.
    type(ID_COMMENT, std::string(8000, 'c'));
    std::vector<BYTE> work(kEaWorkBufferSize);
    APIRET rc = writeCommentsEA(dlg, app.shown.curPath.name, work.data());
    EXPECT_EQ(rc, ERROR_EAS_DIDNT_FIT);
    EXPECT_EQ(eaErrorText(rc), "too large for this file system");
    EXPECT_EQ(stored(".COMMENTS"), multiText({"kept"}));
}

// Drive F: on ramfs, which keeps no xattrs; mounting it needs root.
class FieldsOnRamfs : public Fields {
protected:
    std::string extraDrives() override { return Fields::extraDrives() + ";F=" + root + "/ramfs"; }
    void SetUp() override {
        Fields::SetUp();
        std::filesystem::create_directory(host("ramfs"));
        if (mount("ramfs", host("ramfs").c_str(), "ramfs", 0, nullptr) != 0) {
            // The reason is kept for the test, which skips itself with it. The default drive is
            // then still the one the base class chose.
            why = std::string("cannot mount ramfs here: ") + std::strerror(errno);
            return;
        }
        mounted = true;
        writeFile("ramfs/file.txt", "content");
        // Drives count from 1 for A:, so 6 is F:. The chosen name has no drive in it, and the
        // default drive decides which file.txt is read and written.
        ASSERT_EQ(DosSetDefaultDisk(6), NO_ERROR);
        app.isHPFS = isHpfsDrive('F');
    }
    void TearDown() override {
        // Unmounted before the base class tears down the folder it lies in. MNT_DETACH also works
        // while something still uses the drive.
        if (mounted) umount2(host("ramfs").c_str(), MNT_DETACH);
        Fields::TearDown();
    }
    bool mounted = false;
    std::string why;
};

TEST_F(FieldsOnRamfs, FileSystemWithoutAttributesSaysSo) {
    if (!mounted) GTEST_SKIP() << why;
    // Gives the load something to clear. Having no attributes is no failure to the load, which
    // returns 0 with a notice, while a save has text it cannot keep and returns an error.
    setMleText(dlg, ID_COMMENT, "left from before", 16);
    EXPECT_EQ(loadFileEAs(dlg, &app), 0);
    EXPECT_EQ(mle(ID_COMMENT), "");
    EXPECT_EQ(status(), "This file system keeps no extended attributes.");
    type(ID_COMMENT, "text");
    std::vector<BYTE> work(kEaWorkBufferSize);
    APIRET rc = writeCommentsEA(dlg, app.shown.curPath.name, work.data());
    EXPECT_EQ(rc, ERROR_EAS_NOT_SUPPORTED);
    EXPECT_EQ(eaErrorText(rc), "the file system keeps no extended attributes");
}

}  // namespace
