// The find page: whether Find runs a program, and which.
#include "prefs/form_pages.h"
#include "res/resource_ids.h"

namespace {

// The block pointer is untyped, so this form works only on a page whose block is a FindSettings.
// The const state does not stop read() from writing through it.
FindSettings &blockOf(const PageState &state) { return *static_cast<FindSettings *>(state.block); }

void applyRules(HWND page) {
    enableWhileChecked(page, ID_FIND_ENABLED, {ID_PROGRAM_LABEL, ID_PROGRAM, ID_PARAMETERS_LABEL, ID_PARAMETERS});
}

void show(HWND page, BOOL enabled, PCSZ program, PCSZ parameters) {
    setChecked(page, ID_FIND_ENABLED, enabled);
    WinSetDlgItemText(page, ID_PROGRAM, program);
    WinSetDlgItemText(page, ID_PARAMETERS, parameters);
    // Run here directly, because control() applies the rules only on a click.
    applyRules(page);
}

void fill(HWND page, PageState &state) {
    const FindSettings &find = blockOf(state);
    show(page, find.findEnabled, find.findProgram, find.findParams);
}

// Changes the controls alone; the block keeps its values until read() runs.
void defaults(HWND page, PageState &) { show(page, FALSE, "", ""); }

void control(HWND page, PageState &, USHORT id, USHORT code) {
    if (id == ID_FIND_ENABLED && code == BN_CLICKED) applyRules(page);
}

void read(HWND page, const PageState &state) {
    FindSettings &find = blockOf(state);
    // The texts are stored even when Find is off, so its program is kept.
    find.findEnabled = isChecked(page, ID_FIND_ENABLED);
    readText(page, ID_PROGRAM, find.findProgram);
    readText(page, ID_PARAMETERS, find.findParams);
}

}  // namespace

const PageForm kFindForm{fill, defaults, control, nullptr, read};
