// Identifiers of the program's resources: dialogs, their controls, the two
// popup menus and their commands, bitmaps and pointers. The numbers are
// fixed; a command's id equals the menu item or tool button that issues it.
#pragma once

#include <os2.h>

// ---- Dialogs ----
inline constexpr USHORT DLG_MAIN = 100;
// The number 200 is also the text field menu's, and 600 below is the logo bitmap's too. Resources
// are found by type and number together, so equal numbers clash just within one type.
inline constexpr USHORT DLG_SAVE_QUESTION = 200;
inline constexpr USHORT DLG_DATE_TIME = 300;
inline constexpr USHORT DLG_MULTIPLE_SAVE = 400;
inline constexpr USHORT DLG_SAVE_PROGRESS = 500;
inline constexpr USHORT DLG_PRODUCT_INFO = 600;
inline constexpr USHORT DLG_MASK = 610;
inline constexpr USHORT DLG_PREFERENCES = 2000;
// The page's own controls count on from its number, from 2011 here and from 2701 for the find
// page, so a page number also reserves the range after it.
inline constexpr USHORT DLG_PAGE_GENERAL = 2010;
inline constexpr USHORT DLG_PAGE_SELECTION = 2100;
inline constexpr USHORT DLG_PAGE_IMPORT = 2200;
inline constexpr USHORT DLG_PAGE_UNARCHIVER = 2300;
inline constexpr USHORT DLG_PAGE_REPORT = 2500;
inline constexpr USHORT DLG_PAGE_REPORT_FORMAT = 2600;
inline constexpr USHORT DLG_PAGE_FIND = 2700;

// ---- Main dialog (100) ----
inline constexpr USHORT ID_DRIVE_LABEL = 101;
inline constexpr USHORT ID_DRIVE_LIST = 102;
inline constexpr USHORT ID_FOLDER_LABEL = 103;
inline constexpr USHORT ID_FOLDER_LIST = 104;
inline constexpr USHORT ID_FILE_LABEL = 105;
inline constexpr USHORT ID_FILE_LIST = 106;
inline constexpr USHORT ID_ATTRIBUTE_GROUP = 107;
inline constexpr USHORT ID_ARCHIVED = 108;
// The numbers run archived, system, hidden, read-only, while the boxes stand as A, H, R, S. Code
// that walks the ids in number order does not follow the order on the screen.
inline constexpr USHORT ID_SYSTEM = 109;
inline constexpr USHORT ID_HIDDEN = 110;
inline constexpr USHORT ID_READ_ONLY = 111;
inline constexpr USHORT ID_FILE_SIZE = 112;
inline constexpr USHORT ID_EA_SIZE = 113;
inline constexpr USHORT ID_LAST_WRITE = 114;   // date line; also the command that edits it
inline constexpr USHORT ID_CREATION = 115;
inline constexpr USHORT ID_LAST_ACCESS = 116;
inline constexpr USHORT ID_SUBJECT_LABEL = 117;
inline constexpr USHORT ID_SUBJECT = 118;
inline constexpr USHORT ID_KEYPHRASES_LABEL = 119;
inline constexpr USHORT ID_KEYPHRASES = 120;
inline constexpr USHORT ID_OPEN_BROWSE = 121;  // tool bar buttons, each also its command
inline constexpr USHORT ID_CLOSE_BROWSE = 122;
inline constexpr USHORT ID_PREVIOUS_FILE = 123;
inline constexpr USHORT ID_NEXT_FILE = 124;
inline constexpr USHORT ID_SAVE_ATTRIBUTES = 125;
inline constexpr USHORT ID_IMPORT = 126;
inline constexpr USHORT ID_REPORT = 127;
inline constexpr USHORT ID_FIND = 128;
inline constexpr USHORT ID_COMMENT_LABEL = 129;
inline constexpr USHORT ID_COMMENT = 130;
inline constexpr USHORT ID_LOG_WINDOW = 131;
inline constexpr USHORT ID_STATUS_BAR = 132;

// ---- Popup menus ----
inline constexpr USHORT MENU_TEXT_FIELDS = 200;  // context menu of 118, 120 and 130
inline constexpr USHORT MENU_WINDOW = 11100;     // context menu of every other place

// Submenu items, which issue no command of their own.
inline constexpr USHORT MI_FILE = 11132;
inline constexpr USHORT MI_SELECT = 11133;
inline constexpr USHORT MI_OPTIONS = 11134;
inline constexpr USHORT MI_EDIT = 11135;
inline constexpr USHORT MI_HELP = 11136;

// Commands of the menus.
inline constexpr USHORT CMD_BROWSE = 11101;
inline constexpr USHORT CMD_SELECT_ALL = 11102;
inline constexpr USHORT CMD_DESELECT_ALL = 11103;
inline constexpr USHORT CMD_MASK = 11104;
inline constexpr USHORT CMD_REFRESH = 11105;
// The tool button for saving sends its own id, 125, so code that handles the action has to accept
// both numbers. The same goes for report, 11107 and 127, find, 11111 and 128, and import, 11121
// and 126.
inline constexpr USHORT CMD_SAVE_ATTRIBUTES = 11106;
inline constexpr USHORT CMD_REPORT = 11107;  // conditional cascade: issues its default item
// The numbers 11108 to 11110 have no name here; the report submenu's rows use 2508 to 2510
// instead. In the same way 11122 to 11126 are passed over, and the import rows use 2208 to 2212.
inline constexpr USHORT CMD_FIND = 11111;
inline constexpr USHORT CMD_EXIT = 11112;
inline constexpr USHORT CMD_GENERAL_PREFERENCES = 11113;
inline constexpr USHORT CMD_FONT = 11114;
inline constexpr USHORT CMD_READ_ONLY_MODE = 11115;
inline constexpr USHORT CMD_UNDO = 11116;
inline constexpr USHORT CMD_CUT = 11117;
inline constexpr USHORT CMD_COPY = 11118;
inline constexpr USHORT CMD_PASTE = 11119;
inline constexpr USHORT CMD_CLEAR = 11120;
inline constexpr USHORT CMD_IMPORT = 11121;  // conditional cascade: issues its default item
inline constexpr USHORT CMD_HELP_INDEX = 11127;
inline constexpr USHORT CMD_GENERAL_HELP = 11128;
inline constexpr USHORT CMD_USING_HELP = 11129;
inline constexpr USHORT CMD_KEYS_HELP = 11130;
inline constexpr USHORT CMD_PRODUCT_INFO = 11131;

// Report and import modes: menu commands and the radio buttons of the
// report and import pages that store them.
inline constexpr USHORT ID_REPORT_SELECTED = 2508;
inline constexpr USHORT ID_REPORT_ALL = 2509;
inline constexpr USHORT ID_REPORT_TREE = 2510;
inline constexpr USHORT ID_IMPORT_AUTOMATIC = 2208;
inline constexpr USHORT ID_IMPORT_DESCRIPTION_FILE = 2209;
inline constexpr USHORT ID_IMPORT_ARCHIVE = 2210;
inline constexpr USHORT ID_IMPORT_USER_DEFINED = 2211;
inline constexpr USHORT ID_IMPORT_OTHER = 2212;

// ---- Save question (200) ----
inline constexpr USHORT ID_SAVE_ICON = 202;
inline constexpr USHORT ID_SAVE_TEXT = 203;
inline constexpr USHORT ID_SAVE = 204;
// The dialog returns the id of the pressed button, so the caller must compare with 204 to 206 and
// not with the system's DID_OK, 1, or DID_CANCEL, 2.
inline constexpr USHORT ID_DISCARD = 205;
inline constexpr USHORT ID_SAVE_CANCEL = 206;

// ---- Date and time (300) ----
inline constexpr USHORT ID_HOUR_LABEL = 301;
// A field's id is its label's plus one throughout this dialog, as with 301 and 302 for the hour or
// 311 and 312 for the year.
inline constexpr USHORT ID_HOUR = 302;
inline constexpr USHORT ID_MINUTE_LABEL = 303;
inline constexpr USHORT ID_MINUTE = 304;
inline constexpr USHORT ID_SECOND_LABEL = 305;
inline constexpr USHORT ID_SECOND = 306;
inline constexpr USHORT ID_DAY_LABEL = 307;
// The id stays with the day when the dialog exchanges the places of the date fields, so a field is
// to be found by its id and not by its position.
inline constexpr USHORT ID_DAY = 308;
inline constexpr USHORT ID_MONTH_LABEL = 309;
inline constexpr USHORT ID_MONTH = 310;
inline constexpr USHORT ID_YEAR_LABEL = 311;
inline constexpr USHORT ID_YEAR = 312;
inline constexpr USHORT ID_DATE_OK = 313;
inline constexpr USHORT ID_DATE_CANCEL = 314;

// ---- Multiple file save (400) ----
inline constexpr USHORT ID_MULTI_GROUP = 401;
inline constexpr USHORT ID_MULTI_ATTRIBUTE_GROUP = 402;
inline constexpr USHORT ID_MULTI_ARCHIVED = 403;
// The order here is archived, hidden, read-only, system, unlike 108 to 111 in the main dialog, so
// no fixed offset links the two sets: hidden is 110 and 404, a difference of 294, but system is
// 109 and 406, a difference of 297.
inline constexpr USHORT ID_MULTI_HIDDEN = 404;
inline constexpr USHORT ID_MULTI_READ_ONLY = 405;
inline constexpr USHORT ID_MULTI_SYSTEM = 406;
inline constexpr USHORT ID_MULTI_EA_GROUP = 407;
inline constexpr USHORT ID_MULTI_SUBJECT = 408;
inline constexpr USHORT ID_MULTI_KEYPHRASES = 409;
inline constexpr USHORT ID_MULTI_COMMENTS = 410;
inline constexpr USHORT ID_MULTI_WRITE_GROUP = 411;
inline constexpr USHORT ID_MULTI_WRITE_TIME = 412;
inline constexpr USHORT ID_MULTI_WRITE_DATE = 413;
// The three date groups repeat in steps of 3: the box, then the time, then the date. From the
// creation box, 414, the time is 415 and the date 416; from the access box, 417, they are 418 and
// 419.
inline constexpr USHORT ID_MULTI_CREATION_GROUP = 414;
inline constexpr USHORT ID_MULTI_CREATION_TIME = 415;
inline constexpr USHORT ID_MULTI_CREATION_DATE = 416;
inline constexpr USHORT ID_MULTI_ACCESS_GROUP = 417;
inline constexpr USHORT ID_MULTI_ACCESS_TIME = 418;
inline constexpr USHORT ID_MULTI_ACCESS_DATE = 419;
inline constexpr USHORT ID_MULTI_OK = 420;
inline constexpr USHORT ID_MULTI_DISCARD = 421;
inline constexpr USHORT ID_MULTI_HELP = 422;

// ---- Save progress (500) ----
inline constexpr USHORT ID_PROGRESS_NAME = 501;

// ---- Product information (600) ----
inline constexpr USHORT ID_LOGO = 601;
inline constexpr USHORT ID_VERSION = 602;
inline constexpr USHORT ID_LOGO_OK = 603;

// ---- Mask selection (610) ----
inline constexpr USHORT ID_MASK_COMBO = 611;
inline constexpr USHORT ID_MASK_STORE = 612;
inline constexpr USHORT ID_MASK_DELETE = 613;
inline constexpr USHORT ID_MASK_OK = 614;
inline constexpr USHORT ID_MASK_CANCEL = 615;

// ---- Preferences notebook (2000) and its pages ----
inline constexpr USHORT ID_NOTEBOOK = 2001;
// Buttons every page has at the same place.
inline constexpr USHORT ID_PAGE_UNDO = 100;
// Because the pages share these ids, a message from such a button must be told apart by the page's
// window as well as by the number. 101 is also the main dialog's drive label, with no clash, since
// the two have different parents.
inline constexpr USHORT ID_PAGE_DEFAULT = 101;
inline constexpr USHORT ID_PAGE_HELP = 102;

// General page (2010).
inline constexpr USHORT ID_NO_LOGO = 2011;
inline constexpr USHORT ID_BUBBLE_HELP = 2012;
inline constexpr USHORT ID_SUBJECT_LENGTH_GROUP = 2013;
inline constexpr USHORT ID_SUBJECT_LENGTH_DEFAULT = 2014;
inline constexpr USHORT ID_SUBJECT_LENGTH_LABEL = 2015;
inline constexpr USHORT ID_SUBJECT_LENGTH = 2016;
// A setting of the program, not the file attribute box with id 111; the menu command of the same
// name is 11115.
inline constexpr USHORT ID_READ_ONLY_SETTING = 2017;
inline constexpr USHORT ID_SAVE_LAST_PATH = 2018;
inline constexpr USHORT ID_CHOOSE_FONT = 2019;
inline constexpr USHORT ID_FONT_NAME = 2020;

// Selection page (2100).
inline constexpr USHORT ID_EXTENDED_SEL = 2101;
inline constexpr USHORT ID_SELECT_ALL_FILES = 2102;
inline constexpr USHORT ID_SINGLE_CLICK = 2103;
inline constexpr USHORT ID_SHOW_FILE_SEL = 2104;
inline constexpr USHORT ID_BROWSE_ONLY_DIR = 2105;

// Import page (2200); its default import mode buttons are the ID_IMPORT_* above.
inline constexpr USHORT ID_AUTO_IMPORT = 2201;
inline constexpr USHORT ID_IMPORT_VIEW_ONLY = 2202;
inline constexpr USHORT ID_IMPORT_TO_GROUP = 2203;
inline constexpr USHORT ID_IMPORT_TO_SUBJECT = 2204;
inline constexpr USHORT ID_IMPORT_TO_COMMENT = 2205;
inline constexpr USHORT ID_IMPORT_TO_AUTO = 2206;
inline constexpr USHORT ID_DEFAULT_IMPORT_GROUP = 2207;
// Continues at 2213 because the mode buttons above take 2208 to 2212 on this page; a new control
// must avoid that range.
inline constexpr USHORT ID_DESC_FILE_LABEL = 2213;
inline constexpr USHORT ID_DESC_FILE = 2214;
inline constexpr USHORT ID_USER_DEFINED_GROUP = 2215;

// Unarchiver page (2300). The four program fields and their labels are also
// used, with the same ids, on the import, report format and find pages.
inline constexpr USHORT ID_ARCHIVE_IMPORT_GROUP = 2301;
inline constexpr USHORT ID_ARCHIVE_TYPE_GROUP = 2302;
inline constexpr USHORT ID_ARCHIVE_TYPES = 2303;
inline constexpr USHORT ID_ARCHIVE_UPDATE = 2304;
inline constexpr USHORT ID_ARCHIVE_ADD = 2305;
inline constexpr USHORT ID_ARCHIVE_REMOVE = 2306;
inline constexpr USHORT ID_NEW_TYPE_LABEL = 2307;
inline constexpr USHORT ID_FILE_TO_IMPORT_LABEL = 2308;
inline constexpr USHORT ID_PROGRAM_LABEL = 2309;
inline constexpr USHORT ID_PARAMETERS_LABEL = 2310;
inline constexpr USHORT ID_ARCHIVE_MASK = 2311;
// From here on a field's id is its label's plus 4: 2308 and 2312, 2309 and 2313, 2310 and 2314.
inline constexpr USHORT ID_FILE_TO_IMPORT = 2312;
inline constexpr USHORT ID_PROGRAM = 2313;
inline constexpr USHORT ID_PARAMETERS = 2314;

// Report page (2500); its default report buttons are the ID_REPORT_* above.
inline constexpr USHORT ID_AUTO_REPORT_GROUP = 2501;
inline constexpr USHORT ID_AUTO_REPORT = 2502;
inline constexpr USHORT ID_AUTO_REPORT_ONLY_DIR = 2503;
inline constexpr USHORT ID_REPORT_SHOW = 2504;
inline constexpr USHORT ID_REPORT_HIDE = 2505;
inline constexpr USHORT ID_REPORT_SHOW_ONLY = 2506;
// The buttons inside this box are 2508 to 2510 above, so a new control of the report page has to
// start at 2511.
inline constexpr USHORT ID_DEFAULT_REPORT_GROUP = 2507;

// Report format page (2600).
inline constexpr USHORT ID_REPORT_FORMAT = 2601;
inline constexpr USHORT ID_REPORT_FORMAT_LINE = 2602;
inline constexpr USHORT ID_REPORT_AUTO_SAVE = 2603;
inline constexpr USHORT ID_REPORT_AUTO_SAVE_LINE = 2604;
inline constexpr USHORT ID_REPORT_SAVE_LABEL = 2605;
inline constexpr USHORT ID_REPORT_SAVE_FILE = 2606;

// Find page (2700).
inline constexpr USHORT ID_FIND_ENABLED = 2701;
inline constexpr USHORT ID_FIND_LINE = 2702;

// ---- Bitmaps ----
inline constexpr USHORT BMP_OPEN_BROWSE = 100;  // tool bar, in button order
// For the first eight tool buttons the bitmap is the button's id less 21: 122 - 21 = 101 here and
// 128 - 21 = 107 for find.
inline constexpr USHORT BMP_CLOSE_BROWSE = 101;
inline constexpr USHORT BMP_PREVIOUS_FILE = 102;
inline constexpr USHORT BMP_NEXT_FILE = 103;
inline constexpr USHORT BMP_SAVE = 104;
inline constexpr USHORT BMP_IMPORT = 105;
inline constexpr USHORT BMP_REPORT = 106;
inline constexpr USHORT BMP_FIND = 107;
// The difference of 21 does not hold here: the log button is 131, because the comment label and
// field take 129 and 130 in between.
inline constexpr USHORT BMP_LOG = 108;
inline constexpr USHORT BMP_LOGO = 600;

// ---- Pointers ----
inline constexpr USHORT PTR_PROGRAM_ICON = 1;
// Pointers are a resource type of their own, so 100 and 101 do not clash with the bitmaps of the
// same number.
inline constexpr USHORT PTR_OPEN_FOLDER = 100;
inline constexpr USHORT PTR_FOLDER = 101;
