// The main window's two popup menus: 200 for the three text fields, with
// an Edit submenu, and 11100 for every other place. The key names after a
// tab are text only; the program has no accelerator table. Separators are
// disabled items.
#include <array>

#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/template_parts.h"

namespace queldo::res {

namespace {

constexpr USHORT kSubmenu = MIS_TEXT | MIS_SUBMENU;
constexpr os2res::MenuItem kSeparator{nullptr, 0, MIS_SEPARATOR, MIA_DISABLED};

// Both menus take these rows through fileItems. Their ids, 2508 to 2510, are also those of the
// report page's radio buttons, so a stored default can be matched to a row without a conversion.
constexpr os2res::MenuItem kReportItems[] = {
    {"~Selected files\tCtrl+S", ID_REPORT_SELECTED},
    {"~All files\tCtrl+F", ID_REPORT_ALL},
    {"~Full file tree\tCtrl+T", ID_REPORT_TREE},
};

const os2res::MenuItem kHelpItems[] = {
    {"Help ~index", CMD_HELP_INDEX},           {"~General help", CMD_GENERAL_HELP}, {"~Using help", CMD_USING_HELP},
    {"~Keys help", CMD_KEYS_HELP},             {"~Product information", CMD_PRODUCT_INFO},
};

// Reached through the Edit submenu, hence in menu 200 and not in 11100. The ids 2208 to 2212
// double as the import page's mode buttons.
const os2res::MenuItem kImportItems[] = {
    {"~Automatic", ID_IMPORT_AUTOMATIC},
    {"~4DOS-4OS/2 comment\tCtrl+4", ID_IMPORT_DESCRIPTION_FILE},
    {"~File_id.diz\tCtrl+Z", ID_IMPORT_ARCHIVE},
    {"~User defined", ID_IMPORT_USER_DEFINED},
    {"~Other...\tCtrl+O", ID_IMPORT_OTHER},
};

const os2res::MenuItem kEditItems[] = {
    {"~Undo\tCtrl+BackSpace", CMD_UNDO},
    kSeparator,
    {"Cu~t\tShift+Del", CMD_CUT},
    {"~Copy\tCtrl+Ins", CMD_COPY},
    {"~Paste\tShift+Ins", CMD_PASTE},
    kSeparator,
    {"Cl~ear\tDelete", CMD_CLEAR},
    kSeparator,
    {"~Import", CMD_IMPORT, kSubmenu, 0, kImportItems},
};

// The two menus differ in the key names of the Select items and of Font,
// and in the Edit submenu.
struct SelectTexts {
    // These are plain strings filled by position, so two exchanged texts would still compile and
    // give a row the wrong name.
    const char *browse, *selectAll, *deselectAll, *mask;
};

// The array size counts the separator too. A sixth row would not compile with size 5, while a size
// set too high would leave empty items at the end.
constexpr std::array<os2res::MenuItem, 5> selectItems(SelectTexts t) {
    return {{{t.browse, CMD_BROWSE}, kSeparator, {t.selectAll, CMD_SELECT_ALL}, {t.deselectAll, CMD_DESELECT_ALL},
             {t.mask, CMD_MASK}}};
}

// The span does not own its rows, so the caller must pass an array that outlives the menu. The
// Select rows are therefore named constants below; the result of selectItems passed directly would
// be gone after the statement.
constexpr std::array<os2res::MenuItem, 7> fileItems(std::span<const os2res::MenuItem> select) {
    return {{{"Se~lect", MI_SELECT, kSubmenu, 0, select},
             {"~Refresh", CMD_REFRESH},
             {"~Save attributes...\tF2", CMD_SAVE_ATTRIBUTES},
             {"~Report", CMD_REPORT, kSubmenu, 0, kReportItems},
             {"~Find...\tF7", CMD_FIND},
             kSeparator,
             {"E~xit\tF3", CMD_EXIT}}};
}

constexpr std::array<os2res::MenuItem, 3> optionsItems(const char *font) {
    return {{{"~General preferences\tF6", CMD_GENERAL_PREFERENCES},
             {font, CMD_FONT},
             {"~Read only mode\tCtrl+R", CMD_READ_ONLY_MODE}}};
}

// Menu 200.
constexpr auto kFieldSelectItems =
    selectItems({"~Browse\tCtrl+B", "~Select all\tCtrl+A", "~Deselect all\tCtrl+D", "~Mask...\tCtrl+M"});
constexpr auto kFieldFileItems = fileItems(kFieldSelectItems);
constexpr auto kFieldOptionsItems = optionsItems("~Font\tF8");

const os2res::MenuItem kFieldItems[] = {
    {"~File", MI_FILE, kSubmenu, 0, kFieldFileItems},
    {"~Options", MI_OPTIONS, kSubmenu, 0, kFieldOptionsItems},
    {"~Edit", MI_EDIT, kSubmenu, 0, kEditItems},
    {"~Help", MI_HELP, kSubmenu, 0, kHelpItems},
};

// Menu 11100.
constexpr auto kWindowSelectItems = selectItems({"~Browse\tF2", "~Select all", "~Deselect all", "~Mask..."});
// The command ids are the same as in menu 200, so a handler need not know which menu was open. The
// difference is in the texts, as in Browse with F2 here and Ctrl+B there.
constexpr auto kWindowFileItems = fileItems(kWindowSelectItems);
constexpr auto kWindowOptionsItems = optionsItems("~Font");

const os2res::MenuItem kWindowItems[] = {
    {"~File", MI_FILE, kSubmenu, 0, kWindowFileItems},
    {"~Options", MI_OPTIONS, kSubmenu, 0, kWindowOptionsItems},
    {"~Help", MI_HELP, kSubmenu, 0, kHelpItems},
};

}  // namespace

const os2res::MenuTemplate textFieldsMenu{MENU_TEXT_FIELDS, kFieldItems};
const os2res::MenuTemplate windowMenu{MENU_WINDOW, kWindowItems};

}  // namespace queldo::res
