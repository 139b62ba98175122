// The two report pages: auto report and the default report; the format
// program and the auto save file.
#include "prefs/form_pages.h"
#include "res/resource_ids.h"

namespace {

// Both report pages get the same block, so each one's read function writes its own fields and
// leaves the other page's alone.
ReportSettings &blockOf(const PageState &state) { return *static_cast<ReportSettings *>(state.block); }

// Reads the box as it stands on the page, so it has to run after the box was set or clicked.
void applyReportRules(HWND page) {
    enableWhileChecked(page, ID_AUTO_REPORT,
                       {ID_AUTO_REPORT_ONLY_DIR, ID_REPORT_SHOW, ID_REPORT_HIDE, ID_REPORT_SHOW_ONLY});
}

// `view` and `mode` are control ids, kept in the settings as they are; each must name a radio
// button of this page. Checking it unchecks the others of its group.
void showReport(HWND page, BOOL autoReport, BOOL onlyDir, LONG view, LONG mode) {
    setChecked(page, ID_AUTO_REPORT, autoReport);
    setChecked(page, ID_AUTO_REPORT_ONLY_DIR, onlyDir);
    setChecked(page, static_cast<USHORT>(view), TRUE);
    setChecked(page, static_cast<USHORT>(mode), TRUE);
    applyReportRules(page);
}

void fillReport(HWND page, PageState &state) {
    const ReportSettings &report = blockOf(state);
    showReport(page, report.autoReport, report.autoReportOnlyDir, report.reportView, report.reportMode);
}

// Changes the controls and not the block, so Undo can still bring the block's values back.
void reportDefaults(HWND page, PageState &) { showReport(page, FALSE, FALSE, ID_REPORT_SHOW, ID_REPORT_SELECTED); }

void reportControl(HWND page, PageState &, USHORT id, USHORT code) {
    // The other controls enable nothing, so their notices are ignored.
    if (id == ID_AUTO_REPORT && code == BN_CLICKED) applyReportRules(page);
}

// Disabled controls are read too: with auto report off, the directory choice and the view are
// still kept.
void readReport(HWND page, const PageState &state) {
    ReportSettings &report = blockOf(state);
    report.autoReport = isChecked(page, ID_AUTO_REPORT);
    report.autoReportOnlyDir = isChecked(page, ID_AUTO_REPORT_ONLY_DIR);
    // With none of the three checked, the last id, ID_REPORT_SHOW_ONLY, is stored.
    report.reportView = checkedOf(page, {ID_REPORT_SHOW, ID_REPORT_HIDE, ID_REPORT_SHOW_ONLY});
    report.reportMode = checkedOf(page, {ID_REPORT_SELECTED, ID_REPORT_ALL, ID_REPORT_TREE});
}

// The two boxes are independent: each governs its own fields and their labels.
void applyFormatRules(HWND page) {
    enableWhileChecked(page, ID_REPORT_FORMAT, {ID_PROGRAM_LABEL, ID_PROGRAM, ID_PARAMETERS_LABEL, ID_PARAMETERS});
    enableWhileChecked(page, ID_REPORT_AUTO_SAVE, {ID_REPORT_SAVE_LABEL, ID_REPORT_SAVE_FILE});
}

// Shared by fill and defaults, so both end with the enabling rules matched to the boxes just set.
void showFormat(HWND page, BOOL format, PCSZ program, PCSZ parameters, BOOL autoSave, PCSZ saveFile) {
    setChecked(page, ID_REPORT_FORMAT, format);
    WinSetDlgItemText(page, ID_PROGRAM, program);
    WinSetDlgItemText(page, ID_PARAMETERS, parameters);
    setChecked(page, ID_REPORT_AUTO_SAVE, autoSave);
    WinSetDlgItemText(page, ID_REPORT_SAVE_FILE, saveFile);
    applyFormatRules(page);
}

void fillFormat(HWND page, PageState &state) {
    const ReportSettings &report = blockOf(state);
    showFormat(page, report.reportFormat, report.formatProgram, report.formatParams, report.reportAutoSave,
               report.reportSaveFile);
}

// Empty texts clear the fields; the stored texts stay until the page is read.
void formatDefaults(HWND page, PageState &) { showFormat(page, FALSE, "", "", FALSE, ""); }

void formatControl(HWND page, PageState &, USHORT id, USHORT code) {
    if ((id == ID_REPORT_FORMAT || id == ID_REPORT_AUTO_SAVE) && code == BN_CLICKED) applyFormatRules(page);
}

// The texts are stored even while their box is unchecked, so checking it again later brings them
// back.
void readFormat(HWND page, const PageState &state) {
    ReportSettings &report = blockOf(state);
    report.reportFormat = isChecked(page, ID_REPORT_FORMAT);
    readText(page, ID_PROGRAM, report.formatProgram);
    readText(page, ID_PARAMETERS, report.formatParams);
    report.reportAutoSave = isChecked(page, ID_REPORT_AUTO_SAVE);
    readText(page, ID_REPORT_SAVE_FILE, report.reportSaveFile);
}

}  // namespace

// Neither report page has push buttons beyond Undo and Default to handle, hence the null command.
const PageForm kReportForm{fillReport, reportDefaults, reportControl, nullptr, readReport};
const PageForm kReportFormatForm{fillFormat, formatDefaults, formatControl, nullptr, readFormat};
