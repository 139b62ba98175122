// Whole runs of the program for the tests: queldoMain on the headless
// desktop, with the idle hook playing the user, and what a run leaves
// behind (its profile, its temporary folder).
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "res/resource_ids.h"
#include "shell/queldo_main.h"
#include "os2test.h"
#include "queldo/screenshot.h"
#include "queldo/shell/shell_fixture.h"

namespace queldotest {

inline constexpr char kProfile[] = "D:\\my.ini";

// The top-level window of that id (a dialog's id is its template's), or 0.
inline HWND topLevelWindow(USHORT id) {
    HENUM walk = WinBeginEnumWindows(HWND_DESKTOP);
    HWND found = NULLHANDLE;
    while (HWND hwnd = WinGetNextWindow(walk)) {
        if (WinQueryWindowUShort(hwnd, QWS_ID) == id && WinIsWindowVisible(hwnd)) {
            found = hwnd;
            break;
        }
    }
    WinEndEnumWindows(walk);
    return found;
}

// The program's main window, dialog 100, once shown.
inline HWND mainWindow() { return topLevelWindow(DLG_MAIN); }

// Whether the item of a menu (or of its submenus) has the attribute.
inline bool itemHas(HWND menu, USHORT id, USHORT attribute) {
    return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(attribute))) != 0;
}

// The centre of a window, in desktop coordinates.
inline POINTL centreOf(HWND hwnd) {
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    POINTL centre{swp.x + swp.cx / 2, swp.y + swp.cy / 2};
    WinMapWindowPoints(WinQueryWindow(hwnd, QW_PARENT), HWND_DESKTOP, &centre, 1);
    return centre;
}

// A point of the window that none of its children covers, away from its
// border, in desktop coordinates; searched from the top left.
inline POINTL freePlaceIn(HWND hwnd) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    constexpr LONG kBorder = 10;
    for (LONG y = rect.yTop - kBorder; y > rect.yBottom + kBorder; y -= 3)
        for (LONG x = rect.xLeft + kBorder; x < rect.xRight - kBorder; x += 3) {
            POINTL at{x, y};
            if (WinWindowFromPoint(hwnd, &at, FALSE) != hwnd) continue;
            WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
            return at;
        }
    ADD_FAILURE() << "no free place in the window";
    return {};
}

inline void click(POINTL at) {
    PmtPointerMove(at.x, at.y);
    PmtPointerButton(1, TRUE);
    PmtPointerButton(1, FALSE);
}

inline void press(ULONG vk, bool alt = false) {
    if (alt) PmtKey(VK_ALT, TRUE);
    PmtKey(vk, TRUE);
    PmtKey(vk, FALSE);
    if (alt) PmtKey(VK_ALT, FALSE);
}

// Clicks the close button, the last of the title bar's buttons.
inline void clickCloseButton(HWND frame) {
    HWND buttons = WinWindowFromID(frame, FID_MINMAX);
    RECTL rect;
    WinQueryWindowRect(buttons, &rect);
    POINTL at{rect.xRight - 6, rect.yTop / 2};
    WinMapWindowPoints(buttons, HWND_DESKTOP, &at, 1);
    click(at);
}

// Answers the question about unsaved edits with Discard when it is open.
inline void discardEdits() {
    if (HWND question = topLevelWindow(DLG_SAVE_QUESTION)) click(centreOf(WinWindowFromID(question, ID_DISCARD)));
}

// The system icon a message box shows ("#13" for the error icon), or "".
inline std::string messageBoxIcon(HWND box) {
    std::string icon;
    HENUM walk = WinBeginEnumWindows(box);
    while (HWND child = WinGetNextWindow(walk)) {
        if ((WinQueryWindowULong(child, QWL_STYLE) & 0x7F) != SS_SYSICON) continue;
        char text[16] = "";
        WinQueryWindowText(child, sizeof text, text);
        icon = text;
    }
    WinEndEnumWindows(walk);
    return icon;
}

inline const std::string kErrorIcon = "#" + std::to_string(SPTR_ICONERROR);

// A step of the user that waits: the program goes on (the desktop waits for
// the programs it started) until `done` holds.
struct Until {
    std::function<bool()> done;
    void operator()() const {}  // taken as a step, it is recognised by its type
};

// The user: each time the program waits for input it answers a message box
// (with OK, else Cancel, keeping its text and icon) or takes the next step; with nothing left to
// do it lets the desktop go on, which ends the session when no timer runs.
class User {
public:
    using Step = std::function<void()>;
    explicit User(std::vector<Step> steps) : steps_(std::move(steps)) { PmtSetIdleHook(&User::idle, this); }
    ~User() { PmtSetIdleHook(nullptr, nullptr); }
    const std::vector<std::string> &messages() const { return messages_; }
    const std::vector<std::string> &icons() const { return icons_; }
    // The program still waited for input after the last step.
    bool outlivedTheSteps() const { return outlived_; }

private:
    static BOOL idle(void *self) {
        auto *user = static_cast<User *>(self);
        if (HWND box = PmtFindMessageBox()) {
            char text[512];
            PmtQueryMessageBoxText(text, sizeof text);
            user->messages_.push_back(text);
            user->icons_.push_back(messageBoxIcon(box));
            if (!PmtPressMessageBoxButton(MBID_OK)) PmtPressMessageBoxButton(MBID_CANCEL);
            return TRUE;
        }
        if (user->next_ == user->steps_.size()) {
            user->outlived_ = true;
            return FALSE;
        }
        if (const Until *wait = user->steps_[user->next_].target<Until>()) {
            if (!wait->done()) return FALSE;
            ++user->next_;
            return TRUE;
        }
        user->steps_[user->next_++]();
        return TRUE;
    }
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool outlived_ = false;
    std::vector<std::string> messages_;
    std::vector<std::string> icons_;
};

class ProgramRun : public Drives {
protected:
    void SetUp() override {
        Drives::SetUp();
        std::filesystem::create_directory(host("tmp"));
        setenv("TMP", "D:\\tmp", 1);
    }
    // The profile's keys before the run.
    void writeProfile(std::vector<std::array<const char *, 3>> keys) {
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kProfile);
        for (auto &[app, key, value] : keys) PrfWriteProfileString(hini, app, key, value);
        PrfCloseProfile(hini);
        WinTerminate(hab);
    }
    std::string stored(const char *app, const char *key) {
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kProfile);
        char text[256] = "(missing)";
        PrfQueryProfileString(hini, app, key, "(missing)", text, sizeof text);
        PrfCloseProfile(hini);
        WinTerminate(hab);
        return text;
    }
    // A binary value of the profile after the run: a record, or its bytes.
    std::string storedBytes(const char *app, const char *key) {
        std::string bytes(storedSize(app, key), '\0');
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kProfile);
        ULONG cb = static_cast<ULONG>(bytes.size());
        PrfQueryProfileData(hini, app, key, bytes.data(), &cb);
        PrfCloseProfile(hini);
        WinTerminate(hab);
        return bytes;
    }
    template <typename Record>
    Record storedRecord(const char *app, const char *key) {
        Record record{};
        const std::string bytes = storedBytes(app, key);
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
        return record;
    }
    ULONG storedSize(const char *app, const char *key) {
        HAB hab = WinInitialize(0);
        HINI hini = PrfOpenProfile(hab, kProfile);
        ULONG cb = 0;
        PrfQueryProfileSize(hini, app, key, &cb);
        PrfCloseProfile(hini);
        WinTerminate(hab);
        return cb;
    }
    int run(std::vector<const char *> args) {
        std::vector<char *> argv{const_cast<char *>("queldo")};
        for (const char *arg : args) argv.push_back(const_cast<char *>(arg));
        return queldoMain(static_cast<int>(argv.size()), argv.data());
    }
    bool tempFolderLeft() const { return std::filesystem::exists(host("tmp/-9999999")); }
};

}  // namespace queldotest
