// What every control does with its own window: keeps its record in a window
// word, tells its owner (WM_CONTROL), reads its text, and takes keyboard and
// mouse messages apart.
#pragma once

#include <string>

#include "os2.h"

namespace os2::controls {

// Window data of the controls: word 0 (QWL_USER) stays free for programs
// (subclassing code keeps its previous procedure there); the control's own
// record lives at kRecordWord.
inline constexpr LONG kRecordWord = 4;
inline constexpr ULONG kControlDataBytes = 8;

// The record of type T kept in window word `word`, or null. Controls keep
// theirs at kRecordWord; frames and dialogs name their own words (frame.h).
template <typename T>
T *recordOf(HWND hwnd, LONG word = kRecordWord) {
    return static_cast<T *>(WinQueryWindowPtr(hwnd, word));
}
// Makes the window's record, a new T (one with an `hwnd` member learns its
// window), and keeps it in word `word`; destroyRecord frees it.
template <typename T>
T &createRecord(HWND hwnd, LONG word = kRecordWord) {
    T *record = new T;
    if constexpr (requires { record->hwnd = hwnd; }) record->hwnd = hwnd;
    WinSetWindowPtr(hwnd, word, record);
    return *record;
}
template <typename T>
void destroyRecord(HWND hwnd, LONG word = kRecordWord) {
    delete recordOf<T>(hwnd, word);
    WinSetWindowPtr(hwnd, word, nullptr);
}

// WM_CONTROL to the owner: id in the low word, code in the high word.
MRESULT notifyOwner(HWND hwnd, USHORT code, MPARAM mp2);
inline MRESULT notifyOwner(HWND hwnd, USHORT code) { return notifyOwner(hwnd, code, MPFROMHWND(hwnd)); }

// The text of a window.
std::string windowText(HWND hwnd);

// A WM_CHAR message taken apart.
struct KeyStroke {
    USHORT flags = 0;
    USHORT vk = 0;      // valid with KC_VIRTUALKEY
    std::string text;   // the typed character as UTF-8, when KC_CHAR
    bool up() const { return flags & KC_KEYUP; }
    bool virtualKey() const { return flags & KC_VIRTUALKEY; }
    bool shift() const { return flags & KC_SHIFT; }
    bool ctrl() const { return flags & KC_CTRL; }
    bool alt() const { return flags & KC_ALT; }
};
KeyStroke keyStroke(MPARAM mp1, MPARAM mp2);

// Pointer position of a mouse message, window coordinates.
inline LONG mouseX(MPARAM mp1) { return static_cast<SHORT>(SHORT1FROMMP(mp1)); }
inline LONG mouseY(MPARAM mp1) { return static_cast<SHORT>(SHORT2FROMMP(mp1)); }
inline USHORT mouseKeys(MPARAM mp2) { return SHORT2FROMMP(mp2); }

}  // namespace os2::controls
