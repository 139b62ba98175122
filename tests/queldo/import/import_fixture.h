// Whole runs of the program importing descriptions into real files of
// drive D:, with a helper program of the suite as the user's program and
// Info-ZIP's unzip as the unarchiver; what they wrote is read back as any
// other tool reads it, from the files' xattrs.
#pragma once

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "queldo/browse/main_lists.h"

namespace queldotest {

inline constexpr char kHelper[] = "D:\\bin\\helper";

class Import : public ProgramRun {
protected:
    SIZEL desktopSize() const override { return {1024, 768}; }
    void SetUp() override {
        ProgramRun::SetUp();
        std::filesystem::create_directories(host("bin"));
        std::filesystem::copy_file(IMPORT_HELPER, host("bin/helper"));
        std::filesystem::permissions(host("bin/helper"), std::filesystem::perms::owner_all);
    }
    // The profile: no logo, browse lists open, writing allowed, and `keys`.
    void profile(std::vector<std::array<const char *, 3>> keys) {
        keys.insert(keys.begin(), {{"gen", "nologo", "1"}, {"sel", "browse", "1"}, {"imp", "view", "0"}});
        writeProfile(keys);
    }
    // The text of attribute `name` (".SUBJECT", ".COMMENTS") of a file of
    // D:, its lines ended by CR LF; "(none)" when it has none.
    std::string attribute(const std::string &file, const char *name) {
        const std::string xattr = std::string("user.") + name;
        char value[70000];
        const ssize_t length = getxattr(host(file).c_str(), xattr.c_str(), value, sizeof value);
        if (length < 0) return "(none)";
        auto word = [&](ssize_t at) { return at + 1 < length ? (value[at] & 0xFF) | (value[at + 1] & 0xFF) << 8 : 0; };
        if (word(0) == EAT_ASCII) return std::string(value + 4, word(2));
        std::string text;
        ssize_t at = 6;
        for (int entry = 0; entry < word(4) && at + 4 <= length; ++entry) {
            if (entry) text += "\r\n";
            text.append(value + at + 4, word(at + 2));
            at += 4 + word(at + 2);
        }
        return text;
    }
    std::string subject(const std::string &file) { return attribute(file, ".SUBJECT"); }
    std::string comments(const std::string &file) { return attribute(file, ".COMMENTS"); }
    void setSubject(const std::string &file, const std::string &text) {
        std::string value = {char(EAT_ASCII & 0xFF), char(EAT_ASCII >> 8), char(text.size() & 0xFF), char(text.size() >> 8)};
        value += text;
        ASSERT_EQ(setxattr(host(file).c_str(), "user..SUBJECT", value.data(), value.size(), 0), 0);
    }
    void setComments(const std::string &file, const std::string &line) {
        std::string value = {char(EAT_MVMT & 0xFF), char(EAT_MVMT >> 8), 0, 0, 1, 0,
                             char(EAT_ASCII & 0xFF), char(EAT_ASCII >> 8), char(line.size()), 0};
        value += line;
        ASSERT_EQ(setxattr(host(file).c_str(), "user..COMMENTS", value.data(), value.size(), 0), 0);
    }
    bool workFolderEmpty() const {
        return !std::filesystem::exists(host("tmp/-9999999")) || std::filesystem::is_empty(host("tmp/-9999999"));
    }
};

// No import program runs and no run goes on.
inline bool importsDone() {
    const Importing &importing = appDataOf(mainWindow())->importing;
    return !importing.unarchiver.happ && !importing.userProgram.happ && importing.runKind == 0;
}

inline const Until kImportsEnd{importsDone};

inline std::string fieldText(USHORT id) {
    char text[40000] = "";
    WinQueryDlgItemText(mainWindow(), id, sizeof text, text);
    return text;
}

// Selects the files of the list at these indexes, as extended selection
// with Ctrl and clicks does, and tells the window.
inline void selectFiles(std::vector<SHORT> indexes) {
    HWND list = listOf(ID_FILE_LIST);
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
    for (SHORT i : indexes) WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
    WinSendMsg(mainWindow(), WM_CONTROL, MPFROM2SHORT(ID_FILE_LIST, LN_ENTER), MPFROMHWND(list));
}

}  // namespace queldotest
