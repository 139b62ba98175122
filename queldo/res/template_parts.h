// What the program's dialog templates share: the names of the predefined
// classes in template form, the dialog font, and the style words that
// recur. Internal to res/.
#pragma once

#define INCL_WIN
#include <os2.h>
#include <os2res.h>

#include <cstdint>

#include "res/resource_ids.h"

namespace queldo::res {

inline constexpr char kComboBox[] = "#2";
inline constexpr char kButton[] = "#3";
inline constexpr char kStatic[] = "#5";
inline constexpr char kEntryField[] = "#6";
inline constexpr char kListBox[] = "#7";
inline constexpr char kSpinButton[] = "#32";
inline constexpr char kNotebook[] = "#40";

inline constexpr os2res::PresParam kWarpSansFont[] = {{PP_FONTNAMESIZE, 0, "9.WarpSans"}};

inline constexpr ULONG kPushButton = BS_PUSHBUTTON | WS_VISIBLE;
inline constexpr ULONG kCheckBox = BS_AUTOCHECKBOX | WS_VISIBLE;
inline constexpr ULONG kRadioButton = BS_AUTORADIOBUTTON | WS_VISIBLE;
inline constexpr ULONG kGroupBox = SS_GROUPBOX | WS_VISIBLE;
inline constexpr ULONG kText = SS_TEXT | WS_VISIBLE;
inline constexpr ULONG kLabelRightBottom = kText | DT_RIGHT | DT_BOTTOM;
inline constexpr ULONG kEntry = ES_MARGIN | ES_AUTOSCROLL | WS_VISIBLE;

// Notebook pages: frames without title or frame controls, and the three
// buttons every page has at the same place, last in the tab order.
inline constexpr ULONG kPageStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS;
inline constexpr os2res::Control kPageUndo{kButton, "~Undo", ID_PAGE_UNDO, 10, 3, 56, 16, kPushButton | WS_TABSTOP};
inline constexpr os2res::Control kPageUndoGroup{kButton, "~Undo", ID_PAGE_UNDO, 10, 3, 56, 16,
                                                kPushButton | WS_GROUP | WS_TABSTOP};
inline constexpr os2res::Control kPageDefault{kButton, "~Default", ID_PAGE_DEFAULT, 76, 3, 56, 16,
                                              kPushButton | WS_TABSTOP};
inline constexpr os2res::Control kPageHelp{kButton, "Help", ID_PAGE_HELP, 142, 3, 56, 16, kPushButton | WS_TABSTOP};

// Control data of an entry field that takes at most `limit` characters.
struct EntryLimit {
    uint8_t bytes[8];
};
constexpr EntryLimit entryLimit(USHORT limit) {
    // ENTRYFDATA: cb, cchEditLimit, ichMinSel, ichMaxSel; little-endian USHORTs.
    return {{8, 0, static_cast<uint8_t>(limit & 0xFF), static_cast<uint8_t>(limit >> 8), 0, 0, 0, 0}};
}
inline constexpr EntryLimit kLimit255 = entryLimit(255);

}  // namespace queldo::res
