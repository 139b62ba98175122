// What the main window's lists and title show during a whole run.
#pragma once

#include <string>
#include <vector>

#include "mainwin/main_dialog.h"
#include "queldo/program_run.h"
#include "res/resource_ids.h"

namespace queldotest {

inline HWND listOf(USHORT id) { return WinWindowFromID(mainWindow(), id); }

// The texts of a list's items, of a list box or a combo box.
inline std::vector<std::string> itemsOfList(HWND list) {
    std::vector<std::string> items;
    const SHORT count = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
    for (SHORT i = 0; i < count; ++i) {
        char text[256] = "";
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
        items.push_back(text);
    }
    return items;
}

inline std::vector<std::string> itemsOf(USHORT id) { return itemsOfList(listOf(id)); }

inline std::vector<SHORT> selectedOf(USHORT id) {
    HWND list = listOf(id);
    std::vector<SHORT> selected;
    for (SHORT i = LIT_FIRST; (i = SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(i), 0))) != LIT_NONE;)
        selected.push_back(i);
    return selected;
}

inline std::string titleOf(HWND hwnd) {
    char text[512] = "";
    WinQueryWindowText(hwnd, sizeof text, text);
    return text;
}

// The selection array's count and indexes.
inline std::vector<SHORT> selectionArray() {
    const SHORT *array = appDataOf(mainWindow())->browsing.selArray;
    return std::vector<SHORT>(array + 1, array + 1 + array[0]);
}

inline bool enabled(USHORT id) { return WinIsWindowEnabled(WinWindowFromID(mainWindow(), id)); }

// Selects item index alone and presses Enter in the list, as the user does.
inline void enterItem(USHORT id, SHORT index) {
    HWND list = listOf(id);
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
    WinSetFocus(HWND_DESKTOP, list);
    press(VK_NEWLINE);
}

inline void command(USHORT id) { WinSendMsg(mainWindow(), WM_COMMAND, MPFROMSHORT(id), 0); }

}  // namespace queldotest
