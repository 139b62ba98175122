// The selection page: extended selection, single-click opening and the
// browse lists.
#include "prefs/form_pages.h"
#include "res/resource_ids.h"

namespace {

constexpr LONG kSingleClick = 1;  // openNotify: a click opens
constexpr LONG kEnter = 5;        // Enter or a double click opens

SelectionSettings &blockOf(const PageState &state) { return *static_cast<SelectionSettings *>(state.block); }

// Each box governs one dependent box, which keeps its check mark while disabled.
void applyRules(HWND page) {
    enableWhileChecked(page, ID_EXTENDED_SEL, {ID_SELECT_ALL_FILES});
    enableWhileChecked(page, ID_SHOW_FILE_SEL, {ID_BROWSE_ONLY_DIR});
}

// The one place that sets this page's controls; the rules come last because they read the boxes
// set above them.
void show(HWND page, BOOL extendedSel, BOOL selectAllFiles, BOOL singleClick, BOOL showFileSel, BOOL browseOnlyDir) {
    setChecked(page, ID_EXTENDED_SEL, extendedSel);
    setChecked(page, ID_SELECT_ALL_FILES, selectAllFiles);
    setChecked(page, ID_SINGLE_CLICK, singleClick);
    setChecked(page, ID_SHOW_FILE_SEL, showFileSel);
    setChecked(page, ID_BROWSE_ONLY_DIR, browseOnlyDir);
    applyRules(page);
}

void fill(HWND page, PageState &state) {
    const SelectionSettings &selection = blockOf(state);
    // Just the value 1 checks the box; with 5 it is clear.
    show(page, selection.extendedSel, selection.selectAllFiles, selection.openNotify == kSingleClick,
         selection.showFileSel, selection.browseOnlyDir);
}

// Extended selection on and the rest off; the block stays as it was until the page is read.
void defaults(HWND page, PageState &) { show(page, TRUE, FALSE, FALSE, FALSE, FALSE); }

void control(HWND page, PageState &, USHORT id, USHORT code) {
    // The two boxes with dependents are the ones whose clicks matter here.
    if ((id == ID_EXTENDED_SEL || id == ID_SHOW_FILE_SEL) && code == BN_CLICKED) applyRules(page);
}

void read(HWND page, const PageState &state) {
    SelectionSettings &selection = blockOf(state);
    selection.extendedSel = isChecked(page, ID_EXTENDED_SEL);
    selection.selectAllFiles = isChecked(page, ID_SELECT_ALL_FILES);
    // The box has two states, so one of two values is written: a stored 3 would show as unchecked
    // and be read back as 5.
    selection.openNotify = isChecked(page, ID_SINGLE_CLICK) ? kSingleClick : kEnter;
    selection.showFileSel = isChecked(page, ID_SHOW_FILE_SEL);
    selection.browseOnlyDir = isChecked(page, ID_BROWSE_ONLY_DIR);
}

}  // namespace

// No command function: formPageProc handles Undo and Default itself.
const PageForm kSelectionForm{fill, defaults, control, nullptr, read};
