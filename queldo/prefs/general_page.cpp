// The general page: logo, bubble help, the subject length, read-only
// mode, the last path and the font.
#include <cstdlib>

#include "prefs/font_selection.h"
#include "prefs/form_pages.h"
#include "res/resource_ids.h"

namespace {

constexpr LONG kLongestSubject = 255;
constexpr LONG kStandardSubject = 40;
constexpr char kDefaultFont[] = "5.System VIO";

// The form works only on a page whose block is a GeneralSettings.
GeneralSettings &blockOf(const PageState &state) { return *static_cast<GeneralSettings *>(state.block); }

// A negative length is the standard one: Default checked, its magnitude
// kept but not editable.
void showSubjectLength(HWND page, LONG subjectLength) {
    // The range is set before the value, which has to lie within it.
    WinSendDlgItemMsg(page, ID_SUBJECT_LENGTH, SPBM_SETLIMITS, MPFROMLONG(kLongestSubject), MPFROMLONG(0));
    // A stored -40 shows 40 with Default checked and the field disabled; a stored 60 shows 60,
    // editable.
    WinSendDlgItemMsg(page, ID_SUBJECT_LENGTH, SPBM_SETCURRENTVALUE, MPFROMLONG(std::labs(subjectLength)), 0);
    setChecked(page, ID_SUBJECT_LENGTH_DEFAULT, subjectLength < 0);
    enableItem(page, ID_SUBJECT_LENGTH, subjectLength >= 0);
}

void fill(HWND page, PageState &state) {
    const GeneralSettings &general = blockOf(state);
    setChecked(page, ID_NO_LOGO, general.noLogo);
    setChecked(page, ID_BUBBLE_HELP, general.bubbleHelp);
    showSubjectLength(page, general.subjectLength);
    setChecked(page, ID_READ_ONLY_SETTING, general.readOnly);
    // The box has no flag of its own: a non-empty path means checked.
    setChecked(page, ID_SAVE_LAST_PATH, general.lastPath[0] != '\0');
    WinSetDlgItemText(page, ID_FONT_NAME, general.fontName);
}

void defaults(HWND page, PageState &) {
    setChecked(page, ID_NO_LOGO, FALSE);
    setChecked(page, ID_BUBBLE_HELP, TRUE);
    showSubjectLength(page, -kStandardSubject);
    setChecked(page, ID_READ_ONLY_SETTING, FALSE);
    setChecked(page, ID_SAVE_LAST_PATH, FALSE);
    WinSetDlgItemText(page, ID_FONT_NAME, kDefaultFont);
}

void control(HWND page, PageState &, USHORT id, USHORT code) {
    // The number stays in the field while it is disabled, so unchecking Default lets the user go
    // on from it.
    if (id == ID_SUBJECT_LENGTH_DEFAULT && code == BN_CLICKED)
        enableItem(page, ID_SUBJECT_LENGTH, !isChecked(page, ID_SUBJECT_LENGTH_DEFAULT));
}

void command(HWND page, USHORT id) {
    if (id != ID_CHOOSE_FONT) return;
    CHAR font[kTextSize];
    WinQueryDlgItemText(page, ID_FONT_NAME, sizeof font, font);
    // chooseFont leaves the buffer alone unless the user confirms. The choice changes only the
    // page's text; the block gets it in read().
    if (chooseFont(page, font)) WinSetDlgItemText(page, ID_FONT_NAME, font);
}

void read(HWND page, const PageState &state) {
    GeneralSettings &general = blockOf(state);
    general.noLogo = isChecked(page, ID_NO_LOGO);
    general.bubbleHelp = isChecked(page, ID_BUBBLE_HELP);
    LONG length = 0;
    // SPBQ_DONOTUPDATE leaves the field's own text as typed while its value is fetched.
    WinSendDlgItemMsg(page, ID_SUBJECT_LENGTH, SPBM_QUERYVALUE, MPFROMP(&length), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    // The sign carries the Default box: 40 is stored as -40 when it is checked, and
    // showSubjectLength turns that back into 40 and a checked box.
    general.subjectLength = isChecked(page, ID_SUBJECT_LENGTH_DEFAULT) ? -length : length;
    general.readOnly = isChecked(page, ID_READ_ONLY_SETTING);
    // A kept path stays; a new one is marked, and the profile save stores
    // the folder of the moment in its place.
    if (!isChecked(page, ID_SAVE_LAST_PATH)) {
        general.lastPath[0] = '\0';
    } else if (!general.lastPath[0]) {
        // The byte 1 only makes the string non-empty, so fill() shows the box checked again even
        // before a real path replaces it. A path already there skips this branch.
        general.lastPath[0] = 1;
        general.lastPath[1] = '\0';
    }
    readText(page, ID_FONT_NAME, general.fontName);
}

}  // namespace

const PageForm kGeneralForm{fill, defaults, control, command, read};
