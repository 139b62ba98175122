// The import page: Auto import, View only, where imports go, the default
// import mode, the description file's name and the user-defined program.
// A mode whose source is not set up is disabled, and comes back checked
// when the user chose it last and it is set up again.
#include "prefs/form_pages.h"
#include "res/resource_ids.h"

namespace {

constexpr char kDefaultDescFile[] = "DESCRIPT.ION";

ImportSettings &blockOf(const PageState &state) { return *static_cast<ImportSettings *>(state.block); }

bool userProgramSetUp(HWND page) {
    return hasText(page, ID_FILE_TO_IMPORT) && hasText(page, ID_PROGRAM) && hasText(page, ID_PARAMETERS);
}

// A mode whose source is set up or not any more: enabled, checked again
// when it was the last choice; or disabled, Automatic checked in its place.
void followSource(HWND page, const PageState &state, USHORT mode, bool setUp) {
    enableItem(page, mode, setUp);
    if (setUp) {
        if (state.lastChosenMode == mode && !isChecked(page, mode)) setChecked(page, mode, TRUE);
    } else if (isChecked(page, mode)) {
        setChecked(page, ID_IMPORT_AUTOMATIC, TRUE);
    }
}

void show(HWND page, PageState &state, BOOL autoImport, BOOL viewOnly, LONG importTo, LONG defaultImport,
          PCSZ descFile, PCSZ file, PCSZ program, PCSZ parameters) {
    for (USHORT id : {ID_DESC_FILE, ID_FILE_TO_IMPORT, ID_PROGRAM, ID_PARAMETERS})
        WinSendDlgItemMsg(page, id, EM_SETTEXTLIMIT, MPFROMSHORT(kTextSize - 1), 0);
    setChecked(page, ID_AUTO_IMPORT, autoImport);
    setChecked(page, ID_IMPORT_VIEW_ONLY, viewOnly);
    setChecked(page, static_cast<USHORT>(importTo), TRUE);
    state.lastChosenMode = defaultImport;
    setChecked(page, static_cast<USHORT>(defaultImport), TRUE);
    // Setting the texts runs their rules.
    WinSetDlgItemText(page, ID_DESC_FILE, descFile);
    WinSetDlgItemText(page, ID_FILE_TO_IMPORT, file);
    WinSetDlgItemText(page, ID_PROGRAM, program);
    WinSetDlgItemText(page, ID_PARAMETERS, parameters);
    enableItem(page, ID_IMPORT_DESCRIPTION_FILE, hasText(page, ID_DESC_FILE));
    enableItem(page, ID_IMPORT_USER_DEFINED, userProgramSetUp(page));
}

void fill(HWND page, PageState &state) {
    const ImportSettings &import = blockOf(state);
    show(page, state, import.autoImport, import.importViewOnly, import.importTo,
         import.defaultImport, import.descFileName, import.userImportFile, import.userImportProgram,
         import.userImportParams);
}

void defaults(HWND page, PageState &state) {
    show(page, state, FALSE, TRUE, ID_IMPORT_TO_COMMENT, ID_IMPORT_AUTOMATIC, kDefaultDescFile, "", "", "");
}

void control(HWND page, PageState &state, USHORT id, USHORT code) {
    if (code == BN_CLICKED && id >= ID_IMPORT_AUTOMATIC && id <= ID_IMPORT_OTHER) {
        state.lastChosenMode = id;
    } else if (code == EN_CHANGE && id == ID_DESC_FILE) {
        followSource(page, state, ID_IMPORT_DESCRIPTION_FILE, hasText(page, ID_DESC_FILE));
    } else if (code == EN_CHANGE && (id == ID_FILE_TO_IMPORT || id == ID_PROGRAM || id == ID_PARAMETERS)) {
        followSource(page, state, ID_IMPORT_USER_DEFINED, userProgramSetUp(page));
    }
}

void read(HWND page, const PageState &state) {
    ImportSettings &import = blockOf(state);
    import.autoImport = isChecked(page, ID_AUTO_IMPORT);
    import.importViewOnly = isChecked(page, ID_IMPORT_VIEW_ONLY);
    import.importTo = checkedOf(page, {ID_IMPORT_TO_SUBJECT, ID_IMPORT_TO_COMMENT, ID_IMPORT_TO_AUTO});
    import.defaultImport = checkedOf(page, {ID_IMPORT_AUTOMATIC, ID_IMPORT_DESCRIPTION_FILE, ID_IMPORT_ARCHIVE,
                                            ID_IMPORT_USER_DEFINED, ID_IMPORT_OTHER});
    readText(page, ID_DESC_FILE, import.descFileName);
    readText(page, ID_FILE_TO_IMPORT, import.userImportFile);
    readText(page, ID_PROGRAM, import.userImportProgram);
    readText(page, ID_PARAMETERS, import.userImportParams);
}

}  // namespace

const PageForm kImportForm{fill, defaults, control, nullptr, read};
