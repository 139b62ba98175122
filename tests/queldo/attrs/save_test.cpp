// Saving the shown file and several selected files in whole runs on real
// files: only what was edited or chosen is written, the extended attributes
// before the status, and what fails is reported and stays edited.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

#include "platform/dos/ea_lists.h"
#include "queldo/browse/main_lists.h"

using namespace queldotest;

namespace {

class Save : public ProgramRun {
protected:
    SIZEL desktopSize() const override { return {1024, 768}; }
    void SetUp() override {
        ProgramRun::SetUp();
        for (const char *name : {"sub/a.txt", "sub/b.txt", "sub/c.txt"}) writeFile(name, "text");
        writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
    }
    // The assertion is an EXPECT because an ASSERT can only be used in a function that returns
    // void. After a failed query the caller gets a zeroed status.
    FILESTATUS3 status(const char *path) {
        FILESTATUS3 out{};
        EXPECT_EQ(DosQueryPathInfo(path, FIL_STANDARD, &out, sizeof out), NO_ERROR) << path;
        return out;
    }
    // Reads the status and changes just the attributes in it, so the file's own time stamps are
    // written back with them.
    void setAttributes(const char *path, ULONG attributes) {
        FILESTATUS3 s = status(path);
        s.attrFile = attributes;
        ASSERT_EQ(DosSetPathInfo(path, FIL_STANDARD, &s, sizeof s, 0), NO_ERROR);
    }
    // One name is asked for, so the first entry is the answer. The tests take an empty value to
    // mean that the file does not have the attribute.
    os2test::Bytes ea(const char *path, const char *name) { return os2test::queryEas(path, {name}).at(0).second; }
};

HWND multipleSave() { return topLevelWindow(DLG_MULTIPLE_SAVE); }

void clickIn(HWND dialog, USHORT id) { click(centreOf(WinWindowFromID(dialog, id))); }

void toggle(USHORT box) { clickIn(mainWindow(), box); }

// Typed keys go to the window that has the focus, so the field gets it first.
void typeInto(USHORT field, const char *text) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(mainWindow(), field));
    PmtType(text);
}

// Asks the multi-line field for its own changed flag. The tests expect a successful save to clear
// it and a failed one to leave it set.
bool changed(USHORT mle) {
    return LONGFROMMR(WinSendDlgItemMsg(mainWindow(), mle, MLM_QUERYCHANGED, 0, 0)) != 0;
}

// An EAT_MVMT value of EAT_ASCII lines, as the program writes the comments.
os2test::Bytes multiText(const std::vector<std::string> &lines) {
    // The value starts with three 16-bit words, each low byte first: the type, a zero code page
    // and the number of entries. Then comes each line as a complete EAT_ASCII value. For {"one
    // value"} the count is 1 and a single entry follows.
    os2test::Bytes out;
    auto word = [&out](unsigned value) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    };
    word(EAT_MVMT);
    word(0);
    word(static_cast<unsigned>(lines.size()));
    for (const std::string &line : lines) {
        const os2test::Bytes entry = os2test::asciiValue(line);
        out.insert(out.end(), entry.begin(), entry.end());
    }
    return out;
}

// Compares down to the nanosecond, since OS/2 stamps move in steps of two seconds and would hide a
// small change.
bool sameTime(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST_F(Save, OneAttributeToggledLeavesEveryTimeStampAsItWas) {
    // An FTIME can hold neither an odd second nor a fraction. Both times have both, so a stamp
    // that was read into a FILESTATUS3 and written back would come out rounded and fail the
    // comparison.
    const struct timespec times[2] = {{1000000001, 123456789}, {1100000003, 987654321}};
    ASSERT_EQ(utimensat(AT_FDCWD, host("sub/b.txt").c_str(), times, 0), 0);
    const FILESTATUS3 before = status("D:\\sub\\b.txt");
    User user({[] { toggle(ID_HIDDEN); }, [] { command(ID_SAVE_ATTRIBUTES); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    EXPECT_TRUE(user.messages().empty());
    struct stat st;
    // The host's own stamps are read here, because the OS/2 status cannot show the seconds and
    // fractions this test is about.
    ASSERT_EQ(stat(host("sub/b.txt").c_str(), &st), 0);
    EXPECT_TRUE(sameTime(st.st_atim, times[0]));
    EXPECT_TRUE(sameTime(st.st_mtim, times[1]));
    const FILESTATUS3 after = status("D:\\sub\\b.txt");
    // The bytes before cbFile are the dates and times of creation, last access and last write, so
    // one comparison covers all six.
    EXPECT_EQ(std::memcmp(&after, &before, offsetof(FILESTATUS3, cbFile)), 0);
    EXPECT_EQ(after.attrFile, before.attrFile | FILE_HIDDEN);
}

// Extended attributes cannot be written to a read-only file, as the next test shows. Both edits
// therefore arrive only if the comments are written before the attribute is set.
TEST_F(Save, ReadOnlyAndCommentsAreStoredInOneSave) {
    bool stillChanged = true;
    User user({[] { typeInto(ID_COMMENT, "first line"); }, [] { toggle(ID_READ_ONLY); },
               [&] {
                   command(ID_SAVE_ATTRIBUTES);
                   stillChanged = changed(ID_COMMENT);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    EXPECT_TRUE(user.messages().empty());
    EXPECT_FALSE(stillChanged);
    EXPECT_TRUE(status("D:\\sub\\b.txt").attrFile & FILE_READONLY);
    EXPECT_FALSE(ea("D:\\sub\\b.txt", ".COMMENTS").empty());
}

TEST_F(Save, AFailedWriteIsReportedAndStaysEdited) {
    // The file is read-only before the program starts and that box is not touched, so the save has
    // no reason to clear the attribute and writing the comments must fail.
    setAttributes("D:\\sub\\b.txt", FILE_READONLY);
    bool stillChanged = false, asked = false;
    User user({[] { typeInto(ID_COMMENT, "will not fit"); },
               [&] {
                   command(ID_SAVE_ATTRIBUTES);
                   stillChanged = changed(ID_COMMENT);
               },
               [] { enterItem(ID_FILE_LIST, 3); },
               [&] {
                   // The failed edit is still pending, so going to another file has to ask. The
                   // question is then discarded so that the run can end.
                   asked = topLevelWindow(DLG_SAVE_QUESTION) != 0;
                   if (asked) clickIn(topLevelWindow(DLG_SAVE_QUESTION), ID_DISCARD);
               },
               [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    ASSERT_EQ(user.messages().size(), 1u);
    const std::string &message = user.messages()[0];
    EXPECT_NE(message.find("b.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("the comments"), std::string::npos) << message;
    EXPECT_TRUE(stillChanged);
    EXPECT_TRUE(asked);
    // The message alone would not show that nothing was stored, so the file itself is read as
    // well.
    EXPECT_TRUE(ea("D:\\sub\\b.txt", ".COMMENTS").empty());
}

// Selects a.txt, b.txt and c.txt (items 1 to 3) as the user would with the
// extended selection.
void selectThreeFiles() {
    HWND list = listOf(ID_FILE_LIST);
    // LIT_NONE clears the whole selection first; otherwise the file the program was started with
    // would stay selected whatever the loop does.
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
    for (SHORT i = 1; i <= 3; ++i) WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
    // Selecting items by message is followed by the notification that the list box would send for
    // Enter, so the main window handles the new selection.
    WinSendMsg(mainWindow(), WM_CONTROL, MPFROM2SHORT(ID_FILE_LIST, LN_ENTER), MPFROMHWND(list));
}

// One run of the multiple save: what is edited in the main window, which items are chosen in
// dialog 400, and what all three files must look like afterwards.
struct MultipleCase {
    const char *what;
    USHORT toggled;             // the main window's box clicked first, or 0
    std::vector<USHORT> boxes;  // checked in dialog 400
    ULONG attributes;           // of every file after
    const char *gainedEa;       // the attribute every file has after, or nullptr
    bool commentsKept;          // every file still has its comments
    bool ownTime;               // every file kept its own time of day
};

constexpr const char *kFiles[] = {"D:\\sub\\a.txt", "D:\\sub\\b.txt", "D:\\sub\\c.txt"};

TEST_F(Save, SeveralFilesGetOnlyTheChosenItems) {
    // A case that picks an item without editing it spreads the value of the shown file. In "an
    // attribute not chosen" read-only is edited but only hidden is picked, and hidden is clear in
    // the window, so every file stays at archived alone.
    constexpr ULONG A = FILE_ARCHIVED;
    const MultipleCase cases[] = {
        {"[+] Read only", ID_READ_ONLY, {ID_MULTI_READ_ONLY}, A | FILE_READONLY, nullptr, true, true},
        {"[-] Archive", ID_ARCHIVED, {ID_MULTI_ARCHIVED}, 0, nullptr, true, true},
        {"[+] Hidden", ID_HIDDEN, {ID_MULTI_HIDDEN}, A | FILE_HIDDEN, nullptr, true, true},
        {"[+] System", ID_SYSTEM, {ID_MULTI_SYSTEM}, A | FILE_SYSTEM, nullptr, true, true},
        {"an attribute not chosen", ID_READ_ONLY, {ID_MULTI_HIDDEN}, A, nullptr, true, true},
        {"Subject", 0, {ID_MULTI_SUBJECT}, A, ".SUBJECT", true, true},
        {"Key Phrases", 0, {ID_MULTI_KEYPHRASES}, A, ".KEYPHRASES", true, true},
        {"Comments, empty", 0, {ID_MULTI_COMMENTS}, A, nullptr, false, true},
        {"the date without the time", 0, {ID_MULTI_WRITE_DATE}, A, nullptr, true, true},
        {"the date and the time", 0, {ID_MULTI_WRITE_DATE, ID_MULTI_WRITE_TIME}, A, nullptr, true, false},
        {"the creation date", 0, {ID_MULTI_CREATION_DATE}, A, nullptr, true, true},
        {"the creation time", 0, {ID_MULTI_CREATION_TIME}, A, nullptr, true, true},
        {"the last access", 0, {ID_MULTI_ACCESS_DATE, ID_MULTI_ACCESS_TIME}, A, nullptr, true, true},
    };
    for (const MultipleCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FILESTATUS3> before;
        for (const char *name : kFiles) {
            // Attributes left by the case before are reset first, since a read-only file would
            // refuse the extended attributes set next.
            setAttributes(name, FILE_ARCHIVED);
            // An extended attribute set with an empty value is deleted, so a subject or key
            // phrases stored by an earlier case are gone before this one starts.
            ASSERT_EQ(os2test::setEas(name, os2test::feaList({{".COMMENTS", os2test::asciiValue("kept")},
                                                              {".SUBJECT", {}},
                                                              {".KEYPHRASES", {}}})),
                      NO_ERROR);
            FILESTATUS3 s = status(name);
            // Character 7 of "D:\sub\a.txt" is the file's letter, which gives 0 for a.txt, 1 for
            // b.txt and 2 for c.txt. The names in kFiles must keep this shape for the stamps to
            // differ.
            const auto own = static_cast<USHORT>(name[7] - 'a');  // each file its own stamps
            // Flipping the lowest bit moves the hour to its neighbour, 14 to 15 or 15 to 14, and
            // never leaves the range 0 to 23. The stamp thus differs from the time the file was
            // really written.
            s.ftimeLastWrite.hours = static_cast<USHORT>(s.ftimeLastWrite.hours ^ 1);
            s.ftimeLastWrite.minutes = own;
            // Each stamp gets its own range, so a value that lands in the wrong field or file is
            // noticed. For b.txt the write day is 11, the creation day 21, the creation minute 31,
            // the access day 2 and the access minute 41.
            s.fdateLastWrite.day = static_cast<USHORT>(10 + own);
            s.fdateCreation.day = static_cast<USHORT>(20 + own);
            s.ftimeCreation.minutes = static_cast<USHORT>(30 + own);
            s.fdateLastAccess.day = static_cast<USHORT>(1 + own);
            s.ftimeLastAccess.minutes = static_cast<USHORT>(40 + own);
            ASSERT_EQ(DosSetPathInfo(name, FIL_STANDARD, &s, sizeof s, 0), NO_ERROR);
            // Keeps what the file reports after the change rather than the values that were
            // requested, so the later comparison is between two readings of the same kind.
            before.push_back(status(name));
        }
        User user({selectThreeFiles,
                   [&c] {
                       if (c.toggled) toggle(c.toggled);
                   },
                   [] {
                       // The texts are filled in for every case, chosen or not. The subject, the
                       // key phrases and the emptied comments may therefore reach the files only
                       // when their box is checked.
                       WinSetDlgItemText(mainWindow(), ID_SUBJECT, "for every file");
                       WinSetDlgItemText(mainWindow(), ID_KEYPHRASES, "shared");
                       WinSetDlgItemText(mainWindow(), ID_COMMENT, "");
                       command(ID_SAVE_ATTRIBUTES);
                   },
                   [&] {
                       // A click toggles a box, so this relies on the boxes being clear when the
                       // dialog opens.
                       for (USHORT box : c.boxes) clickIn(multipleSave(), box);
                       clickIn(multipleSave(), ID_MULTI_OK);
                   },
                   [] { press(VK_F4, true); }, discardEdits});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a.txt"}), 0);
        EXPECT_TRUE(user.messages().empty());
        // The run is started with a.txt, so its stamps are in the window and are the ones a chosen
        // item copies to the other files.
        const FILESTATUS3 &shown = before[0];
        for (size_t i = 0; i < std::size(kFiles); ++i) {
            const char *name = kFiles[i];
            SCOPED_TRACE(name);
            const FILESTATUS3 after = status(name), &was = before[i];
            EXPECT_EQ(after.attrFile, c.attributes);
            EXPECT_EQ(ea(name, ".COMMENTS").empty(), !c.commentsKept);
            // Both attributes are checked in every case: the one the case names must now exist and
            // the other must still be absent.
            for (const char *gained : {".SUBJECT", ".KEYPHRASES"})
                EXPECT_EQ(ea(name, gained).empty(), !c.gainedEa || std::strcmp(c.gainedEa, gained) != 0) << gained;
            auto chosen = [&c](USHORT box) { return std::find(c.boxes.begin(), c.boxes.end(), box) != c.boxes.end(); };
            // With the write date chosen, c.txt goes from day 12 to day 10, the day of a.txt;
            // otherwise it keeps 12. The checks below follow the same rule for the other stamps.
            EXPECT_EQ(after.fdateLastWrite.day, (chosen(ID_MULTI_WRITE_DATE) ? shown : was).fdateLastWrite.day);
            EXPECT_EQ(after.fdateCreation.day, (chosen(ID_MULTI_CREATION_DATE) ? shown : was).fdateCreation.day);
            EXPECT_EQ(after.ftimeCreation.minutes,
                      (chosen(ID_MULTI_CREATION_TIME) ? shown : was).ftimeCreation.minutes);
            EXPECT_EQ(after.fdateLastAccess.day, (chosen(ID_MULTI_ACCESS_DATE) ? shown : was).fdateLastAccess.day);
            EXPECT_EQ(after.ftimeLastAccess.minutes,
                      (chosen(ID_MULTI_ACCESS_TIME) ? shown : was).ftimeLastAccess.minutes);
            const bool ownTime = std::memcmp(&after.ftimeLastWrite, &was.ftimeLastWrite, sizeof(FTIME)) == 0;
            // The shown file is the source of the time and so keeps its own in every case. With
            // date and time chosen, b.txt and c.txt lose their minutes 1 and 2 and take minute 0
            // from a.txt.
            EXPECT_EQ(ownTime, c.ownTime || i == 0);
            setAttributes(name, FILE_ARCHIVED);
        }
    }
}

// Host names an OS/2 name cannot hold, beside names they could be taken
// for: each is chosen alone through the list, the command line (its host
// path) and a drop, and its edit reaches it and nothing else.
TEST_F(Save, HostNamesAnOs2NameCannotHoldAreEditedAlone) {
    // Some literals are split because a hexadecimal escape takes in every hex digit after it:
    // without the break, the b after \xA6 and the 30 after \xA2 would become part of the escape.
    // The last name is the same on both sides.
    const struct {
        const char *host, *os2;
    } names[] = {{"a\\b", "a\xEF\x80\xA6" "b"},
                 {"10:30 notes.txt", "10\xEF\x80\xA2" "30 notes.txt"},
                 {"we*rd.txt", "we\xEF\x80\xA1" "rd.txt"},
                 {"tab\there", "tab\xEF\x80\x89" "here"},
                 {"caf\xE9.txt", "caf\xE9.txt"}};
    // These are the files an edit could reach by mistake. Reading the backslash in "a\b" as a
    // separator leads to sub/a/b, and treating "we*rd.txt" as a pattern also matches weXrd.txt.
    std::vector<std::string> everyFile{"sub/a/b", "sub/b.txt", "sub/weXrd.txt", "sub/c.txt"};
    for (const auto &n : names) everyFile.push_back(std::string("sub/") + n.host);
    for (const std::string &file : everyFile) writeFile(file, "text");
    enum class Way { list, commandLine, drop };
    for (const auto &n : names) {
        for (Way way : {Way::list, Way::commandLine, Way::drop}) {
            SCOPED_TRACE(testing::Message() << n.host << " by way " << static_cast<int>(way));
            const std::string hostPath = host(std::string("sub/") + n.host);
            std::string title;
            std::vector<User::Step> steps;
            if (way == Way::list)
                steps.push_back([&n] {
                    const std::vector<std::string> items = itemsOf(ID_FILE_LIST);
                    // The position is looked up by the OS/2 name, so the test does not depend on
                    // how the list sorts these names.
                    const auto at = std::find(items.begin(), items.end(), n.os2);
                    // A failed ASSERT inside a lambda leaves only the lambda. The remaining steps
                    // still run, and the checks after the run then report the wrong file.
                    ASSERT_NE(at, items.end());
                    enterItem(ID_FILE_LIST, static_cast<SHORT>(at - items.begin()));
                });
            if (way == Way::drop)
                steps.push_back([&hostPath] {
                    const char *paths[] = {hostPath.c_str()};
                    const POINTL at = centreOf(WinWindowFromID(mainWindow(), FID_TITLEBAR));
                    PmtDropFiles(at.x, at.y, paths, 1);
                });
            steps.push_back([] { typeInto(ID_COMMENT, "mine"); });
            // The title is read before the save, as evidence of which file the program had open
            // when the comment was written.
            steps.push_back([&title] {
                title = titleOf(mainWindow());
                command(ID_SAVE_ATTRIBUTES);
            });
            steps.push_back([] { press(VK_F4, true); });
            User user(steps);
            // For the list and the drop the program starts on c.txt, which is also in everyFile,
            // so a comment that stays with the starting file is caught.
            EXPECT_EQ(run({"-pD:\\my.ini", way == Way::commandLine ? hostPath.c_str() : "D:\\sub\\c.txt"}), 0);
            // The streamed message is evaluated only when the check fails, and then the list has
            // at least one entry; front() is never called on an empty list.
            EXPECT_TRUE(user.messages().empty()) << user.messages().front();
            EXPECT_EQ(title, std::string("D:\\sub\\") + n.os2);
            for (const std::string &file : everyFile) {
                const bool mine = file == std::string("sub/") + n.host;
                // The host keeps the extended attribute under its OS/2 name with "user." in front,
                // hence the two dots. Exactly one file may have it.
                EXPECT_EQ(xattr(file, "user..COMMENTS").empty(), !mine) << file;
            }
            // The comment is removed before the next way is tried; otherwise it would pass on what
            // this one stored, and the next name would find a file with a comment it must not
            // have.
            removexattr(hostPath.c_str(), "user..COMMENTS");
        }
    }
}

struct LeaveCase {
    const char *what;
    USHORT button;  // 0: the Esc key
};

TEST_F(Save, DialogFourHundredLeftWithoutOkWritesNothing) {
    const LeaveCase cases[] = {{"Discard", ID_MULTI_DISCARD}, {"Help", ID_MULTI_HELP}, {"Esc", 0}};
    for (const LeaveCase &c : cases) {
        SCOPED_TRACE(c.what);
        bool stillEdited = false;
        // Read-only is edited but never confirmed in the dialog, so the box has to stay checked in
        // the window while all three files remain writable.
        User user({selectThreeFiles, [] { toggle(ID_READ_ONLY); }, [] { command(ID_SAVE_ATTRIBUTES); },
                   [&] {
                       if (c.button)
                           clickIn(multipleSave(), c.button);
                       else
                           press(VK_ESC);
                   },
                   [&] { stillEdited = WinQueryButtonCheckstate(mainWindow(), ID_READ_ONLY) != 0; },
                   [] { press(VK_F4, true); },
                   discardEdits});
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a.txt"}), 0);
        EXPECT_TRUE(stillEdited);
        for (const char *name : {"D:\\sub\\a.txt", "D:\\sub\\b.txt", "D:\\sub\\c.txt"})
            EXPECT_FALSE(status(name).attrFile & FILE_READONLY) << name;
    }
}

TEST_F(Save, AFailedFileIsCountedAndTheWalkGoesOn) {
    // Only the middle file refuses the comments. That c.txt still gets them shows that the save
    // does not stop at the failure, and the single message shows that failures are collected for
    // one report.
    setAttributes("D:\\sub\\b.txt", FILE_READONLY);
    User user({selectThreeFiles, [] { typeInto(ID_COMMENT, "for all"); }, [] { command(ID_SAVE_ATTRIBUTES); },
               [] {
                   clickIn(multipleSave(), ID_MULTI_COMMENTS);
                   clickIn(multipleSave(), ID_MULTI_OK);
               },
               [] { press(VK_F4, true); },
               discardEdits});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a.txt"}), 0);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_NE(user.messages()[0].find("1 of 3 files"), std::string::npos) << user.messages()[0];
    EXPECT_NE(user.messages()[0].find("b.txt: the comments"), std::string::npos) << user.messages()[0];
    EXPECT_FALSE(ea("D:\\sub\\a.txt", ".COMMENTS").empty());
    EXPECT_TRUE(ea("D:\\sub\\b.txt", ".COMMENTS").empty());
    EXPECT_FALSE(ea("D:\\sub\\c.txt", ".COMMENTS").empty());
}

}  // namespace

namespace {

// A subject another tool stored longer than the field's limit (40 here)
// shows whole; a one-letter edit saves it whole, and the next file's field
// takes the limit again.
TEST_F(Save, AStoredSubjectLongerThanTheLimitSurvivesAnEdit) {
    // At 84 characters the subject is well over the limit of 40, so a field that cut it on loading
    // would show up in the length read first.
    const std::string longSubject(84, 's');
    ASSERT_EQ(os2test::setEas("D:\\sub\\b.txt", os2test::feaList({{".SUBJECT", os2test::asciiValue(longSubject)}})),
              NO_ERROR);
    LONG shown = 0, typedInC = 0;
    User user({[&] {
                   shown = WinQueryDlgItemTextLength(mainWindow(), ID_SUBJECT);
                   WinSetFocus(HWND_DESKTOP, WinWindowFromID(mainWindow(), ID_SUBJECT));
                   // Backspace removes the last s and X takes its place, so the length is 84
                   // again. The typed character has to be accepted although the text is far beyond
                   // the usual limit.
                   press(VK_END);
                   press(VK_BACKSPACE);
                   PmtType("X");
               },
               [] { command(ID_SAVE_ATTRIBUTES); }, [] { enterItem(ID_FILE_LIST, 3); },
               [&] {
                   typeInto(ID_SUBJECT, std::string(60, 'c').c_str());
                   // The typed keys have to be processed before the length is read within the same
                   // step. Of the 60 characters, 40 are expected to arrive.
                   PmtRunUntilIdle();
                   typedInC = WinQueryDlgItemTextLength(mainWindow(), ID_SUBJECT);
               },
               [] { press(VK_F4, true); }, discardEdits});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\b.txt"}), 0);
    EXPECT_TRUE(user.messages().empty());
    EXPECT_EQ(shown, 84);
    EXPECT_EQ(ea("D:\\sub\\b.txt", ".SUBJECT"), os2test::asciiValue(std::string(83, 's') + "X"));
    EXPECT_EQ(typedInC, 40);
}

// Clearing read-only together with an edit of the comments: the attribute
// goes first, so the comments reach the file too, in a single and in a
// multiple save; what was written no longer counts as edited.
TEST_F(Save, ClearingReadOnlyLetsTheExtendedAttributesThrough) {
    for (bool several : {false, true}) {
        SCOPED_TRACE(several ? "several files" : "one file");
        // The files are reset for each pass, because the pass with one file clears read-only on
        // a.txt.
        for (const char *name : kFiles) setAttributes(name, FILE_ARCHIVED | FILE_READONLY);
        bool stillChanged = true, asked = false;
        std::vector<User::Step> steps;
        if (several) steps.push_back(selectThreeFiles);
        steps.push_back([] { typeInto(ID_COMMENT, "now writable"); });
        steps.push_back([] { toggle(ID_READ_ONLY); });
        steps.push_back([] { command(ID_SAVE_ATTRIBUTES); });
        if (several)
            steps.push_back([] {
                // In the multiple save both items must be picked; with the comments alone, the
                // files would stay read-only and refuse them.
                for (USHORT box : {ID_MULTI_READ_ONLY, ID_MULTI_COMMENTS}) clickIn(multipleSave(), box);
                clickIn(multipleSave(), ID_MULTI_OK);
            });
        steps.push_back([&] {
            // The flag is read before the program is told to exit, while the field still exists.
            // The exit then shows whether anything else still counts as edited.
            stillChanged = changed(ID_COMMENT);
            command(CMD_EXIT);
        });
        steps.push_back([&] {
            asked = topLevelWindow(DLG_SAVE_QUESTION) != 0;
            // If the question did open, it has to be answered here, or the run would not end and
            // the failure could not be reported.
            discardEdits();
        });
        User user(steps);
        EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a.txt"}), 0);
        EXPECT_TRUE(user.messages().empty()) << user.messages().front();
        EXPECT_FALSE(stillChanged);
        EXPECT_FALSE(asked);
        // With a single file only a.txt was saved, so b.txt and c.txt are still read-only and are
        // left out of the check.
        for (const char *name : several ? std::vector<const char *>(std::begin(kFiles), std::end(kFiles))
                                        : std::vector<const char *>{kFiles[0]}) {
            EXPECT_FALSE(status(name).attrFile & FILE_READONLY) << name;
            EXPECT_FALSE(ea(name, ".COMMENTS").empty()) << name;
        }
    }
}

// The shown file's comments are a single EAT_ASCII value (not the program's
// own layout) and stay as they are unedited; every other selected file gets
// the shown subject.
TEST_F(Save, AShownValueThatIsNotPlainGuardsOnlyTheShownFile) {
    // This is the form a different program might store: one text without the list of lines around
    // it. Saving it from the window would change its layout even though the words stay the same.
    const os2test::Bytes ownComment = os2test::asciiValue("one value");
    ASSERT_EQ(os2test::setEas("D:\\sub\\a.txt", os2test::feaList({{".COMMENTS", ownComment}})), NO_ERROR);
    User user({selectThreeFiles, [] { command(ID_SAVE_ATTRIBUTES); },
               [] {
                   clickIn(multipleSave(), ID_MULTI_COMMENTS);
                   clickIn(multipleSave(), ID_MULTI_OK);
               },
               [] { press(VK_F4, true); }, discardEdits});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a.txt"}), 0);
    EXPECT_TRUE(user.messages().empty());
    // The bytes are compared, not just the text, so a rewrite of the same words as an EAT_MVMT
    // list would fail here.
    EXPECT_EQ(ea("D:\\sub\\a.txt", ".COMMENTS"), ownComment);
    // The other files had no comments, so they receive the text from the window in the program's
    // own layout, a list with one line.
    for (const char *name : {"D:\\sub\\b.txt", "D:\\sub\\c.txt"})
        EXPECT_EQ(ea(name, ".COMMENTS"), multiText({"one value"})) << name;
}

// Enter in the question before leaving an edited file saves.
TEST_F(Save, EnterInTheQuestionSaves) {
    User user({[] { typeInto(ID_COMMENT, "kept by Enter"); }, [] { enterItem(ID_FILE_LIST, 3); },
               [] { press(VK_ENTER); }, [] { press(VK_F4, true); }});
    EXPECT_EQ(run({"-pD:\\my.ini", "D:\\sub\\a.txt"}), 0);
    EXPECT_TRUE(user.messages().empty());
    EXPECT_EQ(ea("D:\\sub\\a.txt", ".COMMENTS"), multiText({"kept by Enter"}));
}

}  // namespace
